// The two editor panes, one wrapping and one not, seen as the user sees them:
// whatever was typed or inserted, the pane that comes to the front with F6
// shows the same text with the caret at its start, and New asks to save
// exactly when the text differs from the file and then writes the text shown.
#include "ProgramFixture.h"
#include "app/Panes.h"
#include "platform/Files.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>

using namespace quillon;

namespace {
struct Program : testing::Program {
    platform::TextBox *front() { return ctx().state.wordWrap != 0 ? ctx().wtext : ctx().text2; }
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(front(), Qt::Key(key), mods);
    }
};
} // namespace

class TestPanes : public QObject {
    Q_OBJECT
private slots:
    void theFrontPaneAlwaysShowsTheDocument_data();
    void theFrontPaneAlwaysShowsTheDocument();
    void goToPaintsThePaneOnce();
};

void TestPanes::theFrontPaneAlwaysShowsTheDocument_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("wrap");
    // t: type "ab", e: F12 (the euro sign), w: F6 (word wrap), z: Ctrl+Z, > : caret one right.
    QTest::addColumn<QByteArray>("steps");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("typed with wrap, then unwrapped") << QByteArray("one\r\ntwo") << true << QByteArray("tw")
                                                     << QByteArray("abone\r\ntwo");
    QTest::newRow("euro into a loaded document, then unwrapped")
        << QByteArray("one\r\ntwo") << true << QByteArray(">e w") << QByteArray("o\x80ne\r\ntwo");
    QTest::newRow("euro without wrap, wrapped, typed, unwrapped")
        << QByteArray("one\r\ntwo") << false << QByteArray("ewtw") << QByteArray("ab\x80" "one\r\ntwo");
    QTest::newRow("euro into an empty document, typed, wrap twice")
        << QByteArray() << true << QByteArray("etww") << QByteArray("\x80" "ab");
    QTest::newRow("both panes typed into in turn")
        << QByteArray("x") << false << QByteArray("twtwt") << QByteArray("ababab" "x");
    QTest::newRow("typed and undone across a switch")
        << QByteArray("one") << true << QByteArray("twz") << QByteArray("abone");
    QTest::newRow("typed, switched twice: nothing to undo")
        << QByteArray("one") << true << QByteArray("twwz") << QByteArray("abone");
    QTest::newRow("switched back and forth, nothing typed")
        << QByteArray("one\r\n\xff") << true << QByteArray("www") << QByteArray("one\r\n\xff");
    QTest::newRow("typed, then the text put back by hand")
        << QByteArray("one") << false << QByteArray("tw>>\x08\x08w") << QByteArray("one");
}

void TestPanes::theFrontPaneAlwaysShowsTheDocument()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, wrap);
    QFETCH(QByteArray, steps);
    QFETCH(QByteArray, shown);
    Program p;
    QVERIFY(platform::files::writeAll(
        p.ini(), QByteArray("[Quillon]\r\nWordWrap = ") + (wrap ? "1" : "0") + " \r\nLanguage = ENG\r\n"));
    const QString path = p.path(QStringLiteral("doc.txt"));
    QVERIFY(platform::files::writeAll(path, file));
    p.host.commandLineText = path;
    p.start();
    p.window->activateWindow();

    for (const char step : steps) {
        switch (step) {
        case 't':
            QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
            QTest::keyClicks(p.front(), QStringLiteral("ab"));
            break;
        case 'e':
            p.key(Qt::Key_F12);
            break;
        case 'z':
            p.key(Qt::Key_Z, Qt::ControlModifier);
            break;
        case '>':
            p.key(Qt::Key_Right);
            break;
        case '\x08':
            p.key(Qt::Key_Backspace);
            break;
        case 'w': {
            const QByteArray before = p.front()->text();
            platform::TextBox *old = p.front();
            p.key(Qt::Key_F6);
            QVERIFY(p.front() != old);
            QCOMPARE(p.front()->text(), before);
            QCOMPARE(p.front()->selStart(), 0); // a switch puts the caret at the start
            QTRY_VERIFY(p.front()->hasFocus());
            break;
        }
        default:
            break;
        }
    }
    QCOMPARE(p.front()->text(), shown);

    // New asks to save exactly when the text differs from the file, and Yes
    // writes the text shown.
    p.host.messageAnswers = {platform::answer::Yes};
    p.window->entry(QStringLiteral("Mnew"))->trigger();
    QCOMPARE(p.host.messages.size(), shown == file ? 0 : 1);
    QCOMPARE(platform::files::readAll(path).value_or("?"), shown);
}

// Go to: the panel closes, the selection moves, the window takes the keys
// back and the pane the focus. The pane is painted whole once; the focus
// adds no second whole paint (the caret's line alone).
void TestPanes::goToPaintsThePaneOnce()
{
    QByteArray text;
    for (int i = 0; i < 200; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    Program p;
    QVERIFY(platform::files::writeAll(p.ini(), "[Quillon]\r\nWordWrap = 0 \r\nLanguage = ENG\r\n"));
    const QString path = p.path(QStringLiteral("doc.txt"));
    QVERIFY(platform::files::writeAll(path, text));
    p.host.commandLineText = path;
    p.start();
    p.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    struct PaintCount : QObject {
        QWidget *viewport = nullptr;
        int whole = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && static_cast<QPaintEvent *>(e)->rect() == viewport->rect())
                ++whole;
            return false;
        }
    } count;
    count.viewport = p.front()->viewport();
    p.host.modalActions.append([&](QDialog &d) {
        auto *box = d.findChild<QLineEdit *>();
        QVERIFY(QTest::qWaitFor([&] { return box->hasFocus(); }));
        QTest::keyClicks(box, QStringLiteral("150"));
        QTest::qWait(20);
        count.viewport->installEventFilter(&count);
        QTest::keyClick(box, Qt::Key_Return);
    });
    p.window->entry(QStringLiteral("Mgoto"))->trigger();
    QTRY_VERIFY(p.front()->hasFocus());
    QTest::qWait(100);
    QCOMPARE(p.front()->selStart(), text.indexOf("line 149"));
    QCOMPARE(count.whole, 1);
}

QTEST_MAIN(TestPanes)
#include "tst_panes.moc"
