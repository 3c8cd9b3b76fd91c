#pragma once
// The designed sizes were made for another system's fonts. A control keeps
// its designed place and size as the least it gets, and grows where its
// caption needs more; a container grows round a grown child, and the form
// round everything. Run before a form is shown, after its captions are set.

class QWidget;

namespace quillon {

// The width the control's caption needs, frame and padding included; 0 for
// a control that shows no caption (a picture, a box the user types into).
int captionWidthNeeded(const QWidget *control);

// Grows the controls of window (and window itself, when a child sticks out)
// to fit their captions. What a previous fitting added is taken back first,
// unless the form's own code has set a size since, so a shorter caption gets
// the designed size again. The window is at least minimumWidth wide.
void fitCaptions(QWidget *window, int minimumWidth = 0);

// What a window's caption bar needs to show title whole: the text, the
// window's icon and its buttons; at most what the screen's width leaves
// beside the window's frame.
int titleWidthNeeded(const QWidget *window);

} // namespace quillon
