// How a pane paints: the toolkit's own paint, except where a long line shows
// with word wrap off. The toolkit draws such a line glyph by glyph from its
// start to its end, whatever part of it the pane shows, so a key typed into a
// 64,000-character line drew 64,000 glyphs. Here that line draws only the
// glyphs between the area's edges; every other line, and a long line with a
// selection or the block caret in it, is drawn by the toolkit's own call, so
// it looks the same as before to the pixel. A focus change repaints only what
// it changes.

#include "TextBox.h"

#include "LineLayout.h"
#include "MarkPainter.h"
#include "ProgramStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace quillon::platform {

namespace {
// Such a line keeps its glyphs once laid out, so drawing a stretch of it
// shapes nothing again.
constexpr int kLongLine = int(FaceShaping::kLongLine);

// The glyphs of `line` between the area's left and right edge, and a few
// characters beyond each, so a glyph reaching over an edge is not cut.
void drawStretch(QPainter &painter, const QTextLine &line, const QPointF &origin, const QRect &area)
{
    constexpr int kBeyond = 4;
    const int first = line.textStart();
    const int end = first + line.textLength();
    const int from = std::max(first, line.xToCursor(area.left() - origin.x()) - kBeyond);
    const int to = std::min(end, line.xToCursor(area.right() + 1 - origin.x()) + kBeyond);
    if (to <= from)
        return;
    for (const QGlyphRun &run : line.glyphRuns(from, to - from))
        painter.drawGlyphRun(origin, run);
}
} // namespace

bool TextBox::showsLongLine(const QRect &area)
{
    if (!m_visibleStretch || lineWrapMode() != NoWrap || !placeholderText().isEmpty())
        return false;
    qreal top = contentOffset().y();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && top <= area.bottom(); block = block.next()) {
        if (block.length() > kLongLine && block.isVisible())
            return true;
        top += blockBoundingRect(block).height();
    }
    return false;
}

// The toolkit's paint of the lines, line for line, but for the stretch.
void TextBox::paintLines(QPaintEvent *event)
{
    QPainter painter(viewport());
    QPointF offset = contentOffset();
    QRect area = event->rect();
    const QRect viewportRect = viewport()->rect();
    const bool editable = !isReadOnly();
    const qreal maximumWidth = document()->documentLayout()->documentSize().width();
    painter.setBrushOrigin(offset);
    // The right margin stays clean of a selection as wide as the pane.
    const int maxX = int(offset.x() + std::max(qreal(viewportRect.width()), maximumWidth)
                         - document()->documentMargin() + cursorWidth());
    area.setRight(std::min(area.right(), maxX));
    painter.setClipRect(area);

    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    painter.setPen(context.palette.text().color());

    QTextBlock block = firstVisibleBlock();
    while (block.isValid()) {
        const QRectF r = blockBoundingRect(block).translated(offset);
        QTextLayout *layout = block.layout();
        if (!block.isVisible()) {
            offset.ry() += r.height();
            block = block.next();
            continue;
        }
        if (r.bottom() >= area.top() && r.top() <= area.bottom()) {
            const int blockStart = block.position();
            const int blockLength = block.length();
            QList<QTextLayout::FormatRange> selections;
            for (const QAbstractTextDocumentLayout::Selection &range : context.selections) {
                const int selStart = range.cursor.selectionStart() - blockStart;
                const int selEnd = range.cursor.selectionEnd() - blockStart;
                if (selStart < blockLength && selEnd > 0 && selEnd > selStart) {
                    QTextLayout::FormatRange o;
                    o.start = selStart;
                    o.length = selEnd - selStart;
                    o.format = range.format;
                    selections.append(o);
                } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection)
                           && block.contains(range.cursor.position())) {
                    QTextLayout::FormatRange o;
                    const QTextLine l = layout->lineForTextPosition(range.cursor.position() - blockStart);
                    o.start = l.textStart();
                    o.length = l.textLength();
                    if (o.start + o.length == blockLength - 1)
                        ++o.length; // the line break too
                    o.format = range.format;
                    selections.append(o);
                }
            }
            const bool drawCursor = (editable || (textInteractionFlags() & Qt::TextSelectableByKeyboard))
                                    && context.cursorPosition >= blockStart
                                    && context.cursorPosition < blockStart + blockLength;
            bool drawCursorAsBlock = drawCursor && overwriteMode();
            if (drawCursorAsBlock) {
                if (context.cursorPosition == blockStart + blockLength - 1) {
                    drawCursorAsBlock = false;
                } else {
                    QTextLayout::FormatRange o;
                    o.start = context.cursorPosition - blockStart;
                    o.length = 1;
                    o.format.setForeground(palette().base());
                    o.format.setBackground(palette().text());
                    selections.append(o);
                }
            }

            const bool stretch = blockLength > kLongLine && selections.isEmpty() && layout->lineCount() == 1
                                 && layout->preeditAreaText().isEmpty();
            if (stretch)
                drawStretch(painter, layout->lineAt(0), offset + layout->position(), area);
            else
                layout->draw(&painter, offset, selections, area);

            if ((drawCursor && !drawCursorAsBlock)
                || (editable && context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())) {
                int cpos = context.cursorPosition;
                if (cpos < -1)
                    cpos = layout->preeditAreaPosition() - (cpos + 2);
                else
                    cpos -= blockStart;
                layout->drawCursor(&painter, offset, cpos, cursorWidth());
            }
        }
        offset.ry() += r.height();
        if (offset.y() > viewportRect.height())
            break;
        block = block.next();
    }

    if (backgroundVisible() && !block.isValid() && offset.y() <= area.bottom()
        && (centerOnScroll() || verticalScrollBar()->maximum() == verticalScrollBar()->minimum())) {
        painter.fillRect(QRect(QPoint(area.left(), int(offset.y())), area.bottomRight()), palette().window());
    }
}

// The toolkit repaints a whole widget when its focus changes, for a focus
// frame: for the pane, its frame and both scroll bars once more, at start-up
// and whenever a command gives the focus back. Where the style's frame looks
// the same either way, only the caret and the selection change, and those
// repaint themselves.
void TextBox::passFocusChange(QFocusEvent *event)
{
    const bool caretOnly = !testAttribute(Qt::WA_UpdatesDisabled) && framesIgnoreFocus(style());
    if (caretOnly)
        setAttribute(Qt::WA_UpdatesDisabled, true);
    if (event->gotFocus())
        QPlainTextEdit::focusInEvent(event);
    else
        QPlainTextEdit::focusOutEvent(event);
    if (caretOnly)
        setAttribute(Qt::WA_UpdatesDisabled, false);
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    passFocusChange(event);
}

void TextBox::paintEvent(QPaintEvent *event)
{
    if (showsLongLine(event->rect()))
        paintLines(event);
    else
        QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    const MarkCanvas canvas{painter, getPaintContext(), font(), cursorWidth(), event->rect()};
    const QPointF offset = contentOffset();
    paintMarks(canvas, firstVisibleBlock(),
               [this, offset](const QTextBlock &block) { return blockBoundingGeometry(block).translated(offset); });
}

} // namespace quillon::platform
