// The pure halves of Find, Replace and Go To: upper-casing, hits, the
// replacement plan, the numeric value and the line's start.
#include "platform/TextBox.h"
#include "tools/GoToLine.h"
#include "tools/Search.h"

#include <QTest>

using namespace quillon;

namespace {
// Answers a scripted user gives the plan: 6 Yes, 7 No, 2 Cancel.
struct Walk {
    // Ends up as the edited text, including when the walk stops at a Cancel.
    QByteArray text;
    QList<int> asked; // the place of each hit in the edited text, as offered
    bool hitsInPlace = true; // the edited text holds the search text at each place offered
};

// Plays the caller's side of a ReplacePlan. The plan only hands out places and is told what became
// of each hit. The edits are made here, on the by-value copy of the text.
Walk walk(QByteArray text, const QByteArray &find, const QByteArray &replacement, QList<int> answers)
{
    // The plan gets upper-cased copies taken before the first edit, and of the replacement only
    // its length, which is enough to work out how far later hits move.
    ReplacePlan plan(upperCased(text), upperCased(find), int(replacement.size()));
    Walk w;
    // Each round must either report to the plan with replace() or skip(), or leave the loop.
    while (const auto hit = plan.current()) {
        w.asked.append(hit->inText);
        // Checked before the edit, while the hit should still be there. One miss keeps the flag
        // false for the rest of the walk.
        w.hitsInPlace = w.hitsInPlace && upperCased(text.mid(hit->inText, find.size())) == upperCased(find);
        // A script that has run out answers Cancel, so a hit offered once too often still lands in
        // asked and fails the comparison instead of looping on.
        const int answer = answers.isEmpty() ? 2 : answers.takeFirst();
        if (answer == 6) {
            // The text is edited with the same place the plan gave, and then the plan is told.
            // find.size() fits the hit because upper-casing keeps the number of bytes.
            text.replace(hit->inText, find.size(), replacement);
            plan.replace();
        } else if (answer == 7) {
            plan.skip();
        } else {
            break;
        }
    }
    w.text = text;
    return w;
}
} // namespace

// Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row, so
// both names must be changed together.
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void upperCaseIsTheSameRuleOnBothSides_data();
    void upperCaseIsTheSameRuleOnBothSides();
    void everyCp1252ByteHasTheListedCapital();
    void dosTableHasCapitalsOfItsOwn_data();
    void dosTableHasCapitalsOfItsOwn();
    void aCharacterNeitherTableHoldsIsNoSearchText();
    void hitsOverlapAndNeverSplitALineBreak_data();
    void hitsOverlapAndNeverSplitALineBreak();
    void replacePlanShiftsAndSkips_data();
    void replacePlanShiftsAndSkips();
    void replaceAllKnowsItsGrowthBeforeItStarts_data();
    void replaceAllKnowsItsGrowthBeforeItStarts();
    void numericValueOfATypedNumber_data();
    void numericValueOfATypedNumber();
    void lineStarts_data();
    void lineStarts();
};

void TestSearch::upperCaseIsTheSameRuleOnBothSides_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("ASCII letters") << QByteArray("abc xyz ABC") << QByteArray("ABC XYZ ABC");
    QTest::newRow("digits and signs stay") << QByteArray("0-9 !?\t") << QByteArray("0-9 !?\t");
    QTest::newRow("umlauts: \xE4\xF6\xFC to \xC4\xD6\xDC") << QByteArray("\xE4\xF6\xFC") << QByteArray("\xC4\xD6\xDC");
    // The capital of sharp s would be two letters and that of the micro sign is not in cp1252, so
    // both bytes must come back as they are.
    QTest::newRow("sharp s and micro sign have no capital") << QByteArray("\xDF\xB5") << QByteArray("\xDF\xB5");
    // 0xF7 lies in the middle of the small letters 0xE0 to 0xFE. Taking 0x20 off it as well would
    // give 0xD7, the multiplication sign.
    QTest::newRow("division sign is no letter") << QByteArray("\xF7") << QByteArray("\xF7");
    QTest::newRow("a grave, thorn") << QByteArray("\xE0\xFE") << QByteArray("\xC0\xDE");
    // These four lie off the regular pattern: the first three move down by 0x10, for example 0x9A
    // to 0x8A, and 0xFF goes to 0x9F.
    QTest::newRow("s caron, oe, z caron, y diaeresis") << QByteArray("\x9A\x9C\x9E\xFF") << QByteArray("\x8A\x8C\x8E\x9F");
    QTest::newRow("euro sign stays") << QByteArray("\x80") << QByteArray("\x80");
    QTest::newRow("capitals stay") << QByteArray("\xC4\x8A\x9F") << QByteArray("\xC4\x8A\x9F");
}

void TestSearch::upperCaseIsTheSameRuleOnBothSides()
{
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    QCOMPARE(upperCased(in), out);
    // Upper-casing a second time must change nothing, or text and search text could differ by how
    // often they had been through it.
    QCOMPARE(upperCased(out), out);
}

void TestSearch::everyCp1252ByteHasTheListedCapital()
{
    // Walks all 256 values against a rule written out here, so a wrong entry that no row above
    // names is found too.
    for (int b = 0; b < 256; ++b) {
        int capital = b;
        // Both ranges sit 0x20 above their capitals: 'a' 0x61 goes to 0x41, 0xE0 to 0xC0 and 0xFE
        // to 0xDE.
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            capital = b - 0x20;
        else if (b == 0x9A || b == 0x9C || b == 0x9E)
            capital = b - 0x10;
        else if (b == 0xFF)
            capital = 0x9F;
        // Both sides are ints, so QCOMPARE has one type to compare and prints numbers on a
        // failure.
        QCOMPARE(int(upperByte(static_cast<unsigned char>(b))), capital);
    }
}

void TestSearch::dosTableHasCapitalsOfItsOwn_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("\u00FC \u00E4 \u00F6 \u00E9 \u00F1 (81 84 94 82 A4)")
        << QByteArray("\x81\x84\x94\x82\xA4") << QByteArray("\x9A\x8E\x99\x90\xA5");
    QTest::newRow("ASCII as in cp1252") << QByteArray("az") << QByteArray("AZ");
    QTest::newRow("\u00E2 \u00E0 have no capital in the table") << QByteArray("\x83\x85") << QByteArray("\x83\x85");
    // Under the cp1252 rule 0xE5 would become 0xC5. Here the capital is the byte just below it,
    // 0xE4, so no fixed distance serves both tables.
    QTest::newRow("sharp s (E1) stays; sigma (E5) to Sigma (E4)") << QByteArray("\xE1\xE5") << QByteArray("\xE1\xE4");
    // The cp1252 rule would turn these into C4, DC and 8A, so the row fails if the table argument
    // is ignored.
    QTest::newRow("cp1252's small letters are frames and signs here") << QByteArray("\xE4\xFC\x9A")
                                                                       << QByteArray("\xE4\xFC\x9A");
}

void TestSearch::dosTableHasCapitalsOfItsOwn()
{
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    QCOMPARE(upperCased(in, platform::CharTable::Cp437), out);
    QCOMPARE(upperCased(out, platform::CharTable::Cp437), out);
}

void TestSearch::aCharacterNeitherTableHoldsIsNoSearchText()
{
    for (const auto table : {platform::CharTable::Cp1252, platform::CharTable::Cp437}) {
        // One character outside the table is enough to refuse the whole search text, even though
        // the 'a' before it could be converted.
        QVERIFY(!searchBytes(QStringLiteral("a\u4E2D"), table));
        QVERIFY(!searchBytes(QStringLiteral("\U0001F600"), table)); // beyond U+FFFF, a surrogate pair
        // A typed question mark is ordinary text and must not be mistaken for a character that
        // could not be converted. The result also shows that searchBytes upper-cases what it
        // returns.
        QCOMPARE(searchBytes(QStringLiteral("a?"), table), QByteArray("A?"));
    }
}

void TestSearch::hitsOverlapAndNeverSplitALineBreak_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("hits");
    QTest::newRow("abc ABC aBc for abc: 0, 4, 8") << QByteArray("abc ABC aBc") << QStringLiteral("abc") << QList<int>{0, 4, 8};
    // The expected places follow from searching again one byte after each hit. Going on behind the
    // hit would give 0 and 2 only.
    QTest::newRow("aaaa for aa: overlaps at 0, 1, 2") << QByteArray("aaaa") << QStringLiteral("aa") << QList<int>{0, 1, 2};
    // The text holds single cp1252 bytes while the search text is typed as Unicode. "Ärger " takes
    // 6 bytes, which puts the second hit at 6.
    QTest::newRow("\xC3\xA4 finds \xC3\x84 and \xC3\xA4") << QByteArray("\xC4rger \xE4rger") << QStringLiteral("ä") << QList<int>{0, 6};
    QTest::newRow("typed \xC3\x9F finds \xC3\x9F, not SS") << QByteArray("SS Stra\xDF") << QStringLiteral("ß") << QList<int>{7};
    QTest::newRow("euro sign") << QByteArray("5 \x80, 6 \x80") << QStringLiteral("€") << QList<int>{2, 7};
    QTest::newRow("not there") << QByteArray("abc") << QStringLiteral("xyz") << QList<int>{};
    // The empty search text converts to empty bytes rather than to no value, and findHit must then
    // report no hit at 0 instead of matching everywhere.
    QTest::newRow("empty search text finds nothing") << QByteArray("abc") << QString() << QList<int>{};
    QTest::newRow("a whole line break is a hit") << QByteArray("a\r\nb") << QStringLiteral("\r\n") << QList<int>{1};
    // The LF at 2 belongs to the CR LF at 1 and is passed over. The one at 4 stands alone and
    // counts.
    QTest::newRow("the LF of a line break is not") << QByteArray("a\r\nb\nc") << QStringLiteral("\n") << QList<int>{4};
    QTest::newRow("the CR of a line break is not") << QByteArray("a\r\nb\rc") << QStringLiteral("\r") << QList<int>{4};
    QTest::newRow("a tab") << QByteArray("a\tb\t") << QStringLiteral("\t") << QList<int>{1, 3};
}

void TestSearch::hitsOverlapAndNeverSplitALineBreak()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, typed);
    QFETCH(QList<int>, hits);
    const QByteArray copy = upperCased(text);
    // value() needs a converted text, so every row's search text must exist in the table
    // searchBytes uses when none is named.
    const QByteArray needle = searchBytes(typed).value();
    QList<int> found;
    // Starting at p + 1 is what lets hits overlap. After a one-byte hit at the end, such as the
    // tab at 3 in four bytes, the start equals the text's length and findHit must answer with a
    // negative number.
    for (int p = findHit(copy, needle, 0); p >= 0; p = findHit(copy, needle, p + 1))
        found.append(p);
    QCOMPARE(found, hits);
}

void TestSearch::replacePlanShiftsAndSkips_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("find");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QList<int>>("asked");
    // The second a stands at 4 in the starting text. The first replacement adds 3 - 1 = 2 bytes,
    // so it is offered at 6.
    QTest::newRow("a-b-a, a by xyz, Yes Yes: the second a asked at its new place 6")
        << QByteArray("a-b-a") << QByteArray("a") << QByteArray("xyz") << QList<int>{6, 6}
        << QByteArray("xyz-b-xyz") << QList<int>{0, 6};
    // A skipped hit shifts nothing, so the second a is still offered at 4.
    QTest::newRow("a-b-a, No then Yes")
        << QByteArray("a-b-a") << QByteArray("a") << QByteArray("xyz") << QList<int>{7, 6}
        << QByteArray("a-b-xyz") << QList<int>{0, 4};
    // Replacing the hit at 0 uses up the bytes 0 and 1. The search goes on at 2, where a single a
    // is left, too short for another hit.
    QTest::newRow("aaa, aa by b, Yes: the overlapping hit is not offered")
        << QByteArray("aaa") << QByteArray("aa") << QByteArray("b") << QList<int>{6}
        << QByteArray("ba") << QList<int>{0};
    QTest::newRow("aaa, aa by b, No: the overlapping hit at 1 is offered")
        << QByteArray("aaa") << QByteArray("aa") << QByteArray("b") << QList<int>{7, 6}
        << QByteArray("ab") << QList<int>{0, 1};
    // Hits at 0, 1 and 2 each move by one more byte than the last, giving 0, 2 and 4. The a's put
    // in are not visited, or the walk would have no end.
    QTest::newRow("a by aa visits each a of the starting text once")
        << QByteArray("aaa") << QByteArray("A") << QByteArray("aa") << QList<int>{6, 6, 6}
        << QByteArray("aaaaaa") << QList<int>{0, 2, 4};
    // The shift can be negative: the x at 4 is offered at 3 once the first one is gone.
    QTest::newRow("an empty replacement deletes")
        << QByteArray("x-y-x") << QByteArray("x") << QByteArray() << QList<int>{6, 6}
        << QByteArray("-y-") << QList<int>{0, 3};
    // The second a is offered at 2 + 1 = 3, and Cancel leaves it and the third one alone.
    QTest::newRow("Cancel keeps what was replaced")
        << QByteArray("a a a") << QByteArray("a") << QByteArray("bb") << QList<int>{6, 2}
        << QByteArray("bb a a") << QList<int>{0, 3};
    QTest::newRow("case is ignored, the replacement kept as typed")
        << QByteArray("Ab aB") << QByteArray("ab") << QByteArray("Cd") << QList<int>{6, 6}
        << QByteArray("Cd Cd") << QList<int>{0, 3};
    QTest::newRow("no hit asks nothing")
        << QByteArray("abc") << QByteArray("x") << QByteArray("y") << QList<int>{}
        << QByteArray("abc") << QList<int>{};
}

void TestSearch::replacePlanShiftsAndSkips()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, find);
    QFETCH(QByteArray, replacement);
    QFETCH(QList<int>, answers);
    QFETCH(QByteArray, result);
    QFETCH(QList<int>, asked);
    const Walk w = walk(text, find, replacement, answers);
    QCOMPARE(w.text, result);
    QCOMPARE(w.asked, asked);
    QVERIFY(w.hitsInPlace);
}

void TestSearch::replaceAllKnowsItsGrowthBeforeItStarts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("find");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<QList<int>>("before"); // answers before Replace All is ticked
    QTest::addColumn<int>("growth");
    QTest::newRow("five a by aa") << QByteArray("aaaaa") << QByteArray("a") << QByteArray("aa") << QList<int>{} << 5;
    // The Yes is applied before the growth is asked for, so its own byte is not in the result. Two
    // hits of one byte each remain.
    QTest::newRow("after one Yes, the rest only")
        << QByteArray("a a a") << QByteArray("a") << QByteArray("bb") << QList<int>{6} << 2;
    QTest::newRow("after a No, the hit skipped does not count")
        << QByteArray("a a a") << QByteArray("a") << QByteArray("bb") << QList<int>{7} << 2;
    // There are hits at 0, 1 and 2, but replacing the one at 0 covers the one at 1. Two
    // replacements of 3 - 2 = 1 byte make 2, not 3.
    QTest::newRow("overlapping hits: only those Replace All reaches")
        << QByteArray("aaaa") << QByteArray("aa") << QByteArray("xyz") << QList<int>{} << 2;
    // The No at 0 leaves the hit at 1 free, so one replacement is still to come.
    QTest::newRow("after a No, the overlapping hit is reached")
        << QByteArray("aaa") << QByteArray("aa") << QByteArray("xyz") << QList<int>{7} << 1;
    QTest::newRow("a shorter replacement shrinks the text")
        << QByteArray("x-y-x") << QByteArray("x") << QByteArray() << QList<int>{} << -2;
    QTest::newRow("no hit left") << QByteArray("abc") << QByteArray("x") << QByteArray("yy") << QList<int>{} << 0;
}

void TestSearch::replaceAllKnowsItsGrowthBeforeItStarts()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, find);
    QFETCH(QByteArray, replacement);
    QFETCH(QList<int>, before);
    QFETCH(int, growth);
    ReplacePlan plan(upperCased(text), upperCased(find), int(replacement.size()));
    // Brings the plan and the text to the point where Replace All would be ticked, making the same
    // edits as walk() does.
    for (const int answer : before) {
        const auto hit = plan.current();
        // Stops the test if a row gives more answers than there are hits, before the empty hit is
        // used below.
        QVERIFY(hit);
        if (answer == 6) {
            text.replace(hit->inText, find.size(), replacement);
            plan.replace();
        } else {
            plan.skip();
        }
    }
    // Asked before the loop below edits anything, so the figure is a forecast that the loop then
    // has to bear out.
    QCOMPARE(plan.growthIfTheRestIsReplaced(), qsizetype(growth));
    // What Replace All then does grows the text by exactly that much.
    const qsizetype length = text.size();
    for (auto hit = plan.current(); hit; hit = plan.current()) {
        text.replace(hit->inText, find.size(), replacement);
        plan.replace();
    }
    QCOMPARE(text.size() - length, qsizetype(growth));
}

void TestSearch::numericValueOfATypedNumber_data()
{
    QTest::addColumn<QString>("typed");
    // Being zero and naming no line are two separate answers: "-3" and "2.5" are not zero, yet
    // give no line.
    QTest::addColumn<bool>("zero");
    QTest::addColumn<int>("line"); // 0: no line
    QTest::newRow("a whole number") << QStringLiteral("12") << false << 12;
    QTest::newRow("leading blanks skipped") << QStringLiteral("  \t7") << false << 7;
    QTest::newRow("what follows the digits is ignored") << QStringLiteral("3 lines") << false << 3;
    QTest::newRow("no leading number is 0") << QStringLiteral("abc") << true << 0;
    QTest::newRow("0 is 0") << QStringLiteral("0") << true << 0;
    QTest::newRow("an empty text is 0") << QString() << true << 0;
    QTest::newRow("a negative number is not 0 but no line") << QStringLiteral("-3") << false << 0;
    QTest::newRow("a fraction is not 0 but no line") << QStringLiteral("2.5") << false << 0;
    QTest::newRow("a point and zeros is whole") << QStringLiteral("2.00") << false << 2;
    QTest::newRow("more than 32000 is taken as 32000") << QStringLiteral("50000") << false << 32000;
    // The number is larger than a 64-bit integer can hold, so it has to end at the upper limit
    // instead of wrapping round.
    QTest::newRow("far too many digits saturate") << QStringLiteral("99999999999999999999999") << false << 32000;
    // The text starts with a letter, so it reads like any other text without a leading number.
    QTest::newRow("the refusal text is 0") << QStringLiteral("No Line Number !") << true << 0;
}

void TestSearch::numericValueOfATypedNumber()
{
    QFETCH(QString, typed);
    QFETCH(bool, zero);
    QFETCH(int, line);
    const NumericValue v = numericValue(typed);
    QCOMPARE(v.isZero(), zero);
    // value_or(0) turns "no line" into the 0 of the table, which no row uses for a real line
    // number.
    QCOMPARE(lineNumberOf(v).value_or(0), line);
}

void TestSearch::lineStarts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("start"); // -1: not there
    QTest::addColumn<int>("length");
    // Each line takes 3 letters and 2 bytes of line break, so the starts are 0, 5 and 10, and the
    // text ends at 15.
    const QByteArray three("abc\r\ndef\r\nghi\r\n");
    QTest::newRow("line 1 selects the a at 0") << three << 1 << 0 << 1;
    QTest::newRow("line 2 selects the d at 5") << three << 2 << 5 << 1;
    QTest::newRow("line 3 selects the g at 10") << three << 3 << 10 << 1;
    QTest::newRow("line 4 of three ended lines is not there") << three << 4 << -1 << 0;
    QTest::newRow("32000 in a short text is not there") << three << 32000 << -1 << 0;
    QTest::newRow("an empty first line: the caret before its line break")
        << QByteArray("\r\nabc\r\n") << 1 << 0 << 0;
    QTest::newRow("an empty middle line") << QByteArray("a\r\n\r\nb\r\n") << 2 << 3 << 0;
    QTest::newRow("an unended last line with text is reached")
        << QByteArray("abc\r\ndef\r\nghi") << 3 << 10 << 1;
    QTest::newRow("a lone CR ends a line; the next starts right behind it")
        << QByteArray("ab\rcd\r\n") << 2 << 3 << 1;
    // Only a CR followed by LF counts as an empty line with length 0. A CR standing alone is an
    // ordinary character to select, so the length is 1.
    QTest::newRow("a lone CR as a line's first character is selected")
        << QByteArray("\rx\r\n") << 1 << 0 << 1;
    QTest::newRow("no line 0") << three << 0 << -1 << 0;
    QTest::newRow("an empty text has no line") << QByteArray() << 1 << -1 << 0;
}

void TestSearch::lineStarts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(int, start);
    QFETCH(int, length);
    quillon::platform::TextBox pane; // the same found from a pane's lines
    pane.setText(text);
    // Both overloads must agree, so the raw bytes and the pane holding the same text go through
    // the same checks.
    for (const auto &target : {lineTarget(text, line), lineTarget(pane, line, quillon::platform::LineRule::Document)}) {
        QCOMPARE(target.has_value(), start >= 0);
        // Where the line is not there, the length in the table is not compared.
        if (target) {
            QCOMPARE(target->start, start);
            QCOMPARE(target->length, length);
        }
    }
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
