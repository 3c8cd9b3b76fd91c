#include "RecentFiles.h"

#include "Documents.h"
#include "DocumentsInternal.h"

#include "app/AppContext.h"
#include "app/Panes.h"
#include "platform/Files.h"

#include <QAction>
#include <QDir>

namespace quillon {

namespace recent {

QStringList withFile(const QStringList &captions, const QString &path)
{
    // A substring test over the whole caption: a path inside a listed one counts as listed.
    const QString key = path.toLower();
    for (const QString &caption : captions) {
        if (caption.toLower().contains(key))
            return captions;
    }
    QStringList out = captions;
    for (qsizetype i = out.size() - 1; i >= 1; --i)
        out[i] = captionFor(int(i), pathOf(captions.at(i - 1)).toLower());
    if (!out.isEmpty())
        out[0] = captionFor(0, path);
    return out;
}

QStringList withoutEntry(const QStringList &captions, int index)
{
    QStringList out = captions;
    const qsizetype last = out.size() - 1;
    if (index < 0 || index > last)
        return out;
    for (qsizetype i = index; i < last; ++i) {
        const QString &below = captions.at(i + 1);
        out[i] = captionFor(int(i), pathOf(below));
    }
    out[last] = captionFor(int(last), {});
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

QStringList captionsOf(const AppContext &ctx)
{
    QStringList captions;
    for (size_t i = 0; i < ctx.mrf.size(); ++i)
        captions << (ctx.mrf[i] ? ctx.mrf[i]->text() : recent::captionFor(int(i), {}));
    return captions;
}

void setCaptions(AppContext &ctx, const QStringList &captions)
{
    for (size_t i = 0; i < ctx.mrf.size(); ++i) {
        if (ctx.mrf[i])
            ctx.mrf[i]->setText(captions.at(qsizetype(i)));
    }
}
} // namespace

void addRecentFile(AppContext &ctx)
{
    setCaptions(ctx, recent::withFile(captionsOf(ctx), ctx.state.filePath));
}

void openRecentFile(AppContext &ctx, int index)
{
    if (index < 0 || index >= int(ctx.mrf.size()) || !ctx.mrf[size_t(index)])
        return;
    const QString path = documents::absoluteDocumentPath(ctx, recent::pathOf(ctx.mrf[size_t(index)]->text()));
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
        if (confirmUnsaved(ctx) != SaveOutcome::Failed)
            (void)loadDocument(ctx, file); // a refusal was shown; nothing follows either way
    } else {
        // Its file has gone: the entry goes without a word, the document stays.
        setCaptions(ctx, recent::withoutEntry(captionsOf(ctx), index));
    }
    syncPaneFocus(ctx);
}

} // namespace quillon
