/*
 * Drives the toolbar tips of a real MainWindow by sending mouse moves to its widgets and reading
 * the label kept in the context's tip field. The text depends on the button, on the pointer's
 * height within it and on the interface language; place and hiding are checked as well. Further
 * tests switch the on-top state by button and by menu entry, also with a host that cannot place
 * windows, and read the buttons' accessible names. Each test builds its own host and window, the
 * host first because the window is constructed from it.
 */
#include "ScriptedHost.h"
#include "shell/MainWindow.h"
#include "app/ToolTips.h"
#include "platform/TextBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QWindow>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using namespace quillon;
using quillon::testing::ScriptedHost;

namespace {
// A mouse move at y pixels below the top of a widget, delivered as the platform would.
void moveOver(QWidget *w, int y = 5)
{
    // The horizontal position is fixed, so only y decides which band of a button is hit.
    const QPointF local(5, y);
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so the tip can be read on the next line without
    // waiting. The real pointer stays where it is.
    QApplication::sendEvent(w, &move);
}
} // namespace

class TestToolTips : public QObject {
    Q_OBJECT
private slots:
    void tipTextsByButtonAndBand_data();
    void tipTextsByButtonAndBand();
    void tipFollowsThePointerAlongTheToolBar();
    void exitTipEndsAtTheButtonsRightEdge();
    void panesHideTheTipTheStatusBoxDoesNot();
    void onTopTogglesTheBandTheCheckMarkAndTheFrontButton();
    void onTopUnderWaylandIsDisabledAndItsTipsSayWhy_data();
    void onTopUnderWaylandIsDisabledAndItsTipsSayWhy();
    void buttonsAreNamedForScreenReadersInTheInterfaceLanguage();
};

void TestToolTips::tipTextsByButtonAndBand_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("y"); // pixels from the button's top, 15 twips each
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("Cnew") << "Cnew" << 0 << "New File" << "Neue Datei";
    QTest::newRow("Crepla shows one ampersand") << "Crepla" << 0 << "Find & Replace" << "Suchen und Ersetzen";
    // This row and the next lie one pixel apart: 19 pixels are 285 twips and still the upper half,
    // 20 pixels are 300 and already the lower.
    QTest::newRow("Cfont upper half, 285 twips") << "Cfont" << 19 << "CharMap" << "Zeichentabelle";
    QTest::newRow("Cfont lower half, 300 twips") << "Cfont" << 20 << "Set Font" << "Zeichensatz wählen";
    // Four rows fix both borders of the three bands to a pixel: the text changes between 13 and 14
    // (195 and 210 twips) and again between 26 and 27 (390 and 405 twips).
    QTest::newRow("Cdatum upper third, 195 twips") << "Cdatum(2)" << 13 << "Insert Date at Cursor" << "Datum einfügen";
    QTest::newRow("Cdatum middle, 210 twips") << "Cdatum(2)" << 14 << "Insert Date and Time" << "Datum und Uhrzeit";
    QTest::newRow("Cdatum middle, 390 twips") << "Cdatum(2)" << 26 << "Insert Date and Time" << "Datum und Uhrzeit";
    QTest::newRow("Cdatum lower third, 405 twips") << "Cdatum(2)" << 27 << "Insert Time at Cursor" << "Uhrzeit einfügen";
    QTest::newRow("Cscript(3) same in both") << "Cscript(3)" << 0 << "InternetExplorer" << "InternetExplorer";
    QTest::newRow("Contop(1)") << "Contop(1)" << 0 << "Not OnTop" << "Nicht oben";
    QTest::newRow("Cexit") << "Cexit" << 0 << "Exit (and save)" << "Beenden (mit Speichern)";
}

void TestToolTips::tipTextsByButtonAndBand()
{
    QFETCH(QString, button);
    QFETCH(int, y);
    QFETCH(QString, english);
    QFETCH(QString, german);
    ScriptedHost host;
    MainWindow w(host);
    w.show();
    auto *panel = qobject_cast<QLabel *>(w.context().tip);
    QWidget *b = w.button(button);
    for (const char *code : {"ENG", "DEU"}) {
        // Set directly in the state, without the language entry. The second move over the same
        // button must bring the other language, so a tip has to be worded at each move and not
        // just when the pointer enters.
        w.context().state.languageCode = QLatin1String(code);
        moveOver(b, y);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->text(), QLatin1String(code) == QLatin1String("ENG") ? english : german);
    }
}

void TestToolTips::tipFollowsThePointerAlongTheToolBar()
{
    ScriptedHost host;
    MainWindow w(host);
    w.show();
    auto *panel = qobject_cast<QLabel *>(w.context().tip);
    // Read before any tip is shown; from then on the tip may move sideways only.
    const int top = panel->y();
    for (const char *name : {"Cnew", "Cload", "Csave", "Cpset", "Cfont", "Contop(0)", "Csearch", "Crepla",
                             "Cgoto", "Cwrap", "Csetclip"}) {
        QWidget *b = w.button(QLatin1String(name));
        moveOver(b);
        // The button's corner is mapped to the central widget, because its own x() counts from its
        // direct parent, which need not be that widget.
        QCOMPARE(panel->x(), b->mapTo(w.centralWidget(), QPoint(0, 0)).x());
        QCOMPARE(panel->y(), top);
    }
    // The four file-type buttons share one spot: the tip sits at the first one's edge.
    moveOver(w.button(QStringLiteral("Cscript(2)")));
    // The pointer is over Cscript(2), yet the tip has to line up with Cscript(0).
    QCOMPARE(panel->x(), w.button(QStringLiteral("Cscript(0)"))->x());
}

void TestToolTips::exitTipEndsAtTheButtonsRightEdge()
{
    ScriptedHost host;
    MainWindow w(host);
    w.show();
    auto *panel = qobject_cast<QLabel *>(w.context().tip);
    // Leaves the label at another width first. If the exit tip were placed by that old width, its
    // right edge would miss the button's.
    moveOver(w.button(QStringLiteral("Csort"))); // a shorter tip first
    QWidget *exit = w.button(QStringLiteral("Cexit"));
    moveOver(exit);
    // Compares right edges as left plus width, so the check holds whatever width the font gives
    // the text.
    QCOMPARE(panel->x() + panel->width(), exit->x() + exit->width());
}

void TestToolTips::panesHideTheTipTheStatusBoxDoesNot()
{
    ScriptedHost host;
    MainWindow w(host);
    w.show();
    QWidget *panel = w.context().tip;
    moveOver(w.button(QStringLiteral("Cnew")));
    moveOver(w.context().status.box());
    QVERIFY(panel->isVisible());
    // Sent to the viewport, since in a Qt scroll area that child receives the mouse moves, not the
    // outer widget.
    moveOver(w.context().text2->viewport());
    QVERIFY(!panel->isVisible());
    // Brings the tip back, so that the next hiding is proved by the move over the bare window area
    // and not left over from the text pane.
    moveOver(w.button(QStringLiteral("Cnew")));
    moveOver(w.centralWidget(), 300);
    QVERIFY(!panel->isVisible());
}

void TestToolTips::onTopTogglesTheBandTheCheckMarkAndTheFrontButton()
{
    ScriptedHost host;
    MainWindow w(host);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Qt keeps a parent's child widgets in stacking order, and raise() moves one to the end of the
    // list. Comparing the two indexes therefore tells which of the overlapping buttons is seen.
    auto frontOf = [&] {
        // The later sibling in the stacking order is the one in front.
        const QObjectList siblings = w.button(QStringLiteral("Contop(0)"))->parentWidget()->children();
        return siblings.indexOf(w.button(QStringLiteral("Contop(1)")))
                       > siblings.indexOf(w.button(QStringLiteral("Contop(0)")))
                   ? QStringLiteral("Contop(1)") : QStringLiteral("Contop(0)");
    };
    QCOMPARE(frontOf(), QStringLiteral("Contop(0)"));
    // Kept for the comparison after the click. Changing flags with QWidget::setWindowFlags hides a
    // shown window and may create a new native one; the switch has to work without that.
    QWindow *native = w.windowHandle();
    qobject_cast<QAbstractButton *>(w.button(QStringLiteral("Contop(0)")))->click();
    QCOMPARE(int(w.context().state.alwaysOnTop), 1);
    QVERIFY(w.entry(QStringLiteral("Montop"))->isChecked());
    QVERIFY(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w.windowHandle(), native); // the same native window, not a new one
    QCOMPARE(frontOf(), QStringLiteral("Contop(1)"));
    // Goes back by the menu entry after going on by the button, so both ways are shown to change
    // the same state, check mark, window flag and front button.
    w.entry(QStringLiteral("Montop"))->trigger();
    QCOMPARE(int(w.context().state.alwaysOnTop), 0);
    QVERIFY(!w.entry(QStringLiteral("Montop"))->isChecked());
    QVERIFY(!(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(frontOf(), QStringLiteral("Contop(0)"));
}

void TestToolTips::onTopUnderWaylandIsDisabledAndItsTipsSayWhy_data()
{
    QTest::addColumn<QString>("languageEntry");
    QTest::addColumn<QString>("why");
    QTest::newRow("English") << "Mlang(1)"
                             << "Always OnTop: not under Wayland, where the desktop decides which window stays in front";
    QTest::newRow("German") << "Mlang(0)"
                            << "Immer oben: nicht unter Wayland, wo die Arbeitsfläche bestimmt, welches Fenster vorne bleibt";
}

void TestToolTips::onTopUnderWaylandIsDisabledAndItsTipsSayWhy()
{
    QFETCH(QString, languageEntry);
    QFETCH(QString, why);
    ScriptedHost host;
    // Set before the window is built, so the window has this host property from its start.
    host.windowsPlaceable = false;
    MainWindow w(host);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Switches the language by its menu entry, because the accessible names checked below have to
    // follow the language too, not only the tips.
    w.entry(languageEntry)->trigger();
    QAction *montop = w.entry(QStringLiteral("Montop"));
    QVERIFY(!montop->isEnabled());
    // The entry's tip is worded when its menu opens.
    auto *menu = qobject_cast<QMenu *>(montop->associatedObjects().value(0));
    // value(0) gives null when the action belongs to nothing, and the cast passes null on, so this
    // stops the test before the menu is used.
    QVERIFY(menu);
    // A QMenu does not show the tips of its entries unless this is turned on; without it the
    // reason would be set but not seen.
    QVERIFY(menu->toolTipsVisible());
    // popup() returns at once, where exec() would block until the menu closed. Opening it also has
    // the entry's tip worded, so the text is read only afterwards.
    menu->popup(w.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(montop->toolTip(), why);
    menu->hide();
    auto *panel = qobject_cast<QLabel *>(w.context().tip);
    for (const char *name : {"Contop(0)", "Contop(1)"}) {
        QWidget *button = w.button(QLatin1String(name));
        QVERIFY2(!button->isEnabled(), name);
        // QWidget::event drops mouse moves for a disabled widget. The tip must still appear, so
        // the move has to be noticed before the button handles it, as an event filter can.
        moveOver(button);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->text(), why);
        QCOMPARE(button->accessibleName(), why);
    }
    // Neither a click nor the entry puts the window on top.
    qobject_cast<QAbstractButton *>(w.button(QStringLiteral("Contop(0)")))->click();
    montop->trigger();
    // The stored state and the native flag are checked separately, as either could change without
    // the other.
    QCOMPARE(int(w.context().state.alwaysOnTop), 0);
    QVERIFY(!(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
}

void TestToolTips::buttonsAreNamedForScreenReadersInTheInterfaceLanguage()
{
    ScriptedHost host;
    MainWindow w(host);
    // The window is never shown here and no pointer moves, so the names must be in place without a
    // tip having been worded first.
    w.entry(QStringLiteral("Mlang(1)"))->trigger();
    QCOMPARE(w.button(QStringLiteral("Crepla"))->accessibleName(), QStringLiteral("Find & Replace"));
    QCOMPARE(w.button(QStringLiteral("Cexit"))->accessibleName(), QStringLiteral("Exit (and save)"));
    // A button with bands is given all its tips as one name, from top to bottom and joined by " /
    // ": two for Cfont, three for Cdatum(2).
    QCOMPARE(w.button(QStringLiteral("Cfont"))->accessibleName(), QStringLiteral("CharMap / Set Font"));
    QCOMPARE(w.button(QStringLiteral("Cdatum(2)"))->accessibleName(),
             QStringLiteral("Insert Date at Cursor / Insert Date and Time / Insert Time at Cursor"));

    // A second switch on the same window shows that the names are renewed with the language and
    // not set just once.
    w.entry(QStringLiteral("Mlang(0)"))->trigger();
    QCOMPARE(w.button(QStringLiteral("Crepla"))->accessibleName(), QStringLiteral("Suchen und Ersetzen"));
    QCOMPARE(w.button(QStringLiteral("Cgetclip"))->accessibleName(), QStringLiteral("Text VON der Zwischenablage"));
    // Every picture button carries a name.
    for (const ToolbarButtons::Button &b : w.context().buttons.all())
        QVERIFY2(!b.widget->accessibleName().isEmpty(), qPrintable(b.widget->objectName()));
}

QTEST_MAIN(TestToolTips)
#include "tst_tooltips.moc"
