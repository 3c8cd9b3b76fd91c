// What a text's bytes are, by fixed rules, and the status row's word for it:
// one table of byte strings, each row naming the case it shows.
#include "app/Encoding.h"
#include "platform/SizeLimit.h"
#include "platform/TextEncoding.h"

#include <QTest>

using namespace quillon;
using platform::encoding::TextClass;

// Makes TextClass a meta type, so that a test column can hold it and QFETCH can read it back.
Q_DECLARE_METATYPE(TextClass)

class TestEncoding : public QObject {
    Q_OBJECT
private slots:
    void eachTextHasOneClassAndWord_data();
    void eachTextHasOneClassAndWord();
};

void TestEncoding::eachTextHasOneClassAndWord_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TextClass>("textClass");
    QTest::addColumn<QString>("word"); // the status row's; "" hidden

    // A plain literal becomes a QByteArray up to its first NUL, so a text with NUL bytes must be
    // passed with its length, as the UTF-16 rows do.
    const auto row = [](const char *name, const QByteArray &text, TextClass c, const char *word) {
        QTest::newRow(name) << text << c << QString::fromLatin1(word);
    };
    QByteArray ascii;
    for (int b = 0; b < 128; ++b)
        ascii.append(char(b));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));

    row("ASCII: the empty text", "", TextClass::Ascii, "");
    row("ASCII: letters and CR LF", "Hello, world\r\n", TextClass::Ascii, "");
    // The bytes start at 0, so NUL and the other control characters count as ASCII too.
    row("ASCII: all 128 bytes below 0x80", ascii, TextClass::Ascii, "");
    // "Grüße aus Köln – “quoted”"
    row("UTF-8: umlauts, sharp s, en dash, quotes",
        "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xE2\x80\x93 \xE2\x80\x9Cquoted\xE2\x80\x9D", TextClass::Utf8, "UTF-8");
    row("UTF-8: euro sign, three bytes", "\xE2\x82\xAC 5", TextClass::Utf8, "UTF-8");
    row("UTF-8: an emoji, four bytes", "smile \xF0\x9F\x98\x80", TextClass::Utf8, "UTF-8");
    // F4 8F BF BF gives 0x100000 + 0xF000 + 0xFC0 + 0x3F = 0x10FFFF. The row with F4 90 80 80 is
    // the next value, 0x110000, and must fail.
    row("UTF-8: U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", TextClass::Utf8, "UTF-8");
    // ED 9F BF is 0xD000 + 0x7C0 + 0x3F = 0xD7FF; with A0 as its second byte the same lead would
    // reach 0xD800.
    row("UTF-8: U+D7FF, just below the surrogates", "\xED\x9F\xBF", TextClass::Utf8, "UTF-8");
    row("UTF-8 BOM: mark and text", "\xEF\xBB\xBF" "K\xC3\xB6ln", TextClass::Utf8Bom, "UTF-8 BOM");
    row("UTF-8 BOM: the mark alone", "\xEF\xBB\xBF", TextClass::Utf8Bom, "UTF-8 BOM");
    // The mark decides before the content does: without it these bytes would be plain ASCII.
    row("UTF-8 BOM: mark and ASCII", "\xEF\xBB\xBFplain", TextClass::Utf8Bom, "UTF-8 BOM");
    // Away from the start the three bytes are the ordinary character U+FEFF, so the text is UTF-8
    // without a mark.
    row("UTF-8: the mark not at the start", "a\xEF\xBB\xBF", TextClass::Utf8, "UTF-8");
    // Six bytes: the mark and two characters of two bytes each. The literal is split after FE
    // because A is a hex digit and would be read into the escape.
    row("UTF-16: little-endian mark", QByteArray("\xFF\xFE" "A\0B\0", 6), TextClass::Utf16, "UTF-16");
    row("UTF-16: big-endian mark", QByteArray("\xFE\xFF\0A\0B", 6), TextClass::Utf16, "UTF-16");
    row("UTF-16: the mark alone", "\xFF\xFE", TextClass::Utf16, "UTF-16");
    row("cp1252: umlauts and sharp s, one byte each", "Gr\xFC\xDF" "e aus K\xF6ln \x96 \x93quoted\x94",
        TextClass::Windows1252, "");
    row("cp1252: the euro byte", "\x80 5", TextClass::Windows1252, "");
    // A Windows-1252 text can hold UTF-8 by chance: "Ã©" alone is é in UTF-8
    // and counts so, since no statistics decide; beside any other high byte
    // it stays Windows-1252.
    row("cp1252 A tilde, copyright sign alone reads as UTF-8", "caf\xC3\xA9", TextClass::Utf8, "UTF-8");
    // E4 is the lead of a three-byte character, but the u after it is no continuation byte, and
    // one such fault outweighs the valid C3 A9.
    row("cp1252 A tilde, copyright sign beside an a umlaut", "caf\xC3\xA9 l\xE4uft", TextClass::Windows1252, "");
    // At the very end a lead byte reads as a cut character.
    row("cp1252 a umlaut last reads as cut UTF-8", "caf\xC3\xA9 \xE4", TextClass::Utf8, "UTF-8");
    // A cut character is excused only when a whole multi-byte character came before it. Here and
    // in the next row nothing else speaks for UTF-8, so the text stays Windows-1252.
    row("cut: a lone C3", "\xC3", TextClass::Windows1252, "");
    row("cut: ASCII then a lone C3", "abc\xC3", TextClass::Windows1252, "");
    row("cut: UTF-8 cut at the last byte, two-byte character", "K\xC3\xB6ln \xC3", TextClass::Utf8, "UTF-8");
    row("cut: UTF-8 cut at the last byte, three-byte character", "\xC3\xB6 \xE2\x80", TextClass::Utf8, "UTF-8");
    row("cut: UTF-8 cut at the last byte, four-byte character", "\xC3\xB6 \xF0\x9F\x98", TextClass::Utf8, "UTF-8");
    // The space after C3 shows that the character is broken rather than cut off by the end of the
    // text.
    row("cut: a cut character before the end", "\xC3\xB6 \xC3 x", TextClass::Windows1252, "");
    // ED A0 lacks its third byte, but whichever one followed, the result would be a surrogate, so
    // the end of the text does not excuse it.
    row("cut: a cut surrogate is still none", "\xC3\xB6 \xED\xA0", TextClass::Windows1252, "");
    // The faulty rows that start with C3 B6 have one valid character first, so the verdict comes
    // from the fault and not from a lack of UTF-8 characters.
    row("overlong: C0 80 for NUL", "\xC3\xB6 \xC0\x80", TextClass::Windows1252, "");
    row("overlong: C1 BF", "\xC3\xB6 \xC1\xBF", TextClass::Windows1252, "");
    row("overlong: E0 80 80", "\xC3\xB6 \xE0\x80\x80", TextClass::Windows1252, "");
    // E0 9F BF would give 0x7FF, which fits in two bytes; F0 8F BF BF below would give 0xFFFF,
    // which fits in three. Both are the highest overlong forms of their length.
    row("overlong: E0 9F BF", "\xC3\xB6 \xE0\x9F\xBF", TextClass::Windows1252, "");
    row("overlong: F0 8F BF BF", "\xC3\xB6 \xF0\x8F\xBF\xBF", TextClass::Windows1252, "");
    row("surrogate: ED A0 80 (U+D800)", "\xC3\xB6 \xED\xA0\x80", TextClass::Windows1252, "");
    row("surrogate: ED BF BF (U+DFFF)", "\xC3\xB6 \xED\xBF\xBF", TextClass::Windows1252, "");
    // The halves are D83D and DE00, together U+1F600, the emoji that the four-byte row above
    // writes correctly.
    row("surrogate pair written as two", "\xED\xA0\xBD\xED\xB8\x80", TextClass::Windows1252, "");
    row("past U+10FFFF: F4 90 80 80", "\xF4\x90\x80\x80", TextClass::Windows1252, "");
    row("F5, no lead byte at all", "\xF5\x80\x80\x80", TextClass::Windows1252, "");
    row("a continuation byte with no lead", "\xC3\xB6\x80", TextClass::Windows1252, "");
    row("a lead byte before ASCII", "\xC3" "a \xC3\xB6", TextClass::Windows1252, "");
    row("all 256 bytes", all, TextClass::Windows1252, "");

    // A 65,000-byte file cut by the size limit in the middle of a character.
    QByteArray cut = "a" + QByteArray("\xC3\xA9").repeated(32499) + "\xC3";
    // 1 + 32499 * 2 + 1 = 65000. The leading a shifts the pairs by one byte; without it they would
    // fill the limit exactly and nothing would be cut.
    QCOMPARE(cut.size(), platform::kMaxDocumentBytes);
    row("cut: 65,000 bytes ending in half an \xC3\xA9", cut, TextClass::Utf8, "UTF-8");
    QByteArray cut3 = QByteArray("\xE2\x82\xAC").repeated(21666) + "\xE2\x82";
    // 21666 * 3 + 2 = 65000, so the last euro sign lacks one byte.
    QCOMPARE(cut3.size(), platform::kMaxDocumentBytes);
    row("cut: 65,000 bytes ending in two thirds of a euro sign", cut3, TextClass::Utf8, "UTF-8");
}

void TestEncoding::eachTextHasOneClassAndWord()
{
    QFETCH(QByteArray, text);
    QFETCH(TextClass, textClass);
    QFETCH(QString, word);
    QCOMPARE(platform::encoding::classify(text), textClass);
    // The word is asked for the expected class, so this line tests the wording apart from the
    // classification.
    QCOMPARE(encodingWord(textClass), word);
}

QTEST_GUILESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
