#pragma once
#include <QColor>

namespace quillon {

struct AppContext;

// 0..15: the 16-colour palette; anything else: invalid (the system colour of the role).
QColor paletteColor(int index);
// Both panes take the colours of foreColorIndex and backColorIndex (16 = system colours).
void applyPaneColors(AppContext &ctx);
// Both panes take the font fields of AppState: a zero size or an empty name
// keeps the current one; bold and italic always follow fontBold and fontItalic.
void applyPaneFont(AppContext &ctx);

} // namespace quillon
