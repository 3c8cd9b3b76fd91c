#pragma once
// Sort Lines (F9, Csort).

#include "SortLines.h"

namespace quillon {

struct AppContext;

// Asks for the order in sortbox, then sorts the lines in the editor.
void sortCommand(AppContext &ctx);
// Sorts the lines of the text in the editor, edits not yet saved included.
// The document keeps its baseline, so it counts as changed; its file on disk
// is neither read nor written.
void sortLinesInEditor(AppContext &ctx, tools::SortOrder order);

} // namespace quillon
