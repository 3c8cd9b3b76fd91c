/*
 * Tries the places for a shipped file in turn and returns the first hit, so a copy beside the
 * program wins over an installed one.
 */
#include "DataFiles.h"

#include "platform/Files.h"

#include <QDir>
#include <QStandardPaths>

namespace quillon {

QString findDataFile(const QString &appDir, const QString &name)
{
    const QString beside = appDir + name;
    if (platform::files::exists(beside))
        return beside;
    // For appDir "/opt/bin/" this becomes "/opt/share/quillon/" plus the name.
    const QString installed = QDir::cleanPath(appDir + QStringLiteral("../share/quillon/") + name);
    if (platform::files::exists(installed))
        return QDir::toNativeSeparators(installed);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("quillon/") + name);
}

} // namespace quillon
