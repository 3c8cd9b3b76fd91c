#pragma once
// The Edit menu's character-set commands: the whole document rewritten, one
// byte for one byte, while the busy box shows "converting".

namespace quillon {

struct AppContext;

// Maswin: the text is taken as DOS (code page 437) and rewritten for Windows.
void convertDosWin(AppContext &ctx);
// Mwindos: the text is taken as Windows (cp1252) and rewritten for DOS (code page 850).
void convertWinDos(AppContext &ctx);

} // namespace quillon
