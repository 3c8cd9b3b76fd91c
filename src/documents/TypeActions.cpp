#include "TypeActions.h"

#include "app/AppContext.h"
#include "app/DataFiles.h"
#include "app/Helpers.h"
#include "platform/Host.h"

#include <QAction>
#include <QWidget>

namespace quillon {

namespace {
constexpr int kActionCount = 4;

Command scriptCommand(int action)
{
    return Command(int(Command::RunScript0) + action);
}

template <typename Control>
void setShown(Control *control, bool shown)
{
    if (control)
        control->setVisible(shown);
}

void runLayout(AppContext &ctx)
{
    if (ctx.layout)
        ctx.layout();
}
} // namespace

int typeActionFor(const QString &path)
{
    // The letters alone decide, no dot needed: "noreg" is a registry file too.
    static const char *const threeLetters[kActionCount] = {"vbs", "reg", "bat", "htm"};
    const QString tail = path.right(3).toLower();
    for (int i = 0; i < kActionCount; ++i) {
        if (tail == QLatin1String(threeLetters[i]))
            return i;
    }
    if (path.right(4).toLower() == QLatin1String("html"))
        return 3;
    return -1;
}

void showTypeActions(AppContext &ctx)
{
    for (int i = 0; i < kActionCount; ++i) {
        setShown(ctx.buttons.value(scriptCommand(i)), false);
        setShown(ctx.entries.value(scriptCommand(i)), false);
    }
    setShown(ctx.separatorsAbove.value(Command::Exit), false);
    const int action = typeActionFor(ctx.state.filePath);
    if (action >= 0) {
        if (ctx.state.toolbarVisible == 1)
            setShown(ctx.buttons.value(scriptCommand(action)), true);
        setShown(ctx.entries.value(scriptCommand(action)), true);
        setShown(ctx.separatorsAbove.value(Command::Exit), true);
    }
    runLayout(ctx);
}

void runTypeAction(AppContext &ctx)
{
    // The file as saved on disk; unsaved edits take no part. The answer is not looked at.
    ctx.host->openWithDefaultProgram(ctx.state.filePath);
}

void showHelp(AppContext &ctx)
{
    const QString stem = QStringLiteral("squil") + ctx.state.languageCode;
    // The classic viewer first, then the compiled help, then the pages we ship.
    // A viewer that cannot be started passes on to the next form.
    const QString hlp = findDataFile(ctx.state.appDir, stem + QStringLiteral(".hlp"));
    if (!hlp.isEmpty() && ctx.host->startProgram(QStringLiteral("winhlp32.exe"), {hlp}))
        return;
    for (const char *extension : {".chm", ".html"}) {
        const QString page = findDataFile(ctx.state.appDir, stem + QLatin1String(extension));
        if (!page.isEmpty() && ctx.host->openWithDefaultProgram(page))
            return;
    }
    ctx.host->messageBox(byLanguage(ctx.state, QStringLiteral("Help not available"),
                                    QStringLiteral("Keine Hilfedatei vorhanden!")),
                         platform::mb::OkOnly | platform::mb::Exclamation);
}

} // namespace quillon
