#include "TextEncoding.h"

namespace quillon::platform::encoding {

Utf8Step utf8At(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {Utf8Step::Char, lead, 1};
    int more = 0;
    char32_t code = 0;
    // The second byte's range is narrower after four leads: that is what
    // keeps out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    for (int i = 1; i <= more; ++i) {
        if (at + i >= bytes.size())
            return {Utf8Step::Cut, 0, int(bytes.size() - at)};
        const unsigned char next = byte(at + i);
        if (next < low || next > high)
            return {};
        low = 0x80;
        high = 0xBF;
        code = (code << 6) | (next & 0x3F);
    }
    return {Utf8Step::Char, code, more + 1};
}

namespace {
// Walks the bytes as UTF-8: false at the first byte outside a character.
// `multiByte` tells whether a character of more than one byte was met.
bool walkUtf8(QByteArrayView bytes, bool endMayCut, bool *multiByte)
{
    const qsizetype size = bytes.size();
    const char *data = bytes.data();
    qsizetype i = 0;
    while (i < size) {
        if (static_cast<signed char>(data[i]) >= 0) { // most bytes of most texts
            ++i;
            continue;
        }
        const Utf8Step step = utf8At(bytes, i);
        if (step.kind == Utf8Step::Invalid || (step.kind == Utf8Step::Cut && !endMayCut))
            return false;
        if (step.kind == Utf8Step::Char)
            *multiByte = true;
        i += step.length;
    }
    return true;
}
} // namespace

TextClass classify(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return TextClass::Utf16;
    const char *data = bytes.data();
    qsizetype first = 0;
    while (first < bytes.size() && static_cast<signed char>(data[first]) >= 0)
        ++first;
    if (first == bytes.size())
        return TextClass::Ascii;
    bool multiByte = false;
    if (!walkUtf8(bytes.sliced(first), true, &multiByte) || !multiByte)
        return TextClass::Windows1252;
    return bytes.startsWith(kUtf8Bom) ? TextClass::Utf8Bom : TextClass::Utf8;
}

bool isUtf8(QByteArrayView bytes, bool endMayCut)
{
    bool multiByte = false;
    return walkUtf8(bytes, endMayCut, &multiByte);
}

} // namespace quillon::platform::encoding
