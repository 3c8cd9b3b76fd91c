#include "Placement.h"

#include "AppState.h"

#include "platform/System.h"

#include <QWidget>
#include <algorithm>
#include <limits>

namespace quillon {

using namespace platform;

Placement windowPlacement(const QWidget *window)
{
    return {pixelsToTwipsX(window->x()), pixelsToTwipsY(window->y()), pixelsToTwipsX(window->width()),
            pixelsToTwipsY(window->height())};
}

int16_t clampTo16(int twips)
{
    return static_cast<int16_t>(std::clamp(twips, int(std::numeric_limits<int16_t>::min()),
                                           int(std::numeric_limits<int16_t>::max())));
}

void recordWindowPlacement(AppState &state, const QWidget *window)
{
    const Placement p = windowPlacement(window);
    state.winLeft = clampTo16(p.left);
    state.winTop = clampTo16(p.top);
    state.winHeight = clampTo16(p.height);
    state.winWidth = clampTo16(p.width);
}

void setWindowLeft(QWidget *window, int twips) { window->move(twipsToPixelsX(twips), window->y()); }
void setWindowTop(QWidget *window, int twips) { window->move(window->x(), twipsToPixelsY(twips)); }
void setWindowWidth(QWidget *window, int twips) { window->resize(qMax(1, twipsToPixelsX(twips)), window->height()); }
void setWindowHeight(QWidget *window, int twips) { window->resize(window->width(), qMax(1, twipsToPixelsY(twips))); }

} // namespace quillon
