#include "Placement.h"

#include "platform/System.h"

#include <QWidget>

namespace quillon {

using namespace platform;

namespace {
// Frame thickness, known only once the window has been shown.
QSize frameExtra(const QWidget *w)
{
    const QRect frame = w->frameGeometry();
    const QRect inner = w->geometry();
    return {frame.width() - inner.width(), frame.height() - inner.height()};
}
} // namespace

Placement windowPlacement(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return {pixelsToTwipsX(frame.x()), pixelsToTwipsY(frame.y()), pixelsToTwipsX(frame.width()),
            pixelsToTwipsY(frame.height())};
}

void setWindowLeft(QWidget *window, int twips)
{
    window->move(twipsToPixelsX(twips), window->frameGeometry().y());
}

void setWindowTop(QWidget *window, int twips)
{
    window->move(window->frameGeometry().x(), twipsToPixelsY(twips));
}

void setWindowWidth(QWidget *window, int twips)
{
    const int w = qMax(1, twipsToPixelsX(twips) - frameExtra(window).width());
    window->resize(w, window->height());
}

void setWindowHeight(QWidget *window, int twips)
{
    const int h = qMax(1, twipsToPixelsY(twips) - frameExtra(window).height());
    window->resize(window->width(), h);
}

int outerWidthTwips(const QWidget *window) { return pixelsToTwipsX(window->frameGeometry().width()); }
int outerHeightTwips(const QWidget *window) { return pixelsToTwipsY(window->frameGeometry().height()); }

} // namespace quillon
