#pragma once
// Writing a whole file so that it stays the file it was: its links, owner,
// group, mode, ACL and extended attributes, and its place on disk, durable
// once the save reports success.
//
// Two ways, chosen per file:
// - Replace: a temporary file in the target's own folder (symlinks resolved)
//   takes the bytes, the old owner, group, mode and attributes, checked as
//   they took, is synced and renamed over the target; then the folder is
//   synced. Taken for a new file and wherever it keeps everything.
// - In place: where a rename would change the file (more hard links than
//   one, an owner or attributes the new file cannot be given, a folder this
//   user may not write), the old bytes go to a synced backup in the backup
//   folder first, then the file is cut and rewritten and synced. On any
//   failure the old bytes are written back; the backup goes once the file
//   holds either text for sure.
// Every system call goes through the Disk seam (Disk.h).

#include "Disk.h"

#include <QByteArray>
#include <QString>

namespace quillon::platform::files {

enum class SaveWay { None, NewFile, Replace, InPlace };
// Why a file was rewritten in place instead of replaced.
enum class InPlaceReason { None, HardLinks, Owner, Attributes, Folder };

struct SaveOptions {
    // For this user's eyes only: mode 0600 from the first byte on, whatever
    // the old file had; nothing of the old file is carried over.
    bool ownerOnly = false;
    // Where the old bytes wait while a file is rewritten in place: the
    // program's state folder (made owner-only when missing). Empty: no file
    // is rewritten in place.
    QString backupFolder;
};

struct SaveResult {
    bool saved = false;
    SaveWay way = SaveWay::None;
    InPlaceReason why = InPlaceReason::None;
    QString target; // the file written, after the symlinks on the way
    QString error;  // the system's reason, when not saved
    int systemError = 0; // its errno, where the system gave one
    // Not saved, yet the name holds the new bytes: the rename took place
    // but the folder could not be synced, so a power cut may undo it.
    bool renamedUnsynced = false;
    // A backup of the old bytes that is kept because the file could not be
    // given them back; empty otherwise.
    QString keptBackup;
};

SaveResult save(const QString &path, const QByteArray &bytes, const SaveOptions &options = {});

} // namespace quillon::platform::files
