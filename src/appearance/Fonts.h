#pragma once
// The editor font (both panes alike, kept in AppState) and the desktop's
// character map.

#include <QFont>
#include <QStringList>
#include <Qt>

namespace quillon {

struct AppContext;

// The face the panes start with, before the settings name one.
QFont startingPaneFont();

// The design fonts are classic names; the widgets show a sensible face while
// the program keeps seeing the name it set.
void registerFontSubstitutions();

// The face a widget really shows for font: the installed family (a
// substitute's own where the name is substituted), its style and the size in
// the font dialog's range. The font dialog can only select installed faces.
QFont shownFace(const QFont &font);

// Mfont(0) "Fixedsys" 9, Mfont(1) "Terminal" 11 (the DOS font), both plain;
// Mfont(2) the font dialog, filled from Text2.
void fontCommand(AppContext &ctx, int index);

// "Terminal" is the DOS font: while it is the editor font the panes show and
// take the bytes as code page 437, so a DOS file reads right before it is
// converted, and what is typed is saved as it shows.
bool showsDosCharacters(const QString &fontName);

// Points to whole points, a half to the even neighbour (10.5 -> 10, 11.5 -> 12).
int roundedFontSize(double points);
// The font dialog offers 6 to 72 points.
inline constexpr int kSmallestFontSize = 6;
inline constexpr int kLargestFontSize = 72;

// Mcmap: the first character map program found on the path that starts.
// Without one, a message says so. Returns whether one started.
bool startCharacterMap(AppContext &ctx);
// The character map programs in the order they are tried.
QStringList characterMapPrograms();

// Cfont has two halves: a left-button release in the upper part (yTwips
// below 300) starts the character map, lower down the font dialog. Any
// other button only gives the focus back to the text.
void fontButtonReleased(AppContext &ctx, Qt::MouseButton button, int yTwips);
// Wires the releases of the tool-bar button Cfont.
void connectFontButton(AppContext &ctx);

} // namespace quillon
