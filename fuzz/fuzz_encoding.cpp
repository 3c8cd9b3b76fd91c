// The encoding's class and the UTF-8 <-> Windows-1252 rewrites: the reader
// agrees with Qt's UTF-8 decoder on what is well-formed and on each code
// point; a UTF-8 text leaves nothing behind but a character cut at its end;
// every Windows-1252 text becomes UTF-8 and comes back, its five undefined
// bytes listed where they stand; ASCII passes through both untouched.
#include "FuzzApp.h"
#include "charset/Utf8Conversion.h"
#include "platform/TextEncoding.h"

#include <QString>

using namespace quillon;
namespace enc = platform::encoding;

namespace {
bool undefinedInCp1252(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const enc::TextClass c = enc::classify(bytes);
    const bool utf8 = enc::isUtf8Class(c);

    // Qt's decoder drops a mark at the start of what it is given.
    const QByteArray body = bytes.startsWith(enc::kUtf8Bom) ? bytes.mid(enc::kUtf8Bom.size()) : bytes;
    if (enc::isUtf8(bytes, false) != (QString::fromUtf8(bytes).toUtf8() == body))
        fuzz::fail("the reader and Qt's decoder disagree on well-formed UTF-8");
    for (qsizetype i = 0; i < bytes.size();) {
        const enc::Utf8Step step = enc::utf8At(bytes, i);
        if (step.kind == enc::Utf8Step::Char && step.length > 1 && step.codePoint != 0xFEFF) {
            const QList<uint> code = QString::fromUtf8(bytes.mid(i, step.length)).toUcs4();
            if (code.size() != 1 || code.first() != step.codePoint)
                fuzz::fail("the reader read another code point than Qt's decoder");
        }
        i += step.length;
    }

    const charset::Converted down = charset::utf8ToWindows1252(bytes);
    if (utf8 && down.strays > 0 && (down.firstStray + down.strays != bytes.size() || down.strays > 3))
        fuzz::fail("a UTF-8 text left a byte outside UTF-8 before its end");
    if (c == enc::TextClass::Ascii && down.text != bytes)
        fuzz::fail("ASCII changed on its way to Windows-1252");
    if (down.text.size() > bytes.size())
        fuzz::fail("Windows-1252 grew the text");

    const charset::Converted up = charset::windows1252ToUtf8(bytes);
    qsizetype undefined = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!undefinedInCp1252(static_cast<unsigned char>(bytes[i])))
            continue;
        if (undefined >= up.unwritable.size() || up.unwritable[undefined].offset != i)
            fuzz::fail("an undefined byte was not listed where it stands");
        ++undefined;
    }
    if (undefined != up.unwritable.size())
        fuzz::fail("a defined byte was listed");
    const enc::TextClass upClass = enc::classify(up.text);
    if (upClass != enc::TextClass::Ascii && !enc::isUtf8Class(upClass))
        fuzz::fail("Windows-1252 did not become UTF-8");
    if (c == enc::TextClass::Ascii && up.text != bytes)
        fuzz::fail("ASCII changed on its way to UTF-8");
    QByteArray questioned = bytes;
    for (const charset::Unwritable &u : up.unwritable)
        questioned[u.offset] = '?';
    // "ï»¿" at the start of a Windows-1252 text is three characters in UTF-8,
    // not the mark, and comes back as such.
    const charset::Converted back = charset::utf8ToWindows1252(up.text);
    if (back.text != questioned || !back.unwritable.isEmpty() || back.strays != 0)
        fuzz::fail("a Windows-1252 text did not come back from UTF-8");

    const charset::Converted marked = charset::windows1252ToUtf8(bytes, true);
    if (!marked.text.startsWith(enc::kUtf8Bom) || charset::utf8ToWindows1252(marked.text).text != questioned)
        fuzz::fail("the mark did not go on and off again");

    // Only the bytes between UTF-8 characters are taken as Windows-1252.
    const charset::Converted typed = charset::windows1252ToUtf8(bytes, false, true);
    if (!enc::isUtf8(typed.text, false))
        fuzz::fail("a UTF-8 text with Windows-1252 typed in did not become UTF-8");
    if (enc::isUtf8(bytes, false) && typed.text != bytes)
        fuzz::fail("a UTF-8 text changed though nothing was typed in as Windows-1252");
    return 0;
}
