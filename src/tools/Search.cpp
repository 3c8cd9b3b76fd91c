#include "Search.h"

#include "platform/Cp1252.h"

namespace quillon {

unsigned char upperByte(unsigned char b)
{
    if (b >= 'a' && b <= 'z')
        return b - 0x20;
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return b - 0x20; // à..þ -> À..Þ
    switch (b) {
    case 0x9A: return 0x8A; // š -> Š
    case 0x9C: return 0x8C; // œ -> Œ
    case 0x9E: return 0x8E; // ž -> Ž
    case 0xFF: return 0x9F; // ÿ -> Ÿ
    default: return b;
    }
}

QByteArray upperCased(QByteArray bytes)
{
    for (char &c : bytes)
        c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return bytes;
}

QByteArray searchBytes(const QString &typed)
{
    return upperCased(platform::cp1252::encode(typed));
}

QString upperCasedText(const QString &typed)
{
    return platform::cp1252::decode(searchBytes(typed));
}

int findHit(const QByteArray &text, const QByteArray &needle, int from)
{
    if (needle.isEmpty())
        return -1;
    for (qsizetype p = text.indexOf(needle, qMax(0, from)); p >= 0; p = text.indexOf(needle, p + 1)) {
        const qsizetype end = p + needle.size();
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
