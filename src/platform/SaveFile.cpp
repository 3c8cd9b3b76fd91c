#include "SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace quillon::platform::files {

namespace {
QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

SaveResult failed(SaveResult r, QString why, int systemError = 0)
{
    r.saved = false;
    r.error = std::move(why);
    r.systemError = systemError;
    return r;
}

SaveResult failedWith(SaveResult r, int systemError)
{
    return failed(std::move(r), systemText(systemError), systemError);
}

void setFailure(SaveResult *r, int systemError)
{
    r->error = systemText(systemError);
    r->systemError = systemError;
}

#ifdef Q_OS_UNIX
using Attributes = QMap<QByteArray, QByteArray>;

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Follows the symlinks from `path` to the file that takes the bytes; a
// dangling link gives the name its last link points to, made there.
std::optional<QByteArray> resolveLinks(QByteArray path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray to(qsizetype(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(path.constData(), to.data(), size_t(to.size()));
        if (n < 0)
            return std::nullopt;
        to.truncate(n);
        path = to.startsWith('/') ? to : folderOf(path) + '/' + to;
    }
    errno = ELOOP;
    return std::nullopt;
}

// A name list from listxattr and its values; nothing where the file system keeps none.
template <typename List, typename Get>
Attributes readAttributes(List list, Get get)
{
    Attributes out;
    QByteArray names(1024, '\0');
    ssize_t n;
    while ((n = list(names.data(), size_t(names.size()))) < 0 && errno == ERANGE)
        names.resize(names.size() * 4);
    if (n <= 0)
        return out;
    for (const QByteArray &name : names.left(n).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(256, '\0');
        ssize_t v;
        while ((v = get(name.constData(), value.data(), size_t(value.size()))) < 0 && errno == ERANGE)
            value.resize(value.size() * 4);
        if (v >= 0)
            out.insert(name, value.left(v));
    }
    return out;
}

Attributes attributesOf(const QByteArray &path)
{
    return readAttributes([&](char *b, size_t s) { return ::listxattr(path.constData(), b, s); },
                          [&](const char *n, char *b, size_t s) { return ::getxattr(path.constData(), n, b, s); });
}

Attributes attributesOf(int fd)
{
    return readAttributes([&](char *b, size_t s) { return ::flistxattr(fd, b, s); },
                          [&](const char *n, char *b, size_t s) { return ::fgetxattr(fd, n, b, s); });
}

bool writeWhole(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = disk().write(fd, bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

std::optional<QByteArray> readWhole(int fd)
{
    QByteArray out;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return out;
        out.append(buffer, n);
    }
}

bool syncFolder(const QByteArray &folder)
{
    const int fd = disk().open(folder, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0)
        return false;
    const bool synced = disk().fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Makes a temporary file beside `target` that no other name can take.
int makeTemporary(const QByteArray &target, int mode, QByteArray *name)
{
    // A name near the system's limit leaves no room for the suffix: its start will do.
    const QByteArray stem = folderOf(target) + "/." + nameOf(target).left(200) + ".quillon-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = disk().open(*name, O_WRONLY | O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// What the old file was, for the file that replaces it.
struct Old {
    struct stat st {};
    Attributes attributes;
};

enum class Replaced { Done, Failed, KeepsLess };

// Gives the temporary file the old file's owner, group, attributes and mode,
// then reads them back: KeepsLess when any of them did not take.
Replaced carryOver(int fd, const Old &old, InPlaceReason *why)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return Replaced::Failed;
    if ((now.st_uid != old.st.st_uid || now.st_gid != old.st.st_gid)
        && disk().fchown(fd, old.st.st_uid, old.st.st_gid) != 0) {
        *why = InPlaceReason::Owner;
        return Replaced::KeepsLess;
    }
    // A folder's default ACL or the system's label may have given the new
    // file attributes the old one lacks.
    const Attributes given = attributesOf(fd);
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        if (!old.attributes.contains(it.key()))
            disk().fremovexattr(fd, it.key().constData());
    }
    for (auto it = old.attributes.cbegin(); it != old.attributes.cend(); ++it) {
        if (const auto had = given.constFind(it.key()); had == given.cend() || *had != it.value())
            disk().fsetxattr(fd, it.key().constData(), it.value());
    }
    // After the owner, which clears the set-id bits, and after the ACL, whose mask the mode sets.
    if (::fchmod(fd, old.st.st_mode & 07777) != 0)
        return Replaced::Failed;
    if (::fstat(fd, &now) != 0)
        return Replaced::Failed;
    if (now.st_uid != old.st.st_uid || now.st_gid != old.st.st_gid) {
        *why = InPlaceReason::Owner;
        return Replaced::KeepsLess;
    }
    if ((now.st_mode & 07777) != (old.st.st_mode & 07777) || attributesOf(fd) != old.attributes) {
        *why = InPlaceReason::Attributes;
        return Replaced::KeepsLess;
    }
    return Replaced::Done;
}

// The bytes go to a temporary file that takes the target's name once whole
// and synced; the folder is synced after.
Replaced replace(const QByteArray &target, const QByteArray &bytes, const Old *old, bool ownerOnly,
                 SaveResult *r)
{
    QByteArray temporary;
    const int fd = makeTemporary(target, old || ownerOnly ? 0600 : 0666, &temporary);
    if (fd < 0) {
        setFailure(r, errno);
        return Replaced::Failed;
    }
    const auto giveUp = [&](Replaced how) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.constData());
        if (how == Replaced::Failed)
            setFailure(r, error);
        return how;
    };
    // The bytes first: a write by a user who is not root clears the set-id bits.
    if (!writeWhole(fd, bytes))
        return giveUp(Replaced::Failed);
    if (old && !ownerOnly) {
        const Replaced carried = carryOver(fd, *old, &r->why);
        if (carried != Replaced::Done)
            return giveUp(carried);
    }
    if (disk().fsync(fd) != 0)
        return giveUp(Replaced::Failed);
    if (::close(fd) != 0) {
        setFailure(r, errno);
        ::unlink(temporary.constData());
        return Replaced::Failed;
    }
    if (disk().rename(temporary, target) != 0) {
        setFailure(r, errno);
        ::unlink(temporary.constData());
        return Replaced::Failed;
    }
    if (!syncFolder(folderOf(target))) {
        setFailure(r, errno);
        r->renamedUnsynced = true;
        return Replaced::Failed;
    }
    return Replaced::Done;
}

// Writes `bytes` over the open file from its start; the file is exactly them after.
bool rewrite(int fd, const QByteArray &bytes)
{
    return disk().ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && writeWhole(fd, bytes)
        && disk().fsync(fd) == 0;
}

QByteArray backupName(const QByteArray &folder, const QByteArray &target)
{
    return folder + '/' + QByteArray::number(QCoreApplication::applicationPid()) + '-' + nameOf(target)
        + ".backup";
}

SaveResult inPlace(SaveResult r, const QByteArray &target, const QByteArray &bytes, const QString &backupFolder)
{
    r.way = SaveWay::InPlace;
    if (backupFolder.isEmpty())
        return failed(r, QStringLiteral("No folder for a backup copy"));
    const int fd = disk().open(target, O_RDWR, 0);
    if (fd < 0)
        return failedWith(r, errno);
    const std::optional<QByteArray> old = readWhole(fd);
    if (!old) {
        const int error = errno;
        ::close(fd);
        return failedWith(r, error);
    }
    if (!QFileInfo(backupFolder).isDir() && QDir().mkpath(backupFolder))
        QFile::setPermissions(backupFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(backupFolder).isDir()) {
        ::close(fd);
        return failed(r, QStringLiteral("Cannot make the backup folder ") + backupFolder);
    }
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(QFileInfo(backupFolder).absoluteFilePath()));
    const QByteArray backup = backupName(folder, nameOf(target));
    SaveResult written;
    if (replace(backup, *old, nullptr, true, &written) != Replaced::Done) {
        ::close(fd);
        ::unlink(backup.constData());
        return failed(r, written.error, written.systemError);
    }
    const bool done = rewrite(fd, bytes);
    const int error = errno;
    // A failed rewrite leaves a cut or half-written file: the old bytes go back.
    const bool whole = done || rewrite(fd, *old);
    const bool closed = ::close(fd) == 0;
    if (whole && closed)
        ::unlink(backup.constData());
    else
        r.keptBackup = QFile::decodeName(backup);
    if (!done)
        return failedWith(r, error);
    if (!closed)
        return failedWith(r, errno);
    r.saved = true;
    return r;
}
#endif
} // namespace

#ifdef Q_OS_UNIX
SaveResult save(const QString &path, const QByteArray &bytes, const SaveOptions &options)
{
    SaveResult r;
    const std::optional<QByteArray> resolved =
        resolveLinks(QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
    if (!resolved)
        return failedWith(r, errno);
    const QByteArray target = *resolved;
    r.target = QFile::decodeName(target);

    Old old;
    const bool existed = ::stat(target.constData(), &old.st) == 0;
    if (existed && S_ISDIR(old.st.st_mode))
        return failed(r, QStringLiteral("Is a directory"), EISDIR);
    // The new file would take the place of a device or a pipe.
    if (existed && !S_ISREG(old.st.st_mode))
        return failed(r, QStringLiteral("Not a regular file"));
    // Root may write anything: ask what this user may do to the file itself,
    // so a read-only file is never replaced behind its back.
    if (existed && !disk().mayWrite(r.target))
        return failed(r, QStringLiteral("Permission denied"), EACCES);
    const QString folder = QFile::decodeName(folderOf(target));
    if (!QFileInfo(folder).isDir())
        return failedWith(r, QFileInfo::exists(folder) ? ENOTDIR : ENOENT);
    const bool folderWritable = disk().mayWrite(folder);

    if (!existed || options.ownerOnly) {
        if (!folderWritable)
            return failed(r, QStringLiteral("Permission denied"), EACCES);
        r.way = existed ? SaveWay::Replace : SaveWay::NewFile;
        r.saved = replace(target, bytes, nullptr, options.ownerOnly, &r) == Replaced::Done;
        return r;
    }

    if (old.st.st_nlink > 1)
        r.why = InPlaceReason::HardLinks;
    else if (!folderWritable)
        r.why = InPlaceReason::Folder;
    if (r.why == InPlaceReason::None) {
        old.attributes = attributesOf(target);
        r.way = SaveWay::Replace;
        const Replaced replaced = replace(target, bytes, &old, false, &r);
        if (replaced != Replaced::KeepsLess) {
            r.saved = replaced == Replaced::Done;
            return r;
        }
    }
    return inPlace(r, target, bytes, options.backupFolder);
}
#else
// Elsewhere the toolkit's own atomic file stands in: a new file in the same
// folder that takes the old one's name when whole.
SaveResult save(const QString &path, const QByteArray &bytes, const SaveOptions &options)
{
    SaveResult r;
    r.target = path;
    const QFileInfo before(path);
    if (before.isDir())
        return failed(r, QStringLiteral("Is a directory"), EISDIR);
    if (before.exists() && !disk().mayWrite(path))
        return failed(r, QStringLiteral("Permission denied"), EACCES);
    r.way = before.exists() ? SaveWay::Replace : SaveWay::NewFile;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return failed(r, f.errorString());
    if (options.ownerOnly)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return failed(r, why);
    }
    if (!f.commit())
        return failed(r, f.errorString());
    if (before.exists() && !options.ownerOnly)
        QFile::setPermissions(path, before.permissions());
    r.saved = true;
    return r;
}
#endif

} // namespace quillon::platform::files
