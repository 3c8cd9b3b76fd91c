// New, Append and Delete, and the scratch file they and the exit share.

#include "Documents.h"

#include "DocumentRules.h"
#include "DiskChanges.h"
#include "DocumentsInternal.h"
#include "Recovery.h"
#include "TypeActions.h"

#include "app/AppContext.h"
#include "app/Encoding.h"
#include "app/Helpers.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QFileInfo>

namespace quillon {

namespace files = platform::files;

namespace documents {

QString scratchPath(const AppContext &ctx)
{
    return ctx.state.workDir + QLatin1String(kScratchName);
}

void removeOwnScratchFile(AppContext &ctx, const QString &documentPath)
{
    const QString scratch = scratchPath(ctx);
    if (documentPath.compare(scratch, Qt::CaseInsensitive) != 0 || !ctx.document.scratchFileIsOurs())
        return;
    // The file we made, not documentPath: on a case-sensitive disk the two may differ.
    if (files::length(scratch) == 0 && files::remove(scratch))
        ctx.document.setScratchFileIsOurs(false);
}

namespace {
// Makes the scratch file unless a file of that name stands there already. A
// user's own text1.txt is never emptied; only a file this run made counts as ours.
void claimScratchFile(AppContext &ctx, const QString &previousScratch)
{
    const QString path = scratchPath(ctx);
    Document &document = ctx.document;
    if (!QFileInfo::exists(path)) {
        document.setScratchFileIsOurs(files::touch(path));
        return;
    }
    const bool stillOurs = document.scratchFileIsOurs() && path == previousScratch;
    document.setScratchFileIsOurs(stillOurs && files::length(path) == 0);
}
} // namespace

} // namespace documents

void newDocument(AppContext &ctx)
{
    AppState &s = ctx.state;
    if (keepsText(confirmUnsaved(ctx)))
        return;
    ctx.panes.setText({});
    ctx.text1.setText({});
    const QString previousScratch = documents::scratchPath(ctx);
    // Started with a file: the scratch file goes beside the document loaded last.
    QString dir = ctx.host->currentDir();
    if (!ctx.host->commandLine().isEmpty() && !s.fileDir.isEmpty())
        dir = s.fileDir;
    s.workDir = platform::withTrailingSeparator(dir);
    s.filePath = documents::scratchPath(ctx);
    ctx.document.becomeScratch();
    forgetDisk(ctx);
    documents::claimScratchFile(ctx, previousScratch);
    updateCaption(ctx);
    showTypeActions(ctx);
    syncPaneFocus(ctx);
}

void appendCommand(AppContext &ctx)
{
    platform::FileDialogRequest request;
    request.title = byLanguage(ctx.state, QStringLiteral("Append File"), QStringLiteral("Datei anhängen"));
    request.filter = documents::appendFilter(isEnglish(ctx.state));
    request.filterIndex = 1;
    request.initialDir = ctx.host->currentDir();
    request.flags = 2;
    const std::optional<QString> chosen = documents::askOpenPath(ctx, request);
    if (!chosen)
        return;
    const qint64 length = files::length(*chosen);
    if (length < 0) // no file there (or a folder): nothing to append
        return;
    const qsizetype current = ctx.panes.front()->textLength();
    // The file's text goes behind a line break of its own: CR LF counts too.
    if (!admitLength(ctx, current, current + 2 + length))
        return;
    const std::optional<QByteArray> bytes = files::readAll(*chosen);
    if (!bytes)
        return;
    if (!admitLength(ctx, current, current + 2 + bytes->size())) // it grew after its length was taken
        return;
    platform::TextBox *pane = ctx.panes.front();
    const QByteArray joined = pane->text() + "\r\n" + *bytes;
    pane->setText(joined);
    textAppended(ctx, joined);
    syncPaneFocus(ctx);
}

void deleteCommand(AppContext &ctx)
{
    AppState &s = ctx.state;
    if (ctx.text1.text().isEmpty())
        return;
    const QString question =
        byLanguage(s, QStringLiteral("Delete ") + s.filePath + kCr + QStringLiteral("........ are you sure ?"),
                   s.filePath + QStringLiteral(" löschen ?") + kCr + QStringLiteral("........ sind Sie sicher ?"));
    if (ctx.host->messageBox(question, platform::mb::YesNo | platform::mb::DefaultButton2) != platform::answer::Yes)
        return;
    ctx.text1.setText(ctx.panes.text());
    if (ctx.recovery)
        ctx.recovery->settled(); // the user chose to let the text go with its file
    // The scratch document may stand on a user's own text1.txt that this run
    // never made and the user did not open: leave that alone.
    const bool someoneElsesScratch = ctx.document.isScratch() && !ctx.document.scratchFileIsOurs();
    if (!someoneElsesScratch)
        files::remove(s.filePath);
    becomeScratchDocument(ctx);
}

void becomeScratchDocument(AppContext &ctx)
{
    AppState &s = ctx.state;
    const QString previousScratch = documents::scratchPath(ctx);
    s.workDir = platform::withTrailingSeparator(ctx.host->currentDir());
    s.filePath = documents::scratchPath(ctx);
    Document &document = ctx.document;
    document.becomeScratch();
    forgetDisk(ctx);
    // No scratch file is made here; ours stays ours only while it is still there.
    document.setScratchFileIsOurs(document.scratchFileIsOurs() && s.filePath == previousScratch
                                  && QFileInfo::exists(s.filePath));
    showTypeActions(ctx);
    updateCaption(ctx);
}

void removeScratchFileAtExit(AppContext &ctx)
{
    documents::removeOwnScratchFile(ctx, ctx.state.filePath);
}

} // namespace quillon
