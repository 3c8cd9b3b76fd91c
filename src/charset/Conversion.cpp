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
using Apply = void (*)(AppContext &, const QByteArray &source, const QByteArray &result);

// The pane in front's text rewritten by `table` while the busy box shows
// "converting"; `apply` puts the result in when the size limit admits it.
void convertDocument(AppContext &ctx, Table table, Apply apply)
{
    platform::BusyPointer busy;
    showBusyBox(ctx, QStringLiteral("converting"));
    // Once, so the box is drawn before the pass.
    platform::processPendingEvents();
    if (ctx.ended) { // the window was closed meanwhile
        hideBusyBox(ctx);
        return;
    }
    // The source is the text of the pane in front: the covered one may
    // hold an older copy, which must never come back over the user's work.
    const QByteArray source = ctx.panes.text();
    const QByteArray result = table(source);
    // Asked even where the length stays, as every way in is.
    if (admitLength(ctx, source.size(), result.size()))
        apply(ctx, source, result);
    busyCaption(ctx)->setText(QStringLiteral("Printing text !"));
    hideBusyBox(ctx);
}

void setWholeText(AppContext &ctx, const QByteArray &, const QByteArray &result)
{
    ctx.panes.setText(result);
}

// One undo step, unless nothing changes; the status row shows what the line ends now are.
void replaceLineEnds(AppContext &ctx, const QByteArray &source, const QByteArray &result)
{
    if (result == source)
        return;
    ctx.panes.front()->replaceAllText(result);
    showLineEnds(ctx, result, true);
    updateCaretStatus(ctx);
}
} // namespace

void convertDosWin(AppContext &ctx)
{
    convertDocument(ctx, &charset::dosToWindows, &setWholeText);
}

void convertWinDos(AppContext &ctx)
{
    convertDocument(ctx, &charset::windowsToDos, &setWholeText);
}

void convertLineEnds(AppContext &ctx, LineEndsTo to)
{
    convertDocument(ctx, to == LineEndsTo::Windows ? &charset::lineEndsToWindows : &charset::lineEndsToUnix,
                    &replaceLineEnds);
}

} // namespace quillon
