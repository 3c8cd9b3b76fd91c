#pragma once

namespace quillon {

struct AppContext;

// Montop / Contop: keeps the main window above all others, or stops it.
void toggleAlwaysOnTop(AppContext &ctx);

// Where the window system keeps a window above others only by its own choice
// (native Wayland), the entry and its buttons are shown disabled, their tips
// saying why in the interface language. Run once, when they are built.
void disableOnTopWhereUnsupported(AppContext &ctx);

} // namespace quillon
