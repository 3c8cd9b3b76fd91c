#pragma once
// The main window's placement in twips. Left and top are the frame's position,
// width and height the window's own size without the frame: the frame's size
// depends on the window manager and is unknown before the window is shown, so
// counting it would make the window creep from one start to the next.

#include <QList>
#include <QMargins>
#include <QRect>
#include <cstdint>

class QWidget;

namespace quillon {

struct AppState;

struct Placement {
    int left = 0, top = 0, width = 0, height = 0; // twips
};

Placement windowPlacement(const QWidget *window);
// Placement fields are 16-bit: far positions (a second screen) are clamped, never wrapped.
int16_t clampTo16(int twips);
// winLeft, winTop, winHeight and winWidth take the window's current placement,
// unless the window is still where start-up put it to fit the screen.
void recordWindowPlacement(AppState &state, const QWidget *window);
void setWindowLeft(QWidget *window, int twips);
void setWindowTop(QWidget *window, int twips);
void setWindowWidth(QWidget *window, int twips);
void setWindowHeight(QWidget *window, int twips);
// A fixed-size window stays fixed, at the new size; another may become smaller
// than its least size.
void setWindowSize(QWidget *window, const QSize &size);

// Whole on the screen: every window of the program lies within the available
// area of its screen, moved the least way in, and no larger than that area.
//
// A window's frame moved into area, and cut to area's size where it is larger.
QRect frameWithin(const QRect &frame, const QRect &area);
// The same for a window's place as Qt gives it (the frame's top-left corner,
// the window's own size) with the frame's margins around it.
QRect placeWithin(const QRect &place, const QMargins &frame, const QRect &area);
// Of the screens' available areas (the primary screen's first), the one that
// holds most of frame; the first where none holds any of it, as when the
// screen it was stored on has been taken away.
QRect areaFor(const QRect &frame, const QList<QRect> &areas);
// Moves the window onto the screen that holds most of it, and shrinks it
// where it is larger. Before its first showing a window's frame is unknown:
// like's frame stands in for it then. Not counted as an explicit move, so a
// dialog Qt centres on its parent is centred again at its next showing.
void keepOnScreen(QWidget *window, const QWidget *like = nullptr);
// At start-up, once the window is shown with its frame: the main window kept
// on the screen. Where it is not at the stored placement, the stored one
// stays in state (and is written back) until the user moves or resizes it.
void keepStartPlaceOnScreen(AppState &state, QWidget *window, const Placement &stored);

} // namespace quillon
