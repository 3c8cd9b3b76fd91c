#include "Conversion.h"

#include "CharsetTables.h"
#include "app/AppContext.h"
#include "app/BusyBox.h"
#include "app/Caret.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QLabel>

namespace quillon {

namespace charset {
QByteArray lineEndsToWindows(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + text.count('\n'));
    qsizetype from = 0;
    for (qsizetype i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', i + 1)) {
        if (i > 0 && text[i - 1] == '\r')
            continue;
        out.append(QByteArrayView(text).sliced(from, i - from)).append('\r');
        from = i; // the LF goes with the next piece
    }
    return out.append(QByteArrayView(text).sliced(from));
}

QByteArray lineEndsToUnix(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype i = text.indexOf("\r\n"); i >= 0; i = text.indexOf("\r\n", i + 2)) {
        qsizetype crs = i;
        while (crs > from && text[crs - 1] == '\r')
            --crs;
        out.append(QByteArrayView(text).sliced(from, crs - from));
        from = i + 1; // from the LF on
    }
    return out.append(QByteArrayView(text).sliced(from));
}

} // namespace charset

namespace {
using Table = QByteArray (*)(const QByteArray &);

// Shows the busy box and lets it be drawn; false when the window was closed meanwhile.
bool startConverting(AppContext &ctx)
{
    showBusyBox(ctx, QStringLiteral("converting"));
    // Once, so the box is drawn before the pass.
    platform::processPendingEvents();
    if (!ctx.ended)
        return true;
    hideBusyBox(ctx);
    return false;
}

void endConverting(AppContext &ctx)
{
    busyCaption(ctx)->setText(QStringLiteral("Printing text !"));
    hideBusyBox(ctx);
}

void convertDocument(AppContext &ctx, Table table)
{
    {
        platform::BusyPointer busy;
        if (!startConverting(ctx))
            return;
        // The source is the text of the pane in front: the covered one may
        // hold an older copy, which must never come back over the user's work.
        const QByteArray source = ctx.panes.text();
        const QByteArray result = table(source);
        // One byte for one byte, so the length stays; asked all the same, as every way in is.
        if (admitLength(ctx, source.size(), result.size()))
            ctx.panes.setText(result);
        endConverting(ctx);
    }
}
} // namespace

void convertDosWin(AppContext &ctx)
{
    convertDocument(ctx, &charset::dosToWindows);
}

void convertWinDos(AppContext &ctx)
{
    convertDocument(ctx, &charset::windowsToDos);
}

void convertLineEnds(AppContext &ctx, LineEndsTo to)
{
    platform::BusyPointer busy;
    if (!startConverting(ctx))
        return;
    const QByteArray source = ctx.panes.text();
    const QByteArray result =
        to == LineEndsTo::Windows ? charset::lineEndsToWindows(source) : charset::lineEndsToUnix(source);
    if (result != source && admitLength(ctx, source.size(), result.size())) {
        ctx.panes.front()->replaceAllText(result);
        showLineEnds(ctx, result, true);
        updateCaretStatus(ctx);
    }
    endConverting(ctx);
}

} // namespace quillon
