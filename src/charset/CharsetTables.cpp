#include "CharsetTables.h"

#include <array>

namespace quillon::charset {

namespace {
using Table = std::array<unsigned char, 256>;

// DOS 128..255 -> Windows. 32 blank, 124 bar, 43 plus, 45 minus stand for
// what Windows cannot show: box pieces by their main direction, shades,
// blocks, Greek letters and mathematical signs as blanks.
constexpr unsigned char kDosHigh[128] = {
    199, 252, 233, 226, 228, 224, 229, 231, 234, 235, 232, 239, 238, 236, 196, 197, // 128 Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    201, 230, 198, 244, 246, 242, 251, 249, 255, 214, 220, 162, 163, 32,  32,  32,  // 144 É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £
    225, 237, 243, 250, 241, 209, 170, 186, 191, 32,  32,  189, 188, 161, 171, 187, // 160 á í ó ú ñ Ñ ª º ¿ . . ½ ¼ ¡ « »
    32,  32,  32,  124, 43,  124, 124, 43,  43,  124, 124, 43,  43,  43,  43,  43,  // 176 shades, box pieces
    43,  45,  45,  43,  45,  43,  124, 124, 43,  43,  45,  45,  124, 45,  43,  45,  // 192
    45,  45,  45,  43,  43,  43,  43,  43,  43,  43,  43,  32,  32,  166, 32,  32,  // 208 ... blocks, 221 ¦
    32,  223, 32,  182, 32,  32,  181, 32,  32,  32,  32,  32,  32,  32,  32,  32,  // 224 ß, 227 ¶, 230 µ
    32,  177, 32,  32,  32,  32,  247, 32,  176, 32,  183, 32,  32,  178, 32,  32,  // 240 ± ÷ ° · ²
};

// Windows 161..255 -> DOS (code page 850 positions); 32 where the
// character becomes a blank, 162 (the cent sign) passes through.
constexpr unsigned char kWindowsHigh[95] = {
    173, 162, 156, 32,  32,  32,  32,  32,  32,  32,  174, 32,  32,  32,  32,       // 161 ¡ ¢ £ ... «
    32,  241, 253, 32,  32,  230, 32,  32,  32,  32,  32,  175, 172, 171, 32,  168, // 176 ° ± ² ... µ ... » ¼ ½ ¾ ¿
    183, 181, 32,  199, 142, 143, 146, 128, 212, 144, 210, 211, 222, 214, 215, 216, // 192 À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
    209, 165, 227, 224, 226, 229, 153, 32,  157, 235, 32,  32,  154, 237, 32,  225, // 208 Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    133, 160, 131, 32,  132, 134, 145, 135, 138, 130, 136, 137, 141, 161, 140, 139, // 224 à á â ã ä å æ ç è é ê ë ì í î ï
    208, 164, 149, 162, 147, 228, 148, 32,  155, 151, 163, 150, 129, 236, 231, 152, // 240 ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ
};

constexpr Table makeDosToWindows()
{
    Table t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<unsigned char>(b < 128 ? b : kDosHigh[b - 128]);
    return t;
}

constexpr Table makeWindowsToDos()
{
    Table t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<unsigned char>(b <= 160 ? b : kWindowsHigh[b - 161]);
    return t;
}

constexpr Table kDosToWindows = makeDosToWindows();
constexpr Table kWindowsToDos = makeWindowsToDos();

QByteArray mapped(const QByteArray &source, const Table &table)
{
    // Read from the source, written into a copy: no byte is looked up twice.
    QByteArray out(source.size(), Qt::Uninitialized);
    const char *src = source.constData();
    char *dst = out.data();
    for (qsizetype i = 0; i < source.size(); ++i)
        dst[i] = static_cast<char>(table[static_cast<unsigned char>(src[i])]);
    return out;
}
} // namespace

unsigned char dosToWindows(unsigned char dos) { return kDosToWindows[dos]; }
unsigned char windowsToDos(unsigned char windows) { return kWindowsToDos[windows]; }

QByteArray dosToWindows(const QByteArray &dos) { return mapped(dos, kDosToWindows); }
QByteArray windowsToDos(const QByteArray &windows) { return mapped(windows, kWindowsToDos); }

} // namespace quillon::charset
