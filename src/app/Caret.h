#pragma once
#include "platform/Files.h"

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
                              platform::files::LineEnds ends = platform::files::LineEnds::Document);

// The same line and column, with the bytes before the caret handed in a piece
// at a time: a loop that visits many places in turn walks the text once.
class CaretTracker {
public:
    explicit CaretTracker(platform::files::LineEnds ends = platform::files::LineEnds::Document)
        : m_loneLf(ends == platform::files::LineEnds::AlsoLoneLf)
    {
    }
    void feed(QByteArrayView bytes);
    CaretPosition position() const { return {m_line, m_width + 1}; }

private:
    int m_line = 1;
    int m_width = 0;
    bool m_afterCr = false; // the LF of a CR LF does not belong to the line
    bool m_loneLf = false;  // a lone LF ends a line
};

void updateCaretStatus(AppContext &ctx);
// Shows a position computed elsewhere, as updateCaretStatus shows its own.
void showCaretStatus(AppContext &ctx, CaretPosition pos);
void setStatusLineOne(AppContext &ctx); // "Line: 1" / "Row: 1" after a load
// Insert without modifiers switches INS / OVR.
void toggleTypingMode(AppContext &ctx);

} // namespace quillon
