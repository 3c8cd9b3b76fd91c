#pragma once
// The box of status labels below the panes: caret, typing mode, and the two
// words that show only now and then (the line ends, why a save went in place).

#include <QString>

namespace quillon {

struct AppContext;

// The box takes in the labels that show, right of the column label, and
// keeps its right edge where the window's layout put it.
void fitStatusBox(AppContext &ctx);
// Shows why the last save rewrote its file in place; an empty note hides it.
void showSaveNote(AppContext &ctx, const QString &note);

} // namespace quillon
