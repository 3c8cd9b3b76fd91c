#pragma once
// The program draws its own tips for the picture buttons: one panel per window,
// placed at the button, worded in the interface language.

#include <QString>

class QLabel;
class QRect;
class QWidget;

namespace quillon {

struct AppContext;

struct ToolTip {
    QString english;
    QString german;
    bool rightAligned = false; // ends at the button's right edge
};

// A main-window button's tip as its command row gives it: a caption in each
// language ("&&" shows one ampersand) for the whole button or, on a button
// that acts by the part pressed, for its top band, with the bands below it.
struct ButtonTip {
    struct Band {
        int fromTwips = 0; // how far below the button's top the band begins
        const char *english = nullptr;
        const char *german = nullptr;
    };
    const char *english = nullptr;
    const char *german = nullptr;
    Band lower[2] = {}; // top first; unused ones have no caption
    bool rightAligned = false;
};

// The tip of a main-window button for a pointer yTwips below the button's top.
ToolTip tipAt(const ButtonTip &tip, int yTwips);

// The tip of a button of the print view prv (Corient, Cfont, Cprint, Cexit).
ToolTip printViewTip(const QString &button);

// What a screen reader says for a main-window button: its tip in the
// interface language ("A / B" for a button whose parts act differently).
QString accessibleNameOf(const ButtonTip &tip, bool english);
// Gives every picture button its accessible name; run on every relabel.
void nameButtonsForScreenReaders(AppContext &ctx);

// Shows the panel with the tip's caption at the button's place (in the
// coordinates of the panel's parent).
void showTip(QLabel *panel, const QRect &button, const ToolTip &tip, bool english);

// Mouse moves over the main window's buttons show their tips; moves over the
// window's free surface hide them (the panes hide them themselves).
void connectMainWindowTips(AppContext &ctx);

} // namespace quillon
