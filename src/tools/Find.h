#pragma once
// Find (F3) and Replace (F4): each walks the hits of the text as it stood when
// the command began, from the start towards the end, without wrapping round,
// selecting each hit in turn and asking through the message box.

#include <QString>

namespace quillon {

struct AppContext;

// Find: asks for the text in the input panel and asks after every hit
// whether to go on.
void findCommand(AppContext &ctx);

// Selects the first hit of text silently: no question, no caret status; the
// print view's "Fit" uses it to show a too-long line. An empty text asks for
// one, as Find does.
void selectFirstHit(AppContext &ctx, const QString &text);

// Replace: asks for the search text and its replacement, then asks at
// every hit: Yes replaces, No skips, Cancel stops, and ticking "&Replace All"
// replaces this hit and every later one without asking. Every hit replaced
// after a Yes is one undo step; the hits replaced under "&Replace All" are one
// undo step together.
void replaceCommand(AppContext &ctx);

} // namespace quillon
