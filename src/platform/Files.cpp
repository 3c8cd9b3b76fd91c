/*
 * Reads take a file whole or in part through QFile, while writes of content are handed to save(),
 * with options chosen by the caller. The checks for folders and special files come before each
 * open here, because opening a pipe can already block. A copy is a full read followed by such a
 * write, so the whole content is in memory in between.
 */
#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

// Fills the caller's error fields only on failure; after a success they keep what they held
// before.
bool written(const SaveResult &result, QString *error, int *systemError = nullptr)
{
    if (!result.saved && error)
        *error = result.error;
    if (!result.saved && systemError)
        *systemError = result.systemError;
    return result.saved;
}
} // namespace

bool mayWrite(const QString &path)
{
    return disk().mayWrite(path);
}

std::optional<QByteArray> readAll(const QString &path, QString *error)
{
    QFile f(path);
    const QFileInfo info(path);
    // A missing file passes both checks and fails in open(), so its message comes from the system.
    if (info.isDir() || isSpecial(info) || !f.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = info.isDir() ? QStringLiteral("Is a directory")
                     : isSpecial(info) ? QStringLiteral("Not a regular file") : f.errorString();
        }
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    // readAll() hands back what it got before an error, so without this check copy() could replace
    // a good file with a cut-off one.
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> firstStretch(const QString &path, const QByteArray &needle, qsizetype length,
                                       qsizetype chunk)
{
    QFile f(path);
    if (needle.isEmpty() || chunk <= 0 || isSpecial(QFileInfo(path)) || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // What is kept of the chunks before is too short to hold the needle, but
    // may hold its start.
    QByteArray window;
    while (true) {
        const QByteArray more = f.read(chunk);
        if (more.isEmpty())
            return std::nullopt;
        window += more;
        const qsizetype at = window.indexOf(needle);
        if (at >= 0) {
            QByteArray stretch = window.mid(at, length);
            // The file position stands right behind the window, so these bytes follow on without a
            // gap.
            if (stretch.size() < length)
                stretch += f.read(length - stretch.size());
            return stretch;
        }
        // Keeps the last needle.size() - 1 bytes: with a needle of 4 and a window of 10, 7 go and
        // 3 stay. A window shorter than that stays whole.
        window.remove(0, std::max<qsizetype>(0, window.size() - needle.size() + 1));
    }
}

bool writeAll(const QString &path, const QByteArray &bytes, QString *error, const QString &backupFolder)
{
    SaveOptions options;
    options.backupFolder = backupFolder;
    return written(save(path, bytes, options), error);
}

bool writePrivate(const QString &path, const QByteArray &bytes, QString *error, int *systemError)
{
    SaveOptions options;
    options.ownerOnly = true;
    return written(save(path, bytes, options), error, systemError);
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

QList<QByteArray> splitLines(const QByteArray &bytes, LineRule rule)
{
    return rule.split(bytes);
}

bool copy(const QString &from, const QString &to, const QString &backupFolder)
{
    const auto bytes = readAll(from);
    // A failed read ends here, before the target is touched; an empty file still counts as read
    // and is copied.
    return bytes && writeAll(to, *bytes, nullptr, backupFolder);
}

bool remove(const QString &path)
{
    return exists(path) && QFile::remove(path);
}

} // namespace quillon::platform::files
