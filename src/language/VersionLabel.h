#pragma once
// The version label of the about box, read back from the program's own file.

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace quillon {

// The label ("V1.904" for the version text "1.09.0004") built from the first
// "FileVersion" entry (UTF-16LE key) in the bytes; nullopt when there is none.
std::optional<QString> versionLabelFromBytes(QByteArrayView bytes);
// The same for a file; nullopt when it cannot be read or holds no entry.
std::optional<QString> readVersionLabel(const QString &exePath);

// The program file's name: "squillon", "squillon.exe" on Windows.
QString programFileName();

} // namespace quillon
