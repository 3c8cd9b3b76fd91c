/*
 * Keeps the open document in step with its file on disk. The path, stamp and raw bytes last
 * remembered are held in the document, and lookAtDisk compares them with the file as it is now. A
 * watcher on the file and its folder leads, after a short pause, to checkDisk, which hides the
 * notice, reloads, or shows the notice with its buttons. The button actions read the disk again
 * instead of relying on what the notice said, since the file may have changed meanwhile. Reloading
 * and keeping the text both end in rememberDisk, which sets the new point of comparison and renews
 * the watch.
 */
#include "DiskChanges.h"

#include "DocumentRules.h"
#include "DocumentsInternal.h"
#include "app/AppContext.h"
#include "app/Caret.h"
#include "app/Encoding.h"
#include "app/Helpers.h"
#include "app/Notice.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "platform/CharTable.h"
#include "platform/FileStamp.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/TextBox.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPushButton>
#include <QTimer>

namespace quillon {

namespace files = platform::files;
using documents::kMaxDocumentBytes;

namespace {
const QString kNoticeName = QStringLiteral("diskNotice");
// DiskWatcher has no Q_OBJECT, so findChild tells it by this name alone; no other object under
// form1 may bear it.
const QString kWatcherName = QStringLiteral("diskWatcher");

// What happened to the file and what can be done, in the notice over the
// text; made when first needed.
Notice *notice(AppContext &ctx, bool make)
{
    // With make false this only looks, so hiding never creates a notice. The result is null
    // without form1 or text2, and callers have to check it.
    Notice *found = findNotice(ctx, kNoticeName);
    if (found || !make || !ctx.form1 || !ctx.text2)
        return found;
    auto *n = new Notice(ctx, kNoticeName);
    // tellChange finds the buttons by these names and uses them without a null check, so the names
    // must stay the same in both places.
    n->addButton("reload", [&ctx] { reloadFromDisk(ctx); });
    n->addButton("keep", [&ctx] { keepTextOnScreen(ctx); });
    n->addButton("compare", [&ctx] { compareWithDisk(ctx); });
    return n;
}

// The notice is reused, so each call sets all labels and the visibility of Reload and Compare
// anew. A deleted file leaves only Keep; one changed beyond the size limit does too, as neither of
// the others could load it. If the text has changes of its own and the file still fits, all three
// show.
void tellChange(AppContext &ctx, Notice *n, const DiskLook &look, bool textChanged, const QString &name)
{
    const AppState &s = ctx.state;
    QString text;
    if (look.change == DiskChange::Deleted) {
        text = byLanguage(s, QStringLiteral("%1 was deleted on disk. The text is kept; Save writes the file again."),
                          QStringLiteral("%1 wurde auf der Festplatte gelöscht. Der Text bleibt; Speichern schreibt die Datei neu."));
    } else if (look.tooLarge) {
        text = byLanguage(s, QStringLiteral("%1 was changed on disk and is now larger than 65,000 bytes: it cannot be loaded."),
                          QStringLiteral("%1 wurde auf der Festplatte geändert und ist nun größer als 65.000 Bytes: sie kann nicht geladen werden."));
    } else if (textChanged) {
        text = byLanguage(s, QStringLiteral("%1 was changed on disk by another program; this text has changes of its own."),
                          QStringLiteral("%1 wurde von einem anderen Programm auf der Festplatte geändert; dieser Text hat eigene Änderungen."));
    } else {
        text = byLanguage(s, QStringLiteral("%1 was changed on disk."), QStringLiteral("%1 wurde auf der Festplatte geändert."));
    }
    const auto button = [n](const char *name) { return n->findChild<QPushButton *>(QLatin1String(name)); };
    QPushButton *reload = button("reload");
    QPushButton *keep = button("keep");
    QPushButton *compare = button("compare");
    const bool changed = look.change == DiskChange::Changed;
    reload->setText(byLanguage(s, QStringLiteral("&Reload"), QStringLiteral("&Neu laden")));
    if (!changed)
        keep->setText(byLanguage(s, QStringLiteral("&Keep the text"), QStringLiteral("Text &behalten")));
    else if (textChanged)
        keep->setText(byLanguage(s, QStringLiteral("&Keep mine"), QStringLiteral("&Meinen behalten")));
    else
        keep->setText(byLanguage(s, QStringLiteral("&Ignore"), QStringLiteral("&Ignorieren")));
    compare->setText(byLanguage(s, QStringLiteral("&Compare"), QStringLiteral("&Vergleichen")));
    reload->setVisible(changed && !look.tooLarge);
    compare->setVisible(changed && textChanged && !look.tooLarge);
    n->tell(text.arg(name));
}

void hideNotice(AppContext &ctx)
{
    if (Notice *n = notice(ctx, false))
        n->dismiss();
}

// The file and its folder: a save by rename (most editors, sed -i) replaces
// the file, and the watch on its path ends with the old one.
class DiskWatcher : public QObject {
public:
    // As a child of form1 the watcher is deleted along with it.
    explicit DiskWatcher(AppContext &ctx)
        : QObject(ctx.form1)
        , m_ctx(ctx)
    {
        setObjectName(kWatcherName);
        // A burst (delete and make anew, a temporary file renamed over) is
        // looked at once it has settled.
        m_settle.setSingleShot(true);
        m_settle.setInterval(500);
        // Starting a running timer restarts it, so the check comes 500 ms after the last signal:
        // signals at 0, 200 and 400 ms give one check at 900 ms.
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
        connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
        connect(&m_settle, &QTimer::timeout, this, [this] {
            checkDisk(m_ctx);
            // Armed again after each check, because a file replaced by rename has dropped out of
            // the watch and later writes to the new one could go unnoticed.
            arm();
        });
    }

    void arm()
    {
        // Brings the watched paths in line with the remembered path and leaves those already right
        // untouched, so it can be called at any time. From /a/x.txt to /a/y.txt the folder stays
        // and only the file is swapped; an empty path removes everything. A missing file is not
        // added, but its folder is, which lets its return be noticed.
        const QString path = m_ctx.document.onDisk().path;
        QStringList wanted;
        if (!path.isEmpty()) {
            const QFileInfo info(path);
            wanted << info.absolutePath();
            if (info.exists())
                wanted << path;
        }
        const QStringList current = m_watcher.files() + m_watcher.directories();
        for (const QString &p : current) {
            if (!wanted.contains(p))
                m_watcher.removePath(p);
        }
        for (const QString &p : wanted) {
            if (!current.contains(p))
                m_watcher.addPath(p);
        }
    }

private:
    AppContext &m_ctx;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};

void rearm(AppContext &ctx)
{
    if (ctx.form1) {
        if (auto *w = ctx.form1->findChild<DiskWatcher *>(kWatcherName))
            w->arm();
    }
}

QString shownName(const QString &path)
{
    return QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
}
} // namespace

// The bytes must be the file's own, not the text made from them by documentText, because
// lookAtDisk compares them with a raw read. The path comes from state.filePath, which therefore
// has to be set before the call.
void rememberDisk(AppContext &ctx, const QByteArray &bytes)
{
    const QString &path = ctx.state.filePath;
    ctx.document.setOnDisk({path, files::stampOf(path), bytes});
    hideNotice(ctx);
    rearm(ctx);
}

void forgetDisk(AppContext &ctx)
{
    hideNotice(ctx);
    rearm(ctx);
}

// Goes from the cheapest test to the dearest: an equal stamp ends it without reading, and a file
// over the limit is reported from its size alone. The remembered path must still be the current
// one, or nothing is reported.
DiskLook lookAtDisk(AppContext &ctx)
{
    const Document::OnDisk &known = ctx.document.onDisk();
    if (known.path.isEmpty() || known.path != ctx.state.filePath || ctx.document.isScratch())
        return {};
    const files::Stamp now = files::stampOf(known.path);
    if (now == known.stamp)
        return {};
    // A file that was already missing when remembered is no news; only one that existed then
    // counts as deleted.
    if (!now.exists)
        return {known.stamp.exists ? DiskChange::Deleted : DiskChange::None, {}, false};
    if (now.size > kMaxDocumentBytes)
        return {DiskChange::Changed, {}, true};
    std::optional<QByteArray> bytes = files::readAll(known.path);
    if (!bytes)
        return {}; // unreadable now: nothing to offer, and the save will say why it fails
    // The new stamp is stored with the old bytes, so the next look ends at the stamp comparison
    // instead of reading the file again.
    if (*bytes == known.bytes) {
        // Touched, its mode changed, or the same bytes written again.
        ctx.document.setOnDisk({known.path, now, known.bytes});
        return {};
    }
    return {DiskChange::Changed, std::move(*bytes), false};
}

void checkDisk(AppContext &ctx)
{
    const DiskLook look = lookAtDisk(ctx);
    // Also withdraws a notice that no longer holds, for instance when a deleted file is back with
    // the same bytes.
    if (look.change == DiskChange::None) {
        hideNotice(ctx);
        return;
    }
    const bool textChanged = differsFromBaseline(ctx);
    if (ctx.state.reloadUnchanged == 1 && look.change == DiskChange::Changed && !look.tooLarge && !textChanged) {
        reloadFromDisk(ctx); // asked for in the settings: nothing of the user's is at stake
        return;
    }
    if (Notice *n = notice(ctx, true))
        tellChange(ctx, n, look, textChanged, shownName(ctx.state.filePath));
}

OverwriteChoice askBeforeOverwrite(AppContext &ctx)
{
    // A deleted file needs no question, as saving overwrites nothing there.
    if (lookAtDisk(ctx).change != DiskChange::Changed)
        return OverwriteChoice::Overwrite;
    const AppState &s = ctx.state;
    const QString question = byLanguage(
        s,
        s.filePath + kCr + QStringLiteral("was changed on disk by another program since it was opened or saved.") + kCr
            + QStringLiteral("Overwrite it with this text?") + kCr + kCr
            + QStringLiteral("Yes: overwrite    No: save under another name    Cancel: do not save"),
        s.filePath + kCr + QStringLiteral("wurde seit dem Öffnen oder Speichern von einem anderen Programm geändert.") + kCr
            + QStringLiteral("Mit diesem Text überschreiben?") + kCr + kCr
            + QStringLiteral("Ja: überschreiben    Nein: unter anderem Namen speichern    Abbrechen: nicht speichern"));
    // The third button, Cancel, is the default, and any answer other than Yes or No counts as
    // Cancel too.
    switch (ctx.host->messageBox(question, platform::mb::YesNoCancel | platform::mb::Exclamation
                                               | platform::mb::DefaultButton3)) {
    case platform::answer::Yes: return OverwriteChoice::Overwrite;
    case platform::answer::No: return OverwriteChoice::SaveElsewhere;
    default: return OverwriteChoice::Cancel;
    }
}

void watchDisk(AppContext &ctx)
{
    // A second call finds the existing watcher and does nothing, so signals are not handled twice.
    if (ctx.form1 && !ctx.form1->findChild<DiskWatcher *>(kWatcherName))
        (new DiskWatcher(ctx))->arm();
}

void reloadFromDisk(AppContext &ctx)
{
    const QString path = ctx.document.onDisk().path;
    if (path.isEmpty() || path != ctx.state.filePath)
        return;
    const std::optional<QByteArray> bytes = files::readAll(path);
    if (!bytes)
        return;
    // The limit is tested on the raw bytes first, so an oversized file never reaches
    // giveWholeText, which can still refuse the converted text.
    const QByteArray text = documents::documentText(path, *bytes);
    // One undo step: Ctrl+Z brings back the text that was on screen.
    if (bytes->size() > kMaxDocumentBytes || !giveWholeText(ctx, text)) {
        showSizeMessage(ctx);
        return;
    }
    // text1 gets the converted text while rememberDisk gets the raw bytes; mixing them up could
    // make the next look report a change that is none.
    ctx.text1.setText(text);
    rememberDisk(ctx, *bytes);
    updateCaption(ctx);
    setStatusLineOne(ctx);
    syncPaneFocus(ctx);
}

void keepTextOnScreen(AppContext &ctx)
{
    const DiskLook look = lookAtDisk(ctx);
    // What the text is compared with becomes the file as it is now: leaving
    // asks to save, and Save no longer asks whether to overwrite it.
    if (look.change == DiskChange::Changed && !look.tooLarge) {
        ctx.text1.setText(documents::documentText(ctx.state.filePath, look.bytes));
        rememberDisk(ctx, look.bytes);
    } else if (look.change != DiskChange::None) {
        // No content is kept, but rememberDisk still takes the present stamp, so the same state of
        // the file is not reported again.
        ctx.text1.setText({});
        rememberDisk(ctx, {}); // gone, or too large to hold
    }
    updateCaption(ctx);
    syncPaneFocus(ctx);
}

void compareWithDisk(AppContext &ctx)
{
    const DiskLook look = lookAtDisk(ctx);
    if (look.change != DiskChange::Changed || look.tooLarge)
        return;
    const platform::TextBox *pane = ctx.panes.front();
    const platform::LineRule rule = pane->lineRule();
    // Both sides are split by the pane's own line rule, so the line numbers in the message fit the
    // text on screen.
    const QList<QByteArray> mine = files::splitLines(ctx.panes.text(), rule);
    const QList<QByteArray> theirs = files::splitLines(documents::documentText(ctx.state.filePath, look.bytes), rule);
    int first = -1;
    int differing = 0;
    for (qsizetype i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
        // value() gives an empty line past the end, so without the size tests an extra blank line
        // at the end of one text would pass as equal.
        if (mine.value(i) == theirs.value(i) && i < mine.size() && i < theirs.size())
            continue;
        ++differing;
        if (first < 0)
            first = int(i);
    }
    const AppState &s = ctx.state;
    QString text;
    if (first < 0) {
        text = byLanguage(s, QStringLiteral("The lines are the same; only line ends differ."),
                          QStringLiteral("Die Zeilen sind gleich; nur die Zeilenenden unterscheiden sich."));
    } else {
        // Each line shown through the document's own character table.
        const auto shown = [&](const QList<QByteArray> &lines) {
            // At most 80 bytes are shown; where one text has already ended, the quotes stay empty.
            return QLatin1Char('"') + platform::chars::decode(pane->charTable(), lines.value(first).left(80)) + QLatin1Char('"');
        };
        // Both line texts go in with a single arg call, so a "%6" inside the first is not taken as
        // the place for the second.
        text = byLanguage(s, QStringLiteral("First difference in line %1; %2 lines differ (this text: %3 lines, the file: %4).")
                                 + kCr + QStringLiteral("This text: %5") + kCr + QStringLiteral("The file: %6"),
                          QStringLiteral("Erster Unterschied in Zeile %1; %2 Zeilen unterscheiden sich (dieser Text: %3 Zeilen, die Datei: %4).")
                                 + kCr + QStringLiteral("Dieser Text: %5") + kCr + QStringLiteral("Die Datei: %6"))
                   .arg(first + 1)
                   .arg(differing)
                   .arg(mine.size())
                   .arg(theirs.size())
                   .arg(shown(mine), shown(theirs));
    }
    ctx.host->messageBox(text, platform::mb::OkOnly | platform::mb::Information,
                         byLanguage(s, QStringLiteral("Compare"), QStringLiteral("Vergleichen")));
}

} // namespace quillon
