#pragma once
#include "platform/LineRule.h"

#include <QByteArray>
#include <QByteArrayView>

namespace quillon {

struct AppContext;

struct CaretPosition {
    int line = 1;
    int column = 1;
};

// Line (1 + line ends before the caret) and column (tab stops every 8) of a byte offset.
CaretPosition caretPositionAt(const QByteArray &text, int offset,
                              platform::LineRule rule = platform::LineRule::Document);

// The same line and column, with the bytes before the caret handed in a piece
// at a time: a loop that visits many places in turn walks the text once.
class CaretTracker {
public:
    explicit CaretTracker(platform::LineRule rule = platform::LineRule::Document) : m_lines(rule) {}
    void feed(QByteArrayView bytes);
    CaretPosition position() const { return {int(m_lines.lineEnds()) + 1, m_width + 1}; }

private:
    platform::LineCounter m_lines;
    int m_width = 0; // of the line now open, tabs widened
};

void updateCaretStatus(AppContext &ctx);
// Shows a position computed elsewhere, as updateCaretStatus shows its own.
void showCaretStatus(AppContext &ctx, CaretPosition pos);
void setStatusLineOne(AppContext &ctx); // "Line: 1" / "Row: 1" after a load
// Insert without modifiers switches INS / OVR.
void toggleTypingMode(AppContext &ctx);

} // namespace quillon
