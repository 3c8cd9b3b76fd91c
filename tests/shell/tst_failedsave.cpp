// Every command that would replace or clear the text asks first; when the
// user says Yes and the save fails, the command stops and the text stays.

#include "ProgramFixture.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "platform/Files.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;
using quillon::testing::Program;
using quillon::testing::ScriptedHost;

namespace {
// How the text would be lost. Each value is one menu entry triggered in the test.
enum Caller { NewCommand, OpenCommand, RecentEntry, Exit };
// How the save fails. The first two break the path of a loaded document; the last gives a document
// without a path a name in a folder that does not exist.
enum Failure { FolderGone, PathNowAFolder, ScratchIntoMissingFolder };
} // namespace

class TestFailedSave : public QObject {
    Q_OBJECT
private slots:
    void failedSaveStopsTheCommandAndKeepsTheText_data();
    void failedSaveStopsTheCommandAndKeepsTheText();
    void cancelledSaveDialogLetsTheCommandGoOn();
};

void TestFailedSave::failedSaveStopsTheCommandAndKeepsTheText_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<int>("failure");
    const struct { const char *name; Caller caller; } callers[] = {
        {"New", NewCommand}, {"Open", OpenCommand}, {"recent-file entry", RecentEntry}, {"exit", Exit}};
    const struct { const char *name; Failure failure; } failures[] = {
        {"folder removed under the document", FolderGone},
        {"a folder now stands at the path", PathNowAFolder},
        {"scratch document saved into a missing folder", ScratchIntoMissingFolder}};
    // Each of the four commands meets each of the three failures, giving twelve rows with names
    // such as "New: a folder now stands at the path".
    for (const auto &c : callers) {
        for (const auto &f : failures)
            QTest::addRow("%s: %s", c.name, f.name) << int(c.caller) << int(f.failure);
    }
}

void TestFailedSave::failedSaveStopsTheCommandAndKeepsTheText()
{
    QFETCH(int, caller);
    QFETCH(int, failure);
    Program p;
    ScriptedHost &host = p.host;
    MainWindow &window = *p.window;
    const QString folder = p.path(QStringLiteral("docs"));
    QVERIFY(QDir().mkpath(folder));
    const QString letter = p.path(QStringLiteral("docs/letter.txt"));
    const QString other = p.path(QStringLiteral("other.txt"));
    QVERIFY(platform::files::writeAll(letter, "old"));
    QVERIFY(platform::files::writeAll(other, "other text"));
    // Without a file on the command line the document has no path, so saving it has to ask for a
    // name. That is what the scratch rows need.
    if (failure != ScratchIntoMissingFolder)
        host.commandLineText = letter;
    p.start();
    AppContext &ctx = p.ctx();
    QTest::keyClicks(ctx.wtext, QStringLiteral("typed "));
    // Taken after typing and before the command, these three values are what must still hold once
    // the save has failed.
    const QByteArray typed = ctx.wtext->text();
    const QString path = ctx.state.filePath;
    const QString caption = window.windowTitle();
    // Index 1 belongs to the menu entry mrf(1) triggered below; showRecentFiles() brings the menu
    // up to date with the list.
    ctx.recentFiles.paths[1] = other;
    showRecentFiles(ctx);

    // The damage is done only now, after the start has loaded the letter. Done earlier, there
    // would be no loaded document to save.
    switch (Failure(failure)) {
    case FolderGone:
        QVERIFY(QDir(folder).removeRecursively());
        break;
    case PathNowAFolder:
        QVERIFY(QFile::remove(letter));
        QVERIFY(QDir().mkpath(letter));
        break;
    case ScratchIntoMissingFolder:
        // This answer is for the save dialog and must stand in the queue before the one added for
        // the open dialog below.
        host.fileAnswers << p.path(QStringLiteral("gone/new.txt"));
        break;
    }
    host.messageAnswers << platform::answer::Yes;
    // Were the command to go on, the open dialog would take the other file.
    host.fileAnswers << other;
    // The scratch rows show a save dialog and still expect this count unchanged, so a higher count
    // means that an open dialog was reached.
    const qsizetype openRequests = host.openRequests.size();
    switch (Caller(caller)) {
    case NewCommand: window.entry(QStringLiteral("Mnew"))->trigger(); break;
    case OpenCommand: window.entry(QStringLiteral("Mload"))->trigger(); break;
    case RecentEntry: window.entry(QStringLiteral("mrf(1)"))->trigger(); break;
    case Exit: window.entry(QStringLiteral("Mexit"))->trigger(); break;
    }

    QCOMPARE(ctx.wtext->text(), typed);
    QCOMPARE(ctx.state.filePath, path);
    QCOMPARE(window.windowTitle(), caption);
    // text1 holds the text the pane is compared with to tell whether there are changes. A failed
    // save must not bring it up to date, or the next command would no longer ask.
    QVERIFY(ctx.text1.text() != typed); // still counts as changed
    QCOMPARE(host.openRequests.size(), openRequests);
    QCOMPARE(p.ended, 0);
    QCOMPARE(host.messages.size(), 2); // the question, then the failure once
    QCOMPARE(host.messages[1].style, platform::mb::OkOnly | platform::mb::Critical);
    // This test sets no language, and the message then comes in German.
    QVERIFY2(host.messages[1].text.contains(QStringLiteral("konnte nicht gespeichert werden")),
             qPrintable(host.messages[1].text));
}

// Cancelling the save dialog is not a failed save: although the user said Yes, the command goes on
// and the typed text is replaced by the other file.
void TestFailedSave::cancelledSaveDialogLetsTheCommandGoOn()
{
    Program p;
    const QString other = p.path(QStringLiteral("other.txt"));
    QVERIFY(platform::files::writeAll(other, "other text"));
    p.start();
    AppContext &ctx = p.ctx();
    QTest::keyClicks(ctx.wtext, QStringLiteral("typed"));
    p.host.messageAnswers << platform::answer::Yes;
    p.host.fileAnswers << std::nullopt << other; // the save dialog cancelled, then the open dialog
    p.window->entry(QStringLiteral("Mload"))->trigger();
    QCOMPARE(ctx.state.filePath, other);
    QCOMPARE(ctx.wtext->text(), QByteArray("other text"));
}

QTEST_MAIN(TestFailedSave)
#include "tst_failedsave.moc"
