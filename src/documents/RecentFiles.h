#pragma once

namespace quillon {

struct AppContext;

// Puts filePath at the top of the six recent-file entries unless it is listed.
void addRecentFile(AppContext &ctx);
// Click on mrf(index): reopen, or drop the entry when its file has gone.
void openRecentFile(AppContext &ctx, int index);

} // namespace quillon
