// Find, Replace and Go To as commands: the panel answered with real keys, the
// questions answered at the program's own message box by a script, every message
// seen through the scripted host.
#include "ContextFixture.h"
#include "Typing.h"
#include "ScriptedQuestions.h"
#include "app/Panes.h"
#include "platform/TextBox.h"
#include "tools/Find.h"
#include "tools/FindPanel.h"
#include "tools/GoToLine.h"
#include "tools/MessageBox.h"
#include "tools/Search.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

// Lets a character table be a column in the data-driven tests, which carry their values as
// QVariant. Those tests fill the panes, queue the panel's keys and the answers to the questions,
// and then run a command, which opens the panel and the message box modally and takes from both
// queues. Each question is recorded together with the pane's selection at that moment, so a test
// can check where the search stood as well as the final bytes. Everything must be queued before
// the command, because it returns only when the last dialog has closed.
Q_DECLARE_METATYPE(quillon::platform::CharTable)

using namespace quillon;
using quillon::testing::ContextFixture;
using quillon::testing::typeText;

namespace {
// A snapshot taken while the box is up. The selection and the status have to be copied then,
// because the next hit moves them. Positions count bytes, with a CR LF pair as two.
struct Question {
    QString prompt;
    int code = 0;
    QString title;
    int selStart = 0;
    int selLength = 0;
    // Line and column text joined by a space, such as "Line:1 Row:5".
    QString status;
    bool replaceAllShown = false;
};

// Holds two queues, the panel's keys in the host and the answers to the questions here. The
// question script keeps a pointer to the fixture, so a fixture must stay where it was built.
struct ToolFixture : ContextFixture {
    ToolFixture()
    {
        show();
        testing::answerQuestions(host, [this](const QString &prompt, int code, const QString &title) {
            platform::TextBox *pane = ctx.panes.front();
            const auto *box = qobject_cast<MessBox *>(ctx.forms.value(QStringLiteral("messbox")));
            // isHidden() tells whether the tick box itself was hidden, whatever the state of the
            // window around it. A form that is not the expected box counts as not showing it.
            asked.append({prompt, code, title, pane->selStart(), pane->selLength(),
                          ctx.status.line()->text() + QLatin1Char(' ') + ctx.status.column()->text(),
                          box && !box->replaceAll()->isHidden()});
            // When the answers run out, 2 cancels. A command that asks more often than planned
            // therefore ends instead of waiting, and the extra question shows up in the recorded
            // list.
            return testing::scriptedAnswer(answers.isEmpty() ? 2 : answers.takeFirst());
        });
    }
    // With saved set, text1 gets the same bytes as the panes. Replace depends on that: without it
    // the command does not even open its panel, as replaceNeedsASavedText shows.
    void document(const QByteArray &text, bool saved = true)
    {
        ctx.panes.setText(text);
        if (saved)
            ctx.text1.setText(text);
    }
    // The user's keys in the panel: the upper text, then the lower one in replace mode.
    void panel(const QString &find, std::optional<QString> replace = std::nullopt, bool escape = false)
    {
        // Captured by value, because the action runs later, when the command opens the panel and
        // this call has long returned.
        host.modalActions.append([=](QDialog &d) {
            auto &p = static_cast<FindPanel &>(d);
            QVERIFY(QTest::qWaitFor([&] { return p.findBox()->hasFocus(); }));
            typeText(p.findBox(), find);
            if (escape) {
                QTest::keyClick(p.findBox(), Qt::Key_Escape);
                return;
            }
            // In find and go-to mode this gives the answer; in replace mode it only moves to the
            // lower box, where the second text is typed.
            QTest::keyClick(p.findBox(), Qt::Key_Return);
            if (replace) {
                typeText(p.replaceBox(), *replace);
                QTest::keyClick(p.replaceBox(), Qt::Key_Return);
            }
        });
    }
    // Where the hit began at each question, in the order asked.
    QList<int> selections() const
    {
        QList<int> out;
        for (const Question &q : asked)
            out << q.selStart;
        return out;
    }
    // The bytes of the pane in front, which is the wrapping one when word wrap is on. The covered
    // pane may lag behind until syncCovered().
    QByteArray text() const { return ctx.panes.front()->text(); }

    // Taken from the front: 6 is Yes, 7 No, 2 Cancel. 16 is more than 10, so scriptedAnswer()
    // splits it into button 6 with "Replace All" ticked.
    QList<int> answers;
    QList<Question> asked;
};
} // namespace

class TestFindReplace : public QObject {
    Q_OBJECT
private slots:
    void findSelectsEveryHitInTurn_data();
    void findSelectsEveryHitInTurn();
    void findNotFoundShowsOneMessage_data();
    void findNotFoundShowsOneMessage();
    void silentFindAsksNothing();
    void cancelledPanelDoesNothing();
    void replaceAsksAtEveryHit_data();
    void replaceAsksAtEveryHit();
    void replaceNeedsASavedText();
    void pastedTextsAsLongAsADocumentAreKept_data();
    void pastedTextsAsLongAsADocumentAreKept();
    void replaceNotFoundShowsOneMessage_data();
    void replaceNotFoundShowsOneMessage();
    void undoAfterReplacing_data();
    void undoAfterReplacing();
    void replaceAllEndsAsYesAtEveryHit_data();
    void replaceAllEndsAsYesAtEveryHit();
    void goToLine_data();
    void goToLine();
    void aCharacterTheTableLacksIsNeverFound_data();
    void aCharacterTheTableLacksIsNeverFound();
    void aReplacementTheTableLacksIsRefusedUnchanged_data();
    void aReplacementTheTableLacksIsRefusedUnchanged();
    void searchAndReplacementGoThroughThePanesTable_data();
    void searchAndReplacementGoThroughThePanesTable();
    void findOfEveryShownCharacterSelectsItsByte_data();
    void findOfEveryShownCharacterSelectsItsByte();
};

// Find goes on one byte after the start of the last hit, not after its end, so "aaaa" yields "aa"
// at 0, 1 and 2. In the last row the hit is at byte 4 because CR, LF and the tab are one byte
// each, while the status shows column 9, as the tab before it runs to the next stop of eight.
void TestFindReplace::findSelectsEveryHitInTurn_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<QStringList>("status");
    QTest::addColumn<int>("selected"); // where the last selection stays
    QTest::newRow("abc ABC aBc for abc: 0, 4, 8; the last stays selected after Yes")
        << QByteArray("abc ABC aBc") << "abc" << QList<int>{6, 6, 6} << QList<int>{0, 4, 8}
        << QStringList{"Line:1 Row:1", "Line:1 Row:5", "Line:1 Row:9"} << 8;
    QTest::newRow("No at the first hit ends with it selected")
        << QByteArray("abc ABC aBc") << "abc" << QList<int>{7} << QList<int>{0}
        << QStringList{"Line:1 Row:1"} << 0;
    QTest::newRow("aaaa for aa: overlaps at 0, 1, 2")
        << QByteArray("aaaa") << "aa" << QList<int>{6, 6, 6} << QList<int>{0, 1, 2}
        << QStringList{"Line:1 Row:1", "Line:1 Row:2", "Line:1 Row:3"} << 2;
    QTest::newRow("\xC3\xA4 finds \xC3\x84; status counts lines and tab stops")
        << QByteArray("x\r\n\t\xC4y") << "ä" << QList<int>{6} << QList<int>{4}
        << QStringList{"Line:2 Row:9"} << 4;
}

void TestFindReplace::findSelectsEveryHitInTurn()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, typed);
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, asked);
    QFETCH(QStringList, status);
    QFETCH(int, selected);
    ToolFixture f;
    f.document(text);
    f.ctx.text2->setSelStart(int(text.size())); // the caret at the end: Find still starts at the start
    f.panel(typed);
    f.answers = answers;
    findCommand(f.ctx);
    QCOMPARE(f.selections(), asked);
    QStringList seen;
    for (const Question &q : std::as_const(f.asked)) {
        seen << q.status;
        // The selection is as long as the encoded search text: a typed "ä" selects one byte.
        QCOMPARE(q.selLength, int(searchBytes(typed)->size()));
    }
    QCOMPARE(seen, status);
    // Safe to take, because each row expects at least one question and the comparison of positions
    // above has already passed.
    const Question &first = f.asked.first();
    QCOMPARE(first.prompt, QStringLiteral("... find next ?"));
    QCOMPARE(first.code, 36);
    // The title shows the search text in capitals, whatever was typed.
    QCOMPARE(first.title, QStringLiteral("Search: ") + typed.toUpper());
    QCOMPARE(f.ctx.text2->selStart(), selected);
    // Yes at the last hit ends the search quietly; the "not found" message is for a text with no
    // hit.
    QVERIFY(f.host.messages.isEmpty());
}

void TestFindReplace::findNotFoundShowsOneMessage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "ENG" << "XYZ not found!" << "Find:";
    QTest::newRow("German") << "DEU" << "XYZ nicht gefunden!" << "Suche:";
}

void TestFindReplace::findNotFoundShowsOneMessage()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, title);
    ToolFixture f;
    f.ctx.state.languageCode = language;
    f.document("abc abc");
    // A caret away from 0 makes it visible if a failed search moves it to the start.
    f.ctx.text2->setSelStart(2);
    f.panel(QStringLiteral("xyz"));
    findCommand(f.ctx);
    QVERIFY(f.asked.isEmpty());
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages.first().text, message);
    QCOMPARE(f.host.messages.first().style, 32); // question mark, one OK
    QCOMPARE(f.host.messages.first().title, title);
    QCOMPARE(f.ctx.text2->selStart(), 2);
    QCOMPARE(f.ctx.text2->selLength(), 0);
}

void TestFindReplace::silentFindAsksNothing()
{
    ToolFixture f;
    f.document("xx abc abc");
    f.ctx.status.line()->setText(QStringLiteral("Line:7"));
    selectFirstHit(f.ctx, QStringLiteral("ABC")); // the print view's request
    QVERIFY(f.host.modalForms.isEmpty());
    QVERIFY(f.asked.isEmpty());
    // The first "abc" begins after "xx " at 3, and the capitals asked for still match it.
    QCOMPARE(f.ctx.text2->selStart(), 3);
    QCOMPARE(f.ctx.text2->selLength(), 3);
    QCOMPARE(f.ctx.status.line()->text(), QStringLiteral("Line:7"));
    // Not there: the message shows in silent mode too.
    selectFirstHit(f.ctx, QStringLiteral("XYZ"));
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages.first().text, QStringLiteral("XYZ not found!"));
}

// The document is saved, so Replace has no other reason to stay out. The count of three forms
// proves that each command did open its panel and was stopped by Escape.
void TestFindReplace::cancelledPanelDoesNothing()
{
    ToolFixture f;
    f.document("abc");
    f.ctx.text2->setSelStart(1);
    f.panel(QStringLiteral("abc"), std::nullopt, true);
    findCommand(f.ctx);
    f.panel(QStringLiteral("abc"), std::nullopt, true);
    replaceCommand(f.ctx);
    f.panel(QStringLiteral("2"), std::nullopt, true);
    goToLineCommand(f.ctx);
    QCOMPARE(f.host.modalForms.size(), 3);
    QVERIFY(f.asked.isEmpty());
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(f.text(), QByteArray("abc"));
    QCOMPARE(f.ctx.text2->selStart(), 1);
}

// After Yes the search goes on behind the inserted text: "a-b-a" becomes "xyz-b-a", the search
// resumes at 3 and the next hit is at 6. After No it goes on one byte after the hit. That is why
// "aaa" asks once after Yes ("ba" has no "aa" left) but again at 1 after No.
void TestFindReplace::replaceAsksAtEveryHit_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QList<int>>("asked");
    QTest::newRow("a-b-a, a by xyz, Yes Yes: the second question at 6")
        << QByteArray("a-b-a") << "a" << "xyz" << QList<int>{6, 6} << QByteArray("xyz-b-xyz") << QList<int>{0, 6};
    QTest::newRow("No then Yes") << QByteArray("a-b-a") << "a" << "xyz" << QList<int>{7, 6} << QByteArray("a-b-xyz")
                                 << QList<int>{0, 4};
    QTest::newRow("aaa, aa by b, Yes: no second question")
        << QByteArray("aaa") << "aa" << "b" << QList<int>{6} << QByteArray("ba") << QList<int>{0};
    QTest::newRow("aaa, aa by b, No: the second question at 1")
        << QByteArray("aaa") << "aa" << "b" << QList<int>{7, 7} << QByteArray("aaa") << QList<int>{0, 1};
    // The first Yes turns the text into "bb a a a a", so the second question is at 3. Answer 16
    // there replaces that hit and the three after it.
    QTest::newRow("Replace All ticked at the second of five: no more questions")
        << QByteArray("a a a a a") << "a" << "bb" << QList<int>{6, 16} << QByteArray("bb bb bb bb bb")
        << QList<int>{0, 3};
    // Both "ab" and "AB" are hits, and the empty replacement leaves just the two line breaks.
    QTest::newRow("Replace All at the first question, over line breaks")
        << QByteArray("ab\r\nAB\r\nab") << "ab" << "" << QList<int>{16} << QByteArray("\r\n\r\n") << QList<int>{0};
    QTest::newRow("Cancel keeps what was replaced and the hit selected")
        << QByteArray("a-b-a") << "a" << "x" << QList<int>{6, 2} << QByteArray("x-b-a") << QList<int>{0, 4};
}

void TestFindReplace::replaceAsksAtEveryHit()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QList<int>, answers);
    QFETCH(QByteArray, result);
    QFETCH(QList<int>, asked);
    ToolFixture f;
    f.document(text);
    f.panel(find, replacement);
    f.answers = answers;
    replaceCommand(f.ctx);
    QCOMPARE(f.text(), result);
    // The covered pane is not updated with each replacement, so it must be synced before the two
    // are compared.
    f.ctx.panes.syncCovered();
    QCOMPARE(f.ctx.wtext->text(), result); // both panes, once in step
    QCOMPARE(f.selections(), asked);
    for (const Question &q : std::as_const(f.asked)) {
        QCOMPARE(q.prompt, QString());
        QCOMPARE(q.code, 35);
        // Only the search text is in capitals; the replacement is shown exactly as typed.
        QCOMPARE(q.title, QStringLiteral("Replace ") + find.toUpper() + QStringLiteral(" by ") + replacement);
        QVERIFY(q.replaceAllShown);
    }
    const auto *box = qobject_cast<MessBox *>(f.ctx.forms.value(QStringLiteral("messbox")));
    // The box is kept and used again for Find's questions, so the tick box must be hidden once
    // Replace is done.
    QVERIFY(box && box->replaceAll()->isHidden());
    QVERIFY(f.host.messages.isEmpty());
}

// A QLineEdit cuts its text at 32767 characters unless told otherwise. All four lengths lie above
// that, so a box with the default limit would fail here.
void TestFindReplace::pastedTextsAsLongAsADocumentAreKept_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<int>("length");
    QTest::newRow("search text of 40,000") << false << 40000;
    QTest::newRow("search text of 65,000") << false << 65000;
    QTest::newRow("replacement of 40,000") << true << 40000;
    QTest::newRow("replacement of 64,999") << true << 64999;
}

void TestFindReplace::pastedTextsAsLongAsADocumentAreKept()
{
    QFETCH(bool, replacing);
    QFETCH(int, length);
    ToolFixture f;
    const QString pasted(length, QLatin1Char('x'));
    // When searching, the document is the pasted text itself, so the one hit is at 0 and as long
    // as the whole text.
    f.document(replacing ? QByteArray("q") : pasted.toLatin1());
    f.host.modalActions.append([&](QDialog &d) {
        auto &p = static_cast<FindPanel &>(d);
        QVERIFY(QTest::qWaitFor([&] { return p.findBox()->hasFocus(); }));
        QLineEdit *box = p.findBox();
        // The clipboard holds one text at a time, so it is filled right before each Ctrl+V. A real
        // paste goes through the box's own length limit.
        QGuiApplication::clipboard()->setText(replacing ? QStringLiteral("q") : pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Return);
        if (replacing) {
            box = p.replaceBox();
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    if (replacing) {
        f.answers = {6};
        replaceCommand(f.ctx);
        QCOMPARE(f.text(), pasted.toLatin1());
    } else {
        // No ends the search at its first hit, which leaves exactly one question to check.
        f.answers = {7};
        findCommand(f.ctx);
        QCOMPARE(f.selections(), QList<int>{0});
        QCOMPARE(f.asked.first().selLength, length);
    }
}

void TestFindReplace::replaceNeedsASavedText()
{
    ToolFixture f;
    f.document("a-b-a", false); // typed from scratch, never saved
    f.panel(QStringLiteral("a"), QStringLiteral("x"));
    replaceCommand(f.ctx);
    QVERIFY(f.host.modalForms.isEmpty());
    QCOMPARE(f.text(), QByteArray("a-b-a"));
    // No panel opened, so the queued keys were never used; they are dropped so that no later form
    // could receive them.
    f.host.modalActions.clear();
}

void TestFindReplace::replaceNotFoundShowsOneMessage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "ENG" << "Q not found!" << "Replace:";
    QTest::newRow("German") << "DEU" << "Q nicht gefunden!" << "Ersetzen:";
}

// The document is saved and the panel fully answered, so the missing hit is what stops Replace. It
// reports this once, with the title of its own command and not Find's.
void TestFindReplace::replaceNotFoundShowsOneMessage()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, title);
    ToolFixture f;
    f.ctx.state.languageCode = language;
    f.document("abc");
    f.panel(QStringLiteral("q"), QStringLiteral("x"));
    replaceCommand(f.ctx);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages.first().text, message);
    QCOMPARE(f.host.messages.first().style, 32);
    QCOMPARE(f.host.messages.first().title, title);
    QCOMPARE(f.text(), QByteArray("abc"));
    // Afterwards Find asks for a text again.
    f.panel(QStringLiteral("b"));
    // The "b" at 1 is the only hit, so after this Yes the search ends.
    f.answers = {6};
    findCommand(f.ctx);
    QCOMPARE(f.host.modalForms, (QList<QString>{"such", "such", "messbox"})); // the panel again, then the question at its hit
}

// In the second row the first Yes is one step and Replace All another. "xy xy xy xy xy" goes back
// to "xy a a a a" with one Ctrl+Z and to the original with the next.
void TestFindReplace::undoAfterReplacing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<QByteArray>>("undone"); // the text after each Ctrl+Z
    QTest::newRow("Yes, Yes: each replacement is one undo step")
        << QByteArray("a-b-a") << QList<int>{6, 6}
        << QList<QByteArray>{"xy-b-a", "a-b-a"};
    QTest::newRow("Yes, then Replace All at the second of five: one step for all four")
        << QByteArray("a a a a a") << QList<int>{6, 16}
        << QList<QByteArray>{"xy a a a a", "a a a a a"};
}

void TestFindReplace::undoAfterReplacing()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, answers);
    QFETCH(QList<QByteArray>, undone);
    ToolFixture f;
    f.document(text);
    f.panel(QStringLiteral("a"), QStringLiteral("xy"));
    f.answers = answers;
    replaceCommand(f.ctx);
    // The replacement holds no "a", so any "a" left would be a hit that was passed over. Undo is
    // tested only from a fully replaced text.
    QVERIFY(!f.text().contains('a'));
    // Each list entry stands for exactly one Ctrl+Z, so a step that undoes too much or too little
    // fails at once.
    for (const QByteArray &expected : undone) {
        QTest::keyClick(f.ctx.text2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.text(), expected);
    }
}

// The rows cover what could make the fast way differ from the slow one: line breaks and tabs, a
// last hit that leaves the caret at the very end, a replacement outside ASCII, and the wrapping
// pane. In the DOS row "ä" and "Ç" must be written as 84 and 80, not as the E4 and C7 of Windows
// 1252.
void TestFindReplace::replaceAllEndsAsYesAtEveryHit_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("dos");  // the panes show the DOS character set
    QTest::addColumn<bool>("wrap"); // the wrapping pane is in front
    QTest::newRow("a by xyz over three lines") << QByteArray("a-a\r\nbA\r\n\ta") << "a" << "xyz" << false << false;
    QTest::newRow("b by nothing, the last hit at the very end") << QByteArray("abab") << "b" << "" << false << false;
    QTest::newRow("a by the same bytes under the DOS characters")
        << QByteArray("a a\r\na") << "a" << "\u00e4\u00c7" << true << false;
    QTest::newRow("a by xyz in the wrapping pane") << QByteArray("a-a\r\nbA\r\n\ta") << "a" << "xyz" << false << true;
}

// Replace All catches the pane up only once per frame; where it ends is
// where answering Yes at every hit ends: the bytes, the caret, the status.
void TestFindReplace::replaceAllEndsAsYesAtEveryHit()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(bool, dos);
    QFETCH(bool, wrap);
    ToolFixture all;
    ToolFixture yes;
    // Both fixtures are set up alike, so the answers are the only difference between them. The
    // table is set before the document is loaded and before the replacement is typed.
    for (ToolFixture *f : {&all, &yes}) {
        if (dos) {
            f->ctx.text2->setCharTable(platform::CharTable::Cp437);
            f->ctx.wtext->setCharTable(platform::CharTable::Cp437);
        }
        f->ctx.state.wordWrap = wrap ? 1 : 0;
        f->document(text);
        f->panel(find, replacement);
    }
    all.answers = {16};
    // A hit takes at least one byte, so there are never more hits than bytes in the text and the
    // Yes answers cannot run out. Those left over are not used.
    yes.answers = QList<int>(text.size(), 6);
    replaceCommand(all.ctx);
    replaceCommand(yes.ctx);
    // The answer that ticks Replace All must be the last one asked for.
    QCOMPARE(all.asked.size(), 1);
    QCOMPARE(all.text(), yes.text());
    // The other pane is compared too, after syncing, so that both panes end with the same bytes
    // whichever was in front.
    all.ctx.panes.syncCovered();
    QCOMPARE(all.ctx.wtext->text(), yes.text());
    QCOMPARE(all.ctx.text2->text(), yes.text());
    QCOMPARE(all.ctx.panes.front()->selStart(), yes.ctx.panes.front()->selStart());
    QCOMPARE(all.ctx.panes.front()->selLength(), yes.ctx.panes.front()->selLength());
    QCOMPARE(all.ctx.status.line()->text(), yes.ctx.status.line()->text());
    QCOMPARE(all.ctx.status.column()->text(), yes.ctx.status.column()->text());
    // The caret kept in the program's state is compared as well as the labels, since the two could
    // drift apart.
    QCOMPARE(all.ctx.state.caretLine, yes.ctx.state.caretLine);
    QCOMPARE(all.ctx.state.caretColumn, yes.ctx.state.caretColumn);
    // One undo step for the whole of Replace All.
    QTest::keyClick(all.ctx.panes.front(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(all.text(), text);
}

void TestFindReplace::goToLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("start"); // -1: the caret stays where it was
    QTest::addColumn<int>("length");
    const QByteArray three("abc\r\ndef\r\nghi\r\n");
    QTest::newRow("line 2 selects the d at 5") << three << "2" << 5 << 1;
    QTest::newRow("line 3 selects the g at 10") << three << "3" << 10 << 1;
    QTest::newRow("line 4 moves nothing") << three << "4" << -1 << 0;
    QTest::newRow("50000 is taken as 32000: nothing moves") << three << "50000" << -1 << 0;
    QTest::newRow("a negative number moves nothing") << three << "-1" << -1 << 0;
    QTest::newRow("a fraction moves nothing") << three << "1.5" << -1 << 0;
    QTest::newRow("an empty first line: the caret at its start") << QByteArray("\r\nabc\r\n") << "1" << 0 << 0;
    QTest::newRow("an unended last line is reached") << QByteArray("abc\r\ndef\r\nghi") << "3" << 10 << 1;
}

void TestFindReplace::goToLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, typed);
    QFETCH(int, start);
    QFETCH(int, length);
    ToolFixture f;
    f.document(text);
    f.ctx.text2->setSelStart(1);
    f.panel(typed);
    goToLineCommand(f.ctx);
    // -1 in the table stands for the caret's old place, 1, as set above.
    QCOMPARE(f.ctx.text2->selStart(), start < 0 ? 1 : start);
    QCOMPARE(f.ctx.text2->selLength(), length);
    QCOMPARE(f.text(), text);
    // A number out of range is passed over quietly, with no message.
    QVERIFY(f.host.messages.isEmpty());
}

// In the third row the letters around the missing character do match "x?y", so the whole search
// text has to fail, not just a single character.
void TestFindReplace::aCharacterTheTableLacksIsNeverFound_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("typed");
    // A Chinese character once became "?" and matched the question mark.
    QTest::newRow("Find") << false << QByteArray("Why? Because.") << QStringLiteral("\u4E2D");
    QTest::newRow("Replace") << true << QByteArray("a?b") << QStringLiteral("\u4E2D");
    QTest::newRow("Find, inside a longer text") << false << QByteArray("x?y") << QStringLiteral("x\u4E2Dy");
}

void TestFindReplace::aCharacterTheTableLacksIsNeverFound()
{
    QFETCH(bool, replacing);
    QFETCH(QByteArray, text);
    QFETCH(QString, typed);
    ToolFixture f;
    f.document(text);
    // Only Replace gets a lower text. Its "Z" would show in the document if the question mark were
    // taken for a hit.
    f.panel(typed, replacing ? std::optional<QString>(QStringLiteral("Z")) : std::nullopt);
    replacing ? replaceCommand(f.ctx) : findCommand(f.ctx);
    QVERIFY(f.asked.isEmpty());
    QCOMPARE(f.host.messages.size(), 1);
    // Only the end is compared, because the message begins with the searched text, which differs
    // by row.
    QVERIFY(f.host.messages.first().text.endsWith(QStringLiteral(" not found!")));
    QCOMPARE(f.text(), text);
    QCOMPARE(f.ctx.text2->selLength(), 0);
}

void TestFindReplace::aReplacementTheTableLacksIsRefusedUnchanged_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<platform::CharTable>("table");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "ENG" << platform::CharTable::Cp1252
                             << QStringLiteral("\"\u4E2D\" cannot be written in this document's character set (Windows 1252).")
                             << "Replace:";
    QTest::newRow("German, DOS font")
        << "DEU" << platform::CharTable::Cp437
        << QStringLiteral("\"\u4E2D\" kann im Zeichensatz dieses Dokuments (DOS 437) nicht geschrieben werden.")
        << "Ersetzen:";
}

void TestFindReplace::aReplacementTheTableLacksIsRefusedUnchanged()
{
    QFETCH(QString, language);
    QFETCH(platform::CharTable, table);
    QFETCH(QString, message);
    QFETCH(QString, title);
    ToolFixture f;
    f.ctx.state.languageCode = language;
    // Both panes get the same table, so it does not matter which of them is in front.
    for (platform::TextBox *pane : {f.ctx.text2, f.ctx.wtext})
        pane->setCharTable(table);
    f.document("bab");
    f.ctx.text2->setSelStart(1);
    f.panel(QStringLiteral("a"), QStringLiteral("x\u4E2D"));
    f.answers = {16}; // Replace All, were it asked
    replaceCommand(f.ctx);
    // The replacement is checked before the first question, although the "a" at 1 would be a hit.
    QVERIFY(f.asked.isEmpty());
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages.first().text, message);
    QCOMPARE(f.host.messages.first().style, 48); // exclamation mark, one OK
    QCOMPARE(f.host.messages.first().title, title);
    QCOMPARE(f.text(), QByteArray("bab"));
    QCOMPARE(f.ctx.text2->selStart(), 1);
    // Nothing to undo means the text was never touched, not changed and then put back.
    QVERIFY(!f.ctx.text2->document()->isUndoAvailable());
}

// The same byte is a different letter in each table, so "ü" must hit 81 under one and FC under the
// other. Ignoring case also follows the table: in code page 437 "Ü" is 9A and still finds 81, and
// "σ" is E5 and finds "Σ" at E4.
void TestFindReplace::searchAndReplacementGoThroughThePanesTable_data()
{
    QTest::addColumn<platform::CharTable>("table");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QByteArray>("result");
    // 81 78 FC shows as "ü x ⁿ" under the DOS font and as "\u0081 x ü" in cp1252.
    QTest::newRow("DOS: ü is 81") << platform::CharTable::Cp437 << QByteArray("\x81x\xFC") << "ü" << "-"
                                  << QByteArray("-x\xFC");
    QTest::newRow("Windows: ü is FC") << platform::CharTable::Cp1252 << QByteArray("\x81x\xFC") << "ü" << "-"
                                      << QByteArray("\x81x-");
    QTest::newRow("DOS: Ü finds ü, its own capital") << platform::CharTable::Cp437 << QByteArray("x\x81")
                                                     << "Ü" << "y" << QByteArray("xy");
    QTest::newRow("DOS: σ finds Σ") << platform::CharTable::Cp437 << QByteArray("\xE4") << "σ" << "s"
                                    << QByteArray("s");
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "b"
    // after 81 is one.
    QTest::newRow("DOS: ü written as 81") << platform::CharTable::Cp437 << QByteArray("bab") << "a" << "ü"
                                          << QByteArray("b\x81" "b");
    QTest::newRow("Windows: ü written as FC") << platform::CharTable::Cp1252 << QByteArray("bab") << "a" << "ü"
                                              << QByteArray("b\xFC" "b");
}

void TestFindReplace::searchAndReplacementGoThroughThePanesTable()
{
    QFETCH(platform::CharTable, table);
    QFETCH(QByteArray, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QByteArray, result);
    ToolFixture f;
    for (platform::TextBox *pane : {f.ctx.text2, f.ctx.wtext})
        pane->setCharTable(table);
    f.document(text);
    f.panel(find, replacement);
    // Each row has one true hit. The second Yes is there so that a wrong extra hit would be
    // replaced too and spoil the result.
    f.answers = {6, 6};
    replaceCommand(f.ctx);
    QCOMPARE(f.text(), result);
    QVERIFY(f.host.messages.isEmpty());
}

void TestFindReplace::findOfEveryShownCharacterSelectsItsByte_data()
{
    QTest::addColumn<platform::CharTable>("table");
    QTest::newRow("cp1252") << platform::CharTable::Cp1252;
    QTest::newRow("code page 437 (DOS font)") << platform::CharTable::Cp437;
}

// The document holds the byte values in order, so a byte's value is also its position. That lets
// the test work out the expected selection from the byte alone.
void TestFindReplace::findOfEveryShownCharacterSelectsItsByte()
{
    QFETCH(platform::CharTable, table);
    ToolFixture f;
    for (platform::TextBox *pane : {f.ctx.text2, f.ctx.wtext})
        pane->setCharTable(table);
    f.document(testing::everyByte());
    // The character the pane shows for a byte under the tested table, which is what a user would
    // type to find it.
    const auto shown = [table](int b) { return QChar(platform::chars::toUnicode(table, static_cast<unsigned char>(b))); };
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n')
            continue; // shown as marks, not as characters one can type
        selectFirstHit(f.ctx, QString(shown(b))); // Find without the panel
        // Case is ignored: the first byte that is the same letter.
        int expected = 0;
        // Ends at b at the latest, where both sides are the same character. For "a", byte 97, it
        // stops earlier, at "A", byte 65, since the search takes the first match from the start of
        // the text.
        while (shown(expected).toUpper() != shown(b).toUpper())
            ++expected;
        // Names the byte and what was selected instead, as a bare failure inside the loop would
        // not tell which of the characters went wrong.
        QVERIFY2(f.ctx.text2->selStart() == expected && f.ctx.text2->selLength() == 1,
                 qPrintable(QStringLiteral("byte %1 selected %2+%3").arg(b).arg(f.ctx.text2->selStart())
                                .arg(f.ctx.text2->selLength())));
    }
    // Had one of the characters not been found, its message would be recorded here.
    QVERIFY(f.host.messages.isEmpty());
}

QTEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
