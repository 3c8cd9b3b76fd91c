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
#include <cstring>
#include <functional>
#include <optional>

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

// The pixels a painter draws, where another painter can draw the same on
// them: its image (drawnImage), the whole-pixel shift onto it, and the part
// it may touch, its system clip (the part of a widget being painted). None
// where that cannot give the same pixels: another device, no system clip (a
// style may draw past the option's rectangle, and without one there is no
// telling how far), a clip, opacity or composition set.
struct DrawnPixels {
    QImage *image = nullptr;
    QPoint shift;
    QRegion area;
};

std::optional<DrawnPixels> drawnPixels(QPainter *painter)
{
    QImage *image = drawnImage(painter);
    if (!image || painter->hasClipping() || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    DrawnPixels drawn{image, QPoint(qRound(painter->deviceTransform().dx()), qRound(painter->deviceTransform().dy())),
                      painter->paintEngine()->systemClip() & QRegion(image->rect())};
    if (drawn.area.isEmpty())
        return std::nullopt;
    return drawn;
}

// A painter on `image` in the state `like` draws in, shifted by `shift`.
void takeState(QPainter &on, const QPainter *like, QPoint shift)
{
    on.setRenderHints(like->renderHints());
    on.setPen(like->pen());
    on.setBrush(like->brush());
    on.setBrushOrigin(like->brushOrigin()); // in logical pixels, which the shift keeps
    on.setFont(like->font());
    on.setBackground(like->background());
    on.setBackgroundMode(like->backgroundMode());
    on.setLayoutDirection(like->layoutDirection());
    on.setTransform(QTransform::fromTranslate(shift.x(), shift.y()));
}

// Draws `draw` onto the painter's image in bands of rows, each band a painter
// of its own on those pixels; false (nothing drawn) where drawnPixels() has none.
//
// A clip on the painter would not do: a style may replace the clip while it
// draws. Bounded by its own image, a band's painter cannot reach past it.
bool drawInBands(QPainter *painter, const std::function<void(QPainter *)> &draw)
{
    const std::optional<DrawnPixels> drawn = drawnPixels(painter);
    if (!drawn)
        return false;
    const qsizetype perLine = drawn->image->bytesPerLine();
    uchar *pixels = drawn->image->bits(); // not shared: no copy
    for (const QRect &part : drawn->area) {
        for (int top = part.top(); top <= part.bottom(); top += kScrollBarBandRows) {
            const int rows = qMin(kScrollBarBandRows, part.bottom() + 1 - top);
            QImage band(pixels + top * perLine + part.left() * 4, part.width(), rows, perLine, drawn->image->format());
            QPainter on(&band);
            takeState(on, painter, drawn->shift - QPoint(part.left(), top));
            draw(&on);
        }
    }
    return true;
}

// Draws `draw`, which stays within `rect` but for a few pixels, onto a copy
// of the pixels around it by a painter of its own, and copies back the part
// the painter may touch; false (nothing drawn) where drawnPixels() has none.
//
// Unlike the widget's own painter, that painter's clip is a rectangle, which
// spares the thread pool the toolkit's lines along a row (one fill per pixel
// otherwise). Its picture is the same as long as nothing cuts the drawing
// short: the copy reaches past the rectangle on every side.
bool drawOnCopy(QPainter *painter, const QRect &rect, const std::function<void(QPainter *)> &draw)
{
    const std::optional<DrawnPixels> drawn = drawnPixels(painter);
    if (!drawn)
        return false;
    constexpr int kMargin = 16;
    const QRect around = rect.translated(drawn->shift).adjusted(-kMargin, -kMargin, kMargin, kMargin)
                         & drawn->image->rect();
    if (!around.contains(drawn->area.boundingRect()))
        return false;
    QImage copy = drawn->image->copy(around);
    {
        QPainter on(&copy);
        // A clip of the whole copy cuts nothing, and lets the toolkit set the
        // pixels of a line directly: without one, each pixel of a line along
        // a row is a fill of its own, and hundreds go to the thread pool.
        on.setClipRect(copy.rect());
        takeState(on, painter, drawn->shift - around.topLeft());
        draw(&on);
    }
    for (const QRect &part : drawn->area) {
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(drawn->image->scanLine(y) + part.left() * 4,
                        copy.constScanLine(y - around.top()) + (part.left() - around.left()) * 4,
                        size_t(part.width()) * 4);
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
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        // Only bars of the toolkit's own style, whose pictures drawn so are
        // those drawn whole, at every length and place (a test compares
        // them). A horizontal bar is drawn whole on a copy, not in bands:
        // where a band cuts an outline drawn along a row, the outline's
        // corners come out one shade apart.
        const bool own = control == CC_ScrollBar && bar && m_fusion;
        if (own && bar->orientation == Qt::Vertical && option->rect.height() > kScrollBarBandRows) {
            if (drawInBands(painter, draw))
                return;
        } else if (own && bar->orientation == Qt::Horizontal && option->rect.width() > kScrollBarBandRows) {
            if (drawOnCopy(painter, option->rect, draw))
                return;
        }
        draw(painter);
    }

    bool isFusion() const { return m_fusion; }

private:
    // The wrapped style is the toolkit's own, on whose bars the tests prove the bands.
    const bool m_fusion = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
};
} // namespace

QStyle *programStyle(QStyle *base)
{
    return new ProgramStyle(base);
}

bool framesIgnoreFocus(const QStyle *style)
{
    const auto *own = dynamic_cast<const ProgramStyle *>(style);
    return own && own->isFusion();
}

void useProgramStyle()
{
    QApplication::setStyle(programStyle());
}

} // namespace quillon::platform
