/*
 * Converts window geometry between Qt's pixels and the twips kept in AppState, and fits windows
 * into a screen's available area. keepOnScreen measures the frame, areaFor picks the screen,
 * placeWithin computes the fitted place, and the window changes only where that differs.
 * keepStartPlaceOnScreen and recordWindowPlacement share state.placedToFit: the first notes where
 * a start-up fit put the window, the second leaves the stored placement alone while the window
 * still stands exactly there.
 */
#include "Placement.h"

#include "AppState.h"

#include "platform/System.h"

#include <QGuiApplication>
#include <QScreen>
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
    // A left of 40000 twips is stored as 32767; a bare cast would turn it into -25536.
    return static_cast<int16_t>(std::clamp(twips, int(std::numeric_limits<int16_t>::min()),
                                           int(std::numeric_limits<int16_t>::max())));
}

void recordWindowPlacement(AppState &state, const QWidget *window)
{
    // The first move or resize away from the fitted place clears the mark, so from then on even a
    // return to that place is recorded.
    if (!state.placedToFit.isNull()) {
        if (QRect(window->pos(), window->size()) == state.placedToFit)
            return;
        state.placedToFit = {};
    }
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

QRect frameWithin(const QRect &frame, const QRect &area)
{
    // Cutting comes first: it keeps the upper bound of each clamp from falling below the lower
    // one, which std::clamp does not allow. In an area from 0 to 1920, a frame at 1800 that is 400
    // wide moves to 1520; one 2500 wide becomes 1920 wide at 0.
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    return {std::clamp(frame.x(), area.x(), area.x() + area.width() - width),
            std::clamp(frame.y(), area.y(), area.y() + area.height() - height), width, height};
}

QRect placeWithin(const QRect &place, const QMargins &frame, const QRect &area)
{
    const QRect fitted = frameWithin(QRect(place.topLeft(), place.size().grownBy(frame)), area);
    const QSize size = fitted.size().shrunkBy(frame);
    // Margins as large as the area would leave no size at all, so at least one pixel remains.
    return {fitted.topLeft(), QSize(std::max(1, size.width()), std::max(1, size.height()))};
}

QRect areaFor(const QRect &frame, const QList<QRect> &areas)
{
    QRect best = areas.value(0);
    qint64 most = 0;
    for (const QRect &area : areas) {
        const QRect common = area.intersected(frame);
        const qint64 held = qint64(common.width()) * common.height();
        // On a tie the earlier area stays, and an area that shares nothing with the frame counts
        // 0, so it cannot replace the first.
        if (held > most) {
            most = held;
            best = area;
        }
    }
    return best;
}

namespace {
QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    // The primary screen leads the list because areaFor falls back to the first entry.
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

} // namespace

void setWindowSize(QWidget *window, const QSize &size)
{
    // Equal limits mark a fixed-size window, which a plain resize would leave at its old size.
    if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(size);
        return;
    }
    // resize() stops at the minimum size, so the minimum is lowered first, width and height
    // separately.
    window->setMinimumSize(window->minimumSize().boundedTo(size));
    window->resize(size);
}

void keepOnScreen(QWidget *window, const QWidget *like)
{
    const QList<QRect> areas = availableAreas();
    if (areas.isEmpty())
        return;
    QMargins frame = frameMargins(window);
    if (frame.isNull() && like)
        frame = frameMargins(like);
    const QRect place(window->pos(), window->size());
    const QRect fitted =
        placeWithin(place, frame, areaFor(QRect(place.topLeft(), place.size().grownBy(frame)), areas));
    if (fitted == place)
        return;
    if (fitted.size() != place.size())
        setWindowSize(window, fitted.size());
    // move() sets WA_Moved, so the value from before is put back afterwards.
    const bool moved = window->testAttribute(Qt::WA_Moved);
    window->move(fitted.topLeft());
    window->setAttribute(Qt::WA_Moved, moved);
}

void keepStartPlaceOnScreen(AppState &state, QWidget *window, const Placement &stored)
{
    keepOnScreen(window);
    const QRect place(window->pos(), window->size());
    const QRect storedPlace(twipsToPixelsX(stored.left), twipsToPixelsY(stored.top),
                            std::max(1, twipsToPixelsX(stored.width)), std::max(1, twipsToPixelsY(stored.height)));
    if (place == storedPlace) {
        state.placedToFit = {};
        return;
    }
    // Showing the window may already have recorded the place it was given.
    state.placedToFit = place;
    state.winLeft = clampTo16(stored.left);
    state.winTop = clampTo16(stored.top);
    state.winWidth = clampTo16(stored.width);
    state.winHeight = clampTo16(stored.height);
}

} // namespace quillon
