// The two character tables of the text box: cp1252 and code page 437 (the
// DOS font). Every byte round-trips in both, line breaks and marks are the
// same in both, and what is typed goes in through the table shown.
#include "platform/CharTable.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace quillon::platform;

// Lets a CharTable travel through the QVariant that holds a test row's columns.
Q_DECLARE_METATYPE(quillon::platform::CharTable)

namespace {
// Code page 437, bytes 128..255, as the standard gives it.
const QString kCp437 = QString::fromUtf8(
    "ÇüéâäàåçêëèïîìÄÅ" "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ" "áíóúñÑªº¿⌐¬½¼¡«»" "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧" "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" "αßΓπΣσµτΦΘΩδ∞φε∩" "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");

// In ascending order LF comes before CR, with two bytes between them, so this text has a lone LF
// and a lone CR but no CR LF pair.
QByteArray allBytes()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    return all;
}

// The key code is unknown on purpose: the box gets the character from the event's text alone,
// whatever the keyboard layout.
void typeKey(QWidget *w, const QString &text)
{
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, text, Qt::NoModifier);
}
} // namespace

class TstCharTable : public QObject {
    Q_OBJECT
private slots:
    void everyByteHasItsOwnCharacter_data()
    {
        QTest::addColumn<CharTable>("table");
        QTest::newRow("cp1252") << CharTable::Cp1252;
        QTest::newRow("code page 437") << CharTable::Cp437;
    }
    void everyByteHasItsOwnCharacter()
    {
        QFETCH(CharTable, table);
        // If two bytes shared a character, the way back could return only one of them and the
        // other would change on a round trip.
        QSet<char16_t> seen;
        for (int b = 0; b < 256; ++b) {
            const char16_t c = chars::toUnicode(table, uchar(b));
            QVERIFY2(!seen.contains(c), qPrintable(QStringLiteral("byte %1").arg(b)));
            seen.insert(c);
            QCOMPARE(chars::fromUnicode(table, c), b);
            // The single byte through the widget's form and back.
            const QByteArray one(1, char(b));
            // A lone CR or LF is no line break here and gets a mark of its own, so those two bytes
            // also have to survive as single-byte texts.
            QCOMPARE(view::fromDisplay(view::toDisplay(one, table), table), one);
        }
    }

    void codePage437ShowsTheDosCharacters()
    {
        // The lower half is the same in both tables. The upper half is checked against the list
        // above, where byte 0x94 = 148 is at index 148 - 128 = 20, the ö.
        for (int b = 0; b < 128; ++b)
            QCOMPARE(chars::toUnicode(CharTable::Cp437, uchar(b)), chars::toUnicode(CharTable::Cp1252, uchar(b)));
        for (int b = 128; b < 256; ++b)
            QCOMPARE(QChar(chars::toUnicode(CharTable::Cp437, uchar(b))), kCp437.at(b - 128));
        // The euro sign has no place in code page 437. U+0081 is what cp1252 shows for byte 0x81,
        // but here that byte is ü, so the control character must not find it.
        QCOMPARE(chars::fromUnicode(CharTable::Cp437, u'€'), -1);
        QCOMPARE(chars::fromUnicode(CharTable::Cp437, u'\u0081'), -1);
    }

    void lineBreaksAndMarksAreTheSameInBothTables_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The length 12 is given because of the NUL inside the text.
        QTest::newRow("CR LF, lone CR, lone LF, form feed, NUL") << QByteArray("a\r\nb\rc\nd\fe\0f", 12);
        QTest::newRow("all 256 bytes ascending") << allBytes();
        QTest::newRow("CR CR LF LF") << QByteArray("\r\r\n\n");
    }
    void lineBreaksAndMarksAreTheSameInBothTables()
    {
        QFETCH(QByteArray, bytes);
        const QString windows = view::toDisplay(bytes, CharTable::Cp1252);
        const QString dos = view::toDisplay(bytes, CharTable::Cp437);
        // Equal sizes come first, so that index i means the same place in both texts below.
        QCOMPARE(dos.size(), windows.size());
        for (qsizetype i = 0; i < dos.size(); ++i) {
            const char16_t c = windows.at(i).unicode();
            // Only line breaks, marks and characters below 0x80 must agree; the remaining upper
            // characters may differ between the tables.
            const bool structural = c == u'\n' || c == view::kLoneCr || c == view::kLoneLf
                                    || c == view::kFormFeed || c < 0x80;
            if (structural)
                QCOMPARE(dos.at(i), windows.at(i));
        }
        TextBox box;
        box.setCharTable(CharTable::Cp437);
        box.setText(bytes);
        QCOMPARE(box.text(), bytes);
        // Only a CR LF starts a new block. The CR CR LF LF row holds one such pair in its middle
        // and so gives two blocks, with a mark on either side of the break.
        QCOMPARE(box.document()->blockCount(), int(bytes.count("\r\n")) + 1);
    }

    void randomDocumentsRoundTripUnderCodePage437()
    {
        // The fixed seed gives the same documents in every run, so a failure can be repeated.
        QRandomGenerator rng(0xD05);
        TextBox box;
        box.setCharTable(CharTable::Cp437);
        for (int i = 0; i < 60; ++i) {
            // The first document has 65000 bytes, the later ones 0 to 2999. The buffer starts
            // uninitialized, and the loop below fills every byte before it is used.
            QByteArray s(i == 0 ? 65000 : rng.bounded(3000), Qt::Uninitialized);
            for (char &c : s)
                c = static_cast<char>(rng.bounded(256));
            box.setText(s);
            QVERIFY(box.text() == s);
        }
    }

    void switchingTheTableKeepsBytesAndSelection()
    {
        TextBox box;
        // The literal is split after \xE1 because the following e would count as a further hex
        // digit.
        const QByteArray dosFile("Gr\x94\xE1" "e\r\n\x84\x81");
        box.setText(dosFile);
        // Positions count from 0, so the selection skips "Gr" and covers the bytes 0x94 and 0xE1.
        box.setSelStart(2);
        box.setSelLength(2);
        QCOMPARE(box.toPlainText(), QString::fromUtf8("Gr\u201D\u00E1e\n\u201E\u0081"));
        box.setCharTable(CharTable::Cp437);
        QCOMPARE(box.text(), dosFile);
        // The bytes stay and only their look changes: 0x94 turns from a closing quote into ö, and
        // 0xE1 from á into ß.
        QCOMPARE(box.toPlainText(), QString::fromUtf8("Größe\näü"));
        QCOMPARE(box.selStart(), 2);
        QCOMPARE(box.selLength(), 2);
        QCOMPARE(box.selText(), QByteArray("\x94\xE1"));
        box.setCharTable(CharTable::Cp1252);
        QCOMPARE(box.text(), dosFile);
    }

    void typedAndPastedCharactersGoInThroughTheTable_data()
    {
        QTest::addColumn<CharTable>("table");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("DOS: umlauts and sharp s") << CharTable::Cp437 << QString::fromUtf8("äöüß")
                                                  << QByteArray("\x84\x94\x81\xE1");
        QTest::newRow("DOS: box frame") << CharTable::Cp437 << QString::fromUtf8("╔═╗") << QByteArray("\xC9\xCD\xBB");
        // A character that the table can't hold goes in as one question mark, whether it is typed
        // or pasted.
        QTest::newRow("DOS: no euro sign") << CharTable::Cp437 << QString::fromUtf8("€") << QByteArray("?");
        QTest::newRow("Windows: umlauts and euro sign") << CharTable::Cp1252 << QString::fromUtf8("ä€")
                                                        << QByteArray("\xE4\x80");
        QTest::newRow("Windows: no box frame") << CharTable::Cp1252 << QString::fromUtf8("╔") << QByteArray("?");
    }
    void typedAndPastedCharactersGoInThroughTheTable()
    {
        QFETCH(CharTable, table);
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);
        QWidget window;
        // The window owns the box and deletes it at the end of the test.
        auto *box = new TextBox(&window);
        box->setCharTable(table);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One key press per character, which works because each character in the rows is a single
        // UTF-16 unit.
        for (QChar c : typed)
            typeKey(box, QString(c));
        QCOMPARE(box->text(), bytes);

        // Emptied first, so that the second comparison sees pasted text alone.
        box->setText({});
        QGuiApplication::clipboard()->setText(typed);
        box->paste();
        QCOMPARE(box->text(), bytes);

        // A copy gives the characters as shown.
        box->selectAll();
        box->copy();
        // The expected text comes from the stored bytes, not from what was typed: a euro sign
        // entered under code page 437 is copied out as "?".
        QCOMPARE(QGuiApplication::clipboard()->text(), view::toDisplay(bytes, table));
    }
};

QTEST_MAIN(TstCharTable)
#include "tst_chartable.moc"
