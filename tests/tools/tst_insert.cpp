// Inserting the date, the time and the euro sign (Ctrl+D, Ctrl+T, Cdatum(2), F12).

#include "DocumentFixture.h"
#include "platform/System.h"
#include "shell/MainWindow.h"
#include "tools/Insert.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

using namespace quillon;
using quillon::testing::DocumentFixture;
using quillon::testing::ScriptedHost;
using tools::Stamp;

// addColumn and QFETCH carry values through Qt's meta-type system, so Stamp is declared to it. The
// macro specialises a Qt template and has to stand at global scope, outside the unnamed namespace
// that follows.
Q_DECLARE_METATYPE(Stamp)

namespace {
// The one-digit hour and minute show whether leading zeros are written (09:05), and the 30 seconds
// show that seconds are left out.
const QDateTime kMarch7(QDate(2006, 3, 7), QTime(9, 5, 30));

// A line edit beside the panes that takes the focus away from them.
QWidget *focusElsewhere(DocumentFixture &f)
{
    auto *elsewhere = new QLineEdit(f.window->centralWidget());
    // A child added to a window already on screen stays hidden until it is shown, and a hidden
    // widget cannot take the focus. The callers show the window first and wait for hasFocus()
    // afterwards, since activation arrives through the event loop.
    elsewhere->show();
    elsewhere->setFocus();
    return elsewhere;
}

// Presses a mouse button on the widget at y pixels below its top edge.
void pressAt(QWidget *w, int y, Qt::MouseButton button)
{
    QTest::mousePress(w, button, Qt::NoModifier, QPoint(w->width() / 2, y));
    QTest::mouseRelease(w, button, Qt::NoModifier, QPoint(w->width() / 2, y));
}
} // namespace

// The tests climb from the pure functions (stampText, stampAt) to insertStamp and insertEuro on a
// fixture's panes, then to the connected button, and last to a whole MainWindow driven by keys. A
// slot ending in _data fills the rows for the slot named without that ending; Qt Test runs it
// first and then calls the test once per row.
class TestInsert : public QObject {
    Q_OBJECT
private slots:
    void stampTexts_data();
    void stampTexts();
    void datumBandsByHeight_data();
    void datumBandsByHeight();
    void stampReplacesTheSelectionOfBothPanes_data();
    void stampReplacesTheSelectionOfBothPanes();
    void dateStaysTheStartUpDate();
    void euroSignIsByte128AndLeavesTheFocus_data();
    void euroSignIsByte128AndLeavesTheFocus();
    void datumButtonInsertsByBandOnALeftPress_data();
    void datumButtonInsertsByBandOnALeftPress();
    void keysReachTheInsertions();
};

// A blank stands before, between and behind the parts: 1 + 10 + 1 = 12 characters for the date, 1
// + 5 + 1 = 7 for the time, 1 + 10 + 1 + 5 + 1 = 18 for both. The carets expected further down are
// sums of these lengths.
void TestInsert::stampTexts_data()
{
    QTest::addColumn<Stamp>("stamp");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("date: 12 characters") << Stamp::Date << kMarch7 << QByteArray(" 07.03.2006 ");
    QTest::newRow("time: hh:mm, 7 characters") << Stamp::Time << kMarch7 << QByteArray(" 09:05 ");
    QTest::newRow("date and time: 18 characters") << Stamp::DateAndTime << kMarch7
                                                  << QByteArray(" 07.03.2006 09:05 ");
    QTest::newRow("time at 00:12:59 is 00:12") << Stamp::Time << QDateTime(QDate(2006, 3, 7), QTime(0, 12, 59))
                                               << QByteArray(" 00:12 ");
    QTest::newRow("time at 23:59 is 24-hour") << Stamp::Time << QDateTime(QDate(2006, 3, 7), QTime(23, 59, 1))
                                              << QByteArray(" 23:59 ");
}

void TestInsert::stampTexts()
{
    QFETCH(Stamp, stamp);
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, text);
    // The date goes in as ready text and now supplies the hour and minute. Which of the two
    // decides the day is settled in dateStaysTheStartUpDate, where they differ.
    QCOMPARE(tools::stampText(stamp, QStringLiteral("07.03.2006"), now), text);
}

// The rows sit on both sides of each border between bands of 200 twips, so a comparison that is
// off by one shows at 199/200 or 399/400.
void TestInsert::datumBandsByHeight_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<Stamp>("stamp");
    QTest::newRow("top edge: date") << 0 << Stamp::Date;
    QTest::newRow("199 twips: date") << 199 << Stamp::Date;
    QTest::newRow("200 twips: date and time") << 200 << Stamp::DateAndTime;
    QTest::newRow("399 twips: date and time") << 399 << Stamp::DateAndTime;
    QTest::newRow("400 twips: time") << 400 << Stamp::Time;
    QTest::newRow("599 twips: time") << 599 << Stamp::Time;
}

void TestInsert::datumBandsByHeight()
{
    QFETCH(int, y);
    QFETCH(Stamp, stamp);
    QCOMPARE(tools::stampAt(y), stamp);
}

void TestInsert::stampReplacesTheSelectionOfBothPanes_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<Stamp>("stamp");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("date and time at offset 10: caret at 28")
        << false << Stamp::DateAndTime << 10 << 0 << QByteArray("0123456789 07.03.2006 09:05 abcdef") << 28;
    // Bytes 2 to 6 ("23456") give way to the 12 characters of the date, so the caret lands at 2 +
    // 12 = 14 and the text goes on with "789abcdef".
    QTest::newRow("date over a selection of five: caret 12 behind its start")
        << false << Stamp::Date << 2 << 5 << QByteArray("01 07.03.2006 789abcdef") << 14;
    QTest::newRow("time at the start") << false << Stamp::Time << 0 << 0 << QByteArray(" 09:05 0123456789abcdef") << 7;
    QTest::newRow("word wrap on: the wrapping pane is the active one")
        << true << Stamp::Date << 16 << 0 << QByteArray("0123456789abcdef 07.03.2006 ") << 28;
}

void TestInsert::stampReplacesTheSelectionOfBothPanes()
{
    QFETCH(bool, wrap);
    QFETCH(Stamp, stamp);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QByteArray, text);
    QFETCH(int, caret);
    DocumentFixture f;
    f.show();
    f.ctx.state.todayText = QStringLiteral("07.03.2006");
    f.host.clock = kMarch7;
    f.load(QStringLiteral("doc.txt"), "0123456789abcdef");
    if (wrap)
        toggleWordWrap(f.ctx);
    // Read after toggleWordWrap, which changes the pane in front; a pointer taken before it would
    // name the covered pane.
    platform::TextBox *front = f.ctx.panes.front();
    platform::TextBox *back = front == f.ctx.text2 ? f.ctx.wtext : f.ctx.text2;
    back->setSelStart(3); // the covered pane's own caret elsewhere
    front->setSelStart(start);
    front->setSelLength(length);
    QWidget *elsewhere = focusElsewhere(f);
    QTRY_VERIFY(elsewhere->hasFocus());
    insertStamp(f.ctx, stamp);
    QCOMPARE(front->text(), text);
    // The covered pane takes the text up when it comes to the front, not with each edit.
    QVERIFY(f.ctx.panes.coveredIsStale());
    // The caret stands behind the stamp with nothing selected: start plus the stamp's length,
    // whatever the selection held, as in 16 + 12 = 28.
    QCOMPARE(front->selStart(), caret);
    QCOMPARE(front->selLength(), 0);
    QTRY_VERIFY(front->hasFocus());
    // One undo has to bring back the selected text as well as remove the stamp, so the replacement
    // counts as a single step.
    front->undo();
    QCOMPARE(front->text(), QByteArray("0123456789abcdef"));
    f.ctx.panes.syncCovered();
    QCOMPARE(back->text(), QByteArray("0123456789abcdef"));
}

void TestInsert::dateStaysTheStartUpDate()
{
    DocumentFixture f;
    f.show();
    f.ctx.state.todayText = QStringLiteral("07.03.2006");
    f.host.clock = QDateTime(QDate(2006, 3, 8), QTime(0, 1, 0)); // midnight has passed since the start
    // No document is loaded, so the pane holds the stamp alone. Its day comes from todayText (the
    // 7th) although the clock already says the 8th, while its time, 00:01, comes from the clock.
    insertStamp(f.ctx, Stamp::DateAndTime);
    QCOMPARE(f.text(), QByteArray(" 07.03.2006 00:01 "));
}

void TestInsert::euroSignIsByte128AndLeavesTheFocus_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("text");
    // The literal is split because a hex escape takes in every hex digit that follows: d, e and f
    // would otherwise become part of \x80.
    QTest::newRow("at the caret") << 3 << 0 << QByteArray("abc\x80" "def");
    QTest::newRow("in place of a selection, like a typed character") << 1 << 4 << QByteArray("a\x80" "f");
    QTest::newRow("over a line break") << 3 << 2 << QByteArray("abc\x80" "def");
}

void TestInsert::euroSignIsByte128AndLeavesTheFocus()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QByteArray, text);
    DocumentFixture f;
    f.show();
    // The length column also picks the document: 2 means the one with a line break, where bytes 3
    // and 4 are the CR and LF. Another row of length 2 would get that document too.
    const QByteArray doc = length == 2 ? QByteArray("abc\r\ndef") : QByteArray("abcdef");
    f.load(QStringLiteral("doc.txt"), doc);
    platform::TextBox *front = f.ctx.panes.front();
    front->setSelStart(start);
    front->setSelLength(length);
    QWidget *elsewhere = focusElsewhere(f);
    QTRY_VERIFY(elsewhere->hasFocus());
    insertEuro(f.ctx);
    QCOMPARE(front->text(), text);
    QCOMPARE(front->selStart(), start + 1);
    f.ctx.panes.syncCovered();
    QCOMPARE(f.ctx.text2->text(), text);
    QCOMPARE(f.ctx.wtext->text(), text);
    // Unlike insertStamp, insertEuro must not move the focus to the pane, which is why the test
    // gave it away beforehand.
    QVERIFY(elsewhere->hasFocus());
}

void TestInsert::datumButtonInsertsByBandOnALeftPress_data()
{
    QTest::addColumn<int>("yTwips");
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("text");
    // 105, 300 and 510 twips lie well inside their bands, so rounding to pixels cannot carry a
    // press over a border. At 96 dots per inch they are 7, 20 and 34 pixels.
    QTest::newRow("left press in the upper band: date") << 105 << int(Qt::LeftButton) << QByteArray(" 07.03.2006 ab");
    QTest::newRow("left press in the middle band: date and time")
        << 300 << int(Qt::LeftButton) << QByteArray(" 07.03.2006 09:05 ab");
    QTest::newRow("left press in the lower band: time") << 510 << int(Qt::LeftButton) << QByteArray(" 09:05 ab");
    QTest::newRow("right press: nothing") << 300 << int(Qt::RightButton) << QByteArray("ab");
    QTest::newRow("middle press: nothing") << 300 << int(Qt::MiddleButton) << QByteArray("ab");
}

void TestInsert::datumButtonInsertsByBandOnALeftPress()
{
    QFETCH(int, yTwips);
    QFETCH(int, button);
    QFETCH(QByteArray, text);
    DocumentFixture f;
    auto *datum = new QToolButton(f.window->centralWidget());
    datum->setFocusPolicy(Qt::NoFocus);
    datum->setGeometry(420, 0, platform::twipsToPixelsX(600), platform::twipsToPixelsY(600));
    // connectDatumButton is handed just the context, so the button has to be entered there before
    // the call.
    f.ctx.buttons.insert(Command::DateTimeButton, datum);
    connectDatumButton(f.ctx);
    f.show();
    f.ctx.state.todayText = QStringLiteral("07.03.2006");
    f.host.clock = kMarch7;
    f.load(QStringLiteral("doc.txt"), "ab");
    pressAt(datum, platform::twipsToPixelsY(yTwips), Qt::MouseButton(button));
    QCOMPARE(f.ctx.panes.front()->text(), text);
    // Taking off the two bytes of "ab" leaves the length of the stamp, 12, 18 or 7, and 0 where
    // nothing was inserted.
    QCOMPARE(f.ctx.panes.front()->selStart(), text.size() - 2);
    QTRY_VERIFY(f.ctx.panes.front()->hasFocus());
}

void TestInsert::keysReachTheInsertions()
{
    // Declared before the window built on it, so that it is destroyed after it.
    ScriptedHost host;
    host.clock = kMarch7;
    MainWindow w(host);
    AppContext &ctx = w.context();
    ctx.state.todayText = QStringLiteral("07.03.2006");
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    platform::TextBox *pane = ctx.panes.front();
    QTRY_VERIFY(pane->hasFocus());
    QTest::keyClick(pane, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(pane->text(), QByteArray(" 07.03.2006 "));
    QTest::keyClick(pane, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(pane->text(), QByteArray(" 07.03.2006  09:05 "));
    QTest::keyClick(pane, Qt::Key_F12);
    QCOMPARE(pane->text(), QByteArray(" 07.03.2006  09:05 \x80"));
    // 12 for the date, 7 for the time and 1 for the euro sign. The two blanks in the middle are
    // the end of one stamp and the start of the next.
    QCOMPARE(pane->selStart(), 20);

    // The tool-bar button, at the middle of its height.
    auto *datum = qobject_cast<QAbstractButton *>(w.button(QStringLiteral("Cdatum(2)")));
    QVERIFY(datum && datum->isEnabled());
    // With the caret back at 0 the new stamp goes in front of the earlier ones. Half the button's
    // height falls in the middle band, so 18 characters are inserted and the caret ends at 18.
    pane->setSelStart(0);
    pressAt(datum, datum->height() / 2, Qt::LeftButton);
    QVERIFY(pane->text().startsWith(" 07.03.2006 09:05  07.03.2006"));
    QCOMPARE(pane->selStart(), 18);
}

QTEST_MAIN(TestInsert)
#include "tst_insert.moc"
