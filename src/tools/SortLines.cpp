/*
 * Splits the text by the line rule, orders the lines and joins them again with one kind of line
 * end. The order is worked out on decoded text, but the lines that go into the result are the
 * original bytes, so decoding cannot alter them.
 */
#include "SortLines.h"

#include "platform/Cp1252.h"
#include "platform/LineRule.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace quillon::tools {

QList<QByteArray> sortedLines(QList<QByteArray> lines, SortOrder order, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort keys cost one collation per line instead of one per comparison. The
    // C locale's keys would keep letter case apart, so there the case-folded
    // text is the key.
    const bool plain = locale.language() == QLocale::C;
    QList<QCollatorSortKey> keys;
    QStringList folded;
    for (const QByteArray &line : std::as_const(lines)) {
        const QString decoded = platform::cp1252::decode(line);
        if (plain)
            folded.append(decoded.toCaseFolded());
        else
            keys.append(collator.sortKey(decoded));
    }

    // Indexes are sorted in place of the lines, so that one number keeps pointing at both a line
    // and its key.
    std::vector<qsizetype> index(lines.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](qsizetype a, qsizetype b) {
        const bool aEmpty = lines.at(a).isEmpty();
        const bool bEmpty = lines.at(b).isEmpty();
        // Two empty lines compare as equal, which a strict ordering requires.
        if (aEmpty || bEmpty)
            return aEmpty && !bEmpty;
        return plain ? folded.at(a) < folded.at(b) : keys.at(a).compare(keys.at(b)) < 0;
    });
    if (order == SortOrder::ZToA)
        std::reverse(index.begin(), index.end());

    QList<QByteArray> out;
    out.reserve(lines.size());
    // Each index occurs once, so no line is moved from twice.
    for (qsizetype i : index)
        out.append(std::move(lines[i]));
    return out;
}

QByteArray sortText(const QByteArray &text, SortOrder order, const QLocale &locale, platform::LineRule rule)
{
    const QList<QByteArray> lines = sortedLines(rule.split(text), order, locale);
    const platform::LineEndCount count = platform::countLineEnds(text);
    // A text that mixes both, such as a LF b CR LF, gets CR LF throughout.
    const bool lf = rule == platform::LineRule::AlsoLoneLf && count.loneLf > 0 && count.crLf == 0;
    const QByteArrayView end = lf ? QByteArrayView("\n") : QByteArrayView("\r\n");
    QByteArray out;
    out.reserve(text.size() + 2 * lines.size());
    // The last line gets an end too: from A to Z, b CR LF a with 4 bytes becomes a CR LF b CR LF
    // with 6.
    for (const QByteArray &line : lines) {
        out.append(line);
        out.append(end);
    }
    return out;
}

} // namespace quillon::tools
