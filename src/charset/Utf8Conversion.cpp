/*
 * Rewrites a text between UTF-8 and Windows-1252 in one pass, collecting the new bytes and a
 * record of what did not fit in one Converted. Both directions walk the source by offset, and the
 * offsets they note refer to the source, not to the result. Towards Windows-1252 a reverse table
 * answers each decoded code point; towards UTF-8 each byte's code point is encoded here. Nothing
 * is asked or refused: the caller reads unwritable and firstStray and decides.
 */
#include "Utf8Conversion.h"

#include "platform/Cp1252.h"
#include "platform/TextEncoding.h"

#include <array>

namespace quillon::charset {

namespace enc = platform::encoding;

namespace {
// The byte of each code point below U+2200 (every character of Windows-1252
// lies there), or -1.
const std::array<qint16, 0x2200> &cp1252Bytes()
{
    // Built on the first call by inverting toUnicode. Undefined bytes are skipped, so a code point
    // such as U+0081 keeps -1 and is listed as unwritable.
    static const std::array<qint16, 0x2200> table = [] {
        std::array<qint16, 0x2200> t;
        t.fill(-1);
        for (int b = 0; b < 256; ++b) {
            if (!platform::cp1252::isUndefined(static_cast<unsigned char>(b)))
                t[platform::cp1252::toUnicode(static_cast<unsigned char>(b))] = qint16(b);
        }
        return t;
    }();
    return table;
}

void appendUtf8(QByteArray &out, char32_t code)
{
    // Three forms are enough for code points below U+2200: U+20AC gives E2 82 AC.
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6))).append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xE0 | (code >> 12)))
            .append(char(0x80 | ((code >> 6) & 0x3F)))
            .append(char(0x80 | (code & 0x3F)));
    }
}

void noteStray(Converted &c, qsizetype at, qsizetype length)
{
    if (c.firstStray < 0)
        c.firstStray = at;
    c.strays += length;
}
} // namespace

Converted utf8ToWindows1252(QByteArrayView text)
{
    Converted c;
    c.text.reserve(text.size());
    const auto &bytes = cp1252Bytes();
    qsizetype i = text.startsWith(enc::kUtf8Bom) ? enc::kUtf8Bom.size() : 0;
    while (i < text.size()) {
        const enc::Utf8Step step = enc::utf8At(text, i);
        if (step.kind != enc::Utf8Step::Char) {
            c.text.append(text.sliced(i, step.length));
            noteStray(c, i, step.length);
        } else if (step.codePoint < bytes.size() && bytes[step.codePoint] >= 0) {
            c.text.append(char(bytes[step.codePoint]));
        } else {
            c.text.append('?');
            c.unwritable.append({i, step.length, step.codePoint});
        }
        i += step.length;
    }
    return c;
}

Converted windows1252ToUtf8(QByteArrayView text, bool withBom, bool keepUtf8)
{
    Converted c;
    c.text.reserve(text.size() + text.size() / 2 + 3);
    // With keepUtf8 a mark already in front passes through the loop as a character; adding one
    // here would double it.
    if (withBom && !(keepUtf8 && text.startsWith(enc::kUtf8Bom)))
        c.text.append(enc::kUtf8Bom);
    qsizetype i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            c.text.append(char(byte));
            ++i;
            continue;
        }
        if (keepUtf8) {
            const enc::Utf8Step step = enc::utf8At(text, i);
            if (step.kind == enc::Utf8Step::Char) {
                c.text.append(text.sliced(i, step.length));
                i += step.length;
                continue;
            }
            // Only one byte is given up, so a character that starts at the next byte is still
            // recognised.
            noteStray(c, i, 1);
        }
        if (platform::cp1252::isUndefined(byte)) {
            c.text.append('?');
            c.unwritable.append({i, 1, byte});
        } else {
            appendUtf8(c.text, platform::cp1252::toUnicode(byte));
        }
        ++i;
    }
    return c;
}

} // namespace quillon::charset
