/*
 * Turns a byte offset into the line and column of the status row and records both in the shared
 * state. The line rule finds where the line starts, and the bytes from there to the caret are
 * widened for tabs.
 */
#include "Caret.h"

#include "AppContext.h"
#include "LineEnds.h"
#include "Panes.h"
#include "platform/TextBox.h"

#include <QLabel>

namespace quillon {

namespace {
// The width of a line after these bytes of it, from `width`.
int widened(int width, QByteArrayView bytes)
{
    // A tab counts one column, then fills up to the next multiple of 8: from width 3 it gives 8,
    // and from 7 also 8.
    for (const char b : bytes) {
        ++width;
        if (b == '\t' && width % 8 != 0)
            width += 8 - width % 8;
    }
    return width;
}
} // namespace

CaretPosition caretPositionAt(const QByteArray &text, int offset, platform::LineRule rule)
{
    // Clamped first, so an offset outside the text gives the position at its nearer end.
    const int end = qBound(0, offset, int(text.size()));
    const platform::LineRule::Position at = rule.positionAt(text, end);
    return {int(at.line) + 1, widened(0, QByteArrayView(text).sliced(end - at.column, at.column)) + 1};
}

void CaretTracker::feed(QByteArrayView bytes)
{
    const qsizetype ends = m_lines.lineEnds();
    const QByteArrayView open = m_lines.feed(bytes);
    // When this piece ended a line, the width restarts at 0; otherwise the open line continues
    // from the width carried over.
    m_width = widened(m_lines.lineEnds() == ends ? m_width : 0, open);
}

void updateCaretStatus(AppContext &ctx)
{
    platform::TextBox *pane = ctx.panes.front();
    const int p = pane->selStart();
    showCaretStatus(ctx, caretPositionAt(pane->textBefore(p), p, lineRule(ctx)));
}

void showCaretStatus(AppContext &ctx, CaretPosition pos)
{
    ctx.state.caretLine = pos.line;
    ctx.state.caretColumn = pos.column;
    ctx.status.line()->setText(QStringLiteral("Line:") + QString::number(pos.line));
    ctx.status.column()->setText(QStringLiteral("Row:") + QString::number(pos.column));
}

void setStatusLineOne(AppContext &ctx)
{
    ctx.status.line()->setText(QStringLiteral("Line: 1"));
    ctx.state.caretLine = 1;
    ctx.status.column()->setText(QStringLiteral("Row: 1"));
    ctx.state.caretColumn = 1;
}

void toggleTypingMode(AppContext &ctx)
{
    ctx.state.overwriteMode = ctx.state.overwriteMode == 0 ? 1 : 0;
    ctx.status.mode()->setText(ctx.state.overwriteMode ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

} // namespace quillon
