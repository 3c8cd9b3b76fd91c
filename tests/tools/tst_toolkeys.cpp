// Find, Replace and Go To on the real main window, through real keys: F3, F4
// and F5, the input panel and the message box, in English and in German.
#include "ProgramFixture.h"
#include "ScriptedHost.h"
#include "app/Panes.h"
#include "language/Language.h"
#include "platform/TextBox.h"
#include "shell/MainWindow.h"
#include "tools/FindPanel.h"
#include "tools/MessageBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quillon;
using quillon::testing::ScriptedHost;

namespace {
struct Program : testing::Program {
    // Sets English and relabels before the window shows, so the captions don't depend on a
    // default. Activation goes into a flag because a QVERIFY here could not stop the test
    // function; each test that sends keys to the window checks ready itself.
    Program()
    {
        ctx().state.languageCode = QStringLiteral("ENG");
        relabelInterface(ctx());
        window->show();
        window->activateWindow();
        ready = QTest::qWaitForWindowActive(window.get());
    }
    void document(const QByteArray &text)
    {
        ctx().panes.setText(text);
        ctx().text1.setText(text);
        syncPaneFocus(ctx());
    }
    QByteArray text() { return ctx().panes.front()->text(); }
    // A failing QVERIFY returns from this helper only: the failure is recorded, no key is sent,
    // and the calling test continues with its own checks.
    void key(Qt::Key key)
    {
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), key);
    }
    // The user's part on the panel.
    void panel(std::function<void(FindPanel &)> steps)
    {
        // The steps are captured by copy because they run after panel() has returned. The cast is
        // unchecked, so this entry must come up for a FindPanel, not for a message box.
        host.modalActions.append([steps](QDialog &d) {
            auto &p = static_cast<FindPanel &>(d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QVERIFY(QTest::qWaitFor([&] { return p.findBox()->hasFocus(); }));
            steps(p);
        });
    }
    // Return in the find box ends the input when no replacement is given, as for F3 and F5. With
    // one, the replacement is typed next and a second Return completes the panel.
    void panelTypes(const QString &find, std::optional<QString> replace = std::nullopt)
    {
        panel([=](FindPanel &p) {
            QTest::keyClicks(p.findBox(), find);
            QTest::keyClick(p.findBox(), Qt::Key_Return);
            if (replace) {
                QTest::keyClicks(p.replaceBox(), *replace);
                QTest::keyClick(p.replaceBox(), Qt::Key_Return);
            }
        });
    }
    // The user's part on one question of the message box.
    void question(std::function<void(MessBox &)> steps)
    {
        host.modalActions.append([this, steps](QDialog &d) {
            auto &box = static_cast<MessBox &>(d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // focusWidget() is null until some child has received focus, and the steps send their
            // keys to it.
            QVERIFY(QTest::qWaitFor([&] { return d.focusWidget() != nullptr; }));
            // Noted before the steps run, since the answer may change the text or move the
            // selection. Each question thus adds one entry: the start of the hit it asks about.
            selections << ctx().panes.front()->selStart();
            steps(box);
        });
    }
    void answerKey(Qt::Key key)
    {
        question([key](MessBox &box) { QTest::keyClick(box.focusWidget(), key); });
    }

    bool ready = false;
    QList<int> selections;
};

// The frame must name a group box below form; the result of findChild is used without a null test.
QString title(QWidget *form, const char *frame)
{
    return form->findChild<QGroupBox *>(QLatin1String(frame))->title();
}
} // namespace

// Qt Test runs the private slots in the order declared and takes the rows of replaceThroughKeys
// from the slot with the _data suffix. Each test builds its own Program.
class TestToolKeys : public QObject {
    Q_OBJECT
private slots:
    void replaceThroughKeys_data();
    void replaceThroughKeys();
    void tickingReplaceAllAtTheSecondOfFive();
    void findStopsAtEachHitAndF3GoesOn();
    void goToLineThenTyping();
    void goToRefusesATextAndStaysOpen();
    void entriesAndButtonsAreOn();
    void everyCaptionInGermanAfterTheSwitch();
};

void TestToolKeys::replaceThroughKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QList<int>>("keys"); // one key per question
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QList<int>>("asked");
    // The second position is 6, not 4, because the first replacement has already turned the text
    // into xyz-b-a.
    QTest::newRow("a-b-a, a by xyz, Yes, Yes") << QByteArray("a-b-a") << "a" << "xyz"
        << QList<int>{Qt::Key_Return, Qt::Key_Return} << QByteArray("xyz-b-xyz") << QList<int>{0, 6};
    // No leaves the first hit alone, so nothing shifts and the second a is still at 4.
    QTest::newRow("No (N), then Yes") << QByteArray("a-b-a") << "a" << "xyz"
        << QList<int>{Qt::Key_N, Qt::Key_Return} << QByteArray("a-b-xyz") << QList<int>{0, 4};
    // The search goes on behind the inserted b, where a single a is left. One character can't
    // match aa, so the overlapping hit is never offered.
    QTest::newRow("aaa, aa by b, Yes: no second question") << QByteArray("aaa") << "aa" << "b"
        << QList<int>{Qt::Key_Return} << QByteArray("ba") << QList<int>{0};
}

void TestToolKeys::replaceThroughKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QList<int>, keys);
    QFETCH(QByteArray, result);
    QFETCH(QList<int>, asked);
    Program p;
    QVERIFY(p.ready);
    p.document(text);
    p.panelTypes(find, replacement);
    for (int key : keys)
        p.answerKey(Qt::Key(key));
    p.key(Qt::Key_F4);
    // An entry left over would mean that fewer questions were asked than the row expects; the
    // count of forms below catches one too many.
    QVERIFY(p.host.modalActions.isEmpty());
    QCOMPARE(p.text(), result);
    QCOMPARE(p.selections, asked);
    QCOMPARE(p.host.modalForms.size(), 1 + keys.size()); // the panel, then one box per question
}

void TestToolKeys::tickingReplaceAllAtTheSecondOfFive()
{
    Program p;
    QVERIFY(p.ready);
    p.document("a-a-a-a-a");
    p.panelTypes(QStringLiteral("a"), QStringLiteral("xyz"));
    p.answerKey(Qt::Key_Return);
    p.question([](MessBox &box) {
        QCheckBox *all = box.replaceAll();
        // Clicks near the left edge, on the box itself, because the default centre point can lie
        // beyond the label, where a check box ignores the mouse.
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(6, all->height() / 2));
    });
    p.key(Qt::Key_F4);
    QCOMPARE(p.text(), QByteArray("xyz-xyz-xyz-xyz-xyz"));
    // Only two questions for five hits: ticking the box is itself the answer, with no button
    // pressed, and the remaining hits are replaced unasked.
    QCOMPARE(p.host.modalForms, (QList<QString>{"such", "messbox", "messbox"}));
}

void TestToolKeys::findStopsAtEachHitAndF3GoesOn()
{
    Program p;
    QVERIFY(p.ready);
    p.document("abc ABC aBc");
    p.panelTypes(QStringLiteral("abc"));
    QStringList titles;
    for (int i = 0; i < 3; ++i) {
        p.question([&titles](MessBox &box) {
            titles << box.windowTitle();
            QTest::keyClick(box.focusWidget(), Qt::Key_F3); // the Find key answers Yes
        });
    }
    p.key(Qt::Key_F3);
    // All three spellings are hits, so case is ignored, and the titles show the search text in
    // capitals.
    QCOMPARE(p.selections, (QList<int>{0, 4, 8}));
    QCOMPARE(titles, (QStringList{"Search: ABC", "Search: ABC", "Search: ABC"}));
    QCOMPARE(p.host.modalForms, (QList<QString>{"such", "messbox", "messbox", "messbox"}));
    // After the last hit no further form opens, and that hit stays selected.
    QCOMPARE(p.ctx().panes.front()->selStart(), 8);
    QCOMPARE(p.ctx().panes.front()->selLength(), 3);
}

void TestToolKeys::goToLineThenTyping()
{
    Program p;
    QVERIFY(p.ready);
    p.document("abc\r\ndef\r\nghi");
    p.panelTypes(QStringLiteral("2"));
    p.key(Qt::Key_F5);
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    // Focus returns to the pane through events after the panel closes, so it is polled; typing
    // earlier could reach another widget.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.ctx().panes.front()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
    QCOMPARE(p.text(), QByteArray("abc\r\nXef\r\nghi"));
}

void TestToolKeys::goToRefusesATextAndStaysOpen()
{
    Program p;
    QVERIFY(p.ready);
    p.document("abc\r\ndef\r\n");
    // A start other than 0 shows that a refused entry leaves the position alone, rather than
    // resetting it.
    p.ctx().panes.front()->setSelStart(1);
    QString shown;
    bool open = false;
    p.panel([&](FindPanel &panel) {
        QTest::keyClicks(panel.findBox(), QStringLiteral("abc"));
        QTest::keyClick(panel.findBox(), Qt::Key_Return);
        // Text and visibility must be read inside the step, before Escape closes the panel.
        shown = panel.findBox()->text();
        open = panel.isVisible();
        QTest::keyClick(panel.findBox(), Qt::Key_Escape);
    });
    p.key(Qt::Key_F5);
    QVERIFY(open);
    QCOMPARE(shown, QStringLiteral("No Line Number !"));
    QCOMPARE(p.ctx().panes.front()->selStart(), 1);
}

void TestToolKeys::entriesAndButtonsAreOn()
{
    Program p;
    for (const char *name : {"Msearch", "Mrepla", "Mgoto"})
        QVERIFY2(p.window->entry(QLatin1String(name))->isEnabled(), name);
    for (const char *name : {"Csearch", "Crepla", "Cgoto"})
        QVERIFY2(p.window->button(QLatin1String(name))->isEnabled(), name);
    // A button runs the same command as its entry.
    p.document("abc");
    // Queued before the click, since the panel opened by the button needs a step that closes it.
    p.panel([](FindPanel &panel) { QTest::keyClick(panel.findBox(), Qt::Key_Escape); });
    static_cast<QAbstractButton *>(p.window->button(QStringLiteral("Cgoto")))->click();
    QCOMPARE(p.host.modalForms, QList<QString>{"such"});
}

void TestToolKeys::everyCaptionInGermanAfterTheSwitch()
{
    Program p;
    QVERIFY(p.ready);
    p.document("a-b");
    // Built in English first, then relabelled.
    p.panel([](FindPanel &panel) { QTest::keyClick(panel.findBox(), Qt::Key_Escape); });
    p.key(Qt::Key_F3);
    p.window->entry(QStringLiteral("Mlang(0)"))->trigger();
    // The panel opened by F3 is still registered after closing, so its captions can be checked
    // without reopening it.
    QWidget *such = p.ctx().forms.value(QStringLiteral("such"));
    QVERIFY(such);
    QCOMPARE(title(such, "Frame1"), QStringLiteral("Ersetze..."));
    QCOMPARE(title(such, "Frame2"), QStringLiteral("Suche..."));
    QCOMPARE(p.window->entry(QStringLiteral("Msearch"))->text(), QStringLiteral("&Suchen"));
    QCOMPARE(p.window->entry(QStringLiteral("Mrepla"))->text(), QStringLiteral("Suchen und &Ersetzen"));
    QCOMPARE(p.window->entry(QStringLiteral("Mgoto"))->text(), QStringLiteral("Zu Zeilen-&Nummer ..."));

    QString goToCaption;
    p.panel([&](FindPanel &panel) {
        // Frame2 serves both commands: Go To gives it its own caption, and the F4 run below
        // expects the search caption back.
        goToCaption = title(&panel, "Frame2");
        QTest::keyClick(panel.findBox(), Qt::Key_Escape);
    });
    p.key(Qt::Key_F5);
    QCOMPARE(goToCaption, QStringLiteral("Zu Zeilen-Nummer..."));

    QStringList frames;
    p.panel([&](FindPanel &panel) {
        frames << title(&panel, "Frame2") << title(&panel, "Frame1");
        QTest::keyClicks(panel.findBox(), QStringLiteral("a"));
        QTest::keyClick(panel.findBox(), Qt::Key_Return);
        QTest::keyClicks(panel.replaceBox(), QStringLiteral("x"));
        QTest::keyClick(panel.replaceBox(), Qt::Key_Return);
    });
    QStringList box;
    p.question([&](MessBox &b) {
        box << b.windowTitle() << b.replaceAll()->text();
        for (int i = 0; i < 3; ++i)
            box << b.button(i)->text();
        QTest::keyClick(b.focusWidget(), Qt::Key_Escape); // does nothing here
        QTest::keyClick(b.focusWidget(), Qt::Key_N);
    });
    p.key(Qt::Key_F4);
    QCOMPARE(frames, (QStringList{"Suche...", "Ersetze..."}));
    // The title capitalises the search text but keeps the replacement as typed.
    QCOMPARE(box, (QStringList{"Ersetze A durch x", "Alle &Ersetzen", "&Ja", "&Nein", "&Abbrechen"}));
    // The only a was answered with No, so the text is unchanged.
    QCOMPARE(p.text(), QByteArray("a-b"));

    // Not found, in German.
    p.panelTypes(QStringLiteral("q"));
    // Without a hit no question is queued; the notice arrives in host.messages instead of as a
    // modal form.
    p.key(Qt::Key_F3);
    QCOMPARE(p.host.messages.last().text, QStringLiteral("Q nicht gefunden!"));
    QCOMPARE(p.host.messages.last().title, QStringLiteral("Suche:"));
}

QTEST_MAIN(TestToolKeys)
#include "tst_toolkeys.moc"
