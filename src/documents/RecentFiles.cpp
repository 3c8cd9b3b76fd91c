#include "RecentFiles.h"

#include "Documents.h"
#include "DocumentsInternal.h"

#include "app/AppContext.h"
#include "app/Panes.h"
#include "platform/Files.h"

#include <QDir>

namespace quillon {

namespace recent {

RecentList withFile(const RecentList &list, const QString &path)
{
    // A substring test over the whole caption, number included: a path inside
    // a listed one counts as listed.
    const QString key = path.toLower();
    for (int i = 0; i < RecentList::kSize; ++i) {
        if (captionFor(i, list.paths[size_t(i)]).toLower().contains(key))
            return list;
    }
    RecentList out;
    for (size_t i = RecentList::kSize - 1; i >= 1; --i)
        out.paths[i] = list.paths[i - 1].toLower();
    out.paths[0] = path;
    return out;
}

RecentList withoutEntry(const RecentList &list, int index)
{
    if (index < 0 || index >= RecentList::kSize)
        return list;
    RecentList out = list;
    for (size_t i = size_t(index); i + 1 < RecentList::kSize; ++i)
        out.paths[i] = list.paths[i + 1];
    out.paths[RecentList::kSize - 1].clear();
    return out;
}

} // namespace recent

namespace {
// Paths that moved down the list are kept in lower case. Where the disk tells
// letter case apart, look for the file they name one folder level at a time.
QString findFile(const QString &path)
{
    if (platform::files::exists(path))
        return path;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (!QDir::isAbsolutePath(clean))
        return {};
    const QStringList parts = clean.split(QLatin1Char('/'));
    QString found = parts.first() + QLatin1Char('/'); // "/" or a drive such as "c:/"
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QDir dir(found);
        QString name = dir.exists(parts[i]) ? parts[i] : QString();
        if (name.isEmpty()) {
            const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &candidate : names) {
                if (candidate.compare(parts[i], Qt::CaseInsensitive) == 0) {
                    name = candidate;
                    break;
                }
            }
        }
        if (name.isEmpty())
            return {};
        found = dir.filePath(name);
    }
    return platform::files::exists(found) ? QDir::toNativeSeparators(found) : QString();
}

void setRecentFiles(AppContext &ctx, const RecentList &list)
{
    ctx.recentFiles = list;
    showRecentFiles(ctx);
}
} // namespace

void addRecentFile(AppContext &ctx)
{
    setRecentFiles(ctx, recent::withFile(ctx.recentFiles, ctx.state.filePath));
}

void openRecentFile(AppContext &ctx, int index)
{
    if (index < 0 || index >= RecentList::kSize)
        return;
    const QString path = documents::absoluteDocumentPath(ctx, ctx.recentFiles.paths[size_t(index)]);
    if (path.isEmpty())
        return;
    if (!platform::files::nameIsExact(path)) {
        // Says why and keeps the entry; the document stays, so nothing needs asking.
        (void)loadDocument(ctx, path);
        syncPaneFocus(ctx);
        return;
    }
    const QString file = findFile(path);
    if (!file.isEmpty()) {
        if (!keepsText(confirmUnsaved(ctx)))
            (void)loadDocument(ctx, file); // a refusal was shown; nothing follows either way
    } else {
        // Its file has gone: the entry goes without a word, the document stays.
        setRecentFiles(ctx, recent::withoutEntry(ctx.recentFiles, index));
    }
    syncPaneFocus(ctx);
}

} // namespace quillon
