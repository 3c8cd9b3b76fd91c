// The two conversion tables, every byte, against a derivation from code pages
// 437 and 850 as the standard defines them, plus the table's own departures.
#include "charset/CharsetTables.h"
#include "platform/Cp1252.h"

#include <QTest>

using namespace quillon;

namespace {
// Code page 437, bytes 128..255, as Unicode.
const QString kCp437 = QString::fromUtf8(
    "ÇüéâäàåçêëèïîìÄÅ" "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ" "áíóúñÑªº¿⌐¬½¼¡«»" "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧" "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" "αßΓπΣσµτΦΘΩδ∞φε∩" "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");
// Code page 850, bytes 128..255, as Unicode.
const QString kCp850 = QString::fromUtf8(
    "ÇüéâäàåçêëèïîìÄÅ" "ÉæÆôöòûùÿÖÜø£Ø×ƒ" "áíóúñÑªº¿®¬½¼¡«»" "░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    "└┴┬├─┼ãÃ╚╔╩╦╠═╬¤" "ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀" "ÓßÔÒõÕµþÞÚÛÙýÝ¯´" "\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0");

// DOS to Windows: the cp437 character when cp1252 has it; box pieces by
// their main direction; everything else cp1252 lacks (shades, blocks,
// Greek, mathematical signs) a blank.
int derivedDosToWindows(int dos)
{
    // The lower half is the same in both character sets, control characters included, so line ends
    // pass unchanged.
    if (dos < 128)
        return dos;
    // These cases must be settled before the general rule. Byte 157, for instance, is the yen
    // sign, which cp1252 does have, so the rule below would return 0xA5 where the table holds a
    // blank.
    switch (dos) { // where the table departs from that rule
    case 157: return ' ';  // yen sign
    case 159: return ' ';  // florin sign
    case 170: return ' ';  // not sign
    case 255: return ' ';  // no-break space
    case 221: return 0xA6; // broken bar, code page 850's character here
    case 227: return 0xB6; // pilcrow, where code page 437 has pi
    default: break;
    }
    // The string starts at byte 128, so 148 reads position 20, the ö, which ends up as 0xF6.
    const QChar c = kCp437.at(dos - 128);
    // U+2500 to U+257F is the box-drawing range. Pieces in neither list, such as corners and
    // crosses, become a plus: 201 gives +, 205 gives - and 186 gives |. Shades and blocks lie
    // above the range and fall through to the lookup.
    if (c.unicode() >= 0x2500 && c.unicode() <= 0x257F) {
        if (QString::fromUtf8("│╡╢╣║╞╟╠").contains(c))
            return '|';
        if (QString::fromUtf8("┴┬─╩╦═╧╨╤╥").contains(c))
            return '-';
        return '+';
    }
    const int windows = platform::cp1252::fromUnicode(c.unicode());
    // A negative result means that cp1252 has no such character; the shade at byte 176 therefore
    // becomes a blank.
    return windows < 0 ? ' ' : windows;
}

// Windows to DOS: the character's code page 850 position, except the ones
// that become blanks; the cent sign passes through.
int derivedWindowsToDos(int windows)
{
    // Everything up to 160 keeps its number, not its meaning: the euro sign stays 128, which is Ç
    // in DOS. The cent sign keeps 162 although code page 850 has it at 189.
    if (windows <= 160 || windows == 162)
        return windows;
    const QChar c(platform::cp1252::toUnicode(static_cast<unsigned char>(windows)));
    // Checked before the lookup because several of these, the section sign among them, do have a
    // place in code page 850 and would be found there.
    if (QString::fromUtf8("¤¥¦§¨©ª¬\u00AD®¯°³´¶·¸¹º¾Â×ÚÛÞã÷").contains(c))
        return ' ';
    // The position in the string plus 128 is the DOS byte: ö stands at position 20 and gives 148.
    return 128 + int(kCp850.indexOf(c));
}

// Builds test texts from byte numbers, which keeps values above 127 readable; the cast wraps them
// into a char whether or not char is signed.
QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray out;
    for (int c : codes)
        out.append(static_cast<char>(c));
    return out;
}
} // namespace

class TstCharsetTables : public QObject {
    Q_OBJECT
private slots:
    // Both derivations index these strings by byte minus 128. One character lost or added would
    // shift all that follow, so the lengths are checked on their own.
    void theCodePagesAreComplete()
    {
        QCOMPARE(kCp437.size(), 128);
        QCOMPARE(kCp850.size(), 128);
    }

    // One row for each byte, so a wrong table entry is reported by its number and the remaining
    // bytes are still checked.
    void dosToWindowsFollowsCodePage437ForEveryByte_data()
    {
        QTest::addColumn<int>("dos");
        for (int b = 0; b < 256; ++b)
            QTest::addRow("DOS %d", b) << b;
    }
    void dosToWindowsFollowsCodePage437ForEveryByte()
    {
        QFETCH(int, dos);
        QCOMPARE(int(charset::dosToWindows(static_cast<unsigned char>(dos))), derivedDosToWindows(dos));
    }

    void windowsToDosFollowsCodePage850ForEveryByte_data()
    {
        QTest::addColumn<int>("windows");
        for (int b = 0; b < 256; ++b)
            QTest::addRow("Windows %d", b) << b;
    }
    void windowsToDosFollowsCodePage850ForEveryByte()
    {
        QFETCH(int, windows);
        const int derived = derivedWindowsToDos(windows);
        QVERIFY2(derived >= 0, "every character left over is in code page 850");
        QCOMPARE(int(charset::windowsToDos(static_cast<unsigned char>(windows))), derived);
    }

    void wholeTexts_data()
    {
        QTest::addColumn<bool>("toWindows");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("expected");
        // Split before the e so that it is not read as a further hex digit of \xDF. The ö goes
        // from 246 to 148 and the ß from 223 to 225.
        QTest::newRow("Windows to DOS: Größe")
            << false << QByteArray("Gr\xF6\xDF" "e") << bytes({71, 114, 148, 225, 101});
        QTest::newRow("DOS to Windows: Größe back")
            << true << bytes({71, 114, 148, 225, 101}) << QByteArray("Gr\xF6\xDF" "e");
        QTest::newRow("Windows to DOS: euro sign and no-break space stay")
            << false << bytes({128, 160}) << bytes({128, 160});
        QTest::newRow("DOS to Windows: DOS 128 is C cedilla") << true << bytes({128}) << bytes({199});
        // Corners become plus, the horizontal piece 205 a minus and the vertical 186 a bar, while
        // 13 and 10 stay, so the frame keeps its shape.
        QTest::newRow("DOS to Windows: a double box frame in three lines")
            << true << bytes({201, 205, 187, 13, 10, 186, 186, 13, 10, 200, 205, 188})
            << QByteArray("+-+\r\n||\r\n+-+");
        // The length 8 is given explicitly because the text contains a NUL, at which the
        // constructor would otherwise stop.
        QTest::newRow("Windows to DOS: lone CR, lone LF, NUL and ASCII untouched")
            << false << QByteArray("a\rb\nc\0d~", 8) << QByteArray("a\rb\nc\0d~", 8);
        QTest::newRow("DOS to Windows: empty text") << true << QByteArray() << QByteArray();
    }
    void wholeTexts()
    {
        QFETCH(bool, toWindows);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, expected);
        QCOMPARE(toWindows ? charset::dosToWindows(source) : charset::windowsToDos(source), expected);
    }

    // Windows to DOS follows code page 850 but the way back follows 437, so a byte can return as
    // another character. O grave (0xD2) becomes DOS 227, which the other table turns into 0xB6; A
    // grave becomes 183, a corner in 437, and returns as a plus.
    void theTablesAreNotInverses_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("back");
        QTest::newRow("O grave comes back as pilcrow") << 0xD2 << 0xB6;
        QTest::newRow("o slash comes back as cent sign") << 0xF8 << 0xA2;
        QTest::newRow("cent sign stays 162 and comes back as o acute") << 0xA2 << 0xF3;
        QTest::newRow("A grave comes back as plus") << 0xC0 << int('+');
        QTest::newRow("section sign becomes a blank") << 0xA7 << int(' ');
    }
    void theTablesAreNotInverses()
    {
        QFETCH(int, windows);
        QFETCH(int, back);
        QCOMPARE(int(charset::dosToWindows(charset::windowsToDos(static_cast<unsigned char>(windows)))), back);
    }

    // Compares the list with the tables in both directions: a listed character that changes fails,
    // and so does an unlisted one that survives.
    void theListedCharactersSurviveBothWays()
    {
        const QString survivors = QString::fromUtf8("¡£«±²µ»¼½¿ÄÅÆÇÉÑÖÜßàáâäåæçèéêëìíîïñòóôöùúûüÿ");
        int checked = 0;
        for (int b = 0; b < 256; ++b) {
            const auto windows = static_cast<unsigned char>(b);
            const bool listed = survivors.contains(QChar(platform::cp1252::toUnicode(windows)));
            const unsigned char dos = charset::windowsToDos(windows);
            // Surviving means that the DOS byte is in the upper half and leads back to the same
            // Windows byte. The cent sign stays 162 but returns as 0xF3, so it does not count.
            const bool survives = dos >= 128 && charset::dosToWindows(dos) == windows;
            if (b >= 128) {
                QVERIFY2(listed == survives, qPrintable(QStringLiteral("Windows %1").arg(b)));
                checked += listed ? 1 : 0;
            }
            // For the listed characters the trip is also made starting from the DOS side, which
            // shows that the two tables pair them one to one.
            if (listed)
                QCOMPARE(charset::windowsToDos(charset::dosToWindows(dos)), dos);
        }
        // Catches a character in the list that no Windows byte stands for, or one listed twice:
        // the loop would not notice, but the count would fall short.
        QCOMPARE(checked, int(survivors.size()));
    }

    // Each byte becomes exactly one byte. 65000 bytes run through all 256 values 253 times with
    // 232 left over, so a value that was dropped or doubled would change the length.
    void aFullDocumentKeepsItsLength()
    {
        QByteArray doc;
        for (int i = 0; i < 65000; ++i)
            doc.append(static_cast<char>(i % 256));
        QCOMPARE(charset::dosToWindows(doc).size(), doc.size());
        QCOMPARE(charset::windowsToDos(doc).size(), doc.size());
    }
};

// The tables and the conversions need no application object, so the test runs without one.
QTEST_APPLESS_MAIN(TstCharsetTables)
#include "tst_charsettables.moc"
