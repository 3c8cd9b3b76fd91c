/*
 * Converts between bytes and characters for the table that the caller names. Code page 1252 is
 * passed on to the cp1252 functions; for code page 437 the upper half comes from a constant array,
 * and the way back from a reverse table derived from it, so the two directions agree. Whole-text
 * calls build on the same per-character mappings, and encoding stops at the first character that
 * has no byte.
 */
#include "CharTable.h"

#include "Cp1252.h"

#include <array>

namespace quillon::platform::chars {

namespace {
// Code page 437, bytes 128..255.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // 248
};

// Character -> byte for code page 437, built once: a lookup per character
// keeps whole-document conversions linear.
const std::array<int16_t, 0x10000> &cp437Bytes()
{
    // Built on the first call; later calls, from other threads too, share it.
    static const auto table = [] {
        std::array<int16_t, 0x10000> t;
        // Characters that no byte stands for keep -1, which is why the elements are signed and
        // wider than a byte.
        t.fill(-1);
        for (int b = 0; b < 128; ++b)
            t[b] = static_cast<int16_t>(b);
        // U+00E9 stands at index 2 of the array, so its entry becomes 130.
        for (int b = 128; b < 256; ++b)
            t[kCp437High[b - 128]] = static_cast<int16_t>(b);
        return t;
    }();
    return table;
}
} // namespace

char16_t toUnicode(CharTable table, unsigned char byte)
{
    if (table == CharTable::Cp437 && byte >= 128)
        return kCp437High[byte - 128];
    // Also serves code page 437 below 128, where both tables agree.
    return cp1252::toUnicode(byte);
}

int fromUnicode(CharTable table, char16_t ch)
{
    // A char16_t cannot exceed 0xFFFF, so the index stays inside the array.
    if (table == CharTable::Cp437)
        return cp437Bytes()[ch];
    return cp1252::fromUnicode(ch);
}

QString decode(CharTable table, const QByteArray &bytes)
{
    if (table == CharTable::Cp1252)
        return cp1252::decode(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char b : bytes)
        *dst++ = QChar(toUnicode(table, static_cast<unsigned char>(b)));
    return out;
}

Encoded encode(CharTable table, const QString &text)
{
    Encoded out;
    out.bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.unmapped = QChar::surrogateToUcs4(c, text.at(i + 1));
            return out; // no table holds a character beyond U+FFFF
        }
        const int b = fromUnicode(table, c.unicode());
        if (b < 0) {
            // An unpaired surrogate ends up here too and is reported by its own value. The bytes
            // gathered so far stay in the result, so a caller must look at unmapped before using
            // them.
            out.unmapped = c.unicode();
            return out;
        }
        out.bytes.append(static_cast<char>(b));
    }
    return out;
}

QString tableName(CharTable table)
{
    return table == CharTable::Cp437 ? QStringLiteral("DOS 437") : QStringLiteral("Windows 1252");
}

} // namespace quillon::platform::chars
