#pragma once
// How marks are painted: a character without a glyph (ByteView.h) would show
// as the font's empty box, all alike. Its mark is drawn over its cell once the
// text stands, as the byte's two hexadecimal digits ("CR" and "LF" for the two
// line-end bytes) on a tinted ground, softer than the text, so a mark never
// reads as characters of the text. The document keeps its characters, so
// offsets, the caret, the selection, find and the clipboard treat a mark as
// the one character it is.

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QRect>
#include <QTextBlock>

#include <functional>

class QPainter;

namespace quillon::platform {

// What one paint of a pane gives the marks.
struct MarkCanvas {
    QPainter &painter;
    QAbstractTextDocumentLayout::PaintContext context; // ink, paper, selections, the caret
    QFont font;                                        // the pane's face
    int cursorWidth = 1;
    QRect area; // the part of the pane being painted
};

// Draws the marks of the blocks from `first` on that lie in the canvas's
// area; `boundsOf` gives a block's place in the pane.
void paintMarks(const MarkCanvas &canvas, QTextBlock first,
                const std::function<QRectF(const QTextBlock &)> &boundsOf);

} // namespace quillon::platform
