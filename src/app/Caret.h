#pragma once
#include <QByteArray>

namespace quillon {

struct AppContext;

struct CaretPosition {
    int line = 1;
    int column = 1;
};

// Line (1 + CRs before the caret) and column (tab stops every 8) of a byte offset.
CaretPosition caretPositionAt(const QByteArray &text, int offset);

void updateCaretStatus(AppContext &ctx);
void setStatusLineOne(AppContext &ctx); // "Line: 1" / "Row: 1" after a load
// Insert without modifiers switches INS / OVR.
void toggleTypingMode(AppContext &ctx);

} // namespace quillon
