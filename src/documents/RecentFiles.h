#pragma once
#include "app/RecentList.h"

#include <QString>

namespace quillon {

struct AppContext;

// Puts filePath at the top of the six recent-file entries unless it is listed.
void addRecentFile(AppContext &ctx);
// Click on mrf(index): reopen, or drop the entry when its file has gone.
void openRecentFile(AppContext &ctx, int index);

// The list itself, newest first.
namespace recent {
// Unless some entry's caption already contains the path (letter case aside),
// the path goes on top as given and the others move down in lower case; the
// last one drops off.
RecentList withFile(const RecentList &list, const QString &path);
// The entries below `index` move up; the last becomes empty.
RecentList withoutEntry(const RecentList &list, int index);
} // namespace recent

} // namespace quillon
