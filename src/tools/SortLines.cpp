#include "SortLines.h"

#include "platform/Cp1252.h"
#include "platform/LineRule.h"

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace quillon::tools {

namespace {
// Each cp1252 byte case-folded, as decode(line).toCaseFolded() folds it: the
// folding looks at one character at a time, so a line's key is its bytes'
// foldings one after the other.
struct FoldTable {
    QString folded[256];
    FoldTable()
    {
        for (int b = 0; b < 256; ++b)
            folded[b] = QString(QChar(platform::cp1252::toUnicode(uchar(b)))).toCaseFolded();
    }
};

// The order of the lines, as indexes into them.
std::vector<qsizetype> sortOrder(const QList<QByteArrayView> &lines, SortOrder order, const QLocale &locale)
{
    const qsizetype n = lines.size();
    // Sort keys cost one collation per line instead of one per comparison. The
    // C locale's keys would keep letter case apart, so there the case-folded
    // text is the key: all of them in one buffer, without a string per line.
    const bool plain = locale.language() == QLocale::C;
    QList<QCollatorSortKey> keys;
    std::u16string folded;
    std::vector<qsizetype> foldedStart;
    if (plain) {
        static const FoldTable table;
        qsizetype total = 0;
        for (QByteArrayView line : lines)
            total += line.size();
        folded.reserve(size_t(total));
        foldedStart.reserve(size_t(n) + 1);
        for (QByteArrayView line : lines) {
            foldedStart.push_back(qsizetype(folded.size()));
            for (char c : line) {
                const QString &f = table.folded[uchar(c)];
                folded.append(reinterpret_cast<const char16_t *>(f.utf16()), size_t(f.size()));
            }
        }
        foldedStart.push_back(qsizetype(folded.size()));
    } else {
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        keys.reserve(n);
        for (QByteArrayView line : lines)
            keys.append(collator.sortKey(platform::cp1252::decode(QByteArray::fromRawData(line.data(), line.size()))));
    }
    const auto foldedKey = [&](qsizetype i) {
        return std::u16string_view(folded).substr(size_t(foldedStart[size_t(i)]),
                                                  size_t(foldedStart[size_t(i) + 1] - foldedStart[size_t(i)]));
    };

    std::vector<qsizetype> index(static_cast<size_t>(n));
    std::iota(index.begin(), index.end(), 0);
    if (plain) {
        // A key's first four characters in one number, where most pairs of
        // lines already differ; a missing character counts as 0, so a key
        // that ends sooner comes first, and the empty line before all others.
        std::vector<quint64> head(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i) {
            const std::u16string_view key = foldedKey(i);
            quint64 packed = 0;
            for (size_t k = 0; k < 4; ++k)
                packed = packed << 16 | (k < key.size() ? key[k] : 0);
            head[size_t(i)] = packed;
        }
        std::stable_sort(index.begin(), index.end(), [&](qsizetype a, qsizetype b) {
            const quint64 ha = head[size_t(a)];
            const quint64 hb = head[size_t(b)];
            return ha != hb ? ha < hb : foldedKey(a) < foldedKey(b);
        });
    } else {
        std::stable_sort(index.begin(), index.end(), [&](qsizetype a, qsizetype b) {
            const bool aEmpty = lines.at(a).isEmpty();
            const bool bEmpty = lines.at(b).isEmpty();
            if (aEmpty || bEmpty)
                return aEmpty && !bEmpty;
            return keys.at(a).compare(keys.at(b)) < 0;
        });
    }
    if (order == SortOrder::ZToA)
        std::reverse(index.begin(), index.end());
    return index;
}
} // namespace

QList<QByteArray> sortedLines(QList<QByteArray> lines, SortOrder order, const QLocale &locale)
{
    QList<QByteArrayView> views;
    views.reserve(lines.size());
    for (const QByteArray &line : std::as_const(lines))
        views.append(line);
    QList<QByteArray> out;
    out.reserve(lines.size());
    for (qsizetype i : sortOrder(views, order, locale))
        out.append(std::move(lines[i]));
    return out;
}

QByteArray sortText(const QByteArray &text, SortOrder order, const QLocale &locale, platform::LineRule rule)
{
    const QList<QByteArrayView> lines = rule.splitViews(text);
    const platform::LineEndCount count = platform::countLineEnds(text);
    const bool lf = rule == platform::LineRule::AlsoLoneLf && count.loneLf > 0 && count.crLf == 0;
    const QByteArrayView end = lf ? QByteArrayView("\n") : QByteArrayView("\r\n");
    QByteArray out;
    out.reserve(text.size() + 2 * lines.size());
    for (qsizetype i : sortOrder(lines, order, locale)) {
        out.append(lines.at(i));
        out.append(end);
    }
    return out;
}

} // namespace quillon::tools
