/*
 * Search ignores letter case by folding text and needle to capitals byte for byte, so an offset in
 * the folded copy is also one in the original text. findHit scans such folded bytes, and
 * ReplacePlan walks its hits over a copy of its own. A caller reads current(), then calls
 * replace() or skip(), until current() is empty; both move on to the next hit.
 */
#include "Search.h"

#include <array>

namespace quillon {

namespace {
using UpperTable = std::array<unsigned char, 256>;

UpperTable upperTableOf(CharTable table)
{
    UpperTable upper;
    for (int b = 0; b < 256; ++b) {
        const char16_t capital = QChar::toUpper(platform::chars::toUnicode(table, static_cast<unsigned char>(b)));
        const int byte = platform::chars::fromUnicode(table, capital);
        // fromUnicode is negative when the table lacks the capital, and the byte then maps to
        // itself: in cp1252 µ would become U+039C, which has no byte there.
        upper[b] = static_cast<unsigned char>(byte < 0 ? b : byte);
    }
    return upper;
}

// Worked out once per table: the whole text is upper-cased for every search.
const UpperTable &upperTable(CharTable table)
{
    static const UpperTable windows = upperTableOf(CharTable::Cp1252);
    static const UpperTable dos = upperTableOf(CharTable::Cp437);
    return table == CharTable::Cp437 ? dos : windows;
}
} // namespace

unsigned char upperByte(unsigned char b, CharTable table)
{
    return upperTable(table)[b];
}

QByteArray upperCased(QByteArray bytes, CharTable table)
{
    const UpperTable &upper = upperTable(table);
    for (char &c : bytes)
        c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
    return bytes;
}

std::optional<QByteArray> searchBytes(const QString &typed, CharTable table)
{
    platform::chars::Encoded encoded = platform::chars::encode(table, typed);
    if (encoded.unmapped)
        return std::nullopt;
    return upperCased(std::move(encoded.bytes), table);
}

QString upperCasedText(const QString &typed, CharTable table)
{
    QString shown = typed;
    for (QChar &c : shown) {
        const int b = platform::chars::fromUnicode(table, c.unicode());
        if (b >= 0)
            c = QChar(platform::chars::toUnicode(table, upperByte(static_cast<unsigned char>(b), table)));
    }
    return shown;
}

int findHit(const QByteArray &text, const QByteArray &needle, int from)
{
    if (needle.isEmpty())
        return -1;
    for (qsizetype p = text.indexOf(needle, qMax(0, from)); p >= 0; p = text.indexOf(needle, p + 1)) {
        const qsizetype end = p + needle.size();
        // In A CR LF B a needle of LF hits at 2, behind the CR, and is refused, as is A CR, whose
        // end 2 lies on the LF; CR LF as a whole passes.
        const bool startsInBreak = p > 0 && text[p] == '\n' && text[p - 1] == '\r';
        const bool endsInBreak = end < text.size() && text[end] == '\n' && text[end - 1] == '\r';
        if (!startsInBreak && !endsInBreak)
            return int(p);
    }
    return -1;
}

ReplacePlan::ReplacePlan(QByteArray upperCopy, QByteArray needle, int replacementLength)
    : m_copy(std::move(upperCopy))
    , m_needle(std::move(needle))
    , m_difference(int(m_needle.size()) - replacementLength)
{
    searchFrom(0);
}

void ReplacePlan::searchFrom(int from)
{
    m_hit = findHit(m_copy, m_needle, from);
    m_foundAny = m_foundAny || m_hit >= 0;
}

std::optional<ReplacePlan::Hit> ReplacePlan::current() const
{
    if (m_hit < 0)
        return std::nullopt;
    // With a needle of 2 bytes and a replacement of 5 the difference is -3, so after two
    // replacements a hit at 10 in the copy lies at 16 in the text.
    return Hit{m_hit, m_hit - m_replaced * m_difference};
}

void ReplacePlan::replace()
{
    if (m_hit < 0)
        return;
    ++m_replaced;
    searchFrom(m_hit + int(m_needle.size()));
}

qsizetype ReplacePlan::growthIfTheRestIsReplaced() const
{
    // The count runs on a copy, so the plan itself keeps its place.
    ReplacePlan rest = *this;
    qsizetype hits = 0;
    for (; rest.current(); rest.replace())
        ++hits;
    return -hits * m_difference;
}

void ReplacePlan::skip()
{
    if (m_hit >= 0)
        searchFrom(m_hit + 1);
}

} // namespace quillon
