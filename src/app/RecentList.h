#pragma once
// The six files used last, newest first. The list is data: the menu entries
// mrf(0) to mrf(5) show it, and nothing reads it back from their captions.

#include <QString>
#include <array>

namespace quillon {

struct AppContext;

struct RecentList {
    static constexpr int kSize = 6;
    std::array<QString, kSize> paths{}; // an empty path is an empty entry
    bool operator==(const RecentList &) const = default;
};

namespace recent {
// "&1. " + path: the entry's number is its access key.
QString captionFor(int index, const QString &path);
} // namespace recent

// Draws the captions of mrf(0) to mrf(5) from ctx.recentFiles.
void showRecentFiles(AppContext &ctx);

} // namespace quillon
