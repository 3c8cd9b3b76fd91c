#pragma once
// What a document's bytes are: ASCII, UTF-8 (with or without its mark),
// UTF-16 with a byte-order mark, or else Windows-1252, by fixed rules over
// the bytes and never by guessing from the words. Asking changes no byte.

#include <QByteArrayView>

namespace quillon::platform::encoding {

enum class TextClass { Ascii, Windows1252, Utf8, Utf8Bom, Utf16 };

// UTF-8, with its mark or without.
constexpr bool isUtf8Class(TextClass c)
{
    return c == TextClass::Utf8 || c == TextClass::Utf8Bom;
}

// The UTF-8 form of U+FEFF at the start of a text: "this is UTF-8".
inline constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF", 3);

// One step of reading UTF-8 at an offset.
struct Utf8Step {
    enum Kind {
        Char,    // a well-formed character of `length` bytes
        Cut,     // the start of one, cut short by the end of the bytes
        Invalid, // a byte that starts no well-formed character
    };
    Kind kind = Invalid;
    char32_t codePoint = 0; // for Char
    int length = 1;         // bytes taken: Char its length, Cut to the end, Invalid 1
};
// Well-formed as Unicode's table has it: no overlong form, no surrogate
// (ED A0 to ED BF), nothing past U+10FFFF.
Utf8Step utf8At(QByteArrayView bytes, qsizetype at);

// The first rule that holds, in this order:
// - starts with FF FE or FE FF: Utf16;
// - no byte of 0x80 or above: Ascii;
// - every byte in a well-formed UTF-8 character, at least one of them of
//   more than one byte: Utf8Bom when it starts with EF BB BF, else Utf8.
//   The last character may be cut short by the end of the text: a file cut
//   at the size limit in the middle of a character is still UTF-8;
// - else Windows1252.
TextClass classify(QByteArrayView bytes);

// Is every byte of `bytes` in a well-formed UTF-8 character? With
// `endMayCut`, the last one may be cut short by the end.
bool isUtf8(QByteArrayView bytes, bool endMayCut);

} // namespace quillon::platform::encoding
