#pragma once
// The whole text to and from the system clipboard.

#include <QByteArray>
#include <QString>

namespace quillon {

struct AppContext;

namespace tools {
// The clipboard's text as document bytes, cleaned up like a paste: its line
// breaks become CR LF, a character cp1252 lacks becomes one '?'.
QByteArray clipboardBytes(const QString &clipboardText);
} // namespace tools

// F7 / Csetclip: the active pane's whole text, each byte as its cp1252 character.
void sendTextToClipboard(AppContext &ctx);
// F8 / Cgetclip: the clipboard's text behind the text, which becomes the
// scratch document with the clipboard's text as its baseline.
void getTextFromClipboard(AppContext &ctx);

} // namespace quillon
