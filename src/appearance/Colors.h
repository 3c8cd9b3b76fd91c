#pragma once
#include <QColor>

namespace quillon {

struct AppContext;

// 0..15: the 16-colour palette; anything else: invalid (the system colour of the role).
QColor paletteColor(int index);
// Both panes take the colours of foreColorIndex and backColorIndex (16 = system colours).
void applyPaneColors(AppContext &ctx);
// Both panes take the colours of these indices; AppState is left alone.
void applyColorIndices(AppContext &ctx, int foreIndex, int backIndex);
// The colour of an index for the text or the background: 0..15 from the
// palette, anything else the system's window text or window background.
QColor textColorOf(int index);
QColor backColorOf(int index);

// The colour dialog's keys: F / Shift+F step the text colour through 0..15,
// B / Shift+B the background through 0..7, both wrapping; from 16 (the
// system colour) forward is 0 and back is the last.
enum class ColorStep { NextText, PreviousText, NextBack, PreviousBack };
int steppedColorIndex(int current, ColorStep step);
// Both panes take the font fields of AppState: a zero size or an empty name
// keeps the current one; bold and italic always follow fontBold and fontItalic.
// With the DOS font the panes show the DOS character set.
void applyPaneFont(AppContext &ctx);

} // namespace quillon
