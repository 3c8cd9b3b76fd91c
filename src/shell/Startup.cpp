#include "Startup.h"

#include "app/AppContext.h"
#include "app/Helpers.h"
#include "app/Panes.h"
#include "app/Placement.h"
#include "appearance/Colors.h"
#include "documents/DiskChanges.h"
#include "documents/Documents.h"
#include "documents/Recovery.h"
#include "language/About.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "settings/Settings.h"
#include "language/Language.h"
#include "tools/MessageBox.h"

#include <QDir>
#include <QStandardPaths>
#include <QWidget>

namespace quillon {

namespace {
const char kSettingsName[] = "squillon.ini";
}

QString chooseSettingsPath(const QString &appDir)
{
    namespace files = platform::files;
    // Touching the chosen file also creates it, empty, where it is missing.
    // Beside the program only where this user may change both the folder (a
    // save writes a new file there) and the file already standing in it.
    const QString beside = appDir + QLatin1String(kSettingsName);
    if (files::mayWrite(appDir) && (!files::exists(beside) || files::mayWrite(beside)) && files::touch(beside))
        return beside;
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!configDir.isEmpty() && QDir().mkpath(configDir)) {
        const QString inConfig = platform::withTrailingSeparator(configDir) + QLatin1String(kSettingsName);
        if (files::touch(inConfig)) {
            // A user's first start beside an installation's own settings: they are the defaults.
            if (files::length(inConfig) == 0 && files::length(beside) > 0)
                files::copy(beside, inConfig);
            return inConfig;
        }
    }
    return beside; // nothing writable: run on defaults, say so at exit
}

QString pathFromCommandLine(const QString &commandLine)
{
    QString path = commandLine;
    if (path.startsWith(QLatin1Char('"')))
        path.remove(0, 1);
    if (path.endsWith(QLatin1Char('"')))
        path.chop(1);
    return path;
}

namespace {
// The document the command line names, else a new one.
void openStartDocument(AppContext &ctx)
{
    // A command line of nothing but quotes names no file: the document is a new one.
    const QString path = pathFromCommandLine(ctx.host->commandLine());
    if (path.isEmpty())
        newDocument(ctx);
    else
        (void)loadDocument(ctx, path); // relative to the current folder; a refusal was shown
}

// The window at its stored place, on the screen before it is first seen (its
// frame is not known yet).
void placeMainWindow(AppContext &ctx)
{
    const AppState &s = ctx.state;
    setWindowLeft(ctx.form1, s.winLeft);
    setWindowTop(ctx.form1, s.winTop);
    setWindowHeight(ctx.form1, s.winHeight);
    setWindowWidth(ctx.form1, s.winWidth);
    keepOnScreen(ctx.form1);
}

// Offers the copies one at a time, newest first, until one is taken; the
// others wait for the next start. True when the editor holds a restored text.
bool offerRecoveredText(AppContext &ctx, RecoveryKeeper &keeper, const QList<platform::recovery::Orphan> &offers)
{
    for (const platform::recovery::Orphan &offer : offers) {
        const MessageAnswer answer = askMessage(ctx, keeper.question(offer.copy),
                                                platform::mb::YesNo | platform::mb::Question,
                                                QLatin1String(platform::kAppTitle));
        if (ctx.ended)
            return false;
        if (answer.button == platform::answer::Yes) {
            keeper.restore(offer);
            return true;
        }
        if (answer.button != platform::answer::No)
            return false; // closed without an answer: asked again next time
        platform::recovery::Store::discard(offer);
    }
    return false;
}
} // namespace

void runStartup(AppContext &ctx)
{
    AppState &s = ctx.state;
    s.crChar = QString(kCr);
    s.quoteChar = QString(QChar(34));
    s.appDir = platform::withTrailingSeparator(ctx.host->programDir());
    s.workDir = platform::withTrailingSeparator(ctx.host->currentDir());
    s.settingsPath = chooseSettingsPath(s.appDir);
    s.todayText = todayFromDateText(platform::dateText(ctx.host->now()));

    QString chosenLanguage;
    if (platform::files::length(s.settingsPath) <= 0) {
        showFirstRunAbout(ctx);
        chosenLanguage = s.languageCode; // empty when the box was closed without a choice
    }

    // Where start-up lets events run, a close may already have ended the program.
    readSettings(ctx);
    if (ctx.ended)
        return;
    if (!chosenLanguage.isEmpty() && platform::files::length(s.settingsPath) <= 0) {
        // Nothing could take the choice: it still holds for this run, with its default filters.
        s.languageCode = chosenLanguage;
        ctx.filtlist = defaultFilters(isEnglish(s));
        if (ctx.relabelInterface)
            ctx.relabelInterface();
    }
    QList<platform::recovery::Orphan> offers;
    std::shared_ptr<RecoveryKeeper> keeper;
    bool recoveryUsable = true;
    if (const QString stateDir = ctx.host->stateDir(); !stateDir.isEmpty()) {
        keeper = std::make_shared<RecoveryKeeper>(ctx, stateDir);
        ctx.recovery = keeper;
        recoveryUsable = keeper->start();
        offers = keeper->orphans();
    }
    watchDisk(ctx);
    const Placement stored{s.winLeft, s.winTop, s.winWidth, s.winHeight};
    placeMainWindow(ctx);
    applyPaneFont(ctx);
    applyPaneColors(ctx);
    {
        // The window is shown, then the document fills it; its first paint
        // waits for the text, so the window is painted once, not empty first.
        const platform::PendingEventsHold hold;
        ctx.form1->show();
        toggleWordWrap(ctx);
        // Text kept from a killed program comes first: the question waits
        // for the painted window, the command line's file for the answer.
        if (offers.isEmpty())
            openStartDocument(ctx);
    }
    platform::processPendingEvents();
    // Again with the frame the window has now been given.
    keepStartPlaceOnScreen(s, ctx.form1, stored);
    if (!recoveryUsable)
        keeper->sayUnusable();
    if (!offers.isEmpty() && !ctx.ended && !offerRecoveredText(ctx, *keeper, offers) && !ctx.ended)
        openStartDocument(ctx);
}

namespace {
void writeSettingsOrSay(AppContext &ctx)
{
    if (writeSettings(ctx))
        return;
    ctx.host->messageBox(
        byLanguage(ctx.state,
                   QStringLiteral("The settings could not be saved:") + kCr + ctx.state.settingsPath,
                   QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:") + kCr
                       + ctx.state.settingsPath),
        platform::mb::OkOnly | platform::mb::Exclamation);
}
} // namespace

ExitOutcome runExitSequence(AppContext &ctx)
{
    if (keepsText(confirmUnsaved(ctx)))
        return ExitOutcome::StayedOpen; // the failure was shown, or the file was not to be overwritten
    writeSettingsOrSay(ctx);
    removeScratchFileAtExit(ctx);
    if (ctx.recovery)
        ctx.recovery->end();
    ctx.ended = true;
    if (ctx.endProcess)
        ctx.endProcess();
    return ExitOutcome::Ended;
}

SessionAnswer answerSessionEnd(AppContext &ctx, const std::function<bool()> &mayInteract)
{
    if (ctx.ended)
        return SessionAnswer::LetItEnd;
    const bool changed = differsFromBaseline(ctx);
    // Asking for the right to interact is itself a request to the session: only when needed.
    const bool interactive = changed && mayInteract();
    if (!interactive) {
        // No one to ask: the user's file is not overwritten unasked; the
        // recovery copy keeps changed text for the next start, and the copy of
        // text that is saved goes before the session may end the process.
        if (ctx.recovery)
            ctx.recovery->keepNow();
        if (changed)
            return SessionAnswer::LetItEnd;
    }
    if (changed) {
        const SaveOutcome outcome = confirmUnsaved(ctx);
        if (keepsText(outcome) || outcome == SaveOutcome::Cancelled)
            return SessionAnswer::CancelIt;
    }
    if (interactive)
        writeSettingsOrSay(ctx);
    else
        writeSettings(ctx); // nothing may be shown now
    return SessionAnswer::LetItEnd;
}

} // namespace quillon
