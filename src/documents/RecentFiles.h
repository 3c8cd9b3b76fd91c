#pragma once
#include "app/Helpers.h"

#include <QString>
#include <QStringList>

namespace quillon {

struct AppContext;

// Puts filePath at the top of the six recent-file entries unless it is listed.
void addRecentFile(AppContext &ctx);
// Click on mrf(index): reopen, or drop the entry when its file has gone.
void openRecentFile(AppContext &ctx, int index);

// The list itself, as the captions of the entries (recent::captionFor), newest first.
namespace recent {
// Unless some caption already contains the path (letter case aside), the
// path goes on top as given and the others move down in lower case; the
// last one drops off.
QStringList withFile(const QStringList &captions, const QString &path);
// The entries below `index` move up, renumbered; the last becomes empty.
QStringList withoutEntry(const QStringList &captions, int index);
} // namespace recent

} // namespace quillon
