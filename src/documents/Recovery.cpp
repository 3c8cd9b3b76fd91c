/*
 * Edits in the two text panes start two timers, and whichever fires first has writeDue() compare
 * the pane text with text1, the text taken as saved. If they differ a copy goes to the store; if
 * they match again, a copy written earlier is removed. start() must succeed first, since it opens
 * the store and connects the panes. m_kept records that a copy may be on disk, so settled() and
 * writeDue() ask for a removal only then. Copies left by earlier runs come in through orphans(),
 * question() and restore().
 */
#include "Recovery.h"

#include "DocumentRules.h"
#include "Documents.h"

#include "app/AppContext.h"
#include "app/Helpers.h"
#include "app/Panes.h"
#include "app/SystemReason.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "platform/TextBox.h"

namespace quillon {

namespace recovery = platform::recovery;

namespace {
// Soon after typing rests, and every few seconds while it goes on.
constexpr int kIdleMs = 1000;
constexpr int kLongestMs = 5000;
} // namespace

RecoveryKeeper::RecoveryKeeper(AppContext &ctx, const QString &folder)
    : m_ctx(ctx), m_store(folder)
{
    m_idle.setSingleShot(true);
    m_longest.setSingleShot(true);
    setIntervals(kIdleMs, kLongestMs);
    connect(&m_idle, &QTimer::timeout, this, &RecoveryKeeper::writeDue);
    connect(&m_longest, &QTimer::timeout, this, &RecoveryKeeper::writeDue);
    // Failures of write() arrive here later, as a signal, while writeNow() hands its failure
    // straight to the caller. Both end in sayUnusable(), which reads the two members set here.
    connect(&m_store, &recovery::Store::writeFailed, this, [this](const QString &reason, int systemError) {
        m_failure = reason;
        m_failureNumber = systemError;
        sayUnusable();
    });
}

void RecoveryKeeper::setIntervals(int idleMs, int longestMs)
{
    m_idle.setInterval(idleMs);
    m_longest.setInterval(longestMs);
}

bool RecoveryKeeper::start()
{
    recovery::Store::Trouble trouble = recovery::Store::Trouble::None;
    // The panes are connected only after the store has opened, so a failed start leaves typing
    // unwatched. For the two troubles named below the reason is replaced by one in the interface
    // language; otherwise the text from open() stays.
    if (!m_store.open(&m_failure, &trouble, &m_failureNumber)) {
        if (trouble == recovery::Store::Trouble::NotAFolder)
            m_failure = byLanguage(m_ctx.state, QStringLiteral("Not a directory"), QStringLiteral("Kein Ordner"));
        else if (trouble == recovery::Store::Trouble::FolderNotMade)
            m_failure = byLanguage(m_ctx.state, QStringLiteral("Cannot make the folder"),
                                   QStringLiteral("Der Ordner kann nicht angelegt werden"));
        return false;
    }
    for (platform::TextBox *pane : {m_ctx.text2, m_ctx.wtext}) {
        if (pane)
            connect(pane, &QPlainTextEdit::textChanged, this, &RecoveryKeeper::edited);
    }
    return true;
}

void RecoveryKeeper::sayUnusable()
{
    if (m_said || m_ctx.ended)
        return;
    // Set before the box goes up, so that a failure reported while it is showing cannot open a
    // second one.
    m_said = true;
    const QString text =
        byLanguage(m_ctx.state, QStringLiteral("Unsaved text cannot be kept for recovery in:"),
                   QStringLiteral("Ungespeicherter Text kann nicht zur Wiederherstellung aufbewahrt werden in:"))
        + kCr + m_store.folder() + kCr + systemReason(m_ctx.state, m_failureNumber, m_failure) + kCr
        + byLanguage(m_ctx.state, QStringLiteral("Quillon works as before; save your text to keep it."),
                     QStringLiteral("Quillon arbeitet wie bisher; speichern Sie Ihren Text, um ihn zu behalten."));
    m_ctx.host->messageBox(text, platform::mb::OkOnly | platform::mb::Exclamation);
}

QList<recovery::Orphan> RecoveryKeeper::orphans() const
{
    return m_store.orphans();
}

QString RecoveryKeeper::question(const recovery::Copy &copy) const
{
    const QDateTime local = copy.written.toLocalTime();
    // The date in the interface language's form, as the date insertion gives it.
    const QString date = platform::dateText(local);
    const QString when =
        byLanguage(m_ctx.state, date, todayFromDateText(date)) + QLatin1Char(' ') + platform::timeText(local);
    if (copy.path.isEmpty())
        return byLanguage(m_ctx.state,
                          QStringLiteral("Restore the unsaved text of a new document") + kCr
                              + QStringLiteral("from ") + when + QStringLiteral(" ?"),
                          QStringLiteral("Den ungespeicherten Text eines neuen Dokuments") + kCr
                              + QStringLiteral("vom ") + when + QStringLiteral(" wiederherstellen ?"));
    QString since;
    // A copy without a base counts as Same: with nothing to compare against, the question carries
    // no note.
    switch (copy.base ? recovery::compareWithBase(copy.path, *copy.base) : recovery::SinceBase::Same) {
    case recovery::SinceBase::Same:
        break;
    case recovery::SinceBase::Changed:
        since = kCr + byLanguage(m_ctx.state, QStringLiteral("Note: another program has changed the file since."),
                                 QStringLiteral("Hinweis: Ein anderes Programm hat die Datei seitdem geändert."));
        break;
    case recovery::SinceBase::Gone:
        since = kCr + byLanguage(m_ctx.state, QStringLiteral("Note: the file has been deleted since."),
                                 QStringLiteral("Hinweis: Die Datei wurde seitdem gelöscht."));
        break;
    }
    return byLanguage(m_ctx.state,
                      QStringLiteral("Restore the unsaved text of") + kCr + copy.path + kCr
                          + QStringLiteral("from ") + when + QStringLiteral(" ?"),
                      QStringLiteral("Den ungespeicherten Text von") + kCr + copy.path + kCr
                          + QStringLiteral("vom ") + when + QStringLiteral(" wiederherstellen ?"))
           + since;
}

void RecoveryKeeper::restore(const recovery::Orphan &orphan)
{
    restoreUnsavedText(m_ctx, orphan.copy.path, orphan.copy.text);
    // Putting the text into a pane can raise textChanged and so start the timers through edited().
    // The copy is written at once below, so they are not needed. If that write fails, the orphan
    // stays on disk.
    m_idle.stop();
    m_longest.stop();
    // The old copy goes only once this program's own holds the text.
    m_kept = true;
    if (m_store.writeNow(currentCopy(m_ctx.panes.text()), &m_failure, &m_failureNumber))
        recovery::Store::discard(orphan);
    else
        sayUnusable();
}

// Each edit restarts the idle timer, but the longest timer keeps running from the first one. With
// a key every 300 ms the idle second never runs out, and the copy is written 5000 ms after the
// first key.
void RecoveryKeeper::edited()
{
    if (!m_store.isOpen())
        return;
    // Called for every key: nothing here reads the text.
    m_idle.start();
    if (!m_longest.isActive())
        m_longest.start();
}

void RecoveryKeeper::writeDue()
{
    m_idle.stop();
    m_longest.stop();
    if (!m_store.isOpen() || m_ctx.ended)
        return;
    const QByteArray text = m_ctx.panes.text();
    // Typing something and then undoing it by hand ends in the other branch: the text matches
    // again, so the copy goes.
    if (text != m_ctx.text1.text()) {
        m_store.write(currentCopy(text));
        m_kept = true;
    } else if (m_kept) {
        m_store.remove();
        m_kept = false;
    }
}

void RecoveryKeeper::settled()
{
    m_idle.stop();
    m_longest.stop();
    if (m_kept)
        m_store.remove();
    m_kept = false;
}

void RecoveryKeeper::keepNow()
{
    m_idle.stop();
    m_longest.stop();
    if (!m_store.isOpen())
        return;
    const QByteArray text = m_ctx.panes.text();
    if (text == m_ctx.text1.text()) {
        settled();
        m_store.wait();
        return;
    }
    // Set whatever the write returns, so a later settled() still clears what may have reached the
    // disk.
    m_kept = true;
    (void)m_store.writeNow(currentCopy(text)); // nothing may be shown now
}

void RecoveryKeeper::end()
{
    m_idle.stop();
    m_longest.stop();
    // With the flag cleared, a settled() that comes after this asks the store for no removal.
    m_kept = false;
    m_store.end();
}

recovery::Copy RecoveryKeeper::currentCopy(const QByteArray &text) const
{
    const AppState &s = m_ctx.state;
    // The empty path is what makes question() speak of a new document.
    if (m_ctx.document.isScratch())
        return {text, QString(), m_ctx.host->now().toUTC(), std::nullopt};
    // The file the text is measured against, so that the offer after a killed
    // run can say whether another program changed it since. Where the bytes
    // were not kept (a file past the size limit), nothing is claimed.
    std::optional<recovery::Base> base;
    const Document::OnDisk &known = m_ctx.document.onDisk();
    // A file that did not exist still gets a base. One of 300 bytes with none kept fails the size
    // test and gets no base.
    if (known.path == s.filePath && (!known.stamp.exists || known.stamp.size == known.bytes.size()))
        base = recovery::baseOf(known.stamp, known.bytes);
    return {text, s.filePath, m_ctx.host->now().toUTC(), std::move(base)};
}

} // namespace quillon
