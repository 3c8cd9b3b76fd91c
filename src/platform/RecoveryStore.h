#pragma once
// The recovery copies of unsaved text: one file per running program in the
// user's state folder, so text typed and not yet saved outlives a killed
// process. Each program holds a lock beside its copy while it runs; a copy
// whose lock no one holds belongs to a program that is gone.

#include "FileStamp.h"
#include "Files.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace quillon::platform::recovery {

// The file a copy's text was based on, as the editor last read or wrote it:
// its stamp and a hash of its bytes, so that a later start can tell whether
// another program changed the file since.
struct Base {
    files::Stamp stamp; // exists false: no file stood there
    QByteArray sha256;  // of its bytes, in hex; empty where no file stood
    bool operator==(const Base &) const = default;
};

Base baseOf(const files::Stamp &stamp, const QByteArray &bytes);

// How the file at a path stands against a base.
enum class SinceBase { Same, Changed, Gone };
SinceBase compareWithBase(const QString &path, const Base &base);

struct Copy {
    QByteArray text;   // the document's bytes, exactly
    QString path;      // empty for a document that never had a file
    QDateTime written; // UTC
    std::optional<Base> base; // none for a new document, and in copies of older programs
    bool operator==(const Copy &) const = default;
};

// One copy as it lies on disk: a few header lines, a blank line, the text.
QByteArray encode(const Copy &copy);
// Nothing for anything but a whole copy: a wrong header, a wrong length.
std::optional<Copy> decode(const QByteArray &bytes);

// "$XDG_STATE_HOME/quillon", or "~/.local/state/quillon" where that is unset
// or not an absolute path.
QString defaultFolder();

// A lock on a lock file, released with the last holder of this object.
class Lock;

// A copy left by a program that no longer runs. It is claimed while this
// object lives, so a second program starting now does not offer it as well.
struct Orphan {
    QString file; // the copy's file
    Copy copy;
    std::shared_ptr<Lock> claim;
};

// This program's own copy. Writes and removals run on a thread of their own,
// in the order given, so the interface never waits for the disk; a write not
// yet begun gives way to a later write or removal.
class Store : public QObject {
    Q_OBJECT
public:
    explicit Store(QString folder, QObject *parent = nullptr);
    // Waits for the queued work; the copy stays (a normal end removes it first).
    ~Store() override;

    // Why the folder itself cannot hold copies, for the caller to say in
    // its own language; Other: the system's reason is in the error text.
    enum class Trouble { None, NotAFolder, FolderNotMade, Other };

    // Makes the folder (owner only) and takes this program's file name and
    // lock. False, with the reason, when nothing can be kept there; under
    // Other, systemError takes the errno behind it.
    bool open(QString *error = nullptr, Trouble *trouble = nullptr, int *systemError = nullptr);
    bool isOpen() const { return bool(m_lock); }
    QString folder() const { return m_folder; }
    QString copyFile() const { return m_copyFile; }

    // Queued; a failure is reported by writeFailed.
    void write(Copy copy);
    void remove();
    // Returns once everything queued so far is done.
    void wait();
    // Writes at once on this thread (the queue emptied first).
    bool writeNow(const Copy &copy, QString *error = nullptr, int *systemError = nullptr);
    // A normal end: the copy and the lock file go, and the lock is given up.
    void end();

    // The copies of programs that no longer run, newest first. Copies that
    // cannot be read are passed over; lock files left without a copy go.
    QList<Orphan> orphans() const;
    // Removes an orphan's copy and its lock file.
    static void discard(const Orphan &orphan);

signals:
    // From the writer's thread; delivered where the receiver lives.
    // systemError: the errno behind reason, 0 where the system gave none.
    void writeFailed(const QString &reason, int systemError);

private:
    enum class Op { None, Write, Remove };
    void run();
    void enqueue(Op op, Copy copy, std::optional<files::FaultPlan> faults);
    bool perform(Op op, const Copy &copy, QString *error, int *systemError);

    QString m_folder;
    QString m_copyFile;
    std::shared_ptr<Lock> m_lock;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Op m_pending = Op::None;
    Copy m_pendingCopy;
    std::optional<files::FaultPlan> m_pendingFaults; // the faults of the thread that queued it
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace quillon::platform::recovery
