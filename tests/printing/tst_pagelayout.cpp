// The pure rules of printing, as tables: the printer font, the header, the
// job's lines, the view's counting and the too-long question.
#include "printing/PageLayout.h"

#include <QTest>

using namespace quillon::printing;

using Lines = QList<QByteArray>;

// Checks the rules of printing as plain function calls, with no window and no printer. Each test
// slot has a partner ending in _data, which Qt Test runs first to fill a table; the test slot then
// runs once for each row. It fetches the row's columns by name and compares what the rule returns
// with the expected columns, so a column's name and type must agree with its QFETCH line. Rows
// share no state, so a new case is just a new row.
class TestPageLayout : public QObject {
    Q_OBJECT
private slots:
    void printerFontReplacesOnlyTheTwoTerminalFonts_data();
    void printerFontReplacesOnlyTheTwoTerminalFonts();
    void headerNamesFileDateAndTimeInBothLanguages_data();
    void headerNamesFileDateAndTimeInBothLanguages();
    void printLinesTrimTheWholeTextAndSplitAtCarriageReturns_data();
    void printLinesTrimTheWholeTextAndSplitAtCarriageReturns();
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void linesPerPageFromSheetAndTextHeight_data();
    void linesPerPageFromSheetAndTextHeight();
    void countsLinesAndPages_data();
    void countsLinesAndPages();
    void firstTooLongLineIsReported_data();
    void firstTooLongLineIsReported();
    void tooLongQuestionByOrientationAndLanguage_data();
    void tooLongQuestionByOrientationAndLanguage();
    void fitSearchTextFindsTheLine_data();
    void fitSearchTextFindsTheLine();
};

void TestPageLayout::printerFontReplacesOnlyTheTwoTerminalFonts_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("printed");
    // The printed size is fixed rather than scaled: 9 goes up to 10 here, and in the next row 11
    // goes down to 10.
    QTest::newRow("Fixedsys 9 prints as Courier new 10") << "Fixedsys" << 9 << false << "Courier new" << 10;
    QTest::newRow("Terminal 11 bold prints as Courier new 10 bold") << "Terminal" << 11 << true << "Courier new" << 10;
    QTest::newRow("fixedsys in small letters is not replaced") << "fixedsys" << 9 << false << "fixedsys" << 9;
    QTest::newRow("Arial 12 prints as itself") << "Arial" << 12 << false << "Arial" << 12;
}

void TestPageLayout::printerFontReplacesOnlyTheTwoTerminalFonts()
{
    QFETCH(QString, pane);
    QFETCH(int, size);
    QFETCH(bool, bold);
    QFETCH(QString, name);
    QFETCH(int, printed);
    // Italic is true for every row and expected back unchanged, so the style survives whether or
    // not the font is replaced.
    QCOMPARE(printerFontFor(pane, size, bold, true), (PrinterFont{name, printed, bold, true}));
}

void TestPageLayout::headerNamesFileDateAndTimeInBothLanguages_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("header");
    QTest::newRow("English") << true << "File: /tmp/a.txt  Date: 07.03.2001 Time: 09:05";
    QTest::newRow("German") << false << "Datei: /tmp/a.txt  Datum: 07.03.2001 Uhrzeit: 09:05";
}

void TestPageLayout::headerNamesFileDateAndTimeInBothLanguages()
{
    QFETCH(bool, english);
    QFETCH(QString, header);
    // The time is 9:05:59 and the header shows 09:05: seconds are cut off, not rounded up, and the
    // hour is padded to two digits. Two blanks stand before the date label but one before the time
    // label.
    QCOMPARE(headerText(english, QStringLiteral("/tmp/a.txt"), QStringLiteral("07.03.2001"), QTime(9, 5, 59)), header);
}

void TestPageLayout::printLinesTrimTheWholeTextAndSplitAtCarriageReturns_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Lines>("lines");
    // Only the first line's leading and the last line's trailing blanks go. The blanks on either
    // side of the inner CR LF stay, so trimming has to come before splitting, not line by line.
    QTest::newRow("blanks go only at the ends of the whole text")
        << QByteArray("  one  \r\n  two  ") << Lines{"one  ", "  two"};
    // The text ends in CR LF here, not in a blank, so trimming stops at the line end and "two  "
    // keeps its blanks.
    QTest::newRow("blanks before the final line end are inside the text")
        << QByteArray("  one\r\ntwo  \r\n") << Lines{"one", "two  "};
    QTest::newRow("tabs count as blanks") << QByteArray("\t a\tb \t") << Lines{"a\tb"};
    // countsLinesAndPages gives three lines for this same text, because it counts the empty line
    // after the last line end; the printed lines leave it out.
    QTest::newRow("a final line end makes no empty last line") << QByteArray("a\r\nb\r\n") << Lines{"a", "b"};
    QTest::newRow("empty lines inside stay") << QByteArray("a\r\n\r\n\r\nb") << Lines{"a", "", "", "b"};
    QTest::newRow("a lone CR ends a line") << QByteArray("a\rb") << Lines{"a", "b"};
    // A line feed is dropped only directly after a carriage return. Anywhere else it is ordinary
    // content of its line.
    QTest::newRow("a lone LF stays inside its line") << QByteArray("a\nb\r\nc") << Lines{"a\nb", "c"};
    QTest::newRow("only blanks: nothing") << QByteArray(" \t ") << Lines{};
    QTest::newRow("umlauts and euro kept as bytes") << QByteArray("\xe4\xdf\x80") << Lines{"\xe4\xdf\x80"};
}

void TestPageLayout::printLinesTrimTheWholeTextAndSplitAtCarriageReturns()
{
    QFETCH(QByteArray, text);
    QFETCH(Lines, lines);
    QCOMPARE(printLines(text), lines);
}

void TestPageLayout::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    // 66.5 and 67.5 are exact in binary, so these are true ties: each goes to its even neighbour,
    // one down and one up. Rounding halves up would give 67 here. The last two rows are no ties
    // and go to the nearest number.
    QTest::newRow("66.5 -> 66") << 66.5 << 66;
    QTest::newRow("67.5 -> 68") << 67.5 << 68;
    QTest::newRow("66.49 -> 66") << 66.49 << 66;
    QTest::newRow("66.51 -> 67") << 66.51 << 67;
}

void TestPageLayout::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(roundHalfEven(value), rounded);
}

void TestPageLayout::linesPerPageFromSheetAndTextHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("textHeight");
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("lines");
    // 16838 / 240 is about 70.16, which rounds to 70; the next row takes one off for the header.
    QTest::newRow("A4 with 10-point lines: 70") << 16838 << 240.0 << false << 70;
    QTest::newRow("the header takes one line") << 16838 << 240.0 << true << 69;
    // 1300 / 200 is 6.5, a tie, so the even 6 is expected and not 7.
    QTest::newRow("a half rounds to even") << 1300 << 200.0 << false << 6;
    // 100 / 300 rounds to 0 and is raised to 1, so a caller can divide by the result.
    QTest::newRow("a text higher than the page still gives one line") << 100 << 300.0 << false << 1;
    // 300 / 300 gives 1 and the header leaves 0, so the minimum of one line has to be applied
    // after the header is taken off.
    QTest::newRow("one line and the header: still one") << 300 << 300.0 << true << 1;
    // A height of zero must be caught before the division.
    QTest::newRow("no text height: one line") << 16838 << 0.0 << false << 1;
}

void TestPageLayout::linesPerPageFromSheetAndTextHeight()
{
    QFETCH(int, height);
    QFETCH(double, textHeight);
    QFETCH(bool, header);
    QFETCH(int, lines);
    QCOMPARE(linesPerPage(height, textHeight, header), lines);
}

void TestPageLayout::countsLinesAndPages_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    // Lines are the line ends plus one, so a text without any still has one.
    QTest::newRow("empty text: one line, one page") << QByteArray() << 60 << 1 << 1;
    QTest::newRow("two lines with line ends count three") << QByteArray("a\r\nb\r\n") << 60 << 3 << 1;
    // The page count fits whole division plus one: 3 / 3 + 1 is 2, although three lines would fill
    // just one page. In the next row 2 / 3 + 1 is 1.
    QTest::newRow("exactly a page of lines shows two pages") << QByteArray("1\r\n2\r\n3") << 3 << 3 << 2;
    QTest::newRow("one line fewer: one page") << QByteArray("1\r\n2") << 3 << 2 << 1;
    QTest::newRow("a lone CR counts as a line end") << QByteArray("a\rb") << 60 << 2 << 1;
    QTest::newRow("a lone LF does not") << QByteArray("a\nb") << 60 << 1 << 1;
}

void TestPageLayout::countsLinesAndPages()
{
    QFETCH(QByteArray, text);
    QFETCH(int, perPage);
    QFETCH(int, lines);
    QFETCH(int, pages);
    QCOMPARE(countPages(text, perPage), (PageCount{lines, pages}));
}

void TestPageLayout::firstTooLongLineIsReported_data()
{
    QTest::addColumn<QByteArray>("text");
    // Line numbers start at 1, which leaves 0 free to mean that no line is too long.
    QTest::addColumn<int>("number"); // 0: none
    QTest::addColumn<QByteArray>("line");
    // Every byte measures 100 twips; the page is 3000 twips wide, so a line
    // with its 20 blanks fits up to 10 bytes.
    QTest::newRow("all lines fit") << QByteArray("0123456789\r\nshort") << 0 << QByteArray();
    // Eleven bytes and 20 blanks measure 31 * 100 = 3100, over 3000. Ten bytes come to exactly
    // 3000 and still fit, so only a greater width is too long.
    QTest::newRow("the first line too long") << QByteArray("0123456789X\r\nok") << 1 << QByteArray("0123456789X");
    QTest::newRow("of two too-long lines the first is reported")
        << QByteArray("ok\r\n  0123456789X\r\n0123456789Y") << 2 << QByteArray("  0123456789X");
    // If the line feed were measured, the second line would have eleven bytes, reach 3100 and be
    // reported.
    QTest::newRow("the line feed of the line end does not count")
        << QByteArray("ok\r\n0123456789") << 0 << QByteArray();
    // Dropping a character after every CR would leave ten bytes here, which fit, and the long line
    // would be missed.
    QTest::newRow("after a lone CR no character is dropped")
        << QByteArray("ok\r0123456789X") << 2 << QByteArray("0123456789X");
}

void TestPageLayout::firstTooLongLineIsReported()
{
    QFETCH(QByteArray, text);
    QFETCH(int, number);
    QFETCH(QByteArray, line);
    // The width comes from a function handed in, so the table can use round numbers and needs no
    // font.
    const auto found = firstTooLongLine(text, [](const QByteArray &l) { return 100.0 * l.size(); }, 3000);
    // For a row with number 0 this is the whole check; number and text are compared only when a
    // line was found.
    QCOMPARE(found.has_value(), number != 0);
    if (found) {
        QCOMPARE(found->number, number);
        QCOMPARE(found->text, line);
    }
}

void TestPageLayout::tooLongQuestionByOrientationAndLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("question");
    // The two parts of the question are joined by a lone carriage return, not by a line feed.
    const QString cr(QChar(13));
    QTest::newRow("English portrait offers landscape")
        << true << false << "Line 7 is too long for printer" + cr + "Try Landscape ?";
    QTest::newRow("English landscape asks to print anyway")
        << true << true << "Line 7 is too long for printer" + cr + "Print anyway ?";
    QTest::newRow("German portrait") << false << false
                                     << "Zeile 7 ist zu lang für den Drucker" + cr + "Auf Querformat umschalten ?";
    QTest::newRow("German landscape") << false << true << "Zeile 7 ist zu lang für den Drucker" + cr + "Trotzdem drucken ?";
}

void TestPageLayout::tooLongQuestionByOrientationAndLanguage()
{
    QFETCH(bool, english);
    QFETCH(bool, landscape);
    QFETCH(QString, question);
    QCOMPARE(tooLongQuestion(english, 7, landscape), question);
}

void TestPageLayout::fitSearchTextFindsTheLine_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("dos");
    QTest::newRow("first line: trimmed at both ends, upper case") << 1 << QByteArray(" \tLong line\t ") << "LONG LINE" << false;
    QTest::newRow("later line keeps its leading blanks") << 3 << QByteArray("  Long line  ") << "  LONG LINE" << false;
    // ß stays one character, where QString::toUpper() would make it SS. The literal is split
    // before the "e" because a hex escape would otherwise take that letter as another digit.
    QTest::newRow("umlauts upper-cased") << 1 << QByteArray("gr\xf6\xdf" "e") << QString::fromUtf8("GRÖßE") << false;
    // Under the DOS font the bytes read as code page 437, and a small letter
    // whose capital that table lacks (â) stays small.
    QTest::newRow("DOS: ü and â") << 1 << QByteArray("\x81\x83") << QString::fromUtf8("Üâ") << true;
}

void TestPageLayout::fitSearchTextFindsTheLine()
{
    QFETCH(int, number);
    QFETCH(QByteArray, line);
    QFETCH(QString, search);
    QFETCH(bool, dos);
    // The table decides what a byte means before it is upper-cased: 0x83 is â in code page 437 but
    // ƒ in Windows-1252.
    QCOMPARE(fitSearchText({number, line}, dos ? quillon::platform::CharTable::Cp437 : quillon::platform::CharTable::Cp1252), search);
}

// No application object is created, so a test added here must not need widgets or an event loop.
QTEST_APPLESS_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
