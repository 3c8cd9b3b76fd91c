/*
 * Switches the main window between staying in front and normal stacking, and keeps the window, the
 * menu entry's check mark and the pair of buttons in step with the stored state. Where the host
 * cannot place windows, the entry and both buttons are disabled instead and given a tip that says
 * why.
 */
#include "OnTop.h"

#include "app/AppContext.h"
#include "platform/Host.h"
#include "platform/System.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace quillon {

namespace {
// Read in the interface language when shown: over a button by the tip
// panel, over the entry when its menu opens.
const ButtonTip kNotUnderWayland{
    .english = "Always OnTop: not under Wayland, where the desktop decides which window stays in front",
    .german = "Immer oben: nicht unter Wayland, wo die Arbeitsfläche bestimmt, welches Fenster vorne bleibt"};
} // namespace

void toggleAlwaysOnTop(AppContext &ctx)
{
    // Anything but 0 counts as on, so a stored 2 would switch off and be written back as 0.
    const bool on = ctx.state.alwaysOnTop == 0;
    platform::setStaysOnTop(ctx.form1, on);
    if (QAction *montop = ctx.entries.value(Command::OnTop))
        montop->setChecked(on);
    ctx.state.alwaysOnTop = on ? 1 : 0;
    // The button in front shows what the next click does.
    if (QWidget *front = ctx.buttons.value(on ? Command::NotOnTop : Command::OnTop))
        front->raise();
}

void disableOnTopWhereUnsupported(AppContext &ctx)
{
    // Without a host nothing is known about the window system, so the controls stay enabled.
    if (!ctx.host || ctx.host->placesWindows())
        return;
    for (Command id : {Command::OnTop, Command::NotOnTop}) {
        if (QWidget *button = ctx.buttons.value(id)) {
            button->setEnabled(false);
            ctx.buttons.insert(id, button, kNotUnderWayland);
        }
    }
    QAction *montop = ctx.entries.value(Command::OnTop);
    if (!montop)
        return;
    montop->setEnabled(false);
    // ctx is held by reference and must outlive the connections below; montop as their context
    // object ends them when the entry is destroyed.
    const auto reword = [&ctx, montop] {
        montop->setToolTip(QString::fromUtf8(isEnglish(ctx.state) ? kNotUnderWayland.english : kNotUnderWayland.german));
    };
    reword();
    for (QObject *holder : montop->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(holder)) {
            // Qt menus do not show the tool tips of their entries unless told to.
            menu->setToolTipsVisible(true);
            QObject::connect(menu, &QMenu::aboutToShow, montop, reword);
        }
    }
}

} // namespace quillon
