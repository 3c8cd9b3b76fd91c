#pragma once
// Shared by the document commands of this folder; not for other folders.

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillon {
struct AppContext;
namespace platform { struct FileDialogRequest; }
} // namespace quillon

namespace quillon::documents {

// The file dialogs; the index the user leaves selected is remembered for the
// next dialog. nullopt when cancelled.
std::optional<QString> askOpenPath(AppContext &ctx, const platform::FileDialogRequest &request);
std::optional<QString> askSavePath(AppContext &ctx, const platform::FileDialogRequest &request);

// Common dialogs cover the live tool-bar strip; the main window's timer shows it again.
void hideToolStrip(AppContext &ctx);

// A relative path counts from the current folder, as on the command line;
// an empty path stays empty.
QString absoluteDocumentPath(const AppContext &ctx, const QString &path);
// The folder of the document at `path`, ending with the separator; a path
// without a folder (or none at all) lies in the current folder.
QString documentFolder(const AppContext &ctx, const QString &path);

// The text a file's bytes give the editor: a registry file stored as UTF-16
// is narrowed to one byte per character (lossy: some did not fit).
QByteArray documentText(const QString &path, QByteArray bytes, bool *lossy = nullptr);

QString scratchPath(const AppContext &ctx); // workDir + "text1.txt"
// Removes the scratch file when `documentPath` names it (letter case aside),
// this run made it and it is still empty; a user's own file is never touched.
void removeOwnScratchFile(AppContext &ctx, const QString &documentPath);

// Why a path cannot be read or written, when the path itself tells
// (a folder or no regular file stands there, or its folder is missing); else
// `systemText`.
QString pathProblem(const AppContext &ctx, const QString &path, const QString &systemText);
// The same for a save, which also names a file or folder this user may not change.
QString saveProblem(const AppContext &ctx, const QString &path, const QString &systemText);

} // namespace quillon::documents
