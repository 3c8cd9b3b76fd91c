#include "MarkPainter.h"

#include "ByteView.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace quillon::platform {

namespace {
QColor mixed(const QColor &ink, const QColor &paper, qreal inkShare)
{
    const auto mix = [inkShare](qreal a, qreal b) { return a * inkShare + b * (1 - inkShare); };
    return QColor::fromRgbF(float(mix(ink.redF(), paper.redF())), float(mix(ink.greenF(), paper.greenF())),
                            float(mix(ink.blueF(), paper.blueF())));
}

// How marks are drawn in one paint: a label of two characters side by side
// (the byte's hexadecimal digits, or CR and LF for the two line-end bytes) in
// the largest bold size of the pane's face whose labels fit a mark's box.
struct MarkStyle {
    MarkStyle(const QFont &pane, const QSizeF &box)
        : font(pane)
    {
        font.setBold(true);
        for (int px = int(box.height()); px > 4; --px) {
            font.setPixelSize(px);
            const QFontMetricsF m(font);
            if (m.capHeight() + 2 <= box.height() && m.horizontalAdvance(QStringLiteral("DD")) + 2 <= box.width())
                break;
        }
        ascent = QFontMetricsF(font).ascent();
        capHeight = QFontMetricsF(font).capHeight();
    }
    const QStaticText &label(int byte)
    {
        auto it = labels.find(byte);
        if (it == labels.end()) {
            const QString name = byte == '\r' ? QStringLiteral("CR")
                                 : byte == '\n' ? QStringLiteral("LF")
                                                 : QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
            QStaticText text(name);
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), font);
            it = labels.insert(byte, text);
        }
        return *it;
    }
    QFont font;
    qreal ascent = 0;
    qreal capHeight = 0;
    QHash<int, QStaticText> labels; // laid out at a label's first use in a paint
};

// The box gets the paper of its place (plain or selected) and a tinted
// ground; the label stands in its middle, softer than the text, so a mark
// never reads as characters of the text.
void drawMark(QPainter &painter, const QRectF &box, int byte, const QColor &ink, const QColor &paper,
              MarkStyle &style)
{
    painter.fillRect(box, paper);
    painter.fillRect(box.adjusted(0.5, 1, -0.5, -1), mixed(ink, paper, 0.18));
    painter.setPen(mixed(ink, paper, 0.85));
    const QStaticText &label = style.label(byte);
    const qreal baseline = box.center().y() + style.capHeight / 2;
    painter.drawStaticText(QPointF(box.center().x() - label.size().width() / 2, baseline - style.ascent), label);
}

// The ink and paper of a place in the text: plain, or those of a selection over it.
std::pair<QColor, QColor> colorsAt(const QAbstractTextDocumentLayout::PaintContext &context, int position)
{
    QColor ink = context.palette.color(QPalette::Text);
    QColor paper = context.palette.color(QPalette::Base);
    for (const auto &selection : context.selections) {
        if (position < selection.cursor.selectionStart() || position >= selection.cursor.selectionEnd())
            continue;
        if (selection.format.hasProperty(QTextFormat::ForegroundBrush))
            ink = selection.format.foreground().color();
        if (selection.format.hasProperty(QTextFormat::BackgroundBrush))
            paper = selection.format.background().color();
    }
    return {ink, paper};
}

} // namespace

void paintMarks(const MarkCanvas &canvas, QTextBlock first, const std::function<QRectF(const QTextBlock &)> &boundsOf)
{
    QPainter &painter = canvas.painter;
    const QAbstractTextDocumentLayout::PaintContext &context = canvas.context;
    const QRect &area = canvas.area;
    // Made at the first mark of each width: most paints have none.
    std::optional<MarkStyle> wide;
    std::optional<MarkStyle> narrow; // in a line with too many marks to widen
    const qreal cellWidth = QFontMetricsF(canvas.font).horizontalAdvance(QLatin1Char('x'));
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QRectF bounds = boundsOf(block);
        if (bounds.top() > area.bottom())
            break;
        if (!block.isVisible() || bounds.bottom() < area.top())
            continue;
        // The text tells whether a line holds a mark: a line without one
        // costs nothing more, and its layout is not asked.
        const QString line = block.text();
        const QList<int> marks = view::marksIn(line);
        if (marks.isEmpty())
            continue;
        QTextLayout *layout = block.layout(); // keeps its glyphs (LineFormats): asked, it does not shape again
        for (int n = 0; n < layout->lineCount(); ++n) {
            const QTextLine visual = layout->lineAt(n);
            const qreal top = bounds.top() + visual.y();
            if (top > area.bottom() || top + visual.height() < area.top())
                continue;
            int begin = visual.textStart();
            int end = visual.textStart() + visual.textLength();
            auto mark = std::lower_bound(marks.cbegin(), marks.cend(), begin);
            if (mark == marks.cend() || *mark >= end)
                continue;
            // Only the part of the line that lies in the area: a blinking
            // caret repaints a sliver, and a line without wrap can be long.
            const qreal left = bounds.left() + visual.x();
            if (left < area.left() || left + visual.naturalTextWidth() > area.right() + 1) {
                begin = qMax(begin, visual.xToCursor(area.left() - bounds.left()) - 1);
                end = qMin(end, visual.xToCursor(area.right() + 1 - bounds.left()) + 1);
                mark = std::lower_bound(mark, marks.cend(), begin);
            }
            int previous = -2;  // the mark drawn before in this screen line
            qreal nextX = 0;    // its box's right edge
            for (; mark != marks.cend() && *mark < end; ++mark) {
                const int i = *mark;
                const int byte = view::markedByte(line.at(i).unicode());
                const qreal x1 = previous == i - 1 ? nextX : visual.cursorToX(i);
                const qreal x2 = visual.cursorToX(i + 1);
                previous = i;
                nextX = x2;
                const QRectF cell(bounds.left() + qMin(x1, x2), top, qAbs(x2 - x1), visual.height());
                const bool roomy = cell.width() > 1.5 * cellWidth;
                std::optional<MarkStyle> &style = roomy ? wide : narrow;
                if (!style)
                    style.emplace(canvas.font, QSizeF(roomy ? 2 * cellWidth : cellWidth, visual.height()));
                if (painter.font() != style->font)
                    painter.setFont(style->font); // the face the labels were laid out in
                const int position = block.position() + i;
                const auto [ink, paper] = colorsAt(context, position);
                drawMark(painter, cell, byte, ink, paper, *style);
                // The caret before a mark stands on the mark's left edge.
                if (context.cursorPosition == position) {
                    painter.setPen(context.palette.color(QPalette::Text));
                    layout->drawCursor(&painter, bounds.topLeft(), i, canvas.cursorWidth);
                }
            }
        }
    }
}

} // namespace quillon::platform
