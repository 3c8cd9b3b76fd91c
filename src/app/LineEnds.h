#pragma once
// The view of a lone LF as a line end, and the status row's word on which
// line ends a text holds.

#include "platform/LineRule.h"

#include <QByteArray>
#include <QString>

namespace quillon {

struct AppContext;
struct AppState;

// The line rule every line count of the program follows: a lone LF ends a
// line too while the pane in front shows it as a line end (the view on and a
// lone LF in the text it was given), so the counts match what the user sees.
platform::LineRule lineRule(const AppContext &ctx);

// "LF" for line ends that are all lone LFs, "mixed" ("gemischt" in
// German) for lone LFs beside CR LFs, "CR LF" where no LF stands alone.
QString lineEndsWord(const platform::LineEndCount &count, const AppState &state);

// The status row names the line ends of a text holding a lone LF; a text
// without one shows the row as it always was, unless `keep` (a conversion
// of the line ends, whose outcome the user wants to see).
void showLineEnds(AppContext &ctx, const QByteArray &text, bool keep = false);
// The word shown again in the interface language, after a switch of it.
void relabelLineEnds(AppContext &ctx);
// Switches the view on or off: no byte changes, the caret and the selection stay.
void setUnixLineEnds(AppContext &ctx, bool on);
void toggleUnixLineEnds(AppContext &ctx);
// The status row's label switches the view when clicked.
void connectLineEndsLabel(AppContext &ctx);

} // namespace quillon
