/*
 * Turns the stored paths into numbered menu captions, one per slot.
 */
#include "RecentList.h"

#include "AppContext.h"

#include <QAction>

namespace quillon {

namespace recent {

QString captionFor(int index, const QString &path)
{
    // The path is appended after arg(), so a "%1" inside it stays as it is.
    return QStringLiteral("&%1. ").arg(index + 1) + path;
}

} // namespace recent

void showRecentFiles(AppContext &ctx)
{
    for (int i = 0; i < RecentList::kSize; ++i) {
        if (QAction *entry = ctx.mrf[size_t(i)])
            entry->setText(recent::captionFor(i, ctx.recentFiles.paths[size_t(i)]));
    }
}

} // namespace quillon
