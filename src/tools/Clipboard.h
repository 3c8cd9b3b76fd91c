#pragma once
// The whole text to and from the system clipboard.

#include "platform/CharTable.h"

#include <QByteArray>
#include <QString>

namespace quillon {

struct AppContext;

namespace tools {
// The clipboard's text as document bytes through the pane's table, cleaned up
// like a paste: its line breaks become CR LF, a character the table lacks
// becomes one '?'.
QByteArray clipboardBytes(const QString &clipboardText, platform::CharTable table = platform::CharTable::Cp1252);
} // namespace tools

// F7 / Csetclip: the active pane's whole text, each byte as the character the pane shows.
void sendTextToClipboard(AppContext &ctx);
// F8 / Cgetclip: the clipboard's text behind the text, which becomes the
// scratch document with the clipboard's text as its baseline.
void getTextFromClipboard(AppContext &ctx);

} // namespace quillon
