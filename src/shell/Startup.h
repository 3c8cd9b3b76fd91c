#pragma once
#include <QString>
#include <functional>

namespace quillon {

struct AppContext;

// The settings file beside the program when this user may change it there,
// else in the user's configuration folder; a settings file beside the program
// that the user may not change gives the defaults of the user's first start.
QString chooseSettingsPath(const QString &appDir);
// Removes one double quote from each end of the command line.
QString pathFromCommandLine(const QString &commandLine);

// The load handler of the main window: state, settings, placement, font,
// colours, window shown, word wrap, then the document.
void runStartup(AppContext &ctx);
// Whether the program ended or goes on.
enum class [[nodiscard]] ExitOutcome { Ended, StayedOpen };
// The one way out: prompt when changed, settings written, scratch file removed.
// The program stays open only when the user chose to save and the file could
// not be written: the text would be lost otherwise.
ExitOutcome runExitSequence(AppContext &ctx);

// What the program tells the desktop session that is ending (logout, shutdown).
enum class [[nodiscard]] SessionAnswer { LetItEnd, CancelIt };
// The session's last question to the program. With changed text and
// `mayInteract()` true, the unsaved-changes question of the exit runs; a save
// that fails or a cancelled save dialog asks to cancel the session's end so
// the text is not lost. Then the settings are written. When the session
// allows no interaction, nothing on disk changes. `mayInteract` is asked only
// when there is something to ask about.
SessionAnswer answerSessionEnd(AppContext &ctx, const std::function<bool()> &mayInteract);

} // namespace quillon
