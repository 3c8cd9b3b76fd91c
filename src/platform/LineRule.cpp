/*
 * Finds line ends in raw bytes and derives the splitting, counting and positioning of lines from
 * them. One search, nextEnd(), applies the rule; its callers repeat it from the `next` of the line
 * end before, until it yields nothing. lineCount() and positionAt() go through a LineCounter,
 * which remembers a closing CR between pieces. The two free functions at the end scan the bytes
 * themselves, without a rule.
 */
#include "LineRule.h"

namespace quillon::platform {

namespace {
struct LineEnd {
    qsizetype at = 0;   // its first byte
    qsizetype next = 0; // the byte behind it, where the next line starts
};

// The first line end at `from` or behind it.
std::optional<LineEnd> nextEnd(QByteArrayView bytes, qsizetype from, LineRule rule)
{
    const qsizetype n = bytes.size();
    qsizetype at = from;
    if (rule == LineRule::AlsoLoneLf) {
        while (at < n && bytes[at] != '\r' && bytes[at] != '\n')
            ++at;
    } else {
        at = bytes.indexOf('\r', from);
        if (at < 0)
            at = n;
    }
    if (at >= n)
        return std::nullopt;
    // The bound is tested before the byte behind the CR is read; a CR that closes the bytes is a
    // line end of one byte.
    const bool crLf = bytes[at] == '\r' && at + 1 < n && bytes[at + 1] == '\n';
    return LineEnd{at, at + (crLf ? 2 : 1)};
}
} // namespace

QList<QByteArrayView> LineRule::splitViews(QByteArrayView bytes) const
{
    QList<QByteArrayView> lines;
    qsizetype from = 0;
    while (const std::optional<LineEnd> end = nextEnd(bytes, from, *this)) {
        lines.append(bytes.sliced(from, end->at - from));
        from = end->next;
    }
    // Bytes behind the last line end form an open line; for "a\r\n", `from` is 3, the size, and
    // nothing is added.
    if (from < bytes.size())
        lines.append(bytes.sliced(from));
    return lines;
}

QList<QByteArray> LineRule::split(QByteArrayView bytes) const
{
    const QList<QByteArrayView> views = splitViews(bytes);
    QList<QByteArray> lines;
    lines.reserve(views.size());
    for (QByteArrayView line : views)
        lines.append(line.toByteArray());
    return lines;
}

qsizetype LineRule::lineCount(QByteArrayView bytes) const
{
    LineCounter counter(*this);
    const bool open = !counter.feed(bytes).isEmpty();
    return counter.lineEnds() + (open ? 1 : 0);
}

std::optional<qsizetype> LineRule::lineStart(QByteArrayView bytes, qsizetype index) const
{
    if (index < 0)
        return std::nullopt;
    qsizetype start = 0;
    for (qsizetype passed = 0; passed < index; ++passed) {
        const std::optional<LineEnd> end = nextEnd(bytes, start, *this);
        if (!end)
            return std::nullopt;
        start = end->next;
    }
    if (start >= bytes.size())
        return std::nullopt; // nothing behind the last line end
    return start;
}

LineRule::Position LineRule::positionAt(QByteArrayView bytes, qsizetype offset) const
{
    LineCounter counter(*this);
    const QByteArrayView open = counter.feed(bytes.first(qBound<qsizetype>(0, offset, bytes.size())));
    return {counter.lineEnds(), open.size()};
}

QByteArrayView LineCounter::feed(QByteArrayView piece)
{
    // An empty piece must leave m_afterCr as it is, and has no front or back to read.
    if (piece.isEmpty())
        return piece;
    // This LF was counted with the CR before it, so the search starts behind it.
    qsizetype from = m_afterCr && piece.front() == '\n' ? 1 : 0;
    m_afterCr = piece.back() == '\r';
    while (const std::optional<LineEnd> end = nextEnd(piece, from, m_rule)) {
        ++m_ends;
        from = end->next;
    }
    return piece.sliced(from);
}

bool holdsLoneCr(QByteArrayView bytes)
{
    for (qsizetype cr = bytes.indexOf('\r'); cr >= 0; cr = bytes.indexOf('\r', cr + 1)) {
        if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n')
            return true;
    }
    return false;
}

LineEndCount countLineEnds(QByteArrayView bytes)
{
    LineEndCount count;
    for (qsizetype i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', i + 1)) {
        // A lone CR enters neither count.
        if (i > 0 && bytes[i - 1] == '\r')
            ++count.crLf;
        else
            ++count.loneLf;
    }
    return count;
}

} // namespace quillon::platform
