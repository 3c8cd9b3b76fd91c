// The recovery copy of unsaved text in the whole program: kept while the text
// differs from its file, gone after a save or a No, offered after a killed run.

#include "ProgramFixture.h"
#include "ScriptedQuestions.h"
#include "app/Helpers.h"
#include "documents/Documents.h"
#include "documents/Recovery.h"
#include "platform/Files.h"
#include "platform/RecoveryStore.h"
#include "platform/TextBox.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quillon;
using quillon::testing::Program;
namespace recovery = quillon::platform::recovery;
namespace files = quillon::platform::files;

namespace {
// Checks in the whole program when a recovery copy is written, removed and offered, using scripted
// keys and answers and a state folder on disk. Files, settings, planted copies and answers must be
// in place before start(), which reads them. Tests type into the front pane, let writeDue() or the
// keeper's timers write, and read the result back with ownCopy(). A killed run is either planted
// by leaveCopy() or made by resetting a Run's window without exitProgram(). A second Run given the
// same state folder then plays the next start.
QByteArray everyByte()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    // 514 bytes: the 256 values, a CR, the 256 values again, an LF. The added CR stands between
    // 255 and 0 and the LF after 255, so no CR LF pair occurs; code that evened out line ends or
    // stopped at a zero byte would change the text.
    return b + "\r" + b + "\n";
}

// A program with a state folder of its own; its message box answers from `answers`.
struct Run : Program {
    Run()
    {
        host.stateDirectory = path(QStringLiteral("state"));
        // The prompt and its button code are recorded before the answer is picked, so an
        // unexpected question shows up in `asked`. With no answer left the box returns 0, neither
        // Yes nor No, and the run goes on instead of waiting. The lambda holds `this`, so a Run
        // must stay where it was built.
        testing::answerQuestions(host, [this](const QString &prompt, int code, const QString &) {
            asked << prompt;
            codes << code;
            return MessageAnswer{answers.isEmpty() ? 0 : answers.takeFirst(), false};
        });
    }
    QString state() const { return host.stateDirectory; }
    // The cast is unchecked and dereferences ctx().recovery, so it may be used after start() and
    // holds as long as the program installs a RecoveryKeeper there.
    RecoveryKeeper &keeper() { return static_cast<RecoveryKeeper &>(*ctx().recovery); }
    // The copy as the timers would write it, waited for.
    void writeDue()
    {
        keeper().writeDue();
        keeper().store().wait();
    }
    std::optional<recovery::Copy> ownCopy()
    {
        // A command or a timer may just have started a write or a removal; without the wait the
        // file could be read halfway. The result is empty both for a missing file and for one that
        // does not decode, which is why some tests count stateFiles() as well.
        keeper().store().wait();
        const auto bytes = files::readAll(keeper().store().copyFile());
        return bytes ? recovery::decode(*bytes) : std::nullopt;
    }
    QStringList stateFiles() const { return QDir(state()).entryList(QDir::Files); }
    // Started with letter.txt ("old"), "typed " in front of it and the copy written.
    QString startTyped()
    {
        const QString letter = path(QStringLiteral("letter.txt"));
        // QVERIFY cannot be used in a function that returns a value, so a failed setup comes back
        // as an empty path, which callers check before going on.
        if (!files::writeAll(letter, "old"))
            return {};
        host.commandLineText = letter;
        start();
        QTest::keyClicks(ctx().panes.front(), QStringLiteral("typed "));
        writeDue();
        return letter;
    }

    QStringList asked;
    QList<int> codes;
    // Used up from the front, one per recovery offer. The questions asked by exit, new and delete
    // take theirs from host.messageAnswers instead.
    QList<int> answers;
};

// What a killed program leaves: a copy and a lock no one holds.
void leaveCopy(const QString &folder, const QByteArray &text, const QString &path, int minute)
{
    // The store lives until this function returns; after that its lock file is still in the folder
    // but no longer held, which marks the copy as left behind.
    recovery::Store gone(folder);
    QVERIFY(gone.open());
    // `minute` sets the age: 1, 5 and 9 give 10:01, 10:05 and 10:09 UTC. No base is stored, so the
    // copy says nothing about the file's earlier content.
    QVERIFY(gone.writeNow({text, path, QDateTime(QDate(2026, 5, 4), QTime(10, minute), Qt::UTC), std::nullopt}));
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The tests build their own Run, so a state folder is
// shared just where one Run's stateDirectory is assigned to another.
class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void copyFollowsTheText_data();
    void copyFollowsTheText();
    void timersWriteTheCopy();
    void exitRemovesTheCopy_data();
    void exitRemovesTheCopy();
    void noBeforeNewRemovesTheCopy();
    void deleteRemovesTheCopy();
    void sessionEndUnaskedKeepsTheCopy();
    void restore_data();
    void restore();
    void offerSaysWhetherTheFileChangedSince_data();
    void offerSaysWhetherTheFileChangedSince();
    void severalCopiesNewestFirst();
    void questionShowsWholeInTheOwnBox();
    void unusableFolderIsSaidOnce();
    void unusableFolderIsSaidInTheInterfaceLanguage_data();
    void unusableFolderIsSaidInTheInterfaceLanguage();
    void failedWritesAreSaidOnceAndKeepThePreviousCopy_data();
    void failedWritesAreSaidOnceAndKeepThePreviousCopy();
};

void TestRecovery::copyFollowsTheText_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::newRow("opened file") << true;
    QTest::newRow("new document") << false;
}

void TestRecovery::copyFollowsTheText()
{
    QFETCH(bool, withFile);
    Run p;
    const QString letter = p.path(QStringLiteral("letter.txt"));
    // Written in both rows: the opened file in one, and in the other a file already in place that
    // the later save replaces.
    QVERIFY(files::writeAll(letter, "old"));
    if (withFile)
        p.host.commandLineText = letter;
    p.start();
    AppContext &ctx = p.ctx();
    // An empty state folder has nothing to offer, so the start asks no question.
    QVERIFY(p.asked.isEmpty());
    p.writeDue();
    QVERIFY(!p.ownCopy()); // nothing differs: nothing kept
    QTest::keyClicks(ctx.panes.front(), QStringLiteral("typed "));
    p.writeDue();
    std::optional<recovery::Copy> copy = p.ownCopy();
    QVERIFY(copy);
    QCOMPARE(copy->text, ctx.panes.text());
    // A new document has no file yet, and its copy says so with an empty path.
    QCOMPARE(copy->path, withFile ? letter : QString());
    // The time comes from the host's scripted clock, which allows an exact comparison.
    QCOMPARE(copy->written, p.host.clock.toUTC());
    // The file the text was based on: its stamp and the hash of "old".
    if (withFile) {
        QVERIFY(copy->base);
        QCOMPARE(copy->base->stamp, files::stampOf(letter));
        // Hex text of 64 characters, not the 32 raw bytes. It covers the file as it was before the
        // typing, so a later start can tell whether the file is still the one the text came from.
        QCOMPARE(copy->base->sha256, QByteArray("cba06b5736faf67e54b07b561eae94395e774c517a7d910a54369e1263ccfbd4"));
    } else {
        QVERIFY(!copy->base);
    }
    // Typed back to the file's text: the copy goes.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(ctx.panes.front(), Qt::Key_Backspace);
    p.writeDue();
    QVERIFY(!p.ownCopy());
    // A removed copy must come back with the next difference; this also gives the save below a
    // copy to remove.
    QTest::keyClicks(ctx.panes.front(), QStringLiteral("again "));
    p.writeDue();
    QVERIFY(p.ownCopy());
    // The name for the new document, which has no path to save to.
    p.host.fileAnswers << letter;
    QCOMPARE(saveDocument(ctx), SaveOutcome::Saved);
    // No writeDue() in between: the save itself has to drop the copy.
    QVERIFY(!p.ownCopy());
    QCOMPARE(files::readAll(letter).value(), withFile ? QByteArray("again old") : QByteArray("again "));
}

void TestRecovery::timersWriteTheCopy()
{
    Run p;
    p.start();
    // Milliseconds: the pause after the last key that triggers a write, then the longest time
    // typing may put it off.
    p.keeper().setIntervals(30, 100);
    QTest::keyClicks(p.ctx().panes.front(), QStringLiteral("abc"));
    QTRY_VERIFY(p.ownCopy().has_value());
    QCOMPARE(p.ownCopy()->text, QByteArray("abc"));
    // Typing that never rests is still written at the longest interval.
    p.keeper().setIntervals(60000, 50);
    // At most 40 keys about 10 ms apart, some 400 ms against the 50 ms limit, while the 60 s pause
    // cannot run out. The loop ends once the copy is longer than the 3 bytes of "abc".
    for (int i = 0; i < 40 && p.ownCopy()->text.size() == 3; ++i) {
        QTest::keyClick(p.ctx().panes.front(), Qt::Key_X);
        QTest::qWait(10);
    }
    QVERIFY(p.ownCopy()->text.size() > 3);
}

void TestRecovery::exitRemovesTheCopy_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No at exit") << int(platform::answer::No);
    QTest::newRow("Yes at exit, saved") << int(platform::answer::Yes);
}

void TestRecovery::exitRemovesTheCopy()
{
    QFETCH(int, answer);
    Run p;
    const QString letter = p.startTyped();
    QVERIFY(!letter.isEmpty());
    QCOMPARE(p.stateFiles().size(), 2); // the copy and the lock
    // Answers the question about the unsaved text: Yes writes "typed old" to the file, No leaves
    // "old" there.
    p.host.messageAnswers << answer;
    QCOMPARE(p.window->exitProgram(), ExitOutcome::Ended);
    QCOMPARE(p.ended, 1);
    // A normal end clears the lock along with the copy, so the next start finds nothing to offer.
    QCOMPARE(p.stateFiles(), QStringList());
    QCOMPARE(files::readAll(letter).value(), answer == platform::answer::Yes ? QByteArray("typed old") : QByteArray("old"));
}

void TestRecovery::noBeforeNewRemovesTheCopy()
{
    Run p;
    p.start();
    QTest::keyClicks(p.ctx().panes.front(), QStringLiteral("dropped"));
    p.writeDue();
    QVERIFY(p.ownCopy());
    // The pane differs from its empty start, so newDocument() asks first; No gives the text up,
    // and its copy has to go with it.
    p.host.messageAnswers << platform::answer::No;
    newDocument(p.ctx());
    QVERIFY(!p.ownCopy());
    QCOMPARE(p.ctx().panes.text(), QByteArray());
}

void TestRecovery::deleteRemovesTheCopy()
{
    Run p;
    const QString letter = p.startTyped();
    QVERIFY(!letter.isEmpty());
    // Makes sure there is a copy to lose; otherwise the last check would pass without proving
    // anything.
    QVERIFY(p.ownCopy());
    p.host.messageAnswers << platform::answer::Yes;
    deleteCommand(p.ctx());
    QVERIFY(!QFile::exists(letter));
    QVERIFY(!p.ownCopy());
}

void TestRecovery::sessionEndUnaskedKeepsTheCopy()
{
    Run p;
    p.start();
    // A minute each, far longer than the test runs, so the copy found below can come just from
    // answerSessionEnd().
    p.keeper().setIntervals(60000, 60000);
    QTest::keyClicks(p.ctx().panes.front(), QStringLiteral("last words"));
    QVERIFY(!p.ownCopy()); // the timers have not run
    // The session is let go with the text unsaved and no question answered, so the copy is the one
    // place that still holds "last words".
    QCOMPARE(answerSessionEnd(p.ctx(), [] { return false; }), SessionAnswer::LetItEnd);
    QVERIFY(p.ownCopy());
    QCOMPARE(p.ownCopy()->text, QByteArray("last words"));
    // The next start offers it.
    const QString state = p.state();
    // Ends the program without exitProgram(), which would have removed the copy. `p` itself stays
    // in scope because the state folder lies under its path().
    p.window.reset();
    Run next;
    // Replaces the folder set by the constructor; it has to happen before start(), where the
    // offers are made.
    next.host.stateDirectory = state;
    next.answers << platform::answer::Yes;
    next.start();
    QCOMPARE(next.asked.size(), 1);
    QCOMPARE(next.ctx().panes.text(), QByteArray("last words"));
}

void TestRecovery::restore_data()
{
    // `named`: the copy carries letter.txt as its path. `fileExists`: letter.txt is on disk at the
    // start. `commandLine`: the start is also given other.txt, which competes with the restored
    // text for the pane.
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("language"); // empty: the first start, no settings file
    QTest::newRow("new document, Yes") << false << false << false << int(platform::answer::Yes) << QString();
    QTest::newRow("file, Yes") << true << true << false << int(platform::answer::Yes) << QString();
    QTest::newRow("file gone since, Yes") << true << false << false << int(platform::answer::Yes) << QString();
    QTest::newRow("Yes over the command line's file") << true << true << true << int(platform::answer::Yes) << QString();
    QTest::newRow("new document, No") << false << false << false << int(platform::answer::No) << QString();
    QTest::newRow("No, the command line's file opens") << true << true << true << int(platform::answer::No) << QString();
    // 0 is what a closed box returns. It must count neither as Yes nor as No: nothing is restored
    // and nothing is deleted.
    QTest::newRow("closed unanswered: kept for next time") << true << true << true << 0 << QString();
    QTest::newRow("English: file, Yes") << true << true << false << int(platform::answer::Yes) << QStringLiteral("ENG");
    QTest::newRow("German: file, Yes") << true << true << false << int(platform::answer::Yes) << QStringLiteral("DEU");
    QTest::newRow("German: new document, Yes") << false << false << false << int(platform::answer::Yes)
                                               << QStringLiteral("DEU");
}

void TestRecovery::restore()
{
    QFETCH(bool, named);
    QFETCH(bool, fileExists);
    QFETCH(bool, commandLine);
    QFETCH(int, answer);
    QFETCH(QString, language);
    Run p;
    // The language is read at the start, so the settings file comes first. Rows without a language
    // leave it out and let byLanguage() choose the expected words from the state the program ended
    // up with.
    if (!language.isEmpty())
        QVERIFY(files::writeAll(p.ini(), "[Quillon]\r\nLanguage = " + language.toLatin1() + "\r\n"));
    const QString letter = p.path(QStringLiteral("letter.txt"));
    const QString other = p.path(QStringLiteral("other.txt"));
    if (fileExists)
        QVERIFY(files::writeAll(letter, "on disk"));
    QVERIFY(files::writeAll(other, "other file"));
    const QByteArray kept = everyByte();
    leaveCopy(p.state(), kept, named ? letter : QString(), 7);
    if (commandLine)
        p.host.commandLineText = other;
    p.answers << answer;
    p.start();
    AppContext &ctx = p.ctx();
    QCOMPARE(p.asked.size(), 1);
    const QString unnamed = byLanguage(ctx.state, QStringLiteral("of a new document"), QStringLiteral("eines neuen Dokuments"));
    QVERIFY2(p.asked[0].contains(named ? letter : unnamed), qPrintable(p.asked[0]));
    // 4 May 2026 in both: month first in English, day first in German. Day and month differ, so a
    // swapped order is noticed.
    const QString date = byLanguage(ctx.state, QStringLiteral("05-04-2026"), QStringLiteral("04.05.2026"));
    QVERIFY2(p.asked[0].contains(date), qPrintable(p.asked[0]));
    if (!language.isEmpty()) {
        QCOMPARE(ctx.state.languageCode, language);
        const QString verb = language == QLatin1String("DEU") ? QStringLiteral(" wiederherstellen ?") : QStringLiteral("Restore ");
        QVERIFY2(p.asked[0].contains(verb), qPrintable(p.asked[0]));
    }
    QCOMPARE(p.codes[0], platform::mb::YesNo | platform::mb::Question); // Yes is the default button
    QVERIFY(p.host.messages.isEmpty());
    if (answer == platform::answer::Yes) {
        // All 514 bytes come back unchanged, control characters and single line ends included.
        QCOMPARE(ctx.panes.text(), kept);
        // Restored text counts as unsaved, so exit still asks about it and the new copy is kept.
        QVERIFY(differsFromBaseline(ctx));
        // Restoring fills the pane and leaves the disk alone: an existing file keeps "on disk",
        // and a missing one is not created.
        QCOMPARE(files::readAll(letter).value_or("<missing>"), fileExists ? QByteArray("on disk") : QByteArray("<missing>"));
        if (named)
            QCOMPARE(ctx.state.filePath, letter);
        else
            QVERIFY(ctx.state.filePath.endsWith(QStringLiteral("text1.txt")));
        // This program's copy holds the text now; the old one is gone.
        QCOMPARE(p.ownCopy()->text, kept);
        // This run's own copy and lock; the restored copy and its lock have been cleared away.
        QCOMPARE(p.stateFiles().size(), 2);
        // Needed where the restored document has no file; the check below then reads the same path
        // in all rows.
        p.host.fileAnswers << letter;
        QCOMPARE(saveDocument(ctx), SaveOutcome::Saved);
        QCOMPARE(files::readAll(letter).value(), kept);
        QVERIFY(!p.ownCopy());
    } else {
        QCOMPARE(ctx.panes.text(), commandLine ? QByteArray("other file") : QByteArray());
        QVERIFY(!differsFromBaseline(ctx));
        // After No just this run's lock is left. Unanswered, the offered copy and its lock stay
        // beside it, which makes 3.
        QCOMPARE(p.stateFiles().size(), answer == platform::answer::No ? 1 : 3); // + the offered copy and its lock
    }
    p.window.reset();
    Run next;
    next.host.stateDirectory = p.state();
    next.start();
    // Saved or refused text is not offered again, while the unanswered copy is asked about once
    // more.
    QCOMPARE(next.asked.size(), answer == 0 ? 1 : 0);
}

void TestRecovery::offerSaysWhetherTheFileChangedSince_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("outside"); // what another program does between the killed run and the next start
    QTest::addColumn<QString>("note");    // the line the offer ends with; empty: none
    const QString changed = QStringLiteral("Note: another program has changed the file since.");
    const QString gone = QStringLiteral("Note: the file has been deleted since.");
    QTest::newRow("nothing") << "ENG" << "" << "";
    // The time stamp changes but the bytes do not, so no note: a different stamp alone must not be
    // reported as a change.
    QTest::newRow("touched") << "ENG" << "touch" << "";
    // A different file now stands under the name, with equal content; that too gives no note.
    QTest::newRow("the same bytes renamed over it") << "ENG" << "same bytes" << "";
    // "new" and "old" are both 3 bytes long, so the size gives nothing away and the content has to
    // be compared.
    QTest::newRow("rewritten, same size") << "ENG" << "same size" << changed;
    QTest::newRow("a line appended") << "ENG" << "append" << changed;
    QTest::newRow("deleted") << "ENG" << "delete" << gone;
    QTest::newRow("German: rewritten")
        << "DEU" << "same size" << QStringLiteral("Hinweis: Ein anderes Programm hat die Datei seitdem geändert.");
    QTest::newRow("German: deleted") << "DEU" << "delete" << QStringLiteral("Hinweis: Die Datei wurde seitdem gelöscht.");
}

void TestRecovery::offerSaysWhetherTheFileChangedSince()
{
    QFETCH(QString, language);
    QFETCH(QString, outside);
    QFETCH(QString, note);
    QString letter;
    QString state;
    {
        Run killed;
        QVERIFY(files::writeAll(killed.ini(), "[Quillon]\r\nLanguage = " + language.toLatin1() + "\r\n"));
        // A real run instead of leaveCopy(), because the copy must hold the stamp and hash of
        // "old" for the next start to compare with.
        letter = killed.startTyped();
        QVERIFY(!letter.isEmpty());
        QVERIFY(killed.ownCopy());
        state = killed.state();
        killed.window.reset(); // no normal end: the copy stays
        const QString ini = killed.ini();
        const QString aside = letter + QStringLiteral(".new");
        if (outside == QLatin1String("touch")) {
            QFile f(letter);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // A minute ahead, so the stamp differs from the one just written even where file times
            // are coarse.
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
        } else if (outside == QLatin1String("same bytes")) {
            QVERIFY(files::writeAll(aside, "old"));
            // The system call replaces an existing target, which QFile::rename refuses to do.
            QVERIFY(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(letter).constData()) == 0);
        } else if (outside == QLatin1String("same size")) {
            QVERIFY(files::writeAll(letter, "new"));
        } else if (outside == QLatin1String("append")) {
            QVERIFY(files::writeAll(letter, "old\r\nmore"));
        } else if (outside == QLatin1String("delete")) {
            QVERIFY(QFile::remove(letter));
        }
        Run next;
        next.host.stateDirectory = state;
        // Carries the language over. QFile::copy does not overwrite, so this has to come before
        // start() can create a settings file.
        QVERIFY(QFile::copy(ini, next.ini()));
        next.answers << platform::answer::No;
        next.start();
        QCOMPARE(next.asked.size(), 1);
        QVERIFY2(next.asked[0].contains(letter), qPrintable(next.asked[0]));
        // Prompt lines may end in CR or LF; with both turned into LF, last() is the note if there
        // is one and the question otherwise.
        const QStringList lines = QString(next.asked[0]).replace(kCr, QLatin1Char('\n')).split(QLatin1Char('\n'));
        if (note.isEmpty())
            QVERIFY2(lines.last().endsWith(QLatin1Char('?')), qPrintable(next.asked[0]));
        else
            QCOMPARE(lines.last(), note);
    }
}

void TestRecovery::severalCopiesNewestFirst()
{
    Run p;
    leaveCopy(p.state(), "older", QString(), 1);
    // Planted out of order, so neither the order of creation nor its reverse yields newest first.
    leaveCopy(p.state(), "newest", QString(), 9);
    leaveCopy(p.state(), "middle", QString(), 5);
    // No drops "newest" and moves on to "middle"; Yes restores that and ends the asking, so two
    // questions appear for three copies.
    p.answers << platform::answer::No << platform::answer::Yes;
    p.start();
    QCOMPARE(p.asked.size(), 2);
    // The second form accepts another hour, as a different time zone would show, as long as the
    // minutes are 09.
    QVERIFY(p.asked[0].contains(QStringLiteral("10:09")) || p.asked[0].contains(QStringLiteral(":09:")));
    QCOMPARE(p.ctx().panes.text(), QByteArray("middle"));
    p.window.reset();
    Run next;
    next.host.stateDirectory = p.state();
    next.answers << platform::answer::Yes;
    next.start();
    QCOMPARE(next.asked.size(), 1);
    // A copy not yet reached when Yes ended the asking is kept for the next start.
    QCOMPARE(next.ctx().panes.text(), QByteArray("older"));
}

void TestRecovery::questionShowsWholeInTheOwnBox()
{
    Run p;
    QVERIFY(files::writeAll(p.ini(), "[Quillon]\r\nLanguage = ENG\r\n")); // no first-run box before it
    p.host.questionAction = nullptr; // the program's own box, on screen
    const QString letter = p.path(QStringLiteral("a rather long name, so the question is wider than a short prompt.txt"));
    leaveCopy(p.state(), "kept", letter, 3);
    QString shown;
    QRect box, label, wanted, yes;
    // Runs while the box is open, so sizes are taken before the click closes it. The lambda writes
    // to locals of this test, which outlive start().
    p.host.modalActions << [&](QDialog &dialog) {
        auto *text = dialog.findChild<QLabel *>(QStringLiteral("Label1"));
        auto *button = dialog.findChild<QPushButton *>(QStringLiteral("but(0)"));
        // Without the expected widgets the box is closed anyway; start() would otherwise never
        // return. `shown` then stays empty and the first check fails.
        if (!text || !button) {
            dialog.reject();
            return;
        }
        shown = text->text();
        box = dialog.rect();
        label = text->geometry();
        // The space the text asks for, laid at the label's corner; if the label contains it,
        // nothing is cut off.
        wanted = QRect(label.topLeft(), text->sizeHint());
        yes = button->geometry();
        button->click();
    };
    p.start();
    QVERIFY2(shown.contains(letter), qPrintable(shown));
    // Its three lines (what, the file, when) stand apart, not run together.
    QCOMPARE(shown.count(QLatin1Char('\n')), 2);
    // The whole prompt lies inside the box and above its buttons.
    QVERIFY(box.contains(label));
    QVERIFY(label.contains(wanted));
    // bottom() is the last row inside a QRect, so a label directly touching the button still
    // passes: 10 rows from 0 end at 9, and the button starts at 10.
    QVERIFY(label.bottom() < yes.top());
    QVERIFY(box.contains(yes));
    QCOMPARE(p.ctx().panes.text(), QByteArray("kept"));
}

void TestRecovery::unusableFolderIsSaidOnce()
{
    Run p;
    // A plain file where the path needs a folder: "afile/quillon" cannot be made below it.
    QVERIFY(files::writeAll(p.path(QStringLiteral("afile")), "x"));
    p.host.stateDirectory = p.path(QStringLiteral("afile/quillon"));
    p.start();
    QCOMPARE(p.host.messages.size(), 1);
    const QString said = byLanguage(p.ctx().state, QStringLiteral("Unsaved text cannot be kept for recovery"),
                                    QStringLiteral("Ungespeicherter Text kann nicht zur Wiederherstellung"));
    QVERIFY2(p.host.messages[0].text.contains(said), qPrintable(p.host.messages[0].text));
    QVERIFY(p.host.messages[0].text.contains(p.host.stateDirectory));
    QTest::keyClicks(p.ctx().panes.front(), QStringLiteral("still works"));
    // Another write is due with no folder to take it; the failure must not bring a second message.
    p.keeper().writeDue();
    QCoreApplication::processEvents();
    QCOMPARE(p.host.messages.size(), 1);
    const QString letter = p.path(QStringLiteral("letter.txt"));
    p.host.fileAnswers << letter;
    // Losing recovery must not stop editing or saving.
    QCOMPARE(saveDocument(p.ctx()), SaveOutcome::Saved);
    QCOMPARE(files::readAll(letter).value(), QByteArray("still works"));
}

void TestRecovery::unusableFolderIsSaidInTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("inside"); // the state folder's place
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("foreign"); // the other language's reason, never shown
    QTest::newRow("English, below a file") << "ENG" << "afile/quillon" << "Cannot make the folder"
                                           << "Der Ordner kann nicht angelegt werden";
    QTest::newRow("German, below a file") << "DEU" << "afile/quillon" << "Der Ordner kann nicht angelegt werden"
                                          << "Cannot make the folder";
    QTest::newRow("English, a file in its place") << "ENG" << "afile" << "Not a directory" << "Kein Ordner";
    QTest::newRow("German, a file in its place") << "DEU" << "afile" << "Kein Ordner" << "Not a directory";
}

void TestRecovery::unusableFolderIsSaidInTheInterfaceLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, inside);
    QFETCH(QString, reason);
    QFETCH(QString, foreign);
    Run p;
    QVERIFY(files::writeAll(p.ini(), "[Quillon]\r\nLanguage = " + language.toLatin1() + "\r\n"));
    QVERIFY(files::writeAll(p.path(QStringLiteral("afile")), "x"));
    p.host.stateDirectory = p.path(inside);
    p.start();
    QCOMPARE(p.ctx().state.languageCode, language);
    QCOMPARE(p.host.messages.size(), 1);
    // Message lines are separated by CR. Searching the list asks for the reason as a whole line,
    // not as part of a longer one.
    const QStringList lines = p.host.messages[0].text.split(QChar(13));
    QVERIFY2(lines.contains(reason), qPrintable(p.host.messages[0].text));
    QVERIFY2(!p.host.messages[0].text.contains(foreign), qPrintable(p.host.messages[0].text));
}

// The system's reason in the interface language: German words for the
// reasons a user meets, whatever language the system speaks.
void TestRecovery::failedWritesAreSaidOnceAndKeepThePreviousCopy_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("foreign"); // the other language's reason, never shown
    const int write = int(files::FaultPlan::Step::Write), open = int(files::FaultPlan::Step::Open);
    QTest::newRow("English, the disk full") << "ENG" << write << ENOSPC << "No space left on device"
                                            << "Kein Platz mehr auf dem Datenträger";
    QTest::newRow("German, the disk full") << "DEU" << write << ENOSPC << "Kein Platz mehr auf dem Datenträger"
                                           << "No space left on device";
    QTest::newRow("German, a read-only disk") << "DEU" << open << EROFS << "Der Datenträger ist schreibgeschützt"
                                              << "Read-only file system";
    QTest::newRow("German, no right to write") << "DEU" << open << EACCES << "Zugriff verweigert"
                                               << "Permission denied";
    // A reason without German words keeps the system's own.
    QTest::newRow("German, a rare reason") << "DEU" << write << EBADF << QString::fromLocal8Bit(std::strerror(EBADF))
                                           << "Zugriff verweigert";
}

void TestRecovery::failedWritesAreSaidOnceAndKeepThePreviousCopy()
{
    QFETCH(QString, language);
    QFETCH(int, step);
    QFETCH(int, systemError);
    QFETCH(QString, reason);
    QFETCH(QString, foreign);
    Run p;
    p.start();
    // Set after the start, so the words have to be chosen when the failure is reported.
    p.ctx().state.languageCode = language;
    QTest::keyClicks(p.ctx().panes.front(), QStringLiteral("first"));
    p.writeDue();
    // A good copy from before the faults; the failing writes below must leave it the same byte for
    // byte.
    const QByteArray before = files::readAll(p.keeper().store().copyFile()).value();
    {
        files::FaultPlan plan;
        plan.failAt = files::FaultPlan::Step(step);
        // Part of the data gets through before a write fails, so writing straight over the
        // previous copy would damage it.
        plan.bytesBeforeFailure = 7;
        plan.systemError = systemError;
        const files::FaultScope full(plan);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClicks(p.ctx().panes.front(), QStringLiteral(" more"));
            p.writeDue();
            // The report may arrive through the event loop, so it is waited for. The count must
            // still be 1 in the second and third round.
            QTRY_COMPARE(p.host.messages.size(), 1);
        }
    }
    const QStringList lines = p.host.messages[0].text.split(QChar(13));
    QVERIFY2(lines.contains(reason), qPrintable(p.host.messages[0].text));
    QVERIFY2(!p.host.messages[0].text.contains(foreign), qPrintable(p.host.messages[0].text));
    QVERIFY(p.host.messages[0].text.contains(byLanguage(p.ctx().state, QStringLiteral("recovery"),
                                                        QStringLiteral("Wiederherstellung"))));
    QCOMPARE(files::readAll(p.keeper().store().copyFile()).value(), before);
    QCOMPARE(p.ctx().panes.text(), QByteArray("first more more more"));
    // The faults ended with the block. No key is pressed in between: text whose write failed is
    // still due and goes out at the next chance.
    p.writeDue();
    QCOMPARE(p.ownCopy()->text, QByteArray("first more more more"));
    QCoreApplication::processEvents(); // any failure still on its way
    QCOMPARE(p.host.messages.size(), 1);
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
