#pragma once
// The system calls through which every file the program writes reaches the
// disk, as one seam. The real disk passes them straight on; while a
// FaultScope lives on a thread, that thread's calls go to a disk that fails
// the way the plan says: a device full after N bytes, a sync or a rename that
// fails, an owner that cannot be given. Root, who runs the tests, cannot
// provoke most of these with permission bits.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillon::platform::files {

struct FaultPlan {
    enum class Step {
        None,
        Open,       // making the temporary file, or opening the file to rewrite it
        Write,      // a write: the device is full after bytesBeforeFailure bytes
        Sync,       // the sync of a written file
        Rename,     // the temporary file taking the target's name
        FolderSync, // the sync of the folder after the rename
        Truncate,   // cutting a file that is rewritten in place
    };
    Step failAt = Step::None;
    qint64 bytesBeforeFailure = 0; // Write: what reaches a file before the failure
    int systemError = 0;           // the errno of the failure; EIO when 0
    // How many times the step fails before it works again; -1: every time.
    int failures = -1;
    // Only files in this folder fail (a device of its own); empty: every file.
    QString device;
    QStringList readOnly;     // files and folders this user may not change
    bool mayNotGiveOwner = false; // changing a file's owner or group fails, as for a user who is not root
    bool mayNotSetAttributes = false; // no extended attribute (nor ACL) can be set
};

// The calls a save makes. Paths are the system's bytes.
class Disk {
public:
    virtual ~Disk() = default;
    virtual int open(const QByteArray &path, int flags, int mode);
    virtual qint64 write(int fd, const char *data, qint64 size);
    virtual int fsync(int fd);
    virtual int rename(const QByteArray &from, const QByteArray &to);
    virtual int ftruncate(int fd, qint64 size);
    virtual int fchown(int fd, unsigned uid, unsigned gid);
    virtual int fsetxattr(int fd, const char *name, const QByteArray &value);
    virtual int fremovexattr(int fd, const char *name);
    // Whether this user may change the file or make and remove files in the folder.
    virtual bool mayWrite(const QString &path);
};

// The disk of this thread: the real one, or the faulty one of a FaultScope.
Disk &disk();

class FaultScope {
public:
    explicit FaultScope(FaultPlan plan);
    ~FaultScope();
    FaultScope(const FaultScope &) = delete;
    FaultScope &operator=(const FaultScope &) = delete;

    // The plan in force on this thread, if any: work handed to another thread
    // takes it along, so its writes fail as this thread's would.
    static std::optional<FaultPlan> active();

private:
    class FaultyDisk;
    FaultyDisk *m_disk;
    Disk *m_previous;
};

} // namespace quillon::platform::files
