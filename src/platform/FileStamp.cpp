/*
 * Takes a file's identity, size and times from one stat() call.
 */
#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace quillon::platform::files {

Stamp stampOf(const QString &path)
{
    Stamp stamp;
    struct stat st {};
    // A failed stat(), an empty path or a folder gives the default stamp, so a file missing both
    // times compares equal.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.device = uint64_t(st.st_dev);
    stamp.inode = uint64_t(st.st_ino);
    stamp.size = int64_t(st.st_size);
    stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

} // namespace quillon::platform::files
