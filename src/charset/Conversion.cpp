#include "Conversion.h"

#include "CharsetTables.h"
#include "app/AppContext.h"
#include "app/BusyBox.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QLabel>

namespace quillon {

namespace {
using Table = QByteArray (*)(const QByteArray &);

void convertDocument(AppContext &ctx, Table table)
{
    showBusyBox(ctx, QStringLiteral("converting"));
    {
        platform::BusyPointer busy;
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
        // One byte for one byte, so the length stays; asked all the same, as every way in is.
        if (admitLength(ctx, source.size(), result.size()))
            ctx.panes.setText(result);
        busyCaption(ctx)->setText(QStringLiteral("Printing text !"));
        hideBusyBox(ctx);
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

} // namespace quillon
