#pragma once
// The files the program ships beside itself (language templates, help pages):
// beside the program when it runs from its build or a portable folder, else in
// the data folder of an installation.

#include <QString>

namespace quillon {

// The path of a shipped file, or an empty text when none exists. Looked up
// beside the program (appDir ends with a separator), then in ../share/quillon/
// of the program's folder (an installation under any prefix), then in the
// system's data folders.
QString findDataFile(const QString &appDir, const QString &name);

} // namespace quillon
