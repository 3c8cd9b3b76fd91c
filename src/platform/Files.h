#pragma once
// Whole-file byte I/O. Files are opened and closed within one call.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace quillon::platform::files {

// False for a name that lost bytes on its way in: the system's names are
// bytes, and bytes that are not UTF-8 reach a QString as U+FFFD, so such a
// name would open or make another file than the one it came from.
bool nameIsExact(const QString &path);
bool exists(const QString &path);          // a regular file stands there
qint64 length(const QString &path);        // -1 when there is no file
std::optional<QByteArray> readAll(const QString &path, QString *error = nullptr);
// Atomic: a temporary file in the same folder replaces the target only when
// everything was written, so a failure leaves the old file as it was.
bool writeAll(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// Opens for appending and closes: creates an empty file when none exists.
bool touch(const QString &path);
// Lines end at CR LF, a lone CR or a lone LF (a file edited by hand on Linux).
QList<QByteArray> splitLines(const QByteArray &bytes);
std::optional<QList<QByteArray>> readLines(const QString &path);
bool copy(const QString &from, const QString &to); // replaces `to`
bool remove(const QString &path);

} // namespace quillon::platform::files
