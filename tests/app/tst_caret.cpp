/*
 * Drives the editor's two panes with simulated keys and checks the caret's line and column, the
 * typing mode, Escape and the word wrap switch. Tests that touch widgets build a fresh
 * ContextFixture and show it first, so no mode or text carries over from one test or row to the
 * next. text2 is the pane without wrapping and wtext the wrapping one; state.wordWrap tells which
 * is in use.
 */
#include "ContextFixture.h"
#include "app/Caret.h"
#include "app/Panes.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using namespace quillon;
using quillon::testing::ContextFixture;

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class TestCaret : public QObject {
    Q_OBJECT
private slots:
    void lineAndColumnOfAnOffset_data();
    void lineAndColumnOfAnOffset();
    void statusShowsTheSelectionStartAfterAKeyRelease();
    void insertSwitchesTypingModeOnlyWithoutModifiers();
    void overwriteTyping_data();
    void overwriteTyping();
    void escapeInEitherPaneExits();
    void wordWrapSwitchKeepsTheTextAndPutsTheCaretAtTheStart();
    void typedTextInTheWrappingPaneCountsAsAChange();
};

// Offsets count from 0, lines and columns from 1, so on a line without tabs the column is one more
// than the characters before the caret.
void TestCaret::lineAndColumnOfAnOffset_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::newRow("start of text") << QByteArray("abc") << 0 << 1 << 1;
    QTest::newRow("after ab on line 3") << QByteArray("x\r\ny\r\nabc") << 8 << 3 << 3;
    // Tab stops lie at columns 1, 9 and 17: the tab takes the caret from 1 to 9 and the a takes it
    // to 10.
    QTest::newRow("tab then a: column 10") << QByteArray("\ta") << 2 << 1 << 10;
    // Seven letters put the caret at column 8, so this tab moves it by only one, to 9, before the
    // x makes it 10.
    QTest::newRow("abcdefg tab x: column 10") << QByteArray("abcdefg\tx") << 9 << 1 << 10;
    QTest::newRow("same line later in the text") << QByteArray("1\r\nabcdefg\tx") << 12 << 2 << 10;
    QTest::newRow("tab at a stop stays") << QByteArray("\t\t") << 2 << 1 << 17;
    QTest::newRow("right after CR LF") << QByteArray("ab\r\n") << 4 << 2 << 1;
    QTest::newRow("lone LF counts as a character") << QByteArray("a\nb") << 3 << 1 << 4;
    QTest::newRow("lone CR starts a line") << QByteArray("a\rbc") << 4 << 2 << 3;
    QTest::newRow("offset beyond the end") << QByteArray("ab") << 9 << 1 << 3;
}

void TestCaret::lineAndColumnOfAnOffset()
{
    QFETCH(QByteArray, text);
    QFETCH(int, offset);
    QFETCH(int, line);
    QFETCH(int, column);
    const CaretPosition pos = caretPositionAt(text, offset);
    QCOMPARE(pos.line, line);
    QCOMPARE(pos.column, column);
}

void TestCaret::statusShowsTheSelectionStartAfterAKeyRelease()
{
    ContextFixture f;
    f.show();
    f.ctx.panes.setText("one\r\ntwo\r\nthree");
    platform::TextBox *pane = f.ctx.text2;
    pane->setFocus();
    // Selecting backwards or forwards: the status shows the lower end.
    pane->setSelStart(13);
    QTest::keyClick(pane, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(f.ctx.status.column()->text(), QStringLiteral("Row:2"));
    pane->setSelStart(10);
    QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(pane->selLength(), 1);
    QCOMPARE(f.ctx.status.line()->text(), QStringLiteral("Line:3"));
    // The selection runs from 10 to 11; its far end would give Row:2.
    QCOMPARE(f.ctx.status.column()->text(), QStringLiteral("Row:1"));
    // Left from the start of line 3 lands behind "two": the CR LF is not a column.
    pane->setSelStart(10);
    QTest::keyClick(pane, Qt::Key_Left);
    QCOMPARE(f.ctx.status.line()->text(), QStringLiteral("Line:2"));
    QCOMPARE(f.ctx.status.column()->text(), QStringLiteral("Row:4"));
    QCOMPARE(f.ctx.state.caretLine, 2);
    QCOMPARE(f.ctx.state.caretColumn, 4);
}

void TestCaret::insertSwitchesTypingModeOnlyWithoutModifiers()
{
    ContextFixture f;
    f.show();
    QTest::keyClick(f.ctx.text2, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f.ctx.status.mode()->text(), QStringLiteral("INS"));
    QCOMPARE(int(f.ctx.state.overwriteMode), 0);
    QTest::keyClick(f.ctx.text2, Qt::Key_Insert);
    QCOMPARE(f.ctx.status.mode()->text(), QStringLiteral("OVR"));
    QCOMPARE(int(f.ctx.state.overwriteMode), 1);
    // The mode is shared by both panes: OVR set from text2 is switched off from wtext.
    QTest::keyClick(f.ctx.wtext, Qt::Key_Insert);
    QCOMPARE(f.ctx.status.mode()->text(), QStringLiteral("INS"));
}

// Each row types in overwrite mode; modeAfter is 1 when that mode is still on after the keys and 0
// when it fell back to inserting.
void TestCaret::overwriteTyping_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("keys"); // '\b' is Backspace
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("modeAfter");
    QTest::newRow("X before the b of abc") << QByteArray("abc") << 1 << 0 << "X" << QByteArray("aXc") << 1;
    // c and d were selected too, yet they stay: Y takes the place of b alone.
    QTest::newRow("only the selection's first character") << QByteArray("abcdef") << 1 << 3 << "Y"
                                                           << QByteArray("aYcdef") << 1;
    QTest::newRow("Backspace removes the character after the caret") << QByteArray("abc") << 1 << 0 << "\b"
                                                                      << QByteArray("ac") << 1;
    QTest::newRow("at the end of the text: back to INS") << QByteArray("ab") << 2 << 0 << "z"
                                                          << QByteArray("abz") << 0;
    // A line break is not a character: typing at a line's end inserts and overwriting goes on.
    QTest::newRow("at a line's end the break stays") << QByteArray("ab\r\ncd") << 2 << 0 << "XY"
                                                      << QByteArray("abXY\r\ncd") << 1;
    QTest::newRow("next line overwritten again") << QByteArray("ab\r\ncd") << 4 << 0 << "Z"
                                                  << QByteArray("ab\r\nZd") << 1;
}

void TestCaret::overwriteTyping()
{
    QFETCH(QByteArray, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, keys);
    QFETCH(QByteArray, result);
    QFETCH(int, modeAfter);
    ContextFixture f;
    f.show();
    platform::TextBox *pane = f.ctx.text2;
    pane->setText(text);
    pane->setSelStart(selStart);
    pane->setSelLength(selLength);
    // The fixture is new for this row and starts out inserting, so one Insert turns overwriting
    // on.
    QTest::keyClick(pane, Qt::Key_Insert);
    QCOMPARE(f.ctx.status.mode()->text(), QStringLiteral("OVR"));
    for (const QChar key : keys) {
        if (key == QLatin1Char('\b'))
            QTest::keyClick(pane, Qt::Key_Backspace);
        else
            QTest::keyClick(pane, key.toLatin1());
    }
    QCOMPARE(pane->text(), result);
    QCOMPARE(int(f.ctx.state.overwriteMode), modeAfter);
    QCOMPARE(f.ctx.status.mode()->text(), modeAfter ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

void TestCaret::escapeInEitherPaneExits()
{
    ContextFixture f;
    f.show();
    f.ctx.text2->setText("keep");
    QTest::keyClick(f.ctx.text2, Qt::Key_Escape);
    QTest::keyClick(f.ctx.wtext, Qt::Key_Escape);
    QCOMPARE(f.exitCalls, 2);
    QCOMPARE(f.ctx.text2->text(), QByteArray("keep"));
}

void TestCaret::wordWrapSwitchKeepsTheTextAndPutsTheCaretAtTheStart()
{
    ContextFixture f;
    f.show();
    // The byte E4 followed by a space is not valid UTF-8, so the comparisons below would catch a
    // switch that passed the text through that encoding.
    const QByteArray text("first line\r\nsecond \xE4 line\r\n");
    f.ctx.text2->setText(text);
    // A caret away from 0 gives the later check for selStart 0 something to prove.
    f.ctx.text2->setSelStart(7);
    toggleWordWrap(f.ctx);
    QCOMPARE(int(f.ctx.state.wordWrap), 1);
    QVERIFY(f.ctx.entries.value(Command::WordWrap)->isChecked());
    QCOMPARE(f.ctx.wtext->text(), text);
    QVERIFY(f.ctx.wtext->hasFocus());
    QVERIFY(f.ctx.wtext->wraps());
    QCOMPARE(f.ctx.wtext->selStart(), 0);
    toggleWordWrap(f.ctx);
    QCOMPARE(int(f.ctx.state.wordWrap), 0);
    QVERIFY(!f.ctx.entries.value(Command::WordWrap)->isChecked());
    QCOMPARE(f.ctx.text2->text(), text);
    QCOMPARE(f.ctx.text2->selStart(), 0);
    QCOMPARE(f.ctx.wtext->selStart(), 0);
    QVERIFY(f.ctx.text2->hasFocus());
    QVERIFY(!f.ctx.text2->wraps());
}

void TestCaret::typedTextInTheWrappingPaneCountsAsAChange()
{
    ContextFixture f;
    f.show();
    f.ctx.state.wordWrap = 1;
    f.ctx.panes.setText("base");
    // text1 gets the same text as the panes, so the typed q alone can make the document differ.
    f.ctx.text1.setText("base");
    syncPaneFocus(f.ctx);
    QTest::keyClick(f.ctx.wtext, Qt::Key_Q);
    QVERIFY(f.ctx.text2->text().isEmpty()); // the covered pane holds nothing until synced
    // The check of text2 at the end needs this copy; the q stands first because it was typed with
    // the caret at 0.
    f.ctx.panes.syncCovered();
    QVERIFY(differsFromBaseline(f.ctx));
    QCOMPARE(f.ctx.text2->text(), QByteArray("qbase"));
}

// The tests use widgets, so the main function generated here has to create a QApplication. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCaret)
#include "tst_caret.moc"
