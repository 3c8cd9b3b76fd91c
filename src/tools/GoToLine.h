#pragma once
// Go to line (F5): the caret to the start of a line, counted by CRs (and, with
// the Unix line-end view, by lone LFs too).

#include "platform/LineRule.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillon {

namespace platform {
class TextBox;
}
struct AppContext;

// Go to line: asks for a line number in the input panel and selects the
// first character of that line in the active pane; nothing moves for a line
// that is not there.
void goToLineCommand(AppContext &ctx);

// The numeric value of a typed number: leading blanks and tabs skipped, an
// optional sign, digits, an optional fraction after a point; whatever follows
// is ignored, and a text that does not start with a number is 0.
struct NumericValue {
    bool negative = false;
    qint64 whole = 0;      // saturates instead of overflowing
    bool fraction = false; // a fraction other than .0
    bool isZero() const { return whole == 0 && !fraction; }
};
NumericValue numericValue(const QString &text);

// The highest line number taken; a larger one is taken as this.
inline constexpr int kHighestLine = 32000;

// The line a number asks for: a whole number of at least 1, capped at
// kHighestLine; nothing for 0, a negative number or a fraction.
std::optional<int> lineNumberOf(const NumericValue &value);

// Where go-to puts the selection for line k (1-based): line k starts at the
// start of the text or behind the (k-1)-th CR (and behind the LF of its
// CR LF). The line must be there: ended by its CR, or the last line holding
// at least one character. One character is selected; on an empty line, whose
// first byte is the CR of its CR LF, nothing is selected, since half a line
// break cannot be selected and the whole one would be typed over.
struct LineTarget {
    int start = 0;
    int length = 0;
};
std::optional<LineTarget> lineTarget(const QByteArray &text, int line,
                                     platform::LineRule rule = platform::LineRule::Document);
// The same for the text a pane holds, found from the pane's lines.
std::optional<LineTarget> lineTarget(const platform::TextBox &pane, int line, platform::LineRule rule);

} // namespace quillon
