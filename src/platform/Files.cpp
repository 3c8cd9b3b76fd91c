#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillon::platform::files {

bool nameIsExact(const QString &path)
{
    return !path.contains(QChar::ReplacementCharacter);
}

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

qint64 length(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return -1;
    return info.size();
}

namespace {
// A pipe or a device would block or never end; only regular files are read or made.
bool isSpecial(const QFileInfo &info)
{
    return info.exists() && !info.isFile() && !info.isDir();
}

thread_local const FaultPlan *t_faults = nullptr;

QString normalized(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool failAt(FaultPlan::Step step)
{
    return t_faults && t_faults->failAt == step;
}

bool failed(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

FaultScope::FaultScope(FaultPlan plan)
    : m_plan(std::move(plan)), m_previous(t_faults)
{
    for (QString &path : m_plan.readOnly)
        path = normalized(path);
    t_faults = &m_plan;
}

FaultScope::~FaultScope()
{
    t_faults = m_previous;
}

std::optional<FaultPlan> FaultScope::active()
{
    if (!t_faults)
        return std::nullopt;
    return *t_faults;
}

bool mayWrite(const QString &path)
{
    if (t_faults && t_faults->readOnly.contains(normalized(path)))
        return false;
    return QFileInfo(path).isWritable();
}

std::optional<QByteArray> readAll(const QString &path, QString *error)
{
    QFile f(path);
    const QFileInfo info(path);
    if (info.isDir() || isSpecial(info) || !f.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = info.isDir() ? QStringLiteral("Is a directory")
                     : isSpecial(info) ? QStringLiteral("Not a regular file") : f.errorString();
        }
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    return bytes;
}

namespace {
enum class Mode { KeepOld, OwnerOnly };

bool writeWithMode(const QString &path, const QByteArray &bytes, QString *error, Mode newMode)
{
    const QFileInfo before(path);
    // Read now: the replacing file takes the old one's place under the same name.
    const bool existed = before.exists();
    const QFileDevice::Permissions mode = before.permissions();
    if (before.isDir())
        return failed(error, QStringLiteral("Is a directory"));
    // The new file would take the place of a device or a pipe.
    if (isSpecial(before))
        return failed(error, QStringLiteral("Not a regular file"));
    // Renaming over a file needs only the folder: ask what this user may do
    // to the file itself, so a read-only file is never replaced behind its back.
    const QString folder = before.absolutePath();
    if ((existed && !mayWrite(path)) || (QFileInfo(folder).isDir() && !mayWrite(folder)))
        return failed(error, QStringLiteral("Permission denied"));
    QSaveFile f(path);
    if (failAt(FaultPlan::Step::Open))
        return failed(error, t_faults->systemText);
    if (!f.open(QIODevice::WriteOnly))
        return failed(error, f.errorString());
    if (newMode == Mode::OwnerOnly && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString why = f.errorString();
        f.cancelWriting();
        return failed(error, why);
    }
    const qint64 reaching = failAt(FaultPlan::Step::Write) ? qMin(t_faults->bytesBeforeFailure, qint64(bytes.size()))
                                                            : bytes.size();
    if (f.write(bytes.constData(), reaching) != reaching || reaching != bytes.size()) {
        const QString why = reaching != bytes.size() ? t_faults->systemText : f.errorString();
        f.cancelWriting();
        return failed(error, why);
    }
    if (failAt(FaultPlan::Step::Commit)) {
        f.cancelWriting(); // the flush fails: commit discards the temporary file
        f.commit();
        return failed(error, t_faults->systemText);
    }
    if (!f.commit())
        return failed(error, f.errorString());
    // The replacing file is made with the default mode: give it the old file's.
    // Only the mode bits, not what the current user may do (root may write anything).
    if (existed && newMode == Mode::KeepOld) {
        constexpr QFileDevice::Permissions modeBits =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther;
        QFile::setPermissions(path, mode & modeBits);
    }
    return true;
}
} // namespace

bool writeAll(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeWithMode(path, bytes, error, Mode::KeepOld);
}

bool writePrivate(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeWithMode(path, bytes, error, Mode::OwnerOnly);
}

bool touch(const QString &path)
{
    QFile f(path);
    const QFileInfo info(path);
    if (info.isDir() || isSpecial(info) || !f.open(QIODevice::Append))
        return false;
    f.close();
    return true;
}

QList<QByteArray> splitLines(const QByteArray &bytes, LineEnds ends)
{
    const bool loneLf = ends == LineEnds::AlsoLoneLf;
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] != '\r' && !(loneLf && bytes[i] == '\n'))
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

LineEndCount countLineEnds(const QByteArray &bytes)
{
    LineEndCount count;
    for (qsizetype i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', i + 1)) {
        if (i > 0 && bytes[i - 1] == '\r')
            ++count.crLf;
        else
            ++count.loneLf;
    }
    return count;
}

std::optional<QList<QByteArray>> readLines(const QString &path, LineEnds ends)
{
    const auto bytes = readAll(path);
    if (!bytes)
        return std::nullopt;
    return splitLines(*bytes, ends);
}

bool copy(const QString &from, const QString &to)
{
    const auto bytes = readAll(from);
    return bytes && writeAll(to, *bytes);
}

bool remove(const QString &path)
{
    return exists(path) && QFile::remove(path);
}

} // namespace quillon::platform::files
