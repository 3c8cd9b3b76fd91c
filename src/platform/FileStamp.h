#pragma once
// What the file system says about a file without reading it: which file it
// is (device and inode), its size and its modification and change times to
// the nanosecond. Two equal stamps mean "surely the same bytes as before"
// for every writer that updates the times; a different stamp is only a
// suspicion, which a comparison of the bytes settles.

#include <QString>
#include <cstdint>

namespace quillon::platform::files {

struct Stamp {
    bool exists = false; // a regular file stands there (symlinks followed)
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const Stamp &) const = default;
};

Stamp stampOf(const QString &path);

} // namespace quillon::platform::files
