#pragma once

namespace quillon {

struct AppContext;

// First start: the about box at its tall height with the language choice;
// returns when the user has chosen (or closed it).
void showFirstRunAbout(AppContext &ctx);

} // namespace quillon
