// Changes that another program makes to the open file, on the real file
// system: what the editor notices, what it keeps, what a save then asks.
#include "DocumentFixture.h"
#include "documents/DiskChanges.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillon;
using testing::DocumentFixture;

namespace {
// Each value is one event that the switch in whatHappensOutside() carries out on the real file.
enum class Outside {
    RewriteInPlace,
    NewFileRenamedOver,
    TouchOnly,
    ChmodOnly,
    SameBytesRenamedOver,
    SameSizeSameTimes,
    Deleted,
    DeletedAndMadeAgain,
    GrownPastTheLimit,
    OwnSave,
    SymlinkTargetReplaced,
};
// The notice expected after the check; None means that nothing may be visible.
enum class Notice { None, Changed, Deleted, TooLarge };

// The two texts differ in their second line and in length, 25 bytes against 33. A change that
// leaves the size alone needs a text of its own, made in the SameSizeSameTimes case.
const QByteArray kOriginal = "first line\r\nsecond line\r\n";
const QByteArray kOther = "first line\r\nanother line\r\nthird\r\n";

// Rewrites the same file in place, so its inode stays. The file is closed on return, which puts
// the bytes on disk before the next step. A failing check leaves only this helper, but the test is
// still marked as failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void renameOver(const QString &path, const QByteArray &bytes)
{
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the target in a single step.
    const QString temporary = path + QStringLiteral(".new");
    writeFile(temporary, bytes);
    // The system call is used because QFile::rename() refuses to replace an existing file.
    // Afterwards the path names a different inode.
    QCOMPARE(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
}

struct Fixture : DocumentFixture {
    Fixture()
    {
        // A child widget counts as visible only while its window is, so without this the notice
        // could never be seen as shown.
        show();
        host.stateDirectory = path(QStringLiteral("state"));
    }
    QWidget *notice() const { return window->findChild<QWidget *>(QStringLiteral("diskNotice")); }
    // The notice is looked up by object name and may not have been created yet, hence the null
    // test. noticeText() and button() go straight through the pointer, so use them once a notice
    // is there.
    bool noticeShown() const { return notice() && notice()->isVisible(); }
    QString noticeText() const { return notice()->findChild<QLabel *>()->text(); }
    QPushButton *button(const char *name) const { return notice()->findChild<QPushButton *>(QLatin1String(name)); }
    // Typed as keys, each an edit of its own; returns the text then on screen.
    QByteArray typeAtStart(const QString &text)
    {
        platform::TextBox *pane = ctx.panes.front();
        // The caret goes to the start first, so the typed characters stand before the loaded text:
        // "mine " gives "mine first line" and so on.
        pane->setSelStart(0);
        QTest::keyClicks(pane, text);
        // `this->` is needed because the parameter hides the method of the same name.
        return this->text();
    }
};
} // namespace

class TestDiskChanges : public QObject {
    Q_OBJECT
private slots:
    void whatHappensOutside_data();
    void whatHappensOutside();
    void reloadIsOneUndoStep();
    void keepMineSavesWithoutAskingAgain();
    void aSaveAnsweredNoGoesUnderAnotherName();
    void aWithheldSaveKeepsTheTextInTheEditor_data();
    void aWithheldSaveKeepsTheTextInTheEditor();
    void compareNamesTheFirstDifferingLine();
    void theWatcherFollowsARenamedFile();
    void theSettingReloadsOnlyAnUnchangedText_data();
    void theSettingReloadsOnlyAnUnchangedText();
    void theNoticeSpeaksTheInterfaceLanguage_data();
    void theNoticeSpeaksTheInterfaceLanguage();
};

void TestDiskChanges::whatHappensOutside_data()
{
    QTest::addColumn<Outside>("outside");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<Notice>("notice");
    const struct {
        const char *name;
        Outside outside;
        Notice notice;
    } rows[] = {
        {"rewritten in place", Outside::RewriteInPlace, Notice::Changed},
        {"a new file renamed over it", Outside::NewFileRenamedOver, Notice::Changed},
        {"touched", Outside::TouchOnly, Notice::None},
        {"its mode changed", Outside::ChmodOnly, Notice::None},
        {"the same bytes renamed over it", Outside::SameBytesRenamedOver, Notice::None},
        {"other bytes of the same size, times put back", Outside::SameSizeSameTimes, Notice::Changed},
        {"deleted", Outside::Deleted, Notice::Deleted},
        {"deleted and made again", Outside::DeletedAndMadeAgain, Notice::Changed},
        {"grown past 65,000 bytes", Outside::GrownPastTheLimit, Notice::TooLarge},
        {"the program's own save", Outside::OwnSave, Notice::None},
        {"the target of its symlink replaced", Outside::SymlinkTargetReplaced, Notice::Changed},
    };
    for (const auto &row : rows) {
        // Each event runs with an untouched and with an edited text, 22 rows from 11 events. The
        // expected notice is the same for both, so typing must not change what is reported.
        for (bool typed : {false, true}) {
            QTest::newRow(qPrintable(QString::fromLatin1(row.name) + (typed ? QStringLiteral(", text changed") : QString())))
                << row.outside << typed << row.notice;
        }
    }
}

// Rows: what another program does. Columns: the notice, the pane's bytes
// (never changed unasked), what Save then asks and what it leaves on disk.
void TestDiskChanges::whatHappensOutside()
{
    QFETCH(Outside, outside);
    QFETCH(bool, typed);
    QFETCH(Notice, notice);
    Fixture f;
    QString file = f.write(QStringLiteral("letter.txt"), kOriginal);
    // The document is opened through the link while `file` keeps naming the target, so the change
    // and the disk checks below apply to the target.
    if (outside == Outside::SymlinkTargetReplaced) {
        const QString link = f.path(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(file, link));
        f.loadPath(link);
    } else {
        f.loadPath(file);
    }
    if (typed)
        (void)f.typeAtStart(QStringLiteral("typed "));
    // Taken after the typing and before the outside change; later checks of the pane compare with
    // this.
    const QByteArray onScreen = f.text();
    const QByteArray path = QFile::encodeName(file);
    // Expected bytes on disk. Cases that leave something other than kOther there set it again.
    QByteArray onDisk = kOther;
    switch (outside) {
    case Outside::RewriteInPlace: writeFile(file, kOther); break;
    case Outside::NewFileRenamedOver:
    case Outside::SymlinkTargetReplaced: renameOver(file, kOther); break;
    case Outside::TouchOnly: {
        // Thirty seconds ahead, so the new time differs from the loaded one even where the file
        // system keeps coarse times. The bytes are unchanged, so the time alone must not raise a
        // notice.
        const struct timespec later[2] = {{time(nullptr) + 30, 0}, {time(nullptr) + 30, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), later, 0), 0);
        onDisk = kOriginal;
        break;
    }
    // Changing the mode moves the inode's status time but neither the bytes nor the modification
    // time.
    case Outside::ChmodOnly:
        QCOMPARE(::chmod(path.constData(), 0600), 0);
        onDisk = kOriginal;
        break;
    case Outside::SameBytesRenamedOver:
        renameOver(file, kOriginal);
        onDisk = kOriginal;
        break;
    // The times are read before the write and put back after the file is closed, as the write
    // itself would move them. "SECOND" has the length of "second", so size and modification time
    // match the loaded state and cannot give the change away; the bytes do.
    case Outside::SameSizeSameTimes: {
        struct stat before {};
        QCOMPARE(::stat(path.constData(), &before), 0);
        onDisk = QByteArray(kOriginal).replace("second", "SECOND");
        writeFile(file, onDisk);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
        break;
    }
    // The marker is what DocumentFixture::read() returns for an absent file.
    case Outside::Deleted:
        QVERIFY(QFile::remove(file));
        onDisk = "<no file>";
        break;
    // Both steps happen before the check, so only the end state counts: the notice is Changed, not
    // Deleted.
    case Outside::DeletedAndMadeAgain:
        QVERIFY(QFile::remove(file));
        writeFile(file, kOther);
        break;
    case Outside::GrownPastTheLimit:
        // 70000 bytes exceed the limit of 65,000 named in the notice.
        onDisk = QByteArray(70000, 'x');
        writeFile(file, onDisk);
        break;
    // With typed text the save puts new bytes on disk, yet they are the editor's own and must not
    // be reported.
    case Outside::OwnSave:
        QCOMPARE(saveDocument(f.ctx), SaveOutcome::Saved);
        onDisk = onScreen;
        break;
    }

    checkDisk(f.ctx); // as the window's activation does
    QCOMPARE(f.noticeShown(), notice != Notice::None);
    if (notice != Notice::None) {
        // Either name is accepted because the symlink row opens the document as link.txt.
        QVERIFY2(f.noticeText().contains(QStringLiteral("\"letter.txt\"")) || f.noticeText().contains(QStringLiteral("\"link.txt\"")),
                 qPrintable(f.noticeText()));
        // Comparing the two truth values checks both directions: the word must appear for its own
        // notice and be absent from the others.
        QCOMPARE(f.noticeText().contains(QStringLiteral("deleted")), notice == Notice::Deleted);
        QCOMPARE(f.noticeText().contains(QStringLiteral("65,000")), notice == Notice::TooLarge);
        // A deleted file has nothing to load and one over the limit is too large, so Reload is
        // offered only for a plain change.
        QCOMPARE(f.button("reload")->isVisible(), notice == Notice::Changed);
    }
    QCOMPARE(f.text(), onScreen);
    QCOMPARE(DocumentFixture::read(file), onDisk);

    // Save: a change of another program's is never overwritten unasked.
    f.host.messageAnswers = {platform::answer::Cancel};
    const SaveOutcome saved = saveDocument(f.ctx);
    // Deleted is left out: there is no foreign text to overwrite, so Save writes the file again
    // without asking.
    const bool asked = notice == Notice::Changed || notice == Notice::TooLarge;
    QCOMPARE(f.host.messages.size(), asked ? 1 : 0);
    if (asked) {
        QVERIFY(f.host.messages.first().text.contains(QStringLiteral("was changed on disk by another program")));
        // The third of Yes, No and Cancel is the default button, so simply confirming the box does
        // not overwrite the file.
        QCOMPARE(f.host.messages.first().style, platform::mb::YesNoCancel | platform::mb::Exclamation | platform::mb::DefaultButton3);
        QCOMPARE(saved, SaveOutcome::Withheld);
        QCOMPARE(DocumentFixture::read(file), onDisk);
    } else {
        QCOMPARE(saved, SaveOutcome::Saved); // a deleted file is written again
        QCOMPARE(DocumentFixture::read(file), onScreen);
    }
    QCOMPARE(f.text(), onScreen);
}

void TestDiskChanges::reloadIsOneUndoStep()
{
    Fixture f;
    const QString file = f.load(QStringLiteral("letter.txt"), kOriginal);
    const QByteArray mine = f.typeAtStart(QStringLiteral("mine "));
    writeFile(file, kOther);
    checkDisk(f.ctx);
    QVERIFY(f.noticeShown());
    // This wording is expected because the text was edited before the file changed.
    QVERIFY(f.noticeText().contains(QStringLiteral("changes of its own")));
    QTest::mouseClick(f.button("reload"), Qt::LeftButton);
    QCOMPARE(f.text(), kOther);
    // Reloading also moves the baseline: the text now equals the file and no longer counts as
    // changed.
    QVERIFY(!f.changed());
    QVERIFY(!f.noticeShown());
    // A single undo must bring back the typed text whole. If the reload were recorded as a removal
    // and an insertion, one step would stop in between.
    f.ctx.panes.front()->undo();
    QCOMPARE(f.text(), mine);
    // What was reloaded is what the file is known to hold: Save asks nothing.
    QCOMPARE(saveDocument(f.ctx), SaveOutcome::Saved);
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(DocumentFixture::read(file), mine);
}

void TestDiskChanges::keepMineSavesWithoutAskingAgain()
{
    Fixture f;
    const QString file = f.load(QStringLiteral("letter.txt"), kOriginal);
    const QByteArray mine = f.typeAtStart(QStringLiteral("mine "));
    renameOver(file, kOther);
    checkDisk(f.ctx);
    // The button named "keep" leaves the pane alone but accepts the file's present state as known.
    // That is why the second check stays quiet and Save replaces kOther without a question.
    QTest::mouseClick(f.button("keep"), Qt::LeftButton);
    QVERIFY(!f.noticeShown());
    QCOMPARE(f.text(), mine);
    QVERIFY(f.changed()); // against the file as it is now
    checkDisk(f.ctx);
    QVERIFY(!f.noticeShown()); // the same change is not told twice
    QCOMPARE(saveDocument(f.ctx), SaveOutcome::Saved);
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(DocumentFixture::read(file), mine);
}

void TestDiskChanges::aSaveAnsweredNoGoesUnderAnotherName()
{
    Fixture f;
    const QString file = f.load(QStringLiteral("letter.txt"), kOriginal);
    const QByteArray mine = f.typeAtStart(QStringLiteral("mine "));
    // No checkDisk() follows, so no notice prepares the save: saveDocument() has to find the
    // change by itself.
    writeFile(file, kOther);
    const QString elsewhere = f.path(QStringLiteral("mine.txt"));
    // No refuses the overwrite and leads to the save dialog, which takes its answer from
    // fileAnswers. The other program's bytes stay, and the document moves to the new path.
    f.host.messageAnswers = {platform::answer::No};
    f.host.fileAnswers = {elsewhere};
    QCOMPARE(saveDocument(f.ctx), SaveOutcome::Saved);
    QCOMPARE(f.host.saveRequests.size(), 1);
    QCOMPARE(DocumentFixture::read(file), kOther);
    QCOMPARE(DocumentFixture::read(elsewhere), mine);
    QCOMPARE(f.ctx.state.filePath, elsewhere);
}

void TestDiskChanges::aWithheldSaveKeepsTheTextInTheEditor_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("New") << 0;
    QTest::newRow("Open") << 1;
}

// "Save now?" Yes, then Cancel at "overwrite the changed file?": the command
// stops, as after a failed save; the text is neither saved nor dropped.
void TestDiskChanges::aWithheldSaveKeepsTheTextInTheEditor()
{
    QFETCH(int, command);
    Fixture f;
    const QString file = f.load(QStringLiteral("letter.txt"), kOriginal);
    const QByteArray mine = f.typeAtStart(QStringLiteral("mine "));
    writeFile(file, kOther);
    // Taken in order: Yes to saving the edited text, then Cancel at the question about the changed
    // file. Two recorded messages show that both were asked.
    f.host.messageAnswers = {platform::answer::Yes, platform::answer::Cancel};
    if (command == 0)
        newDocument(f.ctx);
    else
        openCommand(f.ctx);
    QCOMPARE(f.host.messages.size(), 2);
    // For Open this shows that the command stopped before its file dialog.
    QVERIFY(f.host.openRequests.isEmpty());
    QCOMPARE(f.text(), mine);
    QCOMPARE(f.ctx.state.filePath, file);
    QVERIFY(f.changed());
    QCOMPARE(DocumentFixture::read(file), kOther);
}

void TestDiskChanges::compareNamesTheFirstDifferingLine()
{
    Fixture f;
    const QString file = f.load(QStringLiteral("letter.txt"), "same\r\nmine \x80\r\nend\r\n");
    (void)f.typeAtStart(QStringLiteral("x")); // a change of the text's own, so Compare is offered
    writeFile(file, "xsame\r\ntheirs\r\nend\r\nmore\r\n");
    checkDisk(f.ctx);
    QVERIFY(f.button("compare")->isVisible());
    QTest::mouseClick(f.button("compare"), Qt::LeftButton);
    QCOMPARE(f.host.messages.size(), 1);
    const QString told = f.host.messages.first().text;
    QVERIFY2(told.startsWith(QStringLiteral("First difference in line 2; 2 lines differ (this text: 3 lines, the file: 4).")),
             qPrintable(told));
    // Byte 80 is the euro sign in the Windows code page, and the message must show it as that
    // character.
    QVERIFY2(told.contains(QStringLiteral("\"mine €\"")) && told.contains(QStringLiteral("\"theirs\"")), qPrintable(told));
    QCOMPARE(f.text(), QByteArray("xsame\r\nmine \x80\r\nend\r\n"));
}

// A save by rename ends the watch on the old file: the watcher takes up the
// new one, and sees the next change too, with no activation of the window.
void TestDiskChanges::theWatcherFollowsARenamedFile()
{
    Fixture f;
    // Started before the load, so the watcher has to take up the file when the document is opened.
    watchDisk(f.ctx);
    const QString file = f.load(QStringLiteral("letter.txt"), kOriginal);
    renameOver(file, kOther);
    // The report arrives through the event loop, so the test keeps it running and polls for up to
    // five seconds instead of checking once.
    QTRY_VERIFY_WITH_TIMEOUT(f.noticeShown(), 5000);
    QTest::mouseClick(f.button("reload"), Qt::LeftButton);
    QCOMPARE(f.text(), kOther);
    // This second rename can be noticed only if the watch moved to the file put there by the first
    // one.
    renameOver(file, kOriginal);
    QTRY_VERIFY_WITH_TIMEOUT(f.noticeShown(), 5000);
    QTest::mouseClick(f.button("reload"), Qt::LeftButton);
    QCOMPARE(f.text(), kOriginal);
    // Its own save raises nothing.
    (void)f.typeAtStart(QStringLiteral("new "));
    QCOMPARE(saveDocument(f.ctx), SaveOutcome::Saved);
    // An absence cannot be polled for. The wait gives a late report of the save time to arrive
    // before the notice is checked.
    QTest::qWait(800);
    QVERIFY(!f.noticeShown());
}

void TestDiskChanges::theSettingReloadsOnlyAnUnchangedText_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("text unchanged: reloaded, no notice") << false;
    QTest::newRow("text changed: the notice as without the setting") << true;
}

void TestDiskChanges::theSettingReloadsOnlyAnUnchangedText()
{
    QFETCH(bool, typed);
    Fixture f;
    // Turns on reloading without a question; it must be set before the check runs.
    f.ctx.state.reloadUnchanged = 1;
    const QString file = f.load(QStringLiteral("letter.txt"), kOriginal);
    const QByteArray before = typed ? f.typeAtStart(QStringLiteral("mine ")) : kOriginal;
    renameOver(file, kOther);
    checkDisk(f.ctx);
    // The notice appears exactly when there is typed text to lose. Otherwise the file's text is
    // taken over silently, as the next check shows.
    QCOMPARE(f.noticeShown(), typed);
    QCOMPARE(f.text(), typed ? before : kOther);
    if (!typed) {
        QVERIFY(!f.changed());
        f.ctx.panes.front()->undo(); // still one undo step
        QCOMPARE(f.text(), kOriginal);
    }
}

void TestDiskChanges::theNoticeSpeaksTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QStringList>("buttons");
    // The ampersand marks the access key, R in "&Reload" and N in "&Neu laden"; the key press at
    // the end of the test depends on these letters.
    QTest::newRow("English") << "ENG" << "\"letter.txt\" was changed on disk."
                             << QStringList{"&Reload", "&Ignore"};
    QTest::newRow("German") << "DEU" << "\"letter.txt\" wurde auf der Festplatte geändert."
                            << QStringList{"&Neu laden", "&Ignorieren"};
}

void TestDiskChanges::theNoticeSpeaksTheInterfaceLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, told);
    QFETCH(QStringList, buttons);
    Fixture f;
    // Set before the change is found, so the notice is built with this language.
    f.ctx.state.languageCode = language;
    const QString file = f.load(QStringLiteral("letter.txt"), kOriginal);
    writeFile(file, kOther);
    checkDisk(f.ctx);
    QCOMPARE(f.noticeText(), told);
    QCOMPARE((QStringList{f.button("reload")->text(), f.button("keep")->text()}), buttons);
    QVERIFY(!f.button("compare")->isVisible()); // nothing of the text's own to compare
    // Reachable by its access key while the text has the focus.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.ctx.panes.front()->setFocus();
    // The key goes to the text pane, not to the button. If it were not taken as an access key, the
    // pane would not end up with the file's text.
    QTest::keyClick(f.ctx.panes.front(), language == QLatin1String("ENG") ? Qt::Key_R : Qt::Key_N, Qt::AltModifier);
    QCOMPARE(f.text(), kOther);
}

QTEST_MAIN(TestDiskChanges)
#include "tst_diskchanges.moc"
