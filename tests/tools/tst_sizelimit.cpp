// The 65,000-byte limit through every way text grows: a change that lands on
// exactly 65,000 bytes is taken, one that would make 65,001 is refused whole,
// told once, and leaves the text, the caret and the undo history as they were.
#include "DocumentFixture.h"
#include "ScriptedQuestions.h"
#include "charset/Conversion.h"
#include "tools/Clipboard.h"
#include "tools/Find.h"
#include "tools/FindPanel.h"
#include "tools/Insert.h"
#include "tools/Sort.h"
#include "tools/SortLines.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

using namespace quillon;
using quillon::testing::DocumentFixture;

namespace {
// Drives an editor pane through typing, pasting, dropping, replacing, stamping, sorting and
// appending, each aimed at a result of a chosen length. For a way and a size, setupFor works
// backwards to a starting document, a caret and an action; the data-driven test loads the
// document, sets the caret and runs the action on a LimitFixture. The fixture holds what actions
// and checks share: scripted answers, recorded messages and the selection seen at a question. A
// taken change is checked for its length and for silence, a refused one for text, caret, undo and
// redo. A second test holds a key down at the limit.
constexpr int kLimit = 65000;

enum class Way {
    TypedCharacter,
    TypedEnter,
    TypedInOverwriteMode,
    CtrlV,
    ShiftInsert,
    Drop,
    YesAtAHit,
    ReplaceAll,
    CtrlD,
    CtrlT,
    DateAndTimeButton,
    F12,
    F8,
    Sort,
    Append,
    DosToWindows,
    WindowsToDos,
};

struct LimitFixture : DocumentFixture {
    LimitFixture()
    {
        show();
        // Fixes the date text at ten characters, so that it does not depend on the day the test
        // runs; the Ctrl+D case reckons with a stamp of twelve bytes.
        ctx.state.todayText = QStringLiteral("07.03.2001");
        // The callback keeps `this`, so the fixture has to stay where it was built. It notes the
        // selection before it answers, and falls back to Cancel when the list is used up, so an
        // extra question still gets an answer.
        testing::answerQuestions(host, [this](const QString &, int, const QString &) {
            atQuestion = {pane()->selStart(), pane()->selLength()};
            return testing::scriptedAnswer(answers.isEmpty() ? platform::answer::Cancel : answers.takeFirst());
        });
    }
    platform::TextBox *pane() const { return ctx.panes.front(); }
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
    {
        // sendEvent handles an event before it returns, so the text and the messages can be
        // checked right after key(). It does not take ownership, which is why both events can live
        // on the stack.
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(pane(), &press);
        QApplication::sendEvent(pane(), &release);
    }
    void panel(const QString &find, const QString &replace)
    {
        // This only queues the steps; they run when the next modal form opens. So panel() must be
        // called before replaceCommand, and that form must be a FindPanel for the cast to hold.
        // The strings are captured by value because the caller's temporaries are gone by then.
        host.modalActions.append([=](QDialog &d) {
            auto &p = static_cast<FindPanel &>(d);
            QVERIFY(QTest::qWaitFor([&] { return p.findBox()->hasFocus(); }));
            p.findBox()->setText(find);
            QTest::keyClick(p.findBox(), Qt::Key_Return);
            p.replaceBox()->setText(replace);
            QTest::keyClick(p.replaceBox(), Qt::Key_Return);
        });
    }
    int sizeMessages(const QString &text) const
    {
        int n = 0;
        for (const auto &m : host.messages)
            n += m.text == text && m.style == 16 && m.title == QStringLiteral("Quillon");
        return n;
    }

    QList<int> answers;
    std::optional<QPair<int, int>> atQuestion; // the selection when Replace last asked
};

// The document the way starts from for a result of `size` bytes, the caret in
// it, and what the user does.
struct Setup {
    QByteArray document;
    int caret = 0;
    // Runs once the document is loaded and the caret set. If nothing refuses it, it must leave a
    // text of `size` bytes.
    std::function<void(LimitFixture &)> act;
};

// Each start is short by just the bytes its action adds. Enter adds CR LF, so 65,000 starts from
// 64,998 bytes and 65,001 from 64,999. In the rows used the start itself is within the limit, so
// it is the action that gets refused.
Setup setupFor(Way way, int size)
{
    const auto bs = [](int n) { return QByteArray(n, 'b'); };
    const auto atEnd = [](QByteArray doc, std::function<void(LimitFixture &)> act) {
        // The length is read first, because the next line moves doc away and its size can no
        // longer be relied on.
        const int caret = int(doc.size());
        return Setup{std::move(doc), caret, std::move(act)};
    };
    switch (way) {
    case Way::TypedCharacter:
        return atEnd(bs(size - 1), [](LimitFixture &f) { f.key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); });
    case Way::TypedEnter:
        return atEnd(bs(size - 2), [](LimitFixture &f) { f.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); });
    case Way::TypedInOverwriteMode:
        // At a line's end a typed character does not overwrite the line break: it is added.
        return {bs(size - 3) + "\r\n", size - 3, [](LimitFixture &f) {
                    // The document has size - 1 bytes. If the x replaced a byte instead of being
                    // added, the length would not grow and both rows would fail.
                    f.ctx.state.overwriteMode = 1;
                    f.key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
                }};
    case Way::CtrlV:
        return atEnd(bs(size - 3), [](LimitFixture &f) {
            QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
            f.key(Qt::Key_V, Qt::ControlModifier);
        });
    case Way::ShiftInsert:
        // A lone line feed is pasted as CR LF: 1 + 2 bytes.
        return atEnd(bs(size - 3), [](LimitFixture &f) {
            QGuiApplication::clipboard()->setText(QStringLiteral("x\n"));
            f.key(Qt::Key_Insert, Qt::ShiftModifier);
        });
    case Way::Drop:
        return atEnd(bs(size - 3), [](LimitFixture &f) {
            QMimeData data;
            data.setText(QStringLiteral("xyz"));
            // Sent in the order of a real drag, and to the viewport, where a scroll area gets its
            // drag events. Where the text lands does not matter for the length: three bytes are
            // added at any point.
            QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.pane()->viewport(), &enter);
            QDragMoveEvent move(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.pane()->viewport(), &move);
            QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.pane()->viewport(), &drop);
        });
    case Way::YesAtAHit:
        return atEnd(bs(size - 2) + "a", [](LimitFixture &f) {
            f.panel(QStringLiteral("a"), QStringLiteral("aa"));
            f.answers = {platform::answer::Yes};
            replaceCommand(f.ctx);
        });
    case Way::ReplaceAll:
        // Five hits, each one byte longer: all five or none.
        return atEnd("aaaaa" + bs(size - 10), [](LimitFixture &f) {
            // For 65,001 the start is 64,996 bytes, so four replacements would still fit and only
            // the fifth would pass the limit. Replacing hit by hit would leave four of them done,
            // and the refused row would fail.
            f.panel(QStringLiteral("a"), QStringLiteral("aa"));
            f.answers = {platform::answer::Yes + 10};
            replaceCommand(f.ctx);
        });
    case Way::CtrlD:
        return atEnd(bs(size - 12), [](LimitFixture &f) { insertStamp(f.ctx, tools::Stamp::Date); });
    case Way::CtrlT:
        return atEnd(bs(size - 7), [](LimitFixture &f) { insertStamp(f.ctx, tools::Stamp::Time); });
    case Way::DateAndTimeButton:
        // Eighteen bytes, not the 12 + 7 = 19 of the two single stamps put together.
        return atEnd(bs(size - 18), [](LimitFixture &f) { insertStamp(f.ctx, tools::Stamp::DateAndTime); });
    case Way::F12:
        return atEnd(bs(size - 1), [](LimitFixture &f) { insertEuro(f.ctx); });
    case Way::F8:
        return atEnd(bs(size - 3), [](LimitFixture &f) {
            // This way takes its text from the host's clipboard, not from the Qt clipboard that
            // the Ctrl+V case fills.
            f.host.clipboard = QStringLiteral("xyz");
            f.host.messageAnswers = {platform::answer::Yes};
            getTextFromClipboard(f.ctx);
        });
    case Way::Sort:
        // Every line gains CR LF, the last one too.
        return atEnd(bs(size - 5) + "\r\na", [](LimitFixture &f) { sortLinesInEditor(f.ctx, tools::SortOrder::AToZ); });
    case Way::Append:
        // The file's three bytes go behind a CR LF of their own.
        return atEnd(bs(size - 5), [](LimitFixture &f) {
            f.host.fileAnswers << f.write(QStringLiteral("more.txt"), "xyz");
            appendCommand(f.ctx);
        });
    case Way::DosToWindows:
        return atEnd(bs(size - 1) + "\x81", [](LimitFixture &f) { convertDosWin(f.ctx); });
    case Way::WindowsToDos:
        return atEnd(bs(size - 1) + "\xFC", [](LimitFixture &f) { convertWinDos(f.ctx); });
    }
    // No value of Way gets here. The switch has no default label, so a compiler can warn when a
    // new value lacks a case.
    return {};
}
} // namespace

// addColumn and QFETCH need Way as a metatype. The macro has to stand outside any namespace and
// before the first use.
Q_DECLARE_METATYPE(Way)

class TestSizeLimit : public QObject {
    Q_OBJECT
private slots:
    void everyWayInIsHeldToTheLimit_data();
    void everyWayInIsHeldToTheLimit();
    void aHeldKeyAtTheLimitIsToldOnceThenBeeps();
};

void TestSizeLimit::everyWayInIsHeldToTheLimit_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("language");
    const QList<QPair<const char *, Way>> ways = {
        {"typed character", Way::TypedCharacter},
        {"Enter", Way::TypedEnter},
        {"typed in overwrite mode", Way::TypedInOverwriteMode},
        {"Ctrl+V", Way::CtrlV},
        {"Shift+Insert", Way::ShiftInsert},
        {"dropped text", Way::Drop},
        {"Yes at a hit", Way::YesAtAHit},
        {"Replace All", Way::ReplaceAll},
        {"Ctrl+D", Way::CtrlD},
        {"Ctrl+T", Way::CtrlT},
        {"date and time button", Way::DateAndTimeButton},
        {"F12", Way::F12},
        {"F8", Way::F8},
        {"Sort", Way::Sort},
        {"Append", Way::Append},
    };
    // Fifteen ways give thirty rows. The conversions stay out of the list: at 65,001 they would
    // have to start from a document already over the limit.
    for (const auto &[name, way] : ways) {
        QTest::addRow("%s, 65,000: taken", name) << way << kLimit << "ENG";
        QTest::addRow("%s, 65,001: refused", name) << way << kLimit + 1 << "ENG";
    }
    QTest::addRow("typed character, 65,001, German") << Way::TypedCharacter << kLimit + 1 << "DEU";
    QTest::addRow("Replace All, 65,001, German") << Way::ReplaceAll << kLimit + 1 << "DEU";
    // A conversion keeps the length: it cannot pass the limit, only stand at it.
    QTest::addRow("DOS -> Windows, 65,000: taken") << Way::DosToWindows << kLimit << "ENG";
    QTest::addRow("Windows -> DOS, 65,000: taken") << Way::WindowsToDos << kLimit << "ENG";
}

void TestSizeLimit::everyWayInIsHeldToTheLimit()
{
    QFETCH(Way, way);
    QFETCH(int, size);
    QFETCH(QString, language);
    const QString sizeMessage = language == QLatin1String("ENG") ? QStringLiteral("Max. file size = 64 kByte")
                                                                 : QStringLiteral("Maximale Dateigrösse ist 64 kByte");
    LimitFixture f;
    f.ctx.state.languageCode = language;
    const Setup setup = setupFor(way, size);
    f.load(QStringLiteral("doc.txt"), setup.document);
    f.pane()->setSelStart(setup.caret);
    // One edit already made, so the history has something to lose.
    f.pane()->select(0, 1);
    // Writes the first byte over itself. That makes an undo step but keeps text and length, so it
    // fits even in a document of 65,000 bytes.
    QVERIFY(f.pane()->setSelText(setup.document.left(1)));
    f.pane()->setSelStart(setup.caret);
    QCOMPARE(f.text(), setup.document);
    const int undoSteps = f.pane()->document()->availableUndoSteps();
    QVERIFY(undoSteps > 0);

    setup.act(f);

    if (size <= kLimit) {
        QCOMPARE(f.sizeMessages(sizeMessage), 0);
        QCOMPARE(f.text().size(), qsizetype(size));
        return;
    }
    QCOMPARE(f.sizeMessages(sizeMessage), 1);
    QCOMPARE(f.host.beeps, 0);
    QCOMPARE(f.text(), setup.document);
    // The caret stays where the refused change found it: Replace had selected the hit.
    const QPair<int, int> caret = f.atQuestion.value_or(QPair<int, int>(setup.caret, 0));
    // For a typed character the pair is (65000, 0). For Yes at a hit the document is 64,999 b's
    // and an a, so the hit must still be selected at (64999, 1).
    QCOMPARE(f.pane()->selStart(), caret.first);
    QCOMPARE(f.pane()->selLength(), caret.second);
    QCOMPARE(f.pane()->document()->availableUndoSteps(), undoSteps);
    // A change made and then undone would leave the right text but also a redo step.
    QCOMPARE(f.pane()->document()->availableRedoSteps(), 0);
}

void TestSizeLimit::aHeldKeyAtTheLimitIsToldOnceThenBeeps()
{
    LimitFixture f;
    const QByteArray full(kLimit, 'b');
    f.load(QStringLiteral("doc.txt"), full);
    f.pane()->setSelStart(kLimit);
    f.key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    for (int i = 0; i < 3; ++i) { // the key held down
        // The last argument marks the event as an auto-repeat. Each of the three is refused with a
        // beep, and the message count stays at 1.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
        QApplication::sendEvent(f.pane(), &repeat);
    }
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.beeps, 3);
    QCOMPARE(f.text(), full);

    // Once the text has changed, the next refusal is told again.
    f.key(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    f.key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // The x fits only because Backspace took a byte away; had that failed, the text would still
    // end in b.
    QCOMPARE(f.text(), full.left(kLimit - 1) + "x");
    f.key(Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QCOMPARE(f.host.messages.size(), 2);
    QCOMPARE(f.host.beeps, 3);
    QCOMPARE(f.text(), full.left(kLimit - 1) + "x");
}

QTEST_MAIN(TestSizeLimit)
#include "tst_sizelimit.moc"
