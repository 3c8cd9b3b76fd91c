// The DOS <-> Windows conversion: one byte for one byte, each by its own
// value alone; ASCII and the line ends untouched; what the DOS font showed is
// what Windows shows, or a blank, bar, plus or minus standing in for it; the
// characters both sides share come back unchanged from a trip there and back.
#include "FuzzApp.h"
#include "charset/CharsetTables.h"
#include "platform/CharTable.h"
#include "platform/Cp1252.h"

using namespace quillon;

namespace {
// Windows characters whose DOS byte converts back to them.
const QByteArray &sharedCharacters()
{
    static const QByteArray shared = platform::cp1252::encode(
        QString::fromUtf8("¡£«±²µ»¼½¿ÄÅÆÇÉÑÖÜßàáâäåæçèéêëìíîïñòóôöùúûüÿ"));
    return shared;
}

bool isStandIn(unsigned char windows)
{
    return windows == ' ' || windows == '|' || windows == '+' || windows == '-';
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray windows = charset::dosToWindows(bytes);
    const QByteArray dos = charset::windowsToDos(bytes);
    if (windows.size() != bytes.size() || dos.size() != bytes.size())
        fuzz::fail("a conversion changed the length");

    QByteArray shared; // the input's shared characters and ASCII, in order
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const auto w = static_cast<unsigned char>(windows[i]);
        const auto d = static_cast<unsigned char>(dos[i]);
        if (w != charset::dosToWindows(b) || d != charset::windowsToDos(b))
            fuzz::fail("a byte of the text converted other than the byte alone");
        if (b < 128 && (w != b || d != b))
            fuzz::fail("an ASCII byte or a line end changed");
        if ((b <= 160 || b == 162) && d != b)
            fuzz::fail("Windows to DOS moved a byte it keeps");
        if (b >= 128) {
            if (w < 161 && !isStandIn(w))
                fuzz::fail("DOS to Windows made a control or undefined byte");
            // 221 and 227 are the table's own choices (broken bar, pilcrow).
            if (w >= 161 && b != 221 && b != 227
                && platform::cp1252::toUnicode(w) != platform::chars::toUnicode(platform::CharTable::Cp437, b))
                fuzz::fail("DOS to Windows changed the character the DOS font showed");
        }
        if (b < 128 || sharedCharacters().contains(bytes[i]))
            shared.append(bytes[i]);
    }
    if (charset::dosToWindows(charset::windowsToDos(shared)) != shared)
        fuzz::fail("a shared character did not come back from DOS");
    const QByteArray sharedDos = charset::windowsToDos(shared);
    if (charset::windowsToDos(charset::dosToWindows(sharedDos)) != sharedDos)
        fuzz::fail("a shared DOS character did not come back from Windows");
    return 0;
}
