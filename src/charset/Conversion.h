#pragma once
// The Edit menu's character-set and line-end commands: the whole document
// rewritten while the busy box shows "converting".

#include <QByteArray>

namespace quillon {

namespace charset {
// Every lone LF becomes CR LF; CR LFs and lone CRs stay.
QByteArray lineEndsToWindows(const QByteArray &text);
// Every CR LF, and every run of CRs before an LF (a CR LF made twice),
// becomes a lone LF; other lone CRs stay.
QByteArray lineEndsToUnix(const QByteArray &text);
} // namespace charset

struct AppContext;

// Maswin: the text is taken as DOS (code page 437) and rewritten for Windows.
void convertDosWin(AppContext &ctx);
// Mwindos: the text is taken as Windows (cp1252) and rewritten for DOS (code page 850).
void convertWinDos(AppContext &ctx);

// The line ends a conversion writes: bytes to produce, not a way of reading
// lines (that is platform::LineRule).
enum class LineEndsTo { Windows, Unix };
// The line ends rewritten as one undo step. Windows line ends grow the text:
// past the size limit the size message shows and nothing changes.
void convertLineEnds(AppContext &ctx, LineEndsTo to);

} // namespace quillon
