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
// The program's line rule: lines end at CR LF or a lone CR, a lone LF stays
// inside its line, and a final line end makes no empty line. A file edited by
// hand on Linux (the settings) also ends lines at a lone LF.
enum class LineEnds { Document, AlsoLoneLf };
QList<QByteArray> splitLines(const QByteArray &bytes, LineEnds ends = LineEnds::Document);
std::optional<QList<QByteArray>> readLines(const QString &path, LineEnds ends = LineEnds::Document);
bool copy(const QString &from, const QString &to); // replaces `to`
bool remove(const QString &path);

} // namespace quillon::platform::files
