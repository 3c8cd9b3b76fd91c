/*
 * Passes file operations to the system through a replaceable object, so that chosen steps can be
 * made to fail. disk() returns the real one unless a FaultScope is in force on the calling thread;
 * the scope puts in a disk that consults its plan and otherwise calls the real operation. That
 * disk notes the path of each descriptor it opens, because later calls name only the descriptor.
 * Failures are reported as system calls report them, by -1 and errno.
 */
#include "Disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace quillon::platform::files {

namespace {
QString normalized(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

#ifndef Q_OS_UNIX
// Lets the flag test in FaultyDisk::open compile here; as zero it matches no flags.
constexpr int O_DIRECTORY = 0;

int unsupported()
{
    errno = ENOSYS;
    return -1;
}
#endif
} // namespace

#ifdef Q_OS_UNIX
int Disk::open(const QByteArray &path, int flags, int mode)
{
    int fd;
    // A signal can interrupt the call before it opens anything, so EINTR means try again.
    // O_CLOEXEC keeps the descriptor out of programs started later.
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode_t(mode));
    while (fd < 0 && errno == EINTR);
    return fd;
}

// May write less than asked, as the system call does. Only an interruption is retried, so the
// caller must go on with the rest.
qint64 Disk::write(int fd, const char *data, qint64 size)
{
    ssize_t n;
    do
        n = ::write(fd, data, size_t(size));
    while (n < 0 && errno == EINTR);
    return n;
}

int Disk::fsync(int fd) { return ::fsync(fd); }
int Disk::rename(const QByteArray &from, const QByteArray &to) { return ::rename(from.constData(), to.constData()); }
int Disk::ftruncate(int fd, qint64 size) { return ::ftruncate(fd, off_t(size)); }
int Disk::fchown(int fd, unsigned uid, unsigned gid) { return ::fchown(fd, uid_t(uid), gid_t(gid)); }

int Disk::fsetxattr(int fd, const char *name, const QByteArray &value)
{
    // Flags of 0 create the attribute or replace an existing one.
    return ::fsetxattr(fd, name, value.constData(), size_t(value.size()), 0);
}

int Disk::fremovexattr(int fd, const char *name) { return ::fremovexattr(fd, name); }

bool Disk::mayWrite(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}
#else
int Disk::open(const QByteArray &, int, int) { return unsupported(); }
qint64 Disk::write(int, const char *, qint64) { return unsupported(); }
int Disk::fsync(int) { return unsupported(); }
int Disk::rename(const QByteArray &, const QByteArray &) { return unsupported(); }
int Disk::ftruncate(int, qint64) { return unsupported(); }
int Disk::fchown(int, unsigned, unsigned) { return unsupported(); }
int Disk::fsetxattr(int, const char *, const QByteArray &) { return unsupported(); }
int Disk::fremovexattr(int, const char *) { return unsupported(); }
bool Disk::mayWrite(const QString &path) { return QFileInfo(path).isWritable(); }
#endif

class FaultScope::FaultyDisk : public Disk {
public:
    explicit FaultyDisk(FaultPlan plan) : m_plan(std::move(plan))
    {
        // Later comparisons are textual, so paths are brought to one form first: "/data/./a" and
        // "/data/a" must be equal.
        for (QString &path : m_plan.readOnly)
            path = normalized(path);
        if (!m_plan.device.isEmpty())
            m_plan.device = normalized(m_plan.device);
    }
    const FaultPlan &plan() const { return m_plan; }

    int open(const QByteArray &path, int flags, int mode) override
    {
        if (fails(FaultPlan::Step::Open, path))
            return -1;
        const int fd = Disk::open(path, flags, mode);
        // The system reuses descriptor numbers after a close, so a new open replaces the old entry
        // and its byte count starts again at 0.
        if (fd >= 0)
            m_files.insert(fd, {path, 0, bool(flags & O_DIRECTORY)});
        return fd;
    }

    qint64 write(int fd, const char *data, qint64 size) override
    {
        Opened &file = m_files[fd];
        if (m_plan.failAt == FaultPlan::Step::Write && onDevice(file.path) && m_plan.failures != 0) {
            // With 100 bytes allowed and 60 written, a request for 80 is cut to 40; the next finds
            // no room and fails. The count belongs to one descriptor, not to the whole device.
            const qint64 room = m_plan.bytesBeforeFailure - file.written;
            if (room <= 0)
                return fail();
            size = qMin(size, room); // a short write; the next one fails
        }
        const qint64 n = Disk::write(fd, data, size);
        if (n > 0)
            file.written += n;
        return n;
    }

    int fsync(int fd) override
    {
        const Opened file = m_files.value(fd);
        // Syncing a folder is a step of its own, told apart by the flag seen at open.
        const auto step = file.folder ? FaultPlan::Step::FolderSync : FaultPlan::Step::Sync;
        return fails(step, file.path) ? -1 : Disk::fsync(fd);
    }

    int rename(const QByteArray &from, const QByteArray &to) override
    {
        // The source path decides whether the rename falls on the failing device.
        return fails(FaultPlan::Step::Rename, from) ? -1 : Disk::rename(from, to);
    }

    int ftruncate(int fd, qint64 size) override
    {
        return fails(FaultPlan::Step::Truncate, pathOf(fd)) ? -1 : Disk::ftruncate(fd, size);
    }

    int fchown(int fd, unsigned uid, unsigned gid) override
    {
        // Neither the device nor the failure count matters here: the refusal holds for as long as
        // the plan does.
        if (m_plan.mayNotGiveOwner) {
            errno = EPERM;
            return -1;
        }
        return Disk::fchown(fd, uid, gid);
    }

    int fsetxattr(int fd, const char *name, const QByteArray &value) override
    {
        if (m_plan.mayNotSetAttributes) {
            errno = EPERM;
            return -1;
        }
        return Disk::fsetxattr(fd, name, value);
    }

    bool mayWrite(const QString &path) override
    {
        return !m_plan.readOnly.contains(normalized(path)) && Disk::mayWrite(path);
    }

private:
    struct Opened {
        QByteArray path;
        qint64 written = 0;
        bool folder = false;
    };

    QByteArray pathOf(int fd) const { return m_files.value(fd).path; }

    bool onDevice(const QByteArray &path) const
    {
        if (m_plan.device.isEmpty())
            return true;
        const QString p = normalized(QFile::decodeName(path));
        // The slash keeps siblings out: with device "/mnt/a", "/mnt/a/x" belongs to it and
        // "/mnt/ab" does not.
        return p == m_plan.device || p.startsWith(m_plan.device + QLatin1Char('/'));
    }

    int fail()
    {
        // A positive count runs down to 0, after which the step works again; a negative one is
        // left alone, so the failure stays.
        if (m_plan.failures > 0)
            --m_plan.failures;
        errno = m_plan.systemError ? m_plan.systemError : EIO;
        return -1;
    }

    // Returning true uses up one failure and sets errno, so ask once per operation.
    bool fails(FaultPlan::Step step, const QByteArray &path)
    {
        if (m_plan.failAt != step || m_plan.failures == 0 || !onDevice(path))
            return false;
        fail();
        return true;
    }

    FaultPlan m_plan;
    QHash<int, Opened> m_files;
};

namespace {
Disk &realDisk()
{
    static Disk real;
    return real;
}

// One pointer per thread, so a scope on one thread leaves the others on the real disk.
thread_local Disk *t_disk = nullptr;
} // namespace

Disk &disk()
{
    return t_disk ? *t_disk : realDisk();
}

// Keeps the disk that was in force before, which lets scopes nest. They must end in reverse order
// and on the thread that made them, or the wrong disk would be put back.
FaultScope::FaultScope(FaultPlan plan)
    : m_disk(new FaultyDisk(std::move(plan))), m_previous(t_disk)
{
    t_disk = m_disk;
}

FaultScope::~FaultScope()
{
    // Put back before the delete, so that disk() does not hand out a destroyed object.
    t_disk = m_previous;
    delete m_disk;
}

std::optional<FaultPlan> FaultScope::active()
{
    // Gives a copy of the plan as it stands now: a positive failure count is what is left, not
    // what was first set.
    if (auto *faulty = dynamic_cast<FaultyDisk *>(t_disk))
        return faulty->plan();
    return std::nullopt;
}

} // namespace quillon::platform::files
