#pragma once
// The main window's placement in twips: left/top of the frame, outer width and height.

#include <QRect>

class QWidget;

namespace quillon {

struct Placement {
    int left = 0, top = 0, width = 0, height = 0; // twips
};

Placement windowPlacement(const QWidget *window);
void setWindowLeft(QWidget *window, int twips);
void setWindowTop(QWidget *window, int twips);
void setWindowWidth(QWidget *window, int twips);
void setWindowHeight(QWidget *window, int twips);
// Outer size in twips (frame included once the window has one).
int outerWidthTwips(const QWidget *window);
int outerHeightTwips(const QWidget *window);

} // namespace quillon
