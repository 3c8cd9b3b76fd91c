// messbox through real keys and clicks: the six button sets, the default
// button, the symbols, F3 / N / Escape, "&Replace All", title and placement.
#include "ContextFixture.h"
#include "ScriptedQuestions.h"
#include "platform/System.h"
#include "tools/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

using namespace quillon;
using quillon::testing::ContextFixture;

namespace {
// Shows the main window and scripts what the user does in a message box. askMessage does not
// return until the box is closed, so the steps are queued with user() before the call and run
// while it waits. The two members carry back what went wrong inside the box, to be checked once
// the call has returned.
struct BoxFixture : ContextFixture {
    BoxFixture()
    {
        window->move(100, 80);
        show();
    }
    // The user's part once the box is up and holds the focus.
    void user(std::function<void(MessBox &)> steps)
    {
        // The steps are captured by value because user() returns before the box opens. What the
        // steps themselves capture by reference must live until askMessage is back.
        host.modalActions.append([this, steps](QDialog &d) {
            // The cast is unchecked and holds as long as the dialogs opened under this fixture are
            // message boxes.
            auto &box = static_cast<MessBox &>(d);
            // Keys need an active window and a focus widget. A timeout is counted and not verified
            // here, since a failed QVERIFY would leave just this lambda; the tests compare
            // notReady with 0 afterwards.
            if (!QTest::qWaitForWindowActive(&d) || !QTest::qWaitFor([&] { return d.focusWidget() != nullptr; }))
                ++notReady;
            steps(box);
            // A box the steps did not answer is closed here, or askMessage would wait on and the
            // test would hang. Rows whose key is expected to do nothing depend on this.
            if (d.isVisible()) {
                stayedOpen = true;
                d.close();
            }
        });
    }
    int notReady = 0;
    bool stayedOpen = false;
};

// Keys go to the widget with the focus, as real typing does; the box itself takes them if no
// widget has it.
QWidget *focused(QWidget &box)
{
    return box.focusWidget() ? box.focusWidget() : &box;
}

// A copy of what the box shows, taken while it is open, since the comparisons run after it has
// closed. The captions and left edges cover the visible buttons, in index order and in step with
// one another; symbol stays -1 when no symbol is visible.
struct Shown {
    QStringList captions;
    QList<int> lefts; // twips
    QString focus;
    int symbol = -1;
    QString prompt;
    int promptLeft = 0;
};

Shown look(MessBox &box)
{
    Shown s;
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = box.button(i);
        if (b->isVisible()) {
            s.captions << b->text();
            // Converted back from pixels, so that the expected places can be written in twips
            // whatever the screen's resolution.
            s.lefts << platform::pixelsToTwipsX(b->x());
        }
        if (b->hasFocus())
            s.focus = b->text();
    }
    for (int i = 0; i < 4; ++i) {
        // The symbols are found by object name, sym(0) to sym(3), and the index of the visible one
        // becomes the result.
        if (box.findChild<QLabel *>(QStringLiteral("sym(%1)").arg(i))->isVisible())
            s.symbol = i;
    }
    auto *label = box.findChild<QLabel *>(QStringLiteral("Label1"));
    s.prompt = label->text();
    s.promptLeft = platform::pixelsToTwipsX(label->x());
    return s;
}
} // namespace

// Most tests queue the user's part with BoxFixture::user(), call askMessage and compare its
// answer: 1 OK, 2 Cancel, 4 Retry, 5 Ignore, 6 Yes, 7 No. The code passed in is a sum of the
// button set (0 to 5), the symbol (16, 32, 48 or 64) and the default button (256 for the second,
// 512 for the third). So 291 = 3 + 32 + 256 is Yes/No/Cancel with a question mark and No as
// default.
class TestMessBox : public QObject {
    Q_OBJECT
private slots:
    void showsTheButtonsOfEachSet_data();
    void showsTheButtonsOfEachSet();
    void keysAnswerByWhetherTheMiddleButtonShows_data();
    void keysAnswerByWhetherTheMiddleButtonShows();
    void tickingReplaceAllAnswersAtOnceAndIsUntickedAfter();
    void anAccessKeyAnswersAtOnce_data();
    void anAccessKeyAnswersAtOnce();
    void emptyTitleKeepsTheTitleBefore();
    void placedBelowAndRightOfTheMainWindow();
    void closedByTheWindowFrameAnswersCancel_data();
    void closedByTheWindowFrameAnswersCancel();
    void theAnswerIsTheButtonsNotItsCaptions_data();
    void theAnswerIsTheButtonsNotItsCaptions();
    void questionsReachTheHostAsTheBox();
};

void TestMessBox::showsTheButtonsOfEachSet_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("symbol");
    // A set of two uses buttons 0 and 2 and moves them inwards, from 720 and 3360 to 1320 and
    // 2880, while the middle one is hidden. A single OK is the middle button at its own place,
    // 2040.
    QTest::newRow("36 English: Yes and No moved inwards, question mark, Yes focused")
        << 36 << "ENG" << QStringList{"&Yes", "&No"} << QList<int>{1320, 2880} << "&Yes" << 1;
    QTest::newRow("35 German: Ja, Nein, Abbrechen at their design places")
        << 35 << "DEU" << QStringList{"&Ja", "&Nein", "&Abbrechen"} << QList<int>{720, 2040, 3360} << "&Ja" << 1;
    QTest::newRow("0: one OK in the middle, no symbol")
        << 0 << "ENG" << QStringList{"&OK"} << QList<int>{2040} << "&OK" << -1;
    QTest::newRow("1 German: OK and Abbrechen")
        << 1 << "DEU" << QStringList{"&OK", "&Abbrechen"} << QList<int>{1320, 2880} << "&OK" << -1;
    QTest::newRow("2 + 16 English: Cancel, Retry, Ignore with the stop sign")
        << 18 << "ENG" << QStringList{"&Cancel", "&Retry", "&Ignore"} << QList<int>{720, 2040, 3360} << "&Cancel" << 0;
    QTest::newRow("5 + 48 German: Wiederholen, Abbrechen with the exclamation mark")
        << 53 << "DEU" << QStringList{"&Wiederholen", "&Abbrechen"} << QList<int>{1320, 2880} << "&Wiederholen" << 2;
    QTest::newRow("4 + 64: Yes and No with the information sign")
        << 68 << "ENG" << QStringList{"&Yes", "&No"} << QList<int>{1320, 2880} << "&Yes" << 3;
    QTest::newRow("35 + 256: the middle button has the focus")
        << 291 << "ENG" << QStringList{"&Yes", "&No", "&Cancel"} << QList<int>{720, 2040, 3360} << "&No" << 1;
    // The default of 256 means the second visible button. With the middle one hidden that is
    // button 2, so No gets the focus.
    QTest::newRow("36 + 256: No, the third button, has the focus")
        << 292 << "ENG" << QStringList{"&Yes", "&No"} << QList<int>{1320, 2880} << "&No" << 1;
    QTest::newRow("3 + 512: Cancel has the focus")
        << 515 << "ENG" << QStringList{"&Yes", "&No", "&Cancel"} << QList<int>{720, 2040, 3360} << "&Cancel" << -1;
}

void TestMessBox::showsTheButtonsOfEachSet()
{
    QFETCH(int, code);
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, lefts);
    QFETCH(QString, focus);
    QFETCH(int, symbol);
    BoxFixture f;
    f.ctx.state.languageCode = language;
    // A wide box first, so the buttons must move back to their places.
    f.user([](MessBox &box) { QTest::keyClick(focused(box), Qt::Key_Return); });
    (void)askMessage(f.ctx, QStringLiteral("first"), 36, {});
    Shown seen;
    // Capturing seen by reference works because the steps run inside the askMessage call below,
    // while it is still in scope.
    f.user([&](MessBox &box) {
        seen = look(box);
        QTest::keyClick(focused(box), Qt::Key_Return);
    });
    (void)askMessage(f.ctx, QStringLiteral("... find next ?"), code, QStringLiteral("Search: ABC"));
    // Covers both boxes of this test; a box that was not ready would make the values below
    // meaningless.
    QCOMPARE(f.notReady, 0);
    QCOMPARE(seen.captions, captions);
    QCOMPARE(seen.lefts, lefts);
    QCOMPARE(seen.focus, focus);
    QCOMPARE(seen.symbol, symbol);
    QCOMPARE(seen.prompt, QStringLiteral("... find next ?"));
    QCOMPARE(seen.promptLeft, 720);
}

// The keys follow the middle button. Where it shows (sets 0, 2 and 3), N presses it, and Escape
// and F3 do nothing, as the rows for 35 expect. Where it is hidden (sets 1, 4 and 5), F3 presses
// the first button, Escape the third, and N does nothing.
void TestMessBox::keysAnswerByWhetherTheMiddleButtonShows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("answer"); // 0: the key did nothing and the box stayed open
    QTest::newRow("36: Escape answers No") << 36 << "ENG" << int(Qt::Key_Escape) << 0 << 7;
    QTest::newRow("36: F3 answers Yes") << 36 << "ENG" << int(Qt::Key_F3) << 0 << 6;
    QTest::newRow("36: N does nothing") << 36 << "ENG" << int(Qt::Key_N) << 0 << 0;
    QTest::newRow("36: Enter presses the focused Yes") << 36 << "ENG" << int(Qt::Key_Return) << 0 << 6;
    QTest::newRow("36 + 256: Enter presses the focused No") << 292 << "ENG" << int(Qt::Key_Return) << 0 << 7;
    QTest::newRow("35 German: N answers Nein") << 35 << "DEU" << int(Qt::Key_N) << 0 << 7;
    QTest::newRow("35: Escape does nothing") << 35 << "ENG" << int(Qt::Key_Escape) << 0 << 0;
    QTest::newRow("35: F3 does nothing") << 35 << "ENG" << int(Qt::Key_F3) << 0 << 0;
    QTest::newRow("35: the space bar presses the focused Yes") << 35 << "ENG" << int(Qt::Key_Space) << 0 << 6;
    // The lone OK is the middle button, so N reaches it although its caption has no N.
    QTest::newRow("0: N presses the one OK") << 0 << "ENG" << int(Qt::Key_N) << 0 << 1;
    QTest::newRow("1: F3 presses OK") << 1 << "ENG" << int(Qt::Key_F3) << 0 << 1;
    QTest::newRow("5: Escape presses Cancel") << 5 << "ENG" << int(Qt::Key_Escape) << 0 << 2;
}

void TestMessBox::keysAnswerByWhetherTheMiddleButtonShows()
{
    QFETCH(int, code);
    QFETCH(QString, language);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, answer);
    BoxFixture f;
    f.ctx.state.languageCode = language;
    bool openAfterKey = false;
    f.user([&](MessBox &box) {
        QTest::keyClick(focused(box), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Taken inside the steps, because the fixture closes a box left open as soon as they
        // return.
        openAfterKey = box.isVisible();
    });
    const int got = askMessage(f.ctx, QStringLiteral("prompt"), code, QStringLiteral("title")).button;
    QCOMPARE(f.notReady, 0);
    QCOMPARE(openAfterKey, answer == 0);
    // For an answer of 0 it was the fixture that closed the box, so the returned button says
    // nothing about the key.
    if (answer != 0)
        QCOMPARE(got, answer);
}

void TestMessBox::tickingReplaceAllAnswersAtOnceAndIsUntickedAfter()
{
    BoxFixture f;
    showReplaceAll(f.ctx, true);
    bool visible = false;
    f.user([&](MessBox &box) {
        visible = box.replaceAll()->isVisible();
        // The click goes to the left end, onto the tick box itself: a check box ignores clicks on
        // the empty space beside its label, where the centre might fall.
        QTest::mouseClick(box.replaceAll(), Qt::LeftButton, {}, QPoint(6, box.replaceAll()->height() / 2));
    });
    // The tick alone gives Yes (6) with the flag set; no button is pressed.
    QCOMPARE(askMessage(f.ctx, {}, 35, QStringLiteral("Replace A by b")), (MessageAnswer{6, true}));
    QVERIFY(visible);
    QVERIFY(!f.stayedOpen);
    // Starts as true so that the check below fails if the steps do not run.
    bool tickedAtNextCall = true;
    f.user([&](MessBox &box) {
        tickedAtNextCall = box.replaceAll()->isChecked();
        QTest::keyClick(focused(box), Qt::Key_Return);
    });
    QCOMPARE(askMessage(f.ctx, {}, 35, {}), (MessageAnswer{6, false}));
    QVERIFY(!tickedAtNextCall);
    showReplaceAll(f.ctx, false);
    f.user([&](MessBox &box) {
        // visible is still true from the first box, so a false value afterwards must come from
        // this one.
        visible = box.replaceAll()->isVisible();
        QTest::keyClick(focused(box), Qt::Key_Return);
    });
    (void)askMessage(f.ctx, {}, 35, {});
    QVERIFY(!visible);
}

void TestMessBox::anAccessKeyAnswersAtOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("Alt+R ticks Replace All: Yes with it") << int(Qt::Key_R) << MessageAnswer{6, true};
    QTest::newRow("Alt+N: No") << int(Qt::Key_N) << MessageAnswer{7, false};
    QTest::newRow("Alt+C: Cancel") << int(Qt::Key_C) << MessageAnswer{2, false};
}

// Not a tenth of a second later, as the toolkit's pressed look would make it:
// the box is closed with the answer when the key has been handled.
void TestMessBox::anAccessKeyAnswersAtOnce()
{
    QFETCH(int, key);
    QFETCH(MessageAnswer, answer);
    BoxFixture f;
    showReplaceAll(f.ctx, true);
    f.user([&](MessBox &box) { QTest::keyClick(focused(box), Qt::Key(key), Qt::AltModifier); });
    QCOMPARE(askMessage(f.ctx, {}, 35, QStringLiteral("Replace A by b")), answer);
    // The fixture looks at the box the moment the steps return, so an answer delayed by a timer
    // would be recorded as stayedOpen.
    QVERIFY(!f.stayedOpen);
}

// The title outlives a call: the first box shows the initial "Meldung", the second sets its own,
// and the third, asked with an empty title, still shows the second's.
void TestMessBox::emptyTitleKeepsTheTitleBefore()
{
    BoxFixture f;
    QStringList titles;
    // Three actions are queued ahead, one for each of the three calls below, which use them up in
    // order.
    for (int i = 0; i < 3; ++i) {
        f.user([&](MessBox &box) {
            titles << box.windowTitle();
            QTest::keyClick(focused(box), Qt::Key_Return);
        });
    }
    (void)askMessage(f.ctx, {}, 36, {});
    (void)askMessage(f.ctx, {}, 36, QStringLiteral("Search: ABC"));
    (void)askMessage(f.ctx, {}, 36, {});
    QCOMPARE(titles, (QStringList{"Meldung", "Search: ABC", "Search: ABC"}));
}

void TestMessBox::placedBelowAndRightOfTheMainWindow()
{
    BoxFixture f;
    QPoint offset;
    f.user([&](MessBox &box) {
        // Measured from frame corner to frame corner, so title bars and borders do not enter into
        // the offset.
        offset = box.frameGeometry().topLeft() - f.window->frameGeometry().topLeft();
        QTest::keyClick(focused(box), Qt::Key_Return);
    });
    (void)askMessage(f.ctx, {}, 36, {});
    QCOMPARE(offset, QPoint(platform::twipsToPixelsX(120), platform::twipsToPixelsY(120)));
}

// In the three sets tried, closing the box gives the answer of the last visible button: 2 for
// Cancel, 7 for No, 1 for the lone OK.
void TestMessBox::closedByTheWindowFrameAnswersCancel_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes/No/Cancel: Cancel") << 35 << 2;
    QTest::newRow("Yes/No: No") << 36 << 7;
    QTest::newRow("OK: OK") << 0 << 1;
}

void TestMessBox::closedByTheWindowFrameAnswersCancel()
{
    QFETCH(int, code);
    QFETCH(int, answer);
    BoxFixture f;
    f.user([](MessBox &box) { box.close(); });
    QCOMPARE(askMessage(f.ctx, {}, code, {}).button, answer);
}

// press is the button's index and not its place among the visible ones: the lone OK is 1, and the
// second of two buttons is 2.
void TestMessBox::theAnswerIsTheButtonsNotItsCaptions_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("press"); // the button clicked; -1: the box is closed by its frame
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes of Yes/No/Cancel") << 35 << "ENG" << 0 << 6;
    QTest::newRow("Nein of Ja/Nein/Abbrechen") << 35 << "DEU" << 1 << 7;
    QTest::newRow("Abbrechen of Ja/Nein/Abbrechen") << 35 << "DEU" << 2 << 2;
    QTest::newRow("Cancel of Cancel/Retry/Ignore") << 2 << "ENG" << 0 << 2;
    QTest::newRow("Retry of Cancel/Retry/Ignore") << 2 << "ENG" << 1 << 4;
    QTest::newRow("Ignore of Cancel/Retry/Ignore") << 2 << "ENG" << 2 << 5;
    QTest::newRow("the one OK") << 0 << "ENG" << 1 << 1;
    QTest::newRow("OK of OK/Cancel") << 1 << "ENG" << 0 << 1;
    QTest::newRow("No of Yes/No") << 36 << "ENG" << 2 << 7;
    QTest::newRow("Wiederholen of Wiederholen/Abbrechen") << 5 << "DEU" << 0 << 4;
    QTest::newRow("the frame still finds Cancel") << 35 << "ENG" << -1 << 2;
}

// A caption is only what a button shows: worded otherwise, it answers the same.
void TestMessBox::theAnswerIsTheButtonsNotItsCaptions()
{
    QFETCH(int, code);
    QFETCH(QString, language);
    QFETCH(int, press);
    QFETCH(int, answer);
    BoxFixture f;
    f.ctx.state.languageCode = language;
    f.user([press](MessBox &box) {
        // Reworded once the box is up, hidden buttons included, so an answer looked up from the
        // caption would no longer match any set.
        for (int i = 0; i < 3; ++i)
            box.button(i)->setText(QStringLiteral("Reworded %1").arg(i));
        if (press < 0)
            box.close();
        else
            QTest::mouseClick(box.button(press), Qt::LeftButton);
    });
    QCOMPARE(askMessage(f.ctx, QStringLiteral("prompt"), code, {}).button, answer);
    QCOMPARE(f.notReady, 0);
    QVERIFY(!f.stayedOpen);
}

// Here no box is operated: answerQuestions replies in the user's place and the test checks what
// reached the host.
void TestMessBox::questionsReachTheHostAsTheBox()
{
    ContextFixture f;
    QList<std::tuple<QString, int, QString>> asked;
    testing::answerQuestions(f.host, [&](const QString &prompt, int code, const QString &title) {
        asked.append({prompt, code, title});
        // The question has already been appended, so a size of 1 marks the first. It is answered
        // 7, No; the 16 given to the second comes back from askMessage as Yes with Replace All.
        return testing::scriptedAnswer(asked.size() == 1 ? 7 : 16);
    });
    QCOMPARE(askMessage(f.ctx, QStringLiteral("p"), 36, QStringLiteral("t")), MessageAnswer{7});
    showReplaceAll(f.ctx, true);
    QCOMPARE(askMessage(f.ctx, QStringLiteral("q"), 35, {}), (MessageAnswer{6, true}));
    // The second question was asked with an empty title and arrives with "t", the title kept from
    // the first.
    QCOMPARE(asked, (QList<std::tuple<QString, int, QString>>{{"p", 36, "t"}, {"q", 35, "t"}}));
    QCOMPARE(f.host.modalForms, (QList<QString>{"messbox", "messbox"}));
}

QTEST_MAIN(TestMessBox)
#include "tst_messbox.moc"
