#pragma once
// Getting documents from and to disk, and the unsaved-changes prompt.

#include <QByteArray>

namespace quillon {

struct AppContext;

void openCommand(AppContext &ctx);     // Cload / Mload
void loadDocument(AppContext &ctx);    // reads ctx.state.filePath
void saveDocument(AppContext &ctx);    // Csave
void saveDocumentAs(AppContext &ctx);  // Msave
void confirmUnsaved(AppContext &ctx);
void newDocument(AppContext &ctx);     // Cnew / Mnew
void appendCommand(AppContext &ctx);   // Mappend
void deleteCommand(AppContext &ctx);   // Mkill
// Exit: removes the scratch file when it is still ours.
void removeScratchFileAtExit(AppContext &ctx);

QByteArray utf16ToNarrow(const QByteArray &units);
QByteArray narrowToUtf16(const QByteArray &text);

} // namespace quillon
