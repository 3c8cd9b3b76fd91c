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

// The text's encoding rewritten as one undo step, each character as `iconv`
// writes it. To Windows-1252: a UTF-8 text; its byte-order mark is left out
// (and put back by a later conversion to UTF-8), and bytes typed into it as
// Windows-1252 stay. To UTF-8: a Windows-1252 text, or only the Windows-1252
// bytes typed into a UTF-8 one; a byte-order mark only where the text had
// one. A character with no form in the other encoding stops the conversion
// with a list of where they stand, unless the user has each written as "?";
// a text past the size limit is refused with the size message. ASCII, UTF-16
// and a text already in the encoding asked for are told and left as they are.
enum class EncodingTo { Windows1252, Utf8 };
void convertEncoding(AppContext &ctx, EncodingTo to);

} // namespace quillon
