#include "Caret.h"

#include "AppContext.h"
#include "Panes.h"
#include "platform/TextBox.h"

#include <QLabel>

namespace quillon {

CaretPosition caretPositionAt(const QByteArray &text, int offset)
{
    const int p = qBound(0, offset, int(text.size()));
    CaretPosition pos;
    int lineStart = 0;
    for (int i = 0; i < p; ++i) {
        if (text[i] == '\r') {
            ++pos.line;
            lineStart = i + 1;
        }
    }
    // The LF of the CR LF does not belong to the line.
    if (lineStart > 0 && lineStart < p && text[lineStart] == '\n')
        ++lineStart;
    int width = 0;
    for (int i = lineStart; i < p; ++i) {
        ++width;
        if (text[i] == '\t' && width % 8 != 0)
            width += 8 - width % 8;
    }
    pos.column = width + 1;
    return pos;
}

void updateCaretStatus(AppContext &ctx)
{
    platform::TextBox *pane = activePane(ctx);
    const int p = pane->selStart();
    const CaretPosition pos = caretPositionAt(pane->textBefore(p), p);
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
