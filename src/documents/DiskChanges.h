#pragma once
// Changes that another program makes to the document's file. The editor
// remembers what the file held at its last load or save; it looks again when
// the main window becomes active, before every save and when the watcher
// sees the file or its folder change. A different stamp is only a suspicion:
// the bytes decide, so a touch, a chmod or the same bytes written again say
// nothing. A change is told in a notice inside the window, never a box that
// jumps up while the user works elsewhere.

#include <QByteArray>

namespace quillon {

struct AppContext;

enum class DiskChange { None, Changed, Deleted };

struct DiskLook {
    DiskChange change = DiskChange::None;
    QByteArray bytes;      // the file's bytes now, for Changed
    bool tooLarge = false; // Changed past the size limit: not read
};

// After a load or a save: the file holds `bytes` now (as the disk has them).
void rememberDisk(AppContext &ctx, const QByteArray &bytes);
// The document became the scratch document, which forgets the file it had:
// the notice goes, and the watcher lets that file go.
void forgetDisk(AppContext &ctx);

// Compares the file with what was remembered: the stamp, then the bytes. A
// stamp that changed while the bytes did not is taken as the new one.
DiskLook lookAtDisk(AppContext &ctx);

// Looks, and shows the notice for a change (hides it when the file is back
// to what the editor has). With "ReloadUnchanged" on in the settings, an
// unchanged text takes the file's new bytes at once, still as one undo step.
void checkDisk(AppContext &ctx);

// Before a save over the document's own file: Overwrite when the file is as
// the editor left it (or gone); else the user's answer to the question.
enum class OverwriteChoice { Overwrite, SaveElsewhere, Cancel };
OverwriteChoice askBeforeOverwrite(AppContext &ctx);

// Watches the document's file and its folder from now on (the main window
// calls it once); a burst of events is looked at once it has settled.
void watchDisk(AppContext &ctx);

// The notice's actions, as its buttons run them.
void reloadFromDisk(AppContext &ctx);   // one undo step; refused past the size limit
void keepTextOnScreen(AppContext &ctx); // the file's new bytes become what the text is compared with
void compareWithDisk(AppContext &ctx);  // where the two differ

} // namespace quillon
