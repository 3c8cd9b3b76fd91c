#include "Caret.h"

#include "AppContext.h"
#include "LineEnds.h"
#include "Panes.h"
#include "platform/TextBox.h"

#include <QLabel>

namespace quillon {

CaretPosition caretPositionAt(const QByteArray &text, int offset, platform::files::LineEnds ends)
{
    CaretTracker tracker(ends);
    tracker.feed(QByteArrayView(text).first(qBound(0, offset, int(text.size()))));
    return tracker.position();
}

void CaretTracker::feed(QByteArrayView bytes)
{
    for (const char b : bytes) {
        if (b == '\r') {
            ++m_line;
            m_width = 0;
            m_afterCr = true;
            continue;
        }
        if (b == '\n' && (m_afterCr || m_loneLf)) {
            if (!m_afterCr) {
                ++m_line;
                m_width = 0;
            }
            m_afterCr = false;
            continue;
        }
        m_afterCr = false;
        ++m_width;
        if (b == '\t' && m_width % 8 != 0)
            m_width += 8 - m_width % 8;
    }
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
    ctx.zeile->setText(QStringLiteral("Line:") + QString::number(pos.line));
    ctx.spalte->setText(QStringLiteral("Row:") + QString::number(pos.column));
}

void setStatusLineOne(AppContext &ctx)
{
    ctx.zeile->setText(QStringLiteral("Line: 1"));
    ctx.state.caretLine = 1;
    ctx.spalte->setText(QStringLiteral("Row: 1"));
    ctx.state.caretColumn = 1;
}

void toggleTypingMode(AppContext &ctx)
{
    ctx.state.overwriteMode = ctx.state.overwriteMode == 0 ? 1 : 0;
    ctx.inskey->setText(ctx.state.overwriteMode ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

} // namespace quillon
