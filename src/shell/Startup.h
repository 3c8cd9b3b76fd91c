#pragma once
#include <QString>

namespace quillon {

struct AppContext;

// The settings file beside the program when that folder takes it, else in the
// user's configuration folder.
QString chooseSettingsPath(const QString &appDir);
// Removes one double quote from each end of the command line.
QString pathFromCommandLine(const QString &commandLine);

// The load handler of the main window: state, settings, placement, font,
// colours, window shown, word wrap, then the document.
void runStartup(AppContext &ctx);
// The one way out: prompt when changed, settings written, scratch file removed.
// Returns false, and the program goes on, only when the user chose to save and
// the file could not be written: the text would be lost otherwise.
bool runExitSequence(AppContext &ctx);

} // namespace quillon
