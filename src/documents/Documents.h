#pragma once
// Getting documents from and to disk, and the unsaved-changes prompt.

#include <QByteArray>
#include <QString>

namespace quillon {

struct AppContext;

// What became of a save, or of the question before a command replaces the text.
enum class [[nodiscard]] SaveOutcome {
    Saved,     // the text is on disk
    Unchanged, // nothing differed from the baseline: nothing was asked or written
    Declined,  // the user answered No
    Cancelled, // the user cancelled the save dialog
    Failed,    // the file could not be written; the failure was shown and the text is still unsaved
    Withheld,  // another program changed the file and the user chose not to overwrite it; still unsaved
};

// The text must stay in the editor: the command that asked stops.
inline bool keepsText(SaveOutcome outcome)
{
    return outcome == SaveOutcome::Failed || outcome == SaveOutcome::Withheld;
}

enum class [[nodiscard]] LoadOutcome {
    Loaded,     // the file is the document now
    TooLarge,   // refused with the size message; the previous document stays
    Unreadable, // refused with the reason; the previous document stays
};

void openCommand(AppContext &ctx);     // Cload / Mload
// Reads `path` into the editor. Only a file that is taken moves filePath,
// fileDir and the file-type actions to it; a refused or unreadable file
// leaves the previous document as it was.
LoadOutcome loadDocument(AppContext &ctx, const QString &path);
// Text kept from a program that did not end normally: in the editor under
// `path` (none: a new document), unsaved; nothing on disk changes.
void restoreUnsavedText(AppContext &ctx, const QString &path, const QByteArray &text);
SaveOutcome saveDocument(AppContext &ctx);    // Save
SaveOutcome saveDocumentAs(AppContext &ctx);  // Save As
// Asks before a command replaces or clears the text. The caller stops on
// Failed, so a save that could not write never costs the text.
SaveOutcome confirmUnsaved(AppContext &ctx);
void newDocument(AppContext &ctx);     // New
void appendCommand(AppContext &ctx);   // Append
void deleteCommand(AppContext &ctx);   // Delete
// The document becomes the scratch document "text1.txt" in the current folder,
// without writing it; the scratch file stays ours only while it still is.
void becomeScratchDocument(AppContext &ctx);
// Exit: removes the scratch file when it is still ours.
void removeScratchFileAtExit(AppContext &ctx);

QByteArray utf16ToNarrow(const QByteArray &units);
QByteArray narrowToUtf16(const QByteArray &text);

} // namespace quillon
