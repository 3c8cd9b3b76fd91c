#include "Documents.h"
#include "RecentFiles.h"
#include "TypeActions.h"

#include "app/AppContext.h"

namespace quillon {
void openCommand(AppContext &) {}
void loadDocument(AppContext &) {}
void saveDocument(AppContext &) {}
void saveDocumentAs(AppContext &) {}
void confirmUnsaved(AppContext &) {}
void newDocument(AppContext &) {}
void appendCommand(AppContext &) {}
void deleteCommand(AppContext &) {}
void removeScratchFileAtExit(AppContext &) {}
QByteArray utf16ToNarrow(const QByteArray &u) { return u; }
QByteArray narrowToUtf16(const QByteArray &t) { return t; }
void addRecentFile(AppContext &) {}
void openRecentFile(AppContext &, int) {}
int typeActionFor(const QString &) { return -1; }
void showTypeActions(AppContext &) {}
void runTypeAction(AppContext &) {}
void showHelp(AppContext &) {}
} // namespace quillon
