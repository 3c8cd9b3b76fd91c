/*
 * Carries document text between disk and editor, and asks about unsaved text before a command
 * replaces it. A load turns a path into raw bytes, then into one-byte text for the panes; a save
 * goes the other way. Each document keeps two references in step: the bytes the disk holds, handed
 * to rememberDisk, and the editor's text in ctx.text1, the baseline for unsaved changes. save and
 * saveAs call each other: one hands over when a name is needed, the other picks the name and comes
 * back to write. State moves to a new file after the reading or writing has succeeded, or is put
 * back.
 */
#include "Documents.h"

#include "DiskChanges.h"

#include "DocumentRules.h"
#include "DocumentsInternal.h"
#include "Recovery.h"
#include "RecentFiles.h"
#include "TypeActions.h"

#include "app/AppContext.h"
#include "app/Helpers.h"
#include "app/Caret.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "app/StatusRow.h"
#include "app/SystemReason.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace quillon {

namespace files = platform::files;
using documents::kMaxDocumentBytes;

namespace documents {

namespace {
// The bytes are as the disk has them, before any narrowing. `problem` is filled for Unreadable
// alone; TooLarge has its own message. A default-made result means Loaded with empty text.
struct ReadResult {
    LoadOutcome outcome = LoadOutcome::Loaded;
    QByteArray bytes;
    QString problem;
};

// Changes nothing in the editor, so loadDocument can still refuse the file and keep the previous
// document.
ReadResult readDocumentFile(const AppContext &ctx, const QString &path)
{
    // Must come before touch below, which could otherwise create a file under a name other than
    // the one asked for.
    if (!files::nameIsExact(path))
        return {LoadOutcome::Unreadable, {},
                byLanguage(ctx.state, QStringLiteral("Its name holds bytes that are not UTF-8 and cannot be used unchanged."),
                           QStringLiteral("Ihr Name enthält Bytes, die kein UTF-8 sind und nicht unverändert verwendet werden können."))};
    const QFileInfo info(path);
    // A pipe or a device would block or never end: only regular files are documents.
    if (info.exists() && !info.isFile())
        return {LoadOutcome::Unreadable, {}, pathProblem(ctx, path, {})};
    // A file of exactly the limit is still taken. A missing file has size 0 and passes on to the
    // next test.
    if (info.size() > kMaxDocumentBytes)
        return {LoadOutcome::TooLarge, {}, {}};
    if (!info.exists()) {
        // A new name gives an empty document; its file is made where the folder exists.
        files::touch(path);
        // The defaults of ReadResult: Loaded, no bytes. The result of touch is not looked at, so a
        // name in a missing folder also opens as an empty document.
        return {};
    }
    QString error;
    std::optional<QByteArray> bytes = files::readAll(path, &error);
    // pathProblem gives a plainer reason where it finds one, such as a missing folder; the
    // system's own error text is the fallback.
    if (!bytes)
        return {LoadOutcome::Unreadable, {}, pathProblem(ctx, path, error)};
    if (bytes->size() > kMaxDocumentBytes) // it grew after its length was taken
        return {LoadOutcome::TooLarge, {}, {}};
    return {LoadOutcome::Loaded, std::move(*bytes), {}};
}

void showReadFailure(AppContext &ctx, const QString &path, const QString &problem)
{
    const QString text = byLanguage(ctx.state, QStringLiteral("The file cannot be read:"),
                                    QStringLiteral("Die Datei kann nicht gelesen werden:"))
                         + kCr + path + kCr + problem;
    ctx.host->messageBox(text, platform::mb::OkOnly | platform::mb::Critical);
}

// Shown when a 16-bit unit does not fit one byte: the euro sign, U+20AC, has the high byte 20 and
// is lost, while é, U+00E9, has the high byte 00 and fits.
void warnAboutWideCharacters(AppContext &ctx)
{
    const QString text = byLanguage(
        ctx.state,
        QStringLiteral("This registry file holds characters that 8-bit text cannot keep;")
            + kCr + QStringLiteral("they are shown as other characters, and saving the file changes them."),
        QStringLiteral("Diese Registrierungsdatei enthält Zeichen, die 8-Bit-Text nicht halten kann;")
            + kCr + QStringLiteral("sie erscheinen als andere Zeichen, und Speichern verändert sie."));
    ctx.host->messageBox(text, platform::mb::OkOnly | platform::mb::Exclamation);
}

void showSaveFailure(AppContext &ctx, const QString &path, const QString &problem, const files::SaveResult &result)
{
    QString outcome;
    // Three different states of the disk follow a failed save, and the user must learn which one
    // holds: new text in place but unconfirmed, old text surviving in a backup, or file untouched.
    // In all three the text counts as unsaved, because save returns before it moves the baseline.
    if (result.renamedUnsynced)
        outcome = byLanguage(ctx.state,
                             QStringLiteral("The file holds the new text, but the system could not confirm that it reached "
                                            "the disk; the text still counts as unsaved."),
                             QStringLiteral("Die Datei enthält den neuen Text, aber das System konnte nicht bestätigen, dass "
                                            "er den Datenträger erreicht hat; der Text gilt weiter als nicht gespeichert."));
    else if (!result.keptBackup.isEmpty())
        outcome = byLanguage(ctx.state,
                             QStringLiteral("The file could not be given its old text back; the old text is kept in:"),
                             QStringLiteral("Die Datei konnte ihren alten Text nicht zurückerhalten; der alte Text liegt in:"))
            + kCr + result.keptBackup + kCr
            + byLanguage(ctx.state, QStringLiteral("The text is still unsaved."),
                         QStringLiteral("Der Text ist nicht gespeichert."));
    else
        outcome = byLanguage(ctx.state, QStringLiteral("The file on disk is unchanged; the text is still unsaved."),
                             QStringLiteral("Die Datei auf dem Datenträger ist unverändert; der Text ist nicht gespeichert."));
    const QString text =
        byLanguage(ctx.state, QStringLiteral("The file could not be saved:"),
                   QStringLiteral("Die Datei konnte nicht gespeichert werden:"))
        + kCr + path + kCr + problem + kCr + outcome;
    ctx.host->messageBox(text, platform::mb::OkOnly | platform::mb::Critical);
}

// Why a file was rewritten in place, for the status row.
QString inPlaceNote(const AppContext &ctx, files::InPlaceReason why)
{
    switch (why) {
    case files::InPlaceReason::HardLinks:
        return byLanguage(ctx.state, QStringLiteral("saved in place to keep its hard links"),
                          QStringLiteral("an Ort und Stelle gespeichert, um die festen Links zu erhalten"));
    case files::InPlaceReason::Owner:
        return byLanguage(ctx.state, QStringLiteral("saved in place to keep its owner"),
                          QStringLiteral("an Ort und Stelle gespeichert, um den Besitzer zu erhalten"));
    case files::InPlaceReason::Attributes:
        return byLanguage(ctx.state, QStringLiteral("saved in place to keep its attributes"),
                          QStringLiteral("an Ort und Stelle gespeichert, um die Attribute zu erhalten"));
    case files::InPlaceReason::Folder:
        return byLanguage(ctx.state, QStringLiteral("saved in place: its folder is read-only"),
                          QStringLiteral("an Ort und Stelle gespeichert: der Ordner ist schreibgeschützt"));
    // Gives the empty string, the same value save passes to the status row when there is nothing
    // to tell.
    case files::InPlaceReason::None: break;
    }
    return {};
}

// A cancelled dialog and an empty path both come back as nullopt, so callers have one case to
// test.
std::optional<QString> askForPath(AppContext &ctx, const platform::FileDialogRequest &request, bool save)
{
    const std::optional<platform::FileDialogResult> chosen =
        save ? ctx.host->saveFileDialog(request) : ctx.host->openFileDialog(request);
    if (!chosen || chosen->path.isEmpty())
        return std::nullopt;
    // Kept for the next Save As, which falls back on it when the extension matches no filter. A
    // cancelled dialog leaves the earlier index.
    ctx.dialogFilterIndex = chosen->filterIndex;
    return chosen->path;
}

// Declared ahead because save and saveAs call each other.
SaveOutcome saveAs(AppContext &ctx);

SaveOutcome save(AppContext &ctx)
{
    AppState &s = ctx.state;
    // The scratch document, a document with no path yet and a user's file
    // whose name holds the scratch name always get a name from the user.
    if (ctx.document.isScratch() || s.filePath.isEmpty() || s.filePath.toLower().contains(QLatin1String(kScratchName)))
        return saveAs(ctx);
    // Another program's change to the file is never overwritten unasked.
    switch (askBeforeOverwrite(ctx)) {
    case OverwriteChoice::SaveElsewhere: return saveAs(ctx);
    case OverwriteChoice::Cancel: return SaveOutcome::Withheld;
    case OverwriteChoice::Overwrite: break;
    }
    // Waiting events are handled before the text is read, so an edit they bring is still part of
    // what is written.
    platform::processPendingEvents();
    // One snapshot serves both the file and the baseline below. Reading the panes a second time
    // after the write could mark text as saved that the file does not hold.
    const QByteArray text = ctx.panes.text();
    // From here on there are two forms: `bytes` for the disk and `text` for the editor. They
    // differ for a registry file with the version-5 header, which is widened to UTF-16.
    const QByteArray bytes = isUtf16RegistryText(s.filePath, text) ? narrowToUtf16(text) : text;
    files::SaveOptions options;
    options.backupFolder = ctx.host->stateDir();
    const files::SaveResult result = files::save(s.filePath, bytes, options);
    // Leaves before the remembered bytes, the baseline and the recovery copy are touched, so the
    // text stays unsaved and recoverable.
    if (!result.saved) {
        showSaveFailure(ctx, s.filePath,
                        saveProblem(ctx, s.filePath, systemReason(s, result.systemError, result.error)), result);
        return SaveOutcome::Failed;
    }
    // Takes the disk form, not `text`: the next look compares it with the file byte for byte, and
    // would otherwise report the editor's own save as another program's change.
    rememberDisk(ctx, bytes);
    // The first time a file is rewritten in place, the user learns why.
    if (result.way == files::SaveWay::InPlace && !ctx.toldInPlace.contains(result.target)) {
        ctx.toldInPlace.insert(result.target);
        ctx.status.showSaveNote(inPlaceNote(ctx, result.why));
    } else {
        // An empty note replaces the one an earlier save may have left in the status row.
        ctx.status.showSaveNote({});
    }
    addRecentFile(ctx);
    // The baseline is now what was written, so confirmUnsaved finds no difference until the next
    // edit.
    ctx.text1.setText(text);
    updateCaption(ctx);
    if (ctx.recovery)
        ctx.recovery->settled();
    return SaveOutcome::Saved;
}

// Takes on the chosen path provisionally, lets save do the writing, and puts the old path and
// document state back on any outcome but Saved.
SaveOutcome saveAs(AppContext &ctx)
{
    AppState &s = ctx.state;
    const QString oldPath = s.filePath;
    s.fileDir = documentFolder(ctx, oldPath);
    // The last four characters stand in for the extension: "notes.TXT" gives ".txt". A shorter
    // extension brings part of the name along: "main.h" gives "in.h", which "*.h" does not hold,
    // so the filter used last is offered.
    const QString extensionKey = oldPath.right(4).toLower();
    hideToolStrip(ctx);

    platform::FileDialogRequest request;
    request.initialDir = ctx.host->currentDir();
    request.fileName = fileNameOf(oldPath);
    request.title = byLanguage(s, QStringLiteral("Save File"), QStringLiteral("Datei speichern"));
    request.filter = dialogFilter(ctx.filtlist);
    request.filterIndex = saveFilterIndex(ctx.filtlist, extensionKey, ctx.dialogFilterIndex);
    request.flags = 2;
    const std::optional<QString> chosen = askSavePath(ctx, request);
    if (!chosen)
        return SaveOutcome::Cancelled;

    // Copied before becomeUserFile changes it; a failed save needs the old state back, including
    // whether this was the scratch document.
    const Document oldDocument = ctx.document;
    s.filePath = *chosen;
    // Must come before save, which sends a scratch document straight back here for a name.
    ctx.document.becomeUserFile();
    platform::processPendingEvents();
    const SaveOutcome outcome = save(ctx);
    if (outcome == SaveOutcome::Saved) {
        // The old scratch file goes once the text is stored under its new name; after a failed
        // save it stays.
        removeOwnScratchFile(ctx, oldPath);
    } else {
        // Nothing was written: the document keeps the path that the caption still shows.
        s.filePath = oldPath;
        s.fileDir = documentFolder(ctx, oldPath);
        ctx.document = oldDocument;
    }
    // Runs after the path is settled either way, so the actions fit the new file or the restored
    // one.
    showTypeActions(ctx);
    return outcome;
}
} // namespace

// The text a file's bytes give the editor: a registry file stored as UTF-16
// is narrowed to one byte per character (lossy: some did not fit).
QByteArray documentText(const QString &path, QByteArray bytes, bool *lossy)
{
    // Other files pass through unchanged and `lossy` is not written, so the caller must set it to
    // false beforehand, as loadDocument does.
    if (!isUtf16Registry(path, bytes))
        return bytes;
    // Drops the two-byte mark: FF FE 52 00 leaves 52 00, which narrows to the single byte 52, "R".
    const QByteArray units = bytes.mid(2);
    if (lossy)
        *lossy = hasUnitsAbove255(units);
    return utf16ToNarrow(units);
}

std::optional<QString> askOpenPath(AppContext &ctx, const platform::FileDialogRequest &request)
{
    return askForPath(ctx, request, false);
}

std::optional<QString> askSavePath(AppContext &ctx, const platform::FileDialogRequest &request)
{
    return askForPath(ctx, request, true);
}

void hideToolStrip(AppContext &ctx)
{
    if (ctx.tbar)
        ctx.tbar->hide();
}

// Relative paths count from the host's current folder: with "/work", "a/b.txt" gives
// "/work/a/b.txt". An empty path stays empty, since it stands for a document without a file. Parts
// such as ".." are kept as they are.
QString absoluteDocumentPath(const AppContext &ctx, const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::toNativeSeparators(QDir(ctx.host->currentDir()).absoluteFilePath(path));
}

// Ends in a separator in both cases: "/work/b.txt" gives "/work/", and a document without a path
// gives the current folder.
QString documentFolder(const AppContext &ctx, const QString &path)
{
    if (path.isEmpty())
        return platform::withTrailingSeparator(ctx.host->currentDir());
    return folderOf(absoluteDocumentPath(ctx, path));
}

// Goes from the most specific reason to the least. The folder test must be first, as a folder also
// exists without being a regular file and would get the vaguer message. `systemText` is returned
// when no test explains the trouble.
QString pathProblem(const AppContext &ctx, const QString &path, const QString &systemText)
{
    const QFileInfo info(path);
    if (info.isDir())
        return byLanguage(ctx.state, QStringLiteral("A folder of that name stands there."),
                          QStringLiteral("Dort steht ein Ordner dieses Namens."));
    if (info.exists() && !info.isFile())
        return byLanguage(ctx.state, QStringLiteral("It is not a regular file."),
                          QStringLiteral("Es ist keine gewöhnliche Datei."));
    if (!QFileInfo(info.absolutePath()).isDir())
        return byLanguage(ctx.state, QStringLiteral("Its folder does not exist."),
                          QStringLiteral("Der Ordner existiert nicht."));
    return systemText;
}

// Checks write permission first, then leaves the reasons shared with reading to pathProblem.
QString saveProblem(const AppContext &ctx, const QString &path, const QString &systemText)
{
    const QFileInfo info(path);
    if (info.isFile() && !files::mayWrite(path))
        return byLanguage(ctx.state, QStringLiteral("The file is read-only."),
                          QStringLiteral("Die Datei ist schreibgeschützt."));
    // A file that stands there is rewritten in place where its folder is read-only.
    if (!info.exists() && QFileInfo(info.absolutePath()).isDir() && !files::mayWrite(info.absolutePath()))
        return byLanguage(ctx.state, QStringLiteral("Its folder is read-only."),
                          QStringLiteral("Der Ordner ist schreibgeschützt."));
    return pathProblem(ctx, path, systemText);
}

} // namespace documents

void openCommand(AppContext &ctx)
{
    // Stops on a save that failed or was withheld, before the dialog opens, so the unsaved text
    // stays in the editor.
    if (keepsText(confirmUnsaved(ctx)))
        return;
    documents::hideToolStrip(ctx);
    platform::FileDialogRequest request;
    request.title = byLanguage(ctx.state, QStringLiteral("Open File"), QStringLiteral("Datei öffnen"));
    request.filter = documents::dialogFilter(ctx.filtlist);
    request.filterIndex = 1;
    request.initialDir = ctx.host->currentDir();
    request.flags = 2;
    if (const std::optional<QString> chosen = documents::askOpenPath(ctx, request))
        (void)loadDocument(ctx, *chosen); // a refusal was shown; nothing follows either way
}

namespace {
// The path becomes the document's: its type actions, its folder.
void adoptPath(AppContext &ctx, const QString &path)
{
    // Set first, because showTypeActions is given nothing but ctx to learn the path from.
    ctx.state.filePath = path;
    ctx.document.becomeUserFile();
    showTypeActions(ctx);
    ctx.state.fileDir = documents::documentFolder(ctx, path);
}
} // namespace

LoadOutcome loadDocument(AppContext &ctx, const QString &given)
{
    // Made absolute at once, so the document keeps its file when the current folder changes later.
    const QString path = documents::absoluteDocumentPath(ctx, given);
    documents::ReadResult read = documents::readDocumentFile(ctx, path);
    if (read.outcome == LoadOutcome::TooLarge) {
        showSizeMessage(ctx);
        return LoadOutcome::TooLarge;
    }
    if (read.outcome == LoadOutcome::Unreadable) {
        documents::showReadFailure(ctx, path, read.problem);
        return LoadOutcome::Unreadable;
    }

    adoptPath(ctx, path);
    // Has to precede the next step, which moves the bytes out of `read`. It takes them raw, with
    // the mark and both bytes of each UTF-16 unit.
    rememberDisk(ctx, read.bytes);
    bool lossy = false;
    const QByteArray text = documents::documentText(path, std::move(read.bytes), &lossy);
    ctx.panes.setText(text); // the panes keep every byte: no need to read them back
    addRecentFile(ctx);
    updateCaption(ctx);
    // Same text as in the panes, so a freshly loaded document counts as unchanged.
    ctx.text1.setText(text);
    // The text is the file's: a copy kept for the text before goes now, and
    // the change the load made asks for none.
    if (ctx.recovery)
        ctx.recovery->settled();
    syncPaneFocus(ctx);
    setStatusLineOne(ctx);
    // Comes last, so the document is complete while the message box waits for an answer.
    if (lossy)
        documents::warnAboutWideCharacters(ctx);
    return LoadOutcome::Loaded;
}

// The panes get the kept text while the baseline gets the file's text; that difference is what
// makes the document count as unsaved. Unlike loadDocument, this does not itself tell the recovery
// that the text is settled.
void restoreUnsavedText(AppContext &ctx, const QString &path, const QByteArray &text)
{
    if (path.isEmpty()) {
        newDocument(ctx);
    } else {
        adoptPath(ctx, path);
        // The file as it stands is what the text counts as changed against;
        // a missing file is not made, as a load would.
        QByteArray onDisk;
        const QFileInfo info(path);
        // A file that is missing, too large or unreadable leaves `onDisk` empty, so the kept text
        // is then compared with an empty baseline.
        if (info.isFile() && info.size() <= kMaxDocumentBytes)
            onDisk = files::readAll(path).value_or(QByteArray());
        rememberDisk(ctx, onDisk);
        ctx.text1.setText(documents::documentText(path, onDisk));
        updateCaption(ctx);
    }
    // Comes after both branches, since newDocument would otherwise replace the restored text.
    ctx.panes.setText(text);
    syncPaneFocus(ctx);
    setStatusLineOne(ctx);
}

SaveOutcome saveDocument(AppContext &ctx)
{
    return documents::save(ctx);
}

SaveOutcome saveDocumentAs(AppContext &ctx)
{
    return documents::saveAs(ctx);
}

SaveOutcome confirmUnsaved(AppContext &ctx)
{
    if (!differsFromBaseline(ctx))
        return SaveOutcome::Unchanged;
    const QString question =
        byLanguage(ctx.state, QStringLiteral("File has changed ...!") + kCr + QStringLiteral("...... SAVE now ???"),
                   QStringLiteral("Datei wurde geändert ...!") + kCr
                       + QStringLiteral("...... jetzt SPEICHERN ???"));
    // Any answer but Yes counts as No. After Yes the recovery copy is left to save, which lets it
    // go once the file is written and keeps it on failure.
    if (ctx.host->messageBox(question, platform::mb::YesNo | platform::mb::Question) != platform::answer::Yes) {
        if (ctx.recovery)
            ctx.recovery->settled(); // the user let the text go
        return SaveOutcome::Declined;
    }
    return documents::save(ctx); // which asks for a name where the document needs one
}

} // namespace quillon
