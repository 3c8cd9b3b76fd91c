#pragma once
// Whole-file byte I/O. Files are opened and closed within one call.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "Disk.h"
#include "LineRule.h"
#include "SaveFile.h"

namespace quillon::platform::files {

// False for a name that lost bytes on its way in: the system's names are
// bytes, and bytes that are not UTF-8 reach a QString as U+FFFD, so such a
// name would open or make another file than the one it came from.
bool nameIsExact(const QString &path);
bool exists(const QString &path);          // a regular file stands there
qint64 length(const QString &path);        // -1 when there is no file
std::optional<QByteArray> readAll(const QString &path, QString *error = nullptr);
// The `length` bytes of a file from the first place that holds `needle` on
// (fewer where the file ends first); nullopt when the file cannot be read or
// holds no such place. Read `chunk` bytes at a time, up to the chunk that
// holds the place: a needle near the start of a large file costs its start alone.
std::optional<QByteArray> firstStretch(const QString &path, const QByteArray &needle, qsizetype length,
                                       qsizetype chunk = qsizetype(1) << 20);
// save() (SaveFile.h): a failure leaves the old file as it was. A file this
// user may not change is refused rather than replaced; so is a device or a
// pipe, and a new file in a folder this user may not change. Without a backup
// folder no file is rewritten in place.
bool writeAll(const QString &path, const QByteArray &bytes, QString *error = nullptr,
              const QString &backupFolder = {});
// The same, for a file no one but this user may read: the new file is
// owner-only from its first byte, whatever mode the old file had. systemError
// takes the failure's errno (0 where the system gave none).
bool writePrivate(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                  int *systemError = nullptr);

// False when this user may not change the file, or make files in the folder.
bool mayWrite(const QString &path);
// Opens for appending and closes: creates an empty file when none exists.
bool touch(const QString &path);
// The lines of a file by the program's line rule (LineRule.h); a file edited
// by hand on Linux (the settings) is read with LineRule::AlsoLoneLf.
QList<QByteArray> splitLines(const QByteArray &bytes, LineRule rule = LineRule::Document);
// The same rule and count by their file-module names: files::LineEnds is LineRule.
using LineEnds = LineRule;
using platform::countLineEnds;
using platform::LineEndCount;
bool copy(const QString &from, const QString &to, const QString &backupFolder = {}); // replaces `to`
bool remove(const QString &path);

} // namespace quillon::platform::files
