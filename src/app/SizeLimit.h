#pragma once
// The size limit as the commands meet it: the one rule of platform::fitsLimit,
// said in the words Open uses for a file over it.

#include <QtGlobal>

namespace quillon {

struct AppContext;

// "Max. file size = 64 kByte" (German "Maximale Dateigrösse ist 64 kByte").
void showSizeMessage(AppContext &ctx);
// Asked by a command before it changes the text: may a text of `current`
// bytes become one of `result` bytes? When not, says so and returns false.
bool admitLength(AppContext &ctx, qsizetype current, qsizetype result);

} // namespace quillon
