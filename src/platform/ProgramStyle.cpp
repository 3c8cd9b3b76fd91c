#include "ProgramStyle.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <functional>

namespace quillon::platform {

namespace {
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
        : m_style(style), m_which(which), m_widget(const_cast<QWidget *>(widget))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    // Asked while buttons are laid out: answering must not load the picture.
    bool isNull() override { return m_loaded ? m_icon.isNull() : false; }
    QString key() const override { return QStringLiteral("quillon-deferred"); }
    QIconEngine *clone() const override
    {
        auto *copy = new DeferredIconEngine(m_style, m_which, m_widget);
        copy->m_icon = m_icon;
        copy->m_loaded = m_loaded;
        return copy;
    }

private:
    const QIcon &real()
    {
        if (!m_loaded && m_style) {
            m_icon = m_style->standardIcon(m_which, nullptr, m_widget);
            m_loaded = true;
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QPointer<QWidget> m_widget; // only read
    QIcon m_icon;
    bool m_loaded = false;
};

// The image a painter draws into, where its pixels can be drawn into
// directly: a raster image of whole 32-bit pixels (an image on borrowed
// pixels must start on one), not shared, mapped to by a whole-pixel shift.
QImage *drawnImage(QPainter *painter)
{
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(engine->paintDevice());
    const QTransform shift = painter->deviceTransform();
    if (image->depth() != 32 || !image->isDetached() || image->devicePixelRatio() != 1.0 || shift.type() > QTransform::TxTranslate
        || shift.dx() != qRound(shift.dx()) || shift.dy() != qRound(shift.dy()))
        return nullptr;
    return image;
}

// Draws `draw` onto the painter's image in bands of rows, each band a painter
// of its own on those pixels; false (nothing drawn) where that cannot give
// the same pixels: another device, no system clip, a clip, opacity or
// composition set.
//
// A clip on the painter would not do: a style may replace the clip while it
// draws. Bounded by its own image, a band's painter cannot reach past it.
bool drawInBands(QPainter *painter, const std::function<void(QPainter *)> &draw)
{
    QImage *image = drawnImage(painter);
    if (!image || painter->hasClipping() || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QPoint shift(qRound(painter->deviceTransform().dx()), qRound(painter->deviceTransform().dy()));
    // What the painter may touch: its system clip, the part of a widget
    // being painted. A style may draw past the option's rectangle, which
    // that clip cuts off; without one, there is no telling how far.
    const QRegion area = painter->paintEngine()->systemClip() & QRegion(image->rect());
    if (area.isEmpty())
        return false;
    const qsizetype perLine = image->bytesPerLine();
    uchar *pixels = image->bits(); // not shared: no copy
    for (const QRect &part : area) {
        for (int top = part.top(); top <= part.bottom(); top += kScrollBarBandRows) {
            const int rows = qMin(kScrollBarBandRows, part.bottom() + 1 - top);
            QImage band(pixels + top * perLine + part.left() * 4, part.width(), rows, perLine, image->format());
            QPainter on(&band);
            on.setRenderHints(painter->renderHints());
            on.setPen(painter->pen());
            on.setBrush(painter->brush());
            on.setBrushOrigin(painter->brushOrigin()); // in logical pixels, which the transform below keeps
            on.setFont(painter->font());
            on.setBackground(painter->background());
            on.setBackgroundMode(painter->backgroundMode());
            on.setLayoutDirection(painter->layoutDirection());
            on.setTransform(QTransform::fromTranslate(shift.x() - part.left(), shift.y() - top));
            draw(&on);
        }
    }
    return true;
}

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        // An option describes one drawing and does not outlive the call: only
        // icons asked for without one can wait.
        if (option)
            return QProxyStyle::standardIcon(which, option, widget);
        return QIcon(new DeferredIconEngine(baseStyle(), which, widget));
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto draw = [&](QPainter *on) { QProxyStyle::drawComplexControl(control, option, on, widget); };
        if (!bandsScrollBar(control, option) || !drawInBands(painter, draw))
            draw(painter);
    }

private:
    // A vertical bar of the toolkit's own style: its pictures drawn in bands
    // are those drawn whole, at every length and place (a test compares
    // them). A horizontal one is not: where a band cuts an outline drawn
    // along a row, the outline's corners can come out one shade apart.
    bool bandsScrollBar(ComplexControl control, const QStyleOptionComplex *option) const
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        return control == CC_ScrollBar && bar && bar->orientation == Qt::Vertical
            && option->rect.height() > kScrollBarBandRows && m_fusion;
    }

    const bool m_fusion = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
};
} // namespace

QStyle *programStyle(QStyle *base)
{
    return new ProgramStyle(base);
}

void useProgramStyle()
{
    QApplication::setStyle(programStyle());
}

} // namespace quillon::platform
