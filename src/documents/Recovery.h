#pragma once
// Keeps a recovery copy of the text while it differs from its file, so a
// killed program loses at most the last second or so of typing, and offers
// the copies of programs that ended that way.

#include "app/UnsavedTextKeeper.h"
#include "platform/RecoveryStore.h"

#include <QObject>
#include <QTimer>

namespace quillon {

struct AppContext;

class RecoveryKeeper : public QObject, public UnsavedTextKeeper {
    Q_OBJECT
public:
    // Nothing happens on disk until start().
    RecoveryKeeper(AppContext &ctx, const QString &folder);

    // Takes this program's place in the folder. False when nothing can be
    // kept there: the program works as before, and sayUnusable() tells the user.
    bool start();
    // Says once per run that no copy can be kept; later failures say nothing.
    void sayUnusable();

    // The copies of programs that no longer run, newest first, claimed by this one.
    QList<platform::recovery::Orphan> orphans() const;
    // "Restore the unsaved text of PATH from DATE TIME?" in the interface language.
    QString question(const platform::recovery::Copy &copy) const;
    // The copy's text in the editor under its path, unsaved; its file stays
    // as it is. The orphan goes once this program's own copy holds the text.
    void restore(const platform::recovery::Orphan &orphan);

    // An edit: the copy is written once typing rests for the idle interval,
    // and at the latest the longest interval after the first unwritten edit.
    void edited();
    // Writes or removes the copy as the text now stands (what the timers do).
    void writeDue();
    void settled() override;
    void keepNow() override;
    void end() override;

    void setIntervals(int idleMs, int longestMs);
    platform::recovery::Store &store() { return m_store; }

private:
    platform::recovery::Copy currentCopy(const QByteArray &text) const;

    AppContext &m_ctx;
    platform::recovery::Store m_store;
    QTimer m_idle;
    QTimer m_longest;
    bool m_kept = false;   // a copy may stand on disk
    bool m_said = false;   // the user was told no copy can be kept
    QString m_failure;     // why not
    int m_failureNumber = 0; // the errno behind it, 0 where none is known
};

} // namespace quillon
