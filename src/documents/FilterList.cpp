/*
 * Splits and joins filter entries at their first bar and checks typed wild cards, working on
 * strings alone and keeping no state.
 */
#include "FilterList.h"

#include "app/Helpers.h"

namespace quillon::documents {

FilterEntry splitFilterEntry(const QString &entry)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {entry, {}};
    return {entry.left(bar), entry.mid(bar + 1)};
}

QString joinFilterEntry(const FilterEntry &entry)
{
    return entry.description + QLatin1Char('|') + entry.wildCards;
}

QString storedFilterEntry(const FilterEntry &entry)
{
    QString joined = joinFilterEntry(entry);
    joined.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return trimBlanks(joined);
}

std::optional<QString> confirmedWildCards(const QString &typed)
{
    // Only the first comma is changed: "*.a,*.b" becomes "*.a;*.b", two stars to one semicolon,
    // and passes; "*.a,*.b,*.c" keeps its second comma, three stars to one semicolon, and is
    // refused.
    QString result = typed;
    const qsizetype comma = result.indexOf(QLatin1Char(','));
    if (comma >= 0)
        result[comma] = QLatin1Char(';');
    if (result.count(QLatin1Char('*')) != result.count(QLatin1Char(';')) + 1)
        return std::nullopt;
    return result;
}

} // namespace quillon::documents
