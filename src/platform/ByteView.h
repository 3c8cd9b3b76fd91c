#pragma once
// How a byte is shown: the mapping between the bytes of a document and the
// characters the text box holds, for a character table, and the clean-up of
// text the user gives. No widget; every function is pure.
//
// CR LF is the widget's line break (or, with Lf breaks, LF is, and every CR
// is a mark); every other byte is exactly one character. A byte whose
// character has no glyph (a lone CR or LF, NUL and the other control
// characters but the tab, DEL, cp1252's five undefined bytes, the soft
// hyphen) is a mark: it shows as its byte's two hexadecimal digits.

#include "CharTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace quillon::platform::view {

// Private characters that stand for a lone CR and a lone LF in the widget,
// and for the form feed and the soft hyphen, which the widget would lay out
// with no width.
constexpr char16_t kLoneCr = 0xE00D;
constexpr char16_t kLoneLf = 0xE00A;
constexpr char16_t kFormFeed = 0xE00C;
constexpr char16_t kSoftHyphen = 0xE0AD;
constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

// What the widget's line break stands for. CrLf: a CR LF, with a lone CR and
// a lone LF shown as marks. Lf: an LF, with every CR shown as a mark, so a CR
// LF is a CR mark at the end of its line; one character is then one byte.
enum class Breaks { CrLf, Lf };

// Bytes -> the widget's text, and back; a bijection over every byte string.
QString toDisplay(const QByteArray &bytes, CharTable table = CharTable::Cp1252, Breaks breaks = Breaks::CrLf);
QByteArray fromDisplay(const QString &raw, CharTable table = CharTable::Cp1252, Breaks breaks = Breaks::CrLf);

// Typed or pasted text: line ends (CR LF, CR, LF, U+2028, U+2029) become
// '\n', characters outside the table one '?' per code point.
QString cleanInput(const QString &text, CharTable table = CharTable::Cp1252);
bool isLineBreak(char16_t c);
// A key's text: characters outside the table become '?', a soft hyphen its
// mark, as when loaded. Line breaks and control characters stay: the widget
// acts on them as keys.
QString cleanKeyText(const QString &typed, CharTable table);

// The byte a character of the widget stands for when it shows as a mark,
// else -1 (the tab is white space, not a mark).
int markedByte(char16_t shown);
// The mark's label ("0D" for a lone CR); empty for a character with a glyph.
QString markOf(QChar shown);
// Where the marks of a line stand.
QList<int> marksIn(const QString &line);

// Each byte as the widget shows it in `table`, in the order of the bytes.
QString everyByteShown(CharTable table);
// For each character of the widget, the byte it stands for in `table`, or -1.
const std::array<qint16, 65536> &bytesOfCharacters(CharTable table);

} // namespace quillon::platform::view
