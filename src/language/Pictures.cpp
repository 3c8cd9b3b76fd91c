/*
 * Paints the pictures of the information dialog at whatever size the caller asks for. Each public
 * function starts from a transparent pixmap made by blank and places its shapes as fractions of
 * width and height, with lower limits for pens and fonts so that small sizes stay visible. The two
 * flags share flagWithName, which lays out flag and caption and calls the drawing function it is
 * given.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace quillon::pictures {

namespace {
// Raises an empty size to 1 x 1, because a null pixmap cannot be painted on. The fill is needed
// too: a new pixmap's content is undefined.
QPixmap blank(QSize size)
{
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A flag in the upper part, its language's name below.
QPixmap flagWithName(QSize size, const QString &name, void (*drawFlag)(QPainter &, const QRectF &))
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At a height of 50 the name gets the lowest 14 pixels and the flag 50 - 14 - 4 = 32, from 2
    // to 34.
    const qreal textHeight = size.height() * 0.28;
    const QRectF flag(2, 2, size.width() - 4, size.height() - textHeight - 4);
    // The drawing function may change the pen and draw past the edge; the clip cuts that off, and
    // restore drops both before the frame is drawn.
    p.save();
    p.setClipRect(flag);
    drawFlag(p, flag);
    p.restore();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(flag);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(qMax(8, int(textHeight * 0.7)));
    p.setFont(font);
    p.drawText(QRectF(0, size.height() - textHeight, size.width(), textHeight), Qt::AlignCenter, name);
    return pixmap;
}

void drawGerman(QPainter &p, const QRectF &r)
{
    const qreal h = r.height() / 3;
    p.fillRect(QRectF(r.left(), r.top(), r.width(), h), QColor(0, 0, 0));
    p.fillRect(QRectF(r.left(), r.top() + h, r.width(), h), QColor(0xDD, 0, 0));
    // The last stripe takes whatever height is left, so rounding leaves no gap at the bottom.
    p.fillRect(QRectF(r.left(), r.top() + 2 * h, r.width(), r.height() - 2 * h), QColor(0xFF, 0xCE, 0));
}

void drawEnglish(QPainter &p, const QRectF &r)
{
    const qreal unit = r.height() / 30; // the flag is 30 units high
    p.fillRect(r, QColor(0x01, 0x21, 0x69));
    // Widths are given in flag units: on a flag 60 pixels high a unit is 2, so a width of 10 gives
    // 20 pixels. The wide diagonals stick out past the corners and rely on the caller's clip.
    auto line = [&](const QColor &color, qreal width, QPointF a, QPointF b) {
        p.setPen(QPen(color, width * unit, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, b);
    };
    const QColor red(0xC8, 0x10, 0x2E);
    // Later strokes cover earlier ones, so the order matters: white diagonals, red diagonals, then
    // the upright cross, white before red. The red cross of 6 units leaves 2 units of white on
    // either side.
    for (const QColor &color : {QColor(Qt::white), red}) {
        const qreal width = color == red ? 2 : 6;
        line(color, width, r.topLeft(), r.bottomRight());
        line(color, width, r.bottomLeft(), r.topRight());
    }
    line(Qt::white, 10, QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    line(Qt::white, 10, QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    line(red, 6, QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    line(red, 6, QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}
} // namespace

QPixmap programPicture(QSize size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // The page with a folded corner and a few lines of text.
    QPainterPath page;
    page.moveTo(w * 0.12, h * 0.08);
    page.lineTo(w * 0.62, h * 0.08);
    page.lineTo(w * 0.80, h * 0.26);
    page.lineTo(w * 0.80, h * 0.92);
    page.lineTo(w * 0.12, h * 0.92);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), qMax(1.0, w / 90)));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(0xD0, 0xD0, 0xD0));
    // Its long side runs along the cut corner of the page outline, so these points have to change
    // together with those of the page.
    p.drawPolygon(QPolygonF({QPointF(w * 0.62, h * 0.08), QPointF(w * 0.62, h * 0.26), QPointF(w * 0.80, h * 0.26)}));
    p.setPen(QPen(QColor(0x00, 0x80, 0x80), qMax(1.0, h / 60)));
    // Lines run from 0.34 to 0.79 of the height, below the fold and inside the page. Those with i
    // = 2 and i = 5 are short, like the ends of paragraphs.
    for (int i = 0; i < 7; ++i) {
        const qreal y = h * (0.34 + 0.075 * i);
        p.drawLine(QPointF(w * 0.20, y), QPointF(w * (i % 3 == 2 ? 0.52 : 0.72), y));
    }
    // The quill across the page.
    QPainterPath quill;
    quill.moveTo(w * 0.40, h * 0.80);
    quill.cubicTo(w * 0.55, h * 0.45, w * 0.80, h * 0.15, w * 0.95, h * 0.04);
    quill.cubicTo(w * 0.88, h * 0.30, w * 0.70, h * 0.55, w * 0.40, h * 0.80);
    p.setPen(QPen(QColor(0x20, 0x20, 0x60), qMax(1.0, w / 120)));
    p.setBrush(QColor(0x00, 0xFF, 0xFF));
    p.drawPath(quill);
    p.drawLine(QPointF(w * 0.40, h * 0.80), QPointF(w * 0.36, h * 0.88));
    return pixmap;
}

QPixmap freewarePicture(QSize size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The left edge lies under the end of the "FREEWARE by" line: keep it clear.
    const QRectF r(size.width() * 0.2, 1, size.width() * 0.8 - 1, size.height() - 2);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(0x00, 0x80, 0x00));
    p.drawRoundedRect(r, r.height() / 4, r.height() / 4);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(qMax(6, int(r.height() * 0.5)));
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("FREE"));
    return pixmap;
}

QPixmap closePicture(QSize size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // The stroke grows with the width, 4 pixels at 28, and stays at 2 for widths of 14 or less.
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), qMax(2.0, w / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(w * 0.2, h * 0.55), QPointF(w * 0.42, h * 0.78), QPointF(w * 0.82, h * 0.25)}));
    return pixmap;
}

QPixmap germanFlag(QSize size) { return flagWithName(size, QStringLiteral("Deutsch"), drawGerman); }
QPixmap englishFlag(QSize size) { return flagWithName(size, QStringLiteral("English"), drawEnglish); }

} // namespace quillon::pictures
