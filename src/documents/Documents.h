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
// The document becomes the scratch document "text1.txt" in the current folder,
// without writing it; the scratch file stays ours only while it still is.
void becomeScratchDocument(AppContext &ctx);
// Exit: removes the scratch file when it is still ours.
void removeScratchFileAtExit(AppContext &ctx);

namespace documents {
// "Max. file size = 64 kByte": a text over the size limit is refused.
void showSizeMessage(AppContext &ctx);
} // namespace documents

QByteArray utf16ToNarrow(const QByteArray &units);
QByteArray narrowToUtf16(const QByteArray &text);

} // namespace quillon
