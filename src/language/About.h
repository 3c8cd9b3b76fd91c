#pragma once

#include <QString>

namespace quillon {

struct AppContext;

// The about box, built on first use, centred over the main window and
// shown modally.
void showAbout(AppContext &ctx);

// First start: the about box at its tall height with the language choice;
// returns when the user has chosen (or closed it).
void showFirstRunAbout(AppContext &ctx);

// Minet: the maker's web page in the system's browser.
void openMakerPage(AppContext &ctx);

// The maker's web address and mail link (what the about box's links show).
QString makerWebAddress();
QString makerMailLink();

} // namespace quillon
