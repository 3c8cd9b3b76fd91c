// The input panel such through real keys and clicks: placement and height by
// mode, Enter / Escape / right button, the tab boxes, the go-to refusal, and
// texts and ticks kept between uses.
#include "ContextFixture.h"
#include "platform/System.h"
#include "tools/FindPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

using namespace quillon;
using quillon::testing::ContextFixture;

namespace {
// The tests drive the real panel modally: user() queues the steps of one simulated user,
// askFindPanel() then opens the panel and blocks, the steps run inside that loop, and the answer
// comes back once the panel has closed. The queue must therefore be filled before the call. What
// the panel shows is copied into locals during the steps and compared afterwards. The fixture
// shares its main window and context between uses, so a test can open the panel twice and see what
// was kept.
struct PanelFixture : ContextFixture {
    PanelFixture()
    {
        window->move(100, 80);
        show();
    }
    void user(std::function<void(FindPanel &)> steps)
    {
        // The steps are copied into the queued action, but what they capture by reference must
        // outlive the modal call. The tests meet this because askFindPanel() returns before their
        // locals go.
        host.modalActions.append([this, steps](QDialog &d) {
            auto &panel = static_cast<FindPanel &>(d);
            // Focus is waited for only once the window is active. A timeout is counted rather than
            // asserted here, so the steps still run, the panel still closes, and the test reports
            // it later through notReady.
            if (!QTest::qWaitForWindowActive(&d) || !QTest::qWaitFor([&] { return panel.findBox()->hasFocus(); }))
                ++notReady;
            steps(panel);
            // A panel still open after the steps would keep the modal loop running, so it is
            // closed here. stayedOpen tells the test that the user's keys had not closed it.
            if (d.isVisible()) {
                stayedOpen = true;
                d.close();
            }
        });
    }
    int notReady = 0;
    bool stayedOpen = false;
};

// Finds a widget by its object name at any depth, for parts that have no accessor. An unknown name
// gives null, which the callers here do not test for, so a renamed widget must be renamed here
// too.
QWidget *child(FindPanel &p, const char *name)
{
    return p.findChild<QWidget *>(QLatin1String(name));
}

// The cast is unchecked: the name must belong to a group box.
QString frameTitle(FindPanel &p, const char *name)
{
    return static_cast<QGroupBox *>(child(p, name))->title();
}

// For ASCII text only, since QTest::keyClicks asserts on anything else.
void type(QWidget *w, const QString &text)
{
    QTest::keyClicks(w, text);
}

void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}
} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row with a new fixture.
class TestFindPanel : public QObject {
    Q_OBJECT
private slots:
    void placementHeightAndCaptionByMode_data();
    void placementHeightAndCaptionByMode();
    void keysGiveTheAnswer_data();
    void keysGiveTheAnswer();
    void goToRefusesZeroAndStaysOpen_data();
    void goToRefusesZeroAndStaysOpen();
    void rightButtonOnTheFramesCancels_data();
    void rightButtonOnTheFramesCancels();
    void textsAndTicksStayBetweenUses();
};

// Heights are in twips, 1440 to the inch: at 96 dpi 780 is 52 pixels for one frame and 1665 is 111
// pixels for both. In replace mode the upper frame keeps the Find caption, while the spoken name
// covers both tasks.
void TestFindPanel::placementHeightAndCaptionByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("tabBox");
    QTest::addColumn<QString>("upper");
    // What a screen reader calls the panel, which has no caption bar.
    QTest::addColumn<QString>("spoken");
    QTest::newRow("find: one frame, no tab box")
        << int(PanelMode::Find) << "ENG" << 780 << false << "Find..." << "Find...";
    QTest::newRow("go to: one frame, its own caption")
        << int(PanelMode::GoTo) << "ENG" << 780 << false << "Go To Line..." << "Go To Line...";
    QTest::newRow("replace: both frames and the tab box")
        << int(PanelMode::Replace) << "ENG" << 1665 << true << "Find..." << "Find & Replace";
    QTest::newRow("German find") << int(PanelMode::Find) << "DEU" << 780 << false << "Suche..." << "Suche...";
    QTest::newRow("German go to")
        << int(PanelMode::GoTo) << "DEU" << 780 << false << "Zu Zeilen-Nummer..." << "Zu Zeilen-Nummer...";
    QTest::newRow("German replace")
        << int(PanelMode::Replace) << "DEU" << 1665 << true << "Suche..." << "Suchen und Ersetzen";
}

void TestFindPanel::placementHeightAndCaptionByMode()
{
    QFETCH(int, mode);
    QFETCH(QString, language);
    QFETCH(int, height);
    QFETCH(bool, tabBox);
    QFETCH(QString, upper);
    QFETCH(QString, spoken);
    PanelFixture f;
    // Set before the panel is asked for, since the captions are read while it is open.
    f.ctx.state.languageCode = language;
    QPoint offset;
    int heightTwips = 0;
    // These start as the opposite of what the row expects, so the test fails if the user's steps
    // never ran.
    bool tabShown = !tabBox;
    bool lowerShown = !tabBox;
    QString caption;
    QString name;
    bool borderless = false;
    f.user([&](FindPanel &p) {
        // Both corners include the window frames, so the distance does not depend on where the
        // main window stands or how thick its border is.
        offset = p.frameGeometry().topLeft() - f.window->frameGeometry().topLeft();
        heightTwips = platform::pixelsToTwipsY(p.height());
        tabShown = p.tabFind()->isVisible();
        // Out of sight below one frame's height, the lower frame is out of the keyboard's reach too.
        lowerShown = child(p, "Frame1")->isVisible();
        caption = frameTitle(p, "Frame2");
        name = p.accessibleName();
        borderless = p.windowFlags().testFlag(Qt::FramelessWindowHint);
        QTest::keyClick(p.findBox(), Qt::Key_Escape);
    });
    askFindPanel(f.ctx, PanelMode(mode));
    QCOMPARE(f.notReady, 0);
    // The expected offset goes through the platform's own conversion, so it follows the screen's
    // resolution. At 96 dpi 60 and 1200 twips are 4 and 80 pixels.
    QCOMPARE(offset, QPoint(platform::twipsToPixelsX(60), platform::twipsToPixelsY(1200)));
    QCOMPARE(heightTwips, height);
    QCOMPARE(tabShown, tabBox);
    QCOMPARE(lowerShown, tabBox);
    QCOMPARE(caption, upper);
    QCOMPARE(name, spoken);
    QVERIFY(borderless);
}

// An Escape row expects both texts empty, although something was typed. In the last row the ticks
// win over the typed "a" and "b": the answer is a tab character for each.
void TestFindPanel::keysGiveTheAnswer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace"); // typed after Enter in the upper box
    QTest::addColumn<bool>("tabFind");
    QTest::addColumn<bool>("tabReplace");
    QTest::addColumn<bool>("escapeAtTheEnd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("find: text and Enter") << int(PanelMode::Find) << "abc" << "" << false << false << false << "abc" << "";
    QTest::newRow("find: Escape cancels") << int(PanelMode::Find) << "abc" << "" << false << false << true << "" << "";
    QTest::newRow("find: Enter on an empty box gives nothing") << int(PanelMode::Find) << "" << "" << false << false << false << "" << "";
    QTest::newRow("go to: a number") << int(PanelMode::GoTo) << "12" << "" << false << false << false << "12" << "";
    QTest::newRow("go to: a negative number passes the panel") << int(PanelMode::GoTo) << "-3" << "" << false << false << false << "-3" << "";
    QTest::newRow("replace: both texts") << int(PanelMode::Replace) << "a" << "xyz" << false << false << false << "a" << "xyz";
    QTest::newRow("replace: an empty replacement") << int(PanelMode::Replace) << "a" << "" << false << false << false << "a" << "";
    QTest::newRow("replace: Escape in the lower box cancels") << int(PanelMode::Replace) << "a" << "xyz" << false << false << true << "" << "";
    QTest::newRow("replace: both tab boxes ticked give tabs") << int(PanelMode::Replace) << "a" << "b" << true << true << false << "\t" << "\t";
}

void TestFindPanel::keysGiveTheAnswer()
{
    QFETCH(int, mode);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, tabFind);
    QFETCH(bool, tabReplace);
    QFETCH(bool, escapeAtTheEnd);
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    PanelFixture f;
    bool focusBackInUpper = false;
    f.user([&](FindPanel &p) {
        if (tabFind) {
            // A check box reacts only on its indicator and label, so the click goes near the left
            // edge at half height; the middle of a wide box could miss both.
            QTest::mouseClick(p.tabFind(), Qt::LeftButton, {}, QPoint(6, p.tabFind()->height() / 2));
            focusBackInUpper = p.findBox()->hasFocus();
        }
        type(p.findBox(), find);
        const bool twoBoxes = PanelMode(mode) == PanelMode::Replace;
        // The row with an empty replacement presses Enter in each box and types nothing below, so
        // an empty lower text must count as an answer and not as a cancel.
        if (twoBoxes && !escapeAtTheEnd && replace.isEmpty() && !tabReplace) {
            enter(p.findBox());
            enter(p.replaceBox());
            return;
        }
        if (!twoBoxes) {
            if (escapeAtTheEnd)
                QTest::keyClick(p.findBox(), Qt::Key_Escape);
            else
                enter(p.findBox());
            return;
        }
        enter(p.findBox());
        // Enter above moves on to the lower box instead of closing. If this fails, the macro
        // leaves only this lambda; user() then closes the panel and the test can go on to its end.
        QVERIFY(p.replaceBox()->hasFocus());
        if (tabReplace)
            QTest::mouseClick(p.tabReplace(), Qt::LeftButton, {}, QPoint(6, p.tabReplace()->height() / 2));
        type(p.replaceBox(), replace);
        QTest::keyClick(p.replaceBox(), escapeAtTheEnd ? Qt::Key_Escape : Qt::Key_Return);
    });
    const PanelAnswer answer = askFindPanel(f.ctx, PanelMode(mode));
    QCOMPARE(f.notReady, 0);
    // Shows that the panel closed through the user's own key and not through the fixture's
    // clean-up.
    QVERIFY(!f.stayedOpen);
    QCOMPARE(answer.text, text);
    QCOMPARE(answer.replacement, replacement);
    // Rows that do not tick the upper tab box leave the flag false; the row that does must find
    // the focus back in the text box, so typing can go on at once.
    QCOMPARE(focusBackInUpper, tabFind);
}

// Text without a number, a plain 0 and an empty box are refused alike.
void TestFindPanel::goToRefusesZeroAndStaysOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("no number") << QStringLiteral("abc");
    QTest::newRow("the number 0") << QStringLiteral("0");
    QTest::newRow("nothing") << QString();
}

void TestFindPanel::goToRefusesZeroAndStaysOpen()
{
    QFETCH(QString, typed);
    PanelFixture f;
    QString shown;
    QString selected;
    bool open = false;
    f.user([&](FindPanel &p) {
        type(p.findBox(), typed);
        enter(p.findBox());
        // Read before Escape, while the refusal is still on view.
        open = p.isVisible();
        shown = p.findBox()->text();
        selected = p.findBox()->selectedText();
        QTest::keyClick(p.findBox(), Qt::Key_Escape);
    });
    const PanelAnswer answer = askFindPanel(f.ctx, PanelMode::GoTo);
    QVERIFY(open);
    QCOMPARE(shown, QStringLiteral("No Line Number !"));
    // The refusal is written into the text box itself and fully selected, so the next key typed
    // replaces it.
    QCOMPARE(selected, shown);
    QVERIFY(!f.stayedOpen);
    QCOMPARE(answer.text, QString()); // Escape then closed it with nothing done
}

void TestFindPanel::rightButtonOnTheFramesCancels_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("cancels");
    QTest::newRow("right button on the upper frame") << "Frame2" << int(Qt::RightButton) << true;
    QTest::newRow("right button on the lower frame") << "Frame1" << int(Qt::RightButton) << true;
    QTest::newRow("right button on <ENTER>") << "Label7" << int(Qt::RightButton) << true;
    QTest::newRow("left button on the upper frame does nothing") << "Frame2" << int(Qt::LeftButton) << false;
}

// Runs in replace mode so that the lower frame is on view and can be clicked.
void TestFindPanel::rightButtonOnTheFramesCancels()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(bool, cancels);
    PanelFixture f;
    bool open = true;
    f.user([&](FindPanel &p) {
        // With a text typed first, an empty answer can only mean that the panel was cancelled.
        type(p.findBox(), QStringLiteral("abc"));
        // Only the press is sent, with no release: the panel must already close on the press.
        QTest::mousePress(child(p, qPrintable(target)), Qt::MouseButton(button), {}, QPoint(4, 4));
        open = p.isVisible();
        // In replace mode Enter just moves to the lower box, so after the left button it is user()
        // that closes the panel.
        if (open)
            enter(p.findBox());
    });
    const PanelAnswer answer = askFindPanel(f.ctx, PanelMode::Replace);
    QCOMPARE(!open, cancels);
    if (cancels)
        QCOMPARE(answer.text, QString());
}

// The first use ends with Escape, so texts and ticks are kept even when the panel is cancelled.
void TestFindPanel::textsAndTicksStayBetweenUses()
{
    PanelFixture f;
    f.user([&](FindPanel &p) {
        type(p.findBox(), QStringLiteral("abc"));
        enter(p.findBox());
        QTest::mouseClick(p.tabReplace(), Qt::LeftButton, {}, QPoint(6, p.tabReplace()->height() / 2));
        type(p.replaceBox(), QStringLiteral("xyz"));
        QTest::keyClick(p.replaceBox(), Qt::Key_Escape);
    });
    askFindPanel(f.ctx, PanelMode::Replace);
    QString offered, selected, kept;
    bool ticked = false;
    f.user([&](FindPanel &p) {
        offered = p.findBox()->text();
        selected = p.findBox()->selectedText();
        // Find mode hides the lower frame, but its text and tick can still be read, and they must
        // have survived.
        kept = p.replaceBox()->text();
        ticked = p.tabReplace()->isChecked();
        type(p.findBox(), QStringLiteral("new")); // types over the offered text
        enter(p.findBox());
    });
    const PanelAnswer answer = askFindPanel(f.ctx, PanelMode::Find);
    QCOMPARE(offered, QStringLiteral("abc"));
    QCOMPARE(selected, QStringLiteral("abc"));
    QCOMPARE(kept, QStringLiteral("xyz"));
    QVERIFY(ticked);
    QCOMPARE(answer.text, QStringLiteral("new"));
}

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestFindPanel)
#include "tst_findpanel.moc"
