/*
 * Converts between cp1252 bytes and UTF-16, with a table for 0x80..0x9F and plain identity
 * elsewhere. Each byte has its own character, so decoding and then encoding gives back the same
 * bytes. The other way can lose text: a character without a byte becomes '?'.
 */
#include "Cp1252.h"

namespace quillon::platform::cp1252 {

namespace {
// 0x80..0x9F; the undefined five keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80 euro sign ...
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};
} // namespace

bool isUndefined(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return byte;
}

int fromUnicode(char16_t ch)
{
    // U+0081 returns 0x81 here, but U+0080 goes on to the search and ends at -1, because byte 0x80
    // belongs to U+20AC.
    if (ch <= 0xFF && (ch < 0x80 || ch >= 0xA0 || isUndefined(static_cast<unsigned char>(ch))))
        return ch;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

QString decode(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char b : bytes)
        *dst++ = QChar(toUnicode(static_cast<unsigned char>(b)));
    return out;
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // one '?' per code point
            out.append('?');
            continue;
        }
        const int b = fromUnicode(c.unicode());
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

} // namespace quillon::platform::cp1252
