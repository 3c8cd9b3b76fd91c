#include "RecoveryStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillon::platform::recovery {

namespace {
const char kMagic[] = "Quillon recovery copy 1";
const char kWritten[] = "written: ";
const char kPath[] = "path: ";
const char kLength[] = "length: ";
const char kBase[] = "base: ";
const char kNoFile[] = "none";
const char kCopySuffix[] = ".copy";
const char kLockSuffix[] = ".lock";
// Far above any document; a larger file is no copy of ours and is not read whole.
constexpr qint64 kMostBytes = 1 << 20;

// The reason errno gives, as text and number, to whichever the caller asked for.
void sayFailure(QString *error, int *number)
{
    const int now = errno;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(now));
    if (number)
        *number = now;
}

QByteArray sha256Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// "device inode size modified changed hash", or "none" where no file stood.
QByteArray baseLine(const Base &base)
{
    if (!base.stamp.exists)
        return kNoFile;
    const files::Stamp &s = base.stamp;
    return QByteArray::number(qulonglong(s.device)) + ' ' + QByteArray::number(qulonglong(s.inode)) + ' '
           + QByteArray::number(qlonglong(s.size)) + ' ' + QByteArray::number(qlonglong(s.modifiedNs)) + ' '
           + QByteArray::number(qlonglong(s.changedNs)) + ' ' + base.sha256;
}

std::optional<Base> parseBase(const QByteArray &line)
{
    if (line == kNoFile)
        return Base{};
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 6 || parts[5].size() != 64)
        return std::nullopt;
    bool ok[5] = {};
    Base base;
    base.stamp.exists = true;
    base.stamp.device = parts[0].toULongLong(&ok[0]);
    base.stamp.inode = parts[1].toULongLong(&ok[1]);
    base.stamp.size = parts[2].toLongLong(&ok[2]);
    base.stamp.modifiedNs = parts[3].toLongLong(&ok[3]);
    base.stamp.changedNs = parts[4].toLongLong(&ok[4]);
    base.sha256 = parts[5];
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || base.stamp.size < 0
        || QByteArray::fromHex(base.sha256).toHex() != base.sha256)
        return std::nullopt;
    return base;
}
} // namespace

Base baseOf(const files::Stamp &stamp, const QByteArray &bytes)
{
    if (!stamp.exists)
        return {};
    return {stamp, sha256Of(bytes)};
}

SinceBase compareWithBase(const QString &path, const Base &base)
{
    const files::Stamp now = files::stampOf(path);
    if (!now.exists)
        return base.stamp.exists ? SinceBase::Gone : SinceBase::Same;
    if (!base.stamp.exists)
        return SinceBase::Changed; // a file stands where there was none
    if (now == base.stamp)
        return SinceBase::Same;
    // A different stamp is only a suspicion: a touch or the same bytes written again change nothing.
    if (now.size != base.stamp.size || now.size > kMostBytes)
        return SinceBase::Changed;
    const std::optional<QByteArray> bytes = files::readAll(path);
    return bytes && sha256Of(*bytes) == base.sha256 ? SinceBase::Same : SinceBase::Changed;
}

QByteArray encode(const Copy &copy)
{
    QByteArray out;
    out.reserve(copy.text.size() + 200);
    out += kMagic;
    out += '\n';
    out += kWritten + copy.written.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    // Names are bytes to the system; encoded, any of them fits on one line.
    out += kPath + QFile::encodeName(copy.path).toPercentEncoding() + '\n';
    out += kLength + QByteArray::number(copy.text.size()) + '\n';
    if (copy.base)
        out += kBase + baseLine(*copy.base) + '\n';
    out += '\n';
    out += copy.text;
    return out;
}

std::optional<Copy> decode(const QByteArray &bytes)
{
    qsizetype at = 0;
    const auto line = [&]() -> std::optional<QByteArray> {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        QByteArray text = bytes.mid(at, end - at);
        at = end + 1;
        return text;
    };
    const auto field = [&](const char *name) -> std::optional<QByteArray> {
        const std::optional<QByteArray> text = line();
        if (!text || !text->startsWith(name))
            return std::nullopt;
        return text->mid(qsizetype(std::strlen(name)));
    };
    const std::optional<QByteArray> magic = line();
    if (!magic || *magic != kMagic)
        return std::nullopt;
    const std::optional<QByteArray> written = field(kWritten);
    const std::optional<QByteArray> path = field(kPath);
    const std::optional<QByteArray> length = field(kLength);
    std::optional<QByteArray> blank = line();
    // The base line came later: copies without one are still whole copies.
    std::optional<Base> base;
    if (blank && blank->startsWith(kBase)) {
        base = parseBase(blank->mid(qsizetype(std::strlen(kBase))));
        if (!base)
            return std::nullopt;
        blank = line();
    }
    if (!written || !path || !length || !blank || !blank->isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong size = length->toLongLong(&ok);
    // A copy cut short, or one with something behind it, is not the copy written.
    if (!ok || size < 0 || size != bytes.size() - at)
        return std::nullopt;
    Copy copy;
    copy.written = QDateTime::fromString(QString::fromLatin1(*written), Qt::ISODateWithMs);
    if (!copy.written.isValid())
        return std::nullopt;
    copy.written = copy.written.toUTC();
    copy.path = QFile::decodeName(QByteArray::fromPercentEncoding(*path));
    copy.text = bytes.mid(at);
    copy.base = std::move(base);
    return copy;
}

QString defaultFolder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/quillon"));
}

class Lock {
public:
    explicit Lock(int fd) : m_fd(fd) {}
    ~Lock() { ::close(m_fd); } // the system releases the lock with the last descriptor
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

    // The lock of `path`, made where missing; nothing while another holds it.
    // Not handed to programs we start: a child still running would hold it for us.
    static std::shared_ptr<Lock> take(const QString &path, int extraFlags, QString *error = nullptr,
                                      int *number = nullptr)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | extraFlags, 0600);
        if (fd < 0) {
            sayFailure(error, number);
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            sayFailure(error, number);
            ::close(fd);
            return nullptr;
        }
        return std::make_shared<Lock>(fd);
    }

private:
    int m_fd;
};

Store::Store(QString folder, QObject *parent)
    : QObject(parent), m_folder(QDir::cleanPath(folder))
{
}

Store::~Store()
{
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool Store::open(QString *error, Trouble *trouble, int *systemError)
{
    const QFileInfo info(m_folder);
    if (!QDir().mkpath(m_folder) || !QFileInfo(m_folder).isDir()) {
        const bool file = info.exists() && !info.isDir();
        if (error)
            *error = file ? QStringLiteral("Not a directory") : QStringLiteral("Cannot make the folder");
        if (trouble)
            *trouble = file ? Trouble::NotAFolder : Trouble::FolderNotMade;
        return false;
    }
    if (trouble)
        *trouble = Trouble::Other; // until the lock is held
    // The copies hold whatever the user types: no one else may look in.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The process id names the files for a person looking in; the time keeps a
    // later program that gets the same id from taking a dead one's copy.
    // The count tells apart two stores of one program opened in the same millisecond.
    static std::atomic<int> opened{0};
    const QString name = m_folder + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid())
                         + QLatin1Char('-') + QString::number(QDateTime::currentMSecsSinceEpoch())
                         + QLatin1Char('-') + QString::number(opened++);
    // Locked under a name no one looks at, then renamed: a program cleaning
    // up never sees the lock file of this one before it is held.
    const QString fresh = name + QStringLiteral(".new");
    std::shared_ptr<Lock> lock = Lock::take(fresh, O_EXCL, error, systemError);
    if (!lock)
        return false;
    const QString lockFile = name + QLatin1String(kLockSuffix);
    if (::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(lockFile).constData()) != 0) {
        sayFailure(error, systemError);
        QFile::remove(fresh);
        return false;
    }
    m_lock = std::move(lock);
    m_copyFile = name + QLatin1String(kCopySuffix);
    if (trouble)
        *trouble = Trouble::None;
    return true;
}

void Store::write(Copy copy)
{
    enqueue(Op::Write, std::move(copy), files::FaultScope::active());
}

void Store::remove()
{
    enqueue(Op::Remove, {}, std::nullopt);
}

// The request replaces one the writer has not begun; the writer starts with the first.
void Store::enqueue(Op op, Copy copy, std::optional<files::FaultPlan> faults)
{
    if (!isOpen())
        return;
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_pending = op;
        m_pendingCopy = std::move(copy);
        m_pendingFaults = std::move(faults);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void Store::wait()
{
    std::unique_lock<std::mutex> guard(m_mutex);
    m_changed.wait(guard, [this] { return m_pending == Op::None && !m_busy; });
}

bool Store::writeNow(const Copy &copy, QString *error, int *systemError)
{
    if (!isOpen())
        return false;
    wait();
    return perform(Op::Write, copy, error, systemError);
}

void Store::end()
{
    if (!isOpen())
        return;
    remove();
    wait();
    QFile::remove(m_copyFile.chopped(int(std::strlen(kCopySuffix))) + QLatin1String(kLockSuffix));
    m_lock.reset();
}

void Store::run()
{
    std::unique_lock<std::mutex> guard(m_mutex);
    for (;;) {
        m_changed.wait(guard, [this] { return m_pending != Op::None || m_stopping; });
        if (m_pending == Op::None)
            return; // stopping, and nothing left to do
        const Op op = std::exchange(m_pending, Op::None);
        const Copy copy = std::exchange(m_pendingCopy, {});
        const std::optional<files::FaultPlan> faults = std::exchange(m_pendingFaults, std::nullopt);
        m_busy = true;
        guard.unlock();
        QString error;
        int systemError = 0;
        std::optional<files::FaultScope> scope;
        if (faults)
            scope.emplace(*faults);
        const bool done = perform(op, copy, &error, &systemError);
        scope.reset();
        if (!done)
            emit writeFailed(error, systemError);
        guard.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

bool Store::perform(Op op, const Copy &copy, QString *error, int *systemError)
{
    if (op == Op::Write)
        return files::writePrivate(m_copyFile, encode(copy), error, systemError);
    if (QFileInfo(m_copyFile).isFile() && !QFile::remove(m_copyFile)) {
        if (error)
            *error = QStringLiteral("Cannot remove ") + m_copyFile;
        if (systemError)
            *systemError = 0;
        return false;
    }
    return true;
}

QList<Orphan> Store::orphans() const
{
    const QDir dir(m_folder);
    QStringList names;
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        for (const char *suffix : {kCopySuffix, kLockSuffix}) {
            if (entry.endsWith(QLatin1String(suffix)))
                names.append(entry.chopped(int(std::strlen(suffix))));
        }
    }
    names.removeDuplicates();
    const QString own = QFileInfo(m_copyFile).completeBaseName();
    QList<Orphan> found;
    for (const QString &name : std::as_const(names)) {
        if (isOpen() && name == own)
            continue;
        const QString base = dir.filePath(name);
        const QString lockFile = base + QLatin1String(kLockSuffix);
        if (QFileInfo(lockFile).isDir())
            continue;
        std::shared_ptr<Lock> claim = Lock::take(lockFile, 0);
        if (!claim)
            continue; // its program still runs, or the folder cannot be written
        const QString copyFile = base + QLatin1String(kCopySuffix);
        const QFileInfo info(copyFile);
        if (!info.exists()) {
            // A program that ended without a copy, or died before its first:
            // its lock file and any temporary file of a write cut off go.
            for (const QString &left : dir.entryList({name + QLatin1String(kCopySuffix) + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
                QFile::remove(dir.filePath(left));
            QFile::remove(lockFile);
            continue;
        }
        if (!info.isFile() || info.size() > kMostBytes)
            continue;
        const std::optional<QByteArray> bytes = files::readAll(copyFile);
        if (!bytes)
            continue;
        std::optional<Copy> copy = decode(*bytes);
        if (!copy)
            continue; // damaged: passed over, left for a person to look at
        found.append({copyFile, std::move(*copy), std::move(claim)});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Orphan &a, const Orphan &b) { return a.copy.written > b.copy.written; });
    return found;
}

void Store::discard(const Orphan &orphan)
{
    QFile::remove(orphan.file);
    QFile::remove(orphan.file.chopped(int(std::strlen(kCopySuffix))) + QLatin1String(kLockSuffix));
}

} // namespace quillon::platform::recovery
