#pragma once
// The character tables through which the text box shows and takes bytes:
// Windows code page 1252 (the default) or code page 437, the DOS character
// set, while the DOS font is the editor font. Both give every byte its own
// character; bytes below 128 read the same in both.

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillon::platform {

enum class CharTable { Cp1252, Cp437 };

namespace chars {
char16_t toUnicode(CharTable table, unsigned char byte);
// The byte for a character, or -1 when the table has none.
int fromUnicode(CharTable table, char16_t ch);
// The Unicode form of the bytes, one character each (for the clipboard).
QString decode(CharTable table, const QByteArray &bytes);

// A text the user gave (a search or replacement text) as bytes of the table.
// A character the table lacks is not guessed at ("?" would match or write a
// question mark): the result names the first one instead.
struct Encoded {
    QByteArray bytes;
    std::optional<char32_t> unmapped;
};
Encoded encode(CharTable table, const QString &text);
// The table's name as the user knows it, for messages.
QString tableName(CharTable table);
} // namespace chars

} // namespace quillon::platform
