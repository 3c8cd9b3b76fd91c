#pragma once
#include <QString>

namespace quillon {

struct AppContext;

// Which file-type action (0 vbs, 1 reg, 2 bat, 3 htm/html) fits a path; -1 none.
int typeActionFor(const QString &path);
// Shows the one button and menu entry that fit filePath, then lays out.
void showTypeActions(AppContext &ctx);
// Cscript / Mscript: the saved file to the system's default program.
void runTypeAction(AppContext &ctx);
// Mhelp.
void showHelp(AppContext &ctx);

} // namespace quillon
