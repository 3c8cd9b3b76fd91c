#include "OnTop.h"

#include "app/AppContext.h"
#include "platform/System.h"

#include <QAction>
#include <QWidget>

namespace quillon {

void toggleAlwaysOnTop(AppContext &ctx)
{
    const bool on = ctx.state.alwaysOnTop == 0;
    platform::setStaysOnTop(ctx.form1, on);
    if (QAction *montop = ctx.entries.value(Command::OnTop))
        montop->setChecked(on);
    ctx.state.alwaysOnTop = on ? 1 : 0;
    // The button in front shows what the next click does.
    if (QWidget *front = ctx.buttons.value(on ? Command::NotOnTop : Command::OnTop))
        front->raise();
}

} // namespace quillon
