#pragma once

namespace quillon {

struct AppContext;

// Montop / Contop: keeps the main window above all others, or stops it.
void toggleAlwaysOnTop(AppContext &ctx);

} // namespace quillon
