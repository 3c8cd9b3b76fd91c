#include "LineLayout.h"

#include "ByteView.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <tuple>

namespace quillon::platform {

namespace {
// The stretches of a line of `length` characters between its `marks`, as
// (start, length).
QList<std::pair<int, int>> stretchesBetween(const QList<int> &marks, int length)
{
    QList<std::pair<int, int>> out;
    int start = 0;
    for (int end : marks) {
        if (end > start)
            out.append({start, end - start});
        start = end + 1;
    }
    if (length > start)
        out.append({start, length - start});
    return out;
}

// What a one-line layout of `text` puts on screen: each glyph with its face
// and place, in the order of their places, and the line's width. A caret
// stands at its character's glyph, or behind the glyphs before it.
struct Drawn {
    QList<std::tuple<qreal, qreal, quint32, QString>> glyphs; // x, y, glyph, face
    qreal width = 0;
    bool operator==(const Drawn &) const = default;
};

Drawn drawnLine(const QString &text, const QFont &font, const QList<QTextLayout::FormatRange> &formats)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.setCacheEnabled(true); // glyphRuns() would shape the line again
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    Drawn out;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QString face = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|')
                             + QString::number(raw.pixelSize());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            out.glyphs.append({places.at(i).x(), places.at(i).y(), indexes.at(i), face});
    }
    std::sort(out.glyphs.begin(), out.glyphs.end());
    out.width = line.naturalTextWidth();
    return out;
}

} // namespace

QTextCharFormat FaceShaping::unshapedFormat(const QFont &font)
{
    QTextCharFormat format;
    format.setFontStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return format;
}

namespace {
// Does `text` look the same laid out with and without the shaping step? In
// pieces that overlap by one character, so that every pair of neighbours lies
// whole in one of them: one line of tens of thousands of characters takes
// several times as long to lay out.
bool shapingChangesNothing(const QString &text, const QFont &font)
{
    constexpr qsizetype kPiece = 512;
    for (qsizetype from = 0; from == 0 || from + 1 < text.size(); from += kPiece) {
        const QString piece = text.mid(from, kPiece + 1);
        QList<QTextLayout::FormatRange> unshaped;
        for (const auto &[start, length] : stretchesBetween(view::marksIn(piece), int(piece.size())))
            unshaped.append({start, length, FaceShaping::unshapedFormat(font)});
        if (drawnLine(piece, font, {}) != drawnLine(piece, font, unshaped))
            return false;
    }
    return true;
}

} // namespace

bool FaceShaping::changesNothingIn(const QString &line, const QFont &font, CharTable table)
{
    Known &known = m_faces[font.key() + (table == CharTable::Cp437 ? QStringLiteral("|437") : QStringLiteral("|1252"))];
    const std::array<qint16, 65536> &byteOf = view::bytesOfCharacters(table);
    std::bitset<65536> asked;
    QList<int> unknown;
    const QChar *c = line.constData();
    for (qsizetype i = 1; i < line.size(); ++i) {
        const int first = byteOf[c[i - 1].unicode()];
        const int second = byteOf[c[i].unicode()];
        if (first < 0 || second < 0)
            return false;
        const int pair = first << 8 | second;
        if (known.shaped[pair])
            return false;
        if (!known.plain[pair] && !asked[pair]) {
            asked.set(pair);
            unknown.append(pair);
        }
    }
    if (unknown.isEmpty())
        return true;
    const QString shown = view::everyByteShown(table);
    QString pairs;
    pairs.reserve(2 * unknown.size());
    for (int pair : unknown)
        pairs.append(shown.at(pair >> 8)).append(shown.at(pair & 0xFF));
    // A face that shapes one of them is taken to shape them all: telling
    // which would cost more layouts than it saves, and such a face (one
    // that kerns, say) shapes pairs in most lines anyway.
    const bool plain = shapingChangesNothing(pairs, font);
    for (int pair : unknown)
        (plain ? known.plain : known.shaped).set(pair);
    return plain;
}


QList<std::pair<int, int>> FaceShaping::unshapedStretches(const QString &line, const QList<int> &marks,
                                                          const QFont &font, CharTable table)
{
    if (line.size() < kLongLine)
        return {};
    QList<std::pair<int, int>> stretches = stretchesBetween(marks, int(line.size()));
    // Each stretch is laid out as a piece of its own: in a line dense with
    // marks (a binary file) the pieces would cost more than shaping does.
    if (stretches.size() * kShortestAverageStretch > line.size() || !changesNothingIn(line, font, table))
        return {};
    return stretches;
}

void FaceShaping::forget()
{
    m_faces.clear();
}

FaceShaping &FaceShaping::shared()
{
    static FaceShaping known;
    return known;
}

LineFormats::LineFormats(QTextDocument *document, CharTable table)
    : QObject(document)
    , m_document(document)
    , m_table(table)
{
    m_room.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // Told before the layout, which then lays a changed line out once, with its formats.
    connect(document, &QTextDocument::contentsChange, this, &LineFormats::linesChanged);
}

void LineFormats::setFont(const QFont &font)
{
    m_font = font;
    const qreal cell = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    if (cell == m_room.fontLetterSpacing() && !m_sawLongLine)
        return;
    m_room.setFontLetterSpacing(cell);
    // One edit block: the layout hears of every line whose formats changed at once.
    QTextCursor all(m_document);
    all.beginEditBlock();
    formatLines(m_document->begin(), m_document->characterCount());
    m_formatting = true; // the end of the block tells of the lines marked changed
    all.endEditBlock();
    m_formatting = false;
}

void LineFormats::linesChanged(int from, int removed, int added)
{
    if (m_formatting)
        return;
    const QTextBlock last = m_document->findBlock(from + added + (removed > 0 ? 1 : 0));
    const int end = last.isValid() ? last.position() + last.length() : m_document->characterCount();
    formatLines(m_document->findBlock(from), end);
}

QList<QTextLayout::FormatRange> LineFormats::formatsOf(const QString &text, const QList<int> &marks) const
{
    QList<std::pair<int, int>> unshaped;
    if (text.size() >= FaceShaping::kLongLine)
        unshaped = FaceShaping::shared().unshapedStretches(text, marks, m_font, m_table);
    // Every mark that takes room is laid out as a piece of its own, at every
    // key in its line: past a few dozen, a key in such a line (a file of lone
    // LFs is one line) would cost half as much again. Those marks keep one
    // cell and a smaller label.
    const bool roomy = marks.size() <= kMostRoomyMarks;
    // In the order of the line, neighbouring marks as one range.
    QList<QTextLayout::FormatRange> out;
    const QTextCharFormat plain = FaceShaping::unshapedFormat(m_font);
    qsizetype stretch = 0;
    for (qsizetype m = 0; m <= marks.size(); ++m) {
        const int mark = m < marks.size() ? marks.at(m) : int(text.size());
        for (; stretch < unshaped.size() && unshaped.at(stretch).first < mark; ++stretch)
            out.append({unshaped.at(stretch).first, unshaped.at(stretch).second, plain});
        if (m == marks.size() || !roomy)
            continue;
        if (!out.isEmpty() && out.back().format == m_room && out.back().start + out.back().length == mark)
            ++out.back().length;
        else
            out.append({mark, 1, m_room});
    }
    return out;
}

// The lines from `first` up to the document position `end`. Their text is
// read from the document's text in one piece: asking each of thousands of
// lines for its text costs more than the rest of the look.
void LineFormats::formatLines(QTextBlock first, int end)
{
    m_formatting = true;
    const QString all = m_document->toRawText();
    int at = first.position();
    for (QTextBlock block = first; block.isValid() && at < end; block = block.next()) {
        const int length = block.length(); // with its line break
        const QStringView line = QStringView(all).mid(at, qMin<qsizetype>(length - 1, all.size() - at));
        at += length;
        // A plain line that was plain before is left alone: most lines of a
        // text set at once (open, sort, paste) never get a layout they do not need.
        const bool plain = line.size() < FaceShaping::kLongLine
                           && std::none_of(line.begin(), line.end(),
                                           [](QChar c) { return view::markedByte(c.unicode()) >= 0; });
        if (!plain || block.userState() == kFormatted)
            formatLine(block, line.toString());
    }
    m_formatting = false;
}

void LineFormats::formatLine(QTextBlock block, const QString &text)
{
    const QList<int> marks = view::marksIn(text);
    const bool plain = text.size() < FaceShaping::kLongLine && marks.isEmpty();
    block.setUserState(plain ? -1 : kFormatted);
    QTextLayout *layout = block.layout();
    if (text.size() >= FaceShaping::kLongLine)
        m_sawLongLine = true;
    // Without the cache a layout drops its glyphs once laid out, and the
    // caret's place and the paint shape a long line again, as placing the
    // marks of a line after the paint would.
    layout->setCacheEnabled(text.size() >= FaceShaping::kLongLine || !marks.isEmpty());
    QList<QTextLayout::FormatRange> formats;
    // Text that an input method is composing stands in the layout, not in the
    // line: its own formats stay, and the line's move behind it.
    const int preeditStart = layout->preeditAreaPosition();
    const int preeditLength = int(layout->preeditAreaText().size());
    if (preeditLength > 0) {
        for (const auto &range : layout->formats()) {
            if (range.start >= preeditStart && range.start + range.length <= preeditStart + preeditLength)
                formats.append(range);
        }
    }
    for (QTextLayout::FormatRange range : formatsOf(text, marks)) {
        if (preeditLength > 0 && range.start >= preeditStart)
            range.start += preeditLength;
        else if (preeditLength > 0 && range.start + range.length >= preeditStart)
            range.length += preeditLength;
        formats.append(range);
    }
    if (formats == layout->formats())
        return;
    layout->setFormats(formats);
    m_document->markContentsDirty(block.position(), block.length());
}

PaneLayout::PaneLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{
}

bool PaneLayout::breaksNowhere(const QTextBlock &block) const
{
    // Short lines cost little either way; a pane that does not wrap has the
    // option NoWrap.
    if (block.length() <= FaceShaping::kLongLine
        || document()->defaultTextOption().wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
        return false;
    const QString text = block.text();
    // A space or a tab breaks, and the whole line's break rules would cost a
    // key in a long line of words a quarter of a millisecond.
    if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\t')))
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    return breaks.toNextBoundary() == text.size();
}

template <typename LayOut>
void PaneLayout::anywhere(LayOut layOut) const
{
    // The document lays itself out again when its option changes: not while
    // the option is only lent.
    QTextDocument *d = document();
    const QTextOption option = d->defaultTextOption();
    QTextOption lent = option;
    lent.setWrapMode(QTextOption::WrapAnywhere);
    m_switching = true;
    d->setDefaultTextOption(lent);
    m_switching = false;
    layOut();
    m_switching = true;
    d->setDefaultTextOption(option);
    m_switching = false;
}

void PaneLayout::documentChanged(int from, int removed, int added)
{
    if (m_switching)
        return;
    // A change within one line lays that line out now; others are laid out
    // when they are first asked for (blockBoundingRect).
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(qMax(0, from + removed + added - 1));
    if (first == last && breaksNowhere(first))
        anywhere([&] { QPlainTextDocumentLayout::documentChanged(from, removed, added); });
    else
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
}

QRectF PaneLayout::blockBoundingRect(const QTextBlock &block) const
{
    // Asked for every line above a place at every caret move: the length first.
    if (block.length() > FaceShaping::kLongLine && block.layout()->lineCount() == 0 && breaksNowhere(block)) {
        QRectF bounds;
        anywhere([&] { bounds = QPlainTextDocumentLayout::blockBoundingRect(block); });
        return bounds;
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

} // namespace quillon::platform
