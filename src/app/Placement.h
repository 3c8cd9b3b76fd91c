#pragma once
// The main window's placement in twips. Left and top are the frame's position,
// width and height the window's own size without the frame: the frame's size
// depends on the window manager and is unknown before the window is shown, so
// counting it would make the window creep from one start to the next.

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
// winLeft, winTop, winHeight and winWidth take the window's current placement.
void recordWindowPlacement(AppState &state, const QWidget *window);
void setWindowLeft(QWidget *window, int twips);
void setWindowTop(QWidget *window, int twips);
void setWindowWidth(QWidget *window, int twips);
void setWindowHeight(QWidget *window, int twips);

} // namespace quillon
