/*
 * Checks the conversion between bytes and characters in code page 1252, for single characters and
 * for whole texts. The first test goes through the 256 byte values and needs no outside table; the
 * next ones compare chosen bytes with the published characters and name characters that have no
 * byte. The last test covers what a whole text adds: characters beyond the table, surrogate pairs
 * and NUL. Single look-ups report a missing byte as -1, while encoding a text writes a question
 * mark instead.
 */
#include "platform/Cp1252.h"

#include <QSet>
#include <QTest>

using namespace quillon::platform;

class TestCp1252 : public QObject {
    Q_OBJECT
private slots:
    void everyByteHasItsOwnCharacterAndBack();
    void publishedCharacters_data();
    void publishedCharacters();
    void charactersWithoutAByte_data();
    void charactersWithoutAByte();
    void wholeTextConversions_data();
    void wholeTextConversions();
};

void TestCp1252::everyByteHasItsOwnCharacterAndBack()
{
    // Distinct characters are what make the way back unambiguous, so a repeat is reported with its
    // byte number before the reverse look-up runs.
    QSet<char16_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char16_t ch = cp1252::toUnicode(static_cast<unsigned char>(b));
        QVERIFY2(!seen.contains(ch), qPrintable(QStringLiteral("byte %1 shares its character").arg(b)));
        seen.insert(ch);
        QCOMPARE(cp1252::fromUnicode(ch), b);
    }
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString decoded = cp1252::decode(all);
    // One character per byte, NUL included, so nothing is dropped, joined or taken for an end of
    // text.
    QCOMPARE(decoded.size(), 256);
    QCOMPARE(cp1252::encode(decoded), all);
}

// From the published code page 1252; the bytes below 0x80 and from 0xA0 up are Latin-1.
void TestCp1252::publishedCharacters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    // The five bytes marked undefined keep the character of the same number, for instance 0x81 and
    // U+0081, so they survive a round trip like the others.
    const struct { int byte; int ch; const char *name; } rows[] = {
        {0x00, 0x0000, "NUL"}, {0x0D, 0x000D, "CR"}, {0x0A, 0x000A, "LF"}, {0x7F, 0x007F, "DEL"},
        {0x80, 0x20AC, "euro sign"}, {0x82, 0x201A, "low single quote"}, {0x83, 0x0192, "f hook"},
        {0x84, 0x201E, "low double quote"}, {0x85, 0x2026, "ellipsis"}, {0x86, 0x2020, "dagger"},
        {0x87, 0x2021, "double dagger"}, {0x88, 0x02C6, "circumflex"}, {0x89, 0x2030, "per mille"},
        {0x8A, 0x0160, "S caron"}, {0x8B, 0x2039, "single left angle quote"}, {0x8C, 0x0152, "OE"},
        {0x8E, 0x017D, "Z caron"}, {0x91, 0x2018, "left single quote"}, {0x92, 0x2019, "right single quote"},
        {0x93, 0x201C, "left double quote"}, {0x94, 0x201D, "right double quote"}, {0x95, 0x2022, "bullet"},
        {0x96, 0x2013, "en dash"}, {0x97, 0x2014, "em dash"}, {0x98, 0x02DC, "small tilde"},
        {0x99, 0x2122, "trade mark"}, {0x9A, 0x0161, "s caron"}, {0x9B, 0x203A, "single right angle quote"},
        {0x9C, 0x0153, "oe"}, {0x9E, 0x017E, "z caron"}, {0x9F, 0x0178, "Y diaeresis"},
        {0x81, 0x0081, "undefined 81"}, {0x8D, 0x008D, "undefined 8D"}, {0x8F, 0x008F, "undefined 8F"},
        {0x90, 0x0090, "undefined 90"}, {0x9D, 0x009D, "undefined 9D"},
        {0xA0, 0x00A0, "no-break space"}, {0xC4, 0x00C4, "A umlaut"}, {0xDF, 0x00DF, "sharp s"},
        {0xE4, 0x00E4, "a umlaut"}, {0xFF, 0x00FF, "y diaeresis"},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.byte << r.ch;
}

void TestCp1252::publishedCharacters()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    // Both sides are compared as int, so a failure prints numbers instead of characters.
    QCOMPARE(int(cp1252::toUnicode(static_cast<unsigned char>(byte))), character);
    QCOMPARE(cp1252::fromUnicode(char16_t(character)), byte);
}

void TestCp1252::charactersWithoutAByte_data()
{
    QTest::addColumn<int>("character");
    // U+0080 has no byte although U+0081 has one, because byte 0x80 already stands for U+20AC. The
    // range U+0080 to U+009F therefore can't be accepted or refused as a whole.
    QTest::newRow("C1 control 80 (its byte is the euro sign)") << 0x0080;
    QTest::newRow("C1 control 9F") << 0x009F;
    QTest::newRow("A macron") << 0x0100;
    QTest::newRow("Greek alpha") << 0x03B1;
    QTest::newRow("line separator") << 0x2028;
    QTest::newRow("paragraph separator") << 0x2029;
    QTest::newRow("CJK") << 0x4E2D;
    // Cutting this value to its low byte would give 0x0D, a real CR. The look-up has to refuse it
    // instead, and likewise 0xE00A, which would turn into LF.
    QTest::newRow("private CR mark") << 0xE00D;
    QTest::newRow("private LF mark") << 0xE00A;
    QTest::newRow("high surrogate") << 0xD83D;
    QTest::newRow("replacement character") << 0xFFFD;
}

void TestCp1252::charactersWithoutAByte()
{
    QFETCH(int, character);
    // Bytes run from 0 to 255, so -1 can't be mistaken for one.
    QCOMPARE(cp1252::fromUnicode(char16_t(character)), -1);
}

void TestCp1252::wholeTextConversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("umlauts, sharp s, euro") << QStringLiteral(u"äöüß€") << QByteArray("\xE4\xF6\xFC\xDF\x80");
    // The last character but one takes two UTF-16 units yet gives one question mark, so five units
    // become four bytes.
    QTest::newRow("one question mark per code point")
        << QStringLiteral(u"a\u4E2D\U0001F600b") << QByteArray("a??b");
    // In this order the two surrogates form no pair, so each gets its own question mark and three
    // units give three bytes.
    QTest::newRow("lone surrogates, low before high")
        << QString(QChar(0xDC00)) + QChar(0xD800) + QChar(u'x') << QByteArray("??x");
    // The explicit length keeps the final NUL in the expected bytes.
    QTest::newRow("control characters stay") << QStringLiteral(u"\t\r\n") + QChar(0) << QByteArray("\t\r\n\0", 4);
}

void TestCp1252::wholeTextConversions()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp1252::encode(text), bytes);
    // A question mark may stand for a character that was lost, so the way back is checked only for
    // rows without one.
    if (!bytes.contains('?'))
        QCOMPARE(cp1252::decode(bytes), text);
}

// The conversions run without an application object.
QTEST_APPLESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
