// The desktop session's end (logout, shutdown): the unsaved-changes question
// with the user's answer scripted, and what the program tells the session.

#include "ProgramFixture.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "platform/Files.h"
#include "platform/TextBox.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;
using quillon::testing::Program;

namespace {
// One value for each way the session's end can go; the test branches on it for the set-up, while
// the expected results come from the row.
enum Story { Unchanged, ChangedYes, ChangedNo, SaveFails, SaveDialogCancelled, NoInteractionAllowed };

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void sessionEndAsksLikeTheExit_data();
    void sessionEndAsksLikeTheExit();
};

void TestSessionEnd::sessionEndAsksLikeTheExit_data()
{
    QTest::addColumn<int>("story");
    QTest::addColumn<bool>("asked");
    // "<missing>" stands for a file that cannot be read. The scratch document's row expects empty
    // bytes instead: its file exists but has nothing in it.
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<bool>("settingsWritten");
    // True where the user wanted to save and could not. Letting the session go on then would lose
    // the text.
    QTest::addColumn<bool>("cancelAsked");
    QTest::newRow("unchanged text: no question, settings written") << int(Unchanged) << false << QByteArray("old") << true << false;
    QTest::newRow("changed, Yes: saved and settings written") << int(ChangedYes) << true << QByteArray("typed old") << true << false;
    QTest::newRow("changed, No: nothing saved, settings written") << int(ChangedNo) << true << QByteArray("old") << true << false;
    QTest::newRow("changed, Yes, the save fails: the session's end is cancelled")
        << int(SaveFails) << true << QByteArray("<missing>") << false << true;
    QTest::newRow("scratch document, Yes, save dialog cancelled: cancelled")
        << int(SaveDialogCancelled) << true << QByteArray() << false << true;
    QTest::newRow("changed, no interaction allowed: nothing on disk changes")
        << int(NoInteractionAllowed) << false << QByteArray("old") << false << false;
}

void TestSessionEnd::sessionEndAsksLikeTheExit()
{
    QFETCH(int, story);
    QFETCH(bool, asked);
    QFETCH(QByteArray, onDisk);
    QFETCH(bool, settingsWritten);
    QFETCH(bool, cancelAsked);
    Program p;
    const QString folder = p.path(QStringLiteral("docs"));
    QVERIFY(QDir().mkpath(folder));
    const QString letter = folder + QStringLiteral("/letter.txt");
    QVERIFY(platform::files::writeAll(letter, "old"));
    // Without a file on the command line the program starts with a scratch document, whose save
    // has to ask for a name.
    if (story != SaveDialogCancelled)
        p.host.commandLineText = letter;
    p.start();
    AppContext &ctx = p.ctx();
    // Noted before the session's end, so the later check reads the document that was open, scratch
    // file included.
    const QString document = ctx.state.filePath;
    if (story != Unchanged)
        QTest::keyClicks(ctx.wtext, QStringLiteral("typed "));
    const QByteArray text = ctx.wtext->text();
    // With the folder gone the save fails for every user, root included, which taking away write
    // permission would not ensure.
    if (story == SaveFails)
        QVERIFY(QDir(folder).removeRecursively());
    if (story == ChangedYes || story == SaveFails || story == SaveDialogCancelled)
        p.host.messageAnswers << platform::answer::Yes;
    if (story == ChangedNo)
        p.host.messageAnswers << platform::answer::No;
    // No value means the save dialog was cancelled. It is queued for every story but matters only
    // where the dialog opens.
    p.host.fileAnswers << std::nullopt;
    const auto ini = [&p] { return platform::files::readAll(p.ini()).value_or("<missing>"); };
    // If there is no settings file yet, this holds "<missing>", so writing the first one counts as
    // a change too.
    const QByteArray iniBefore = ini();

    int interactionRequests = 0;
    // Stands for the session: it counts how often the program asks to talk to the user, and
    // refuses in one story.
    const SessionAnswer answer = answerSessionEnd(ctx, [&] {
        ++interactionRequests;
        return story != NoInteractionAllowed;
    });

    QCOMPARE(answer == SessionAnswer::CancelIt, cancelAsked);
    // Unchanged text needs no question, so permission is not requested. Where it is refused, the
    // request still counts as one, but no message may follow.
    QCOMPARE(interactionRequests, story == Unchanged ? 0 : 1);
    QCOMPARE(!p.host.messages.isEmpty(), asked);
    if (asked)
        QVERIFY(p.host.messages[0].text.startsWith(QStringLiteral("Datei wurde geändert ...!")));
    QCOMPARE(platform::files::readAll(document).value_or("<missing>"), onDisk);
    // Settings go out when the session may end after a question or with nothing to ask; a
    // cancelled end or a refused question leaves them alone.
    QCOMPARE(ini() != iniBefore, settingsWritten);
    if (settingsWritten)
        QVERIFY(ini().startsWith("[Quillon]\r\n"));
    QCOMPARE(ctx.wtext->text(), text); // the text stays in the editor either way
    QCOMPARE(p.ended, 0); // the session, not the program, ends the process
}

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
