// Saving: plain save, save as, the registry form, failures, and the
// unsaved-changes prompt.

#include "DocumentFixture.h"
#include "documents/Documents.h"
#include "platform/Disk.h"

using namespace quillon;
using quillon::testing::DocumentFixture;

namespace {
// Compared whole with the text of the message box, so the lone carriage return between the two
// sentences counts as much as the wording.
const QString kChangedEnglish = QStringLiteral("File has changed ...!\r...... SAVE now ???");
const QString kChangedGerman = QString::fromUtf8("Datei wurde geändert ...!\r...... jetzt SPEICHERN ???");

// The scratch document as New leaves it: the empty file text1.txt made by this run.
QString startScratch(DocumentFixture &f)
{
    // newDocument moves state.filePath to the scratch file. The path is handed back as a copy, so
    // a test can still look for the scratch file after a save has moved filePath on to its new
    // target.
    newDocument(f.ctx);
    return f.ctx.state.filePath;
}

// The rows carry these values as int and the test casts them back for its switch. The first two
// fail a plain save on the loaded path, the last two fail a save as on a path answered in the
// dialog.
enum Failure { NoTemporaryFile, FolderGone, SaveAsOntoAFolder, SaveAsIntoMissingFolder };
} // namespace

// Each test builds its own DocumentFixture, queues the user's answers in f.host, calls one save
// function and then reads back what the host recorded. Answers have to be queued before the call,
// because the dialogs are answered while it runs. An answer of nullopt stands for a cancelled file
// dialog.
class TestSaveDocument : public QObject {
    Q_OBJECT
private slots:
    void plainSaveWritesTheActivePane_data();
    void plainSaveWritesTheActivePane();
    void registryTextIsWrittenInItsForm_data();
    void registryTextIsWrittenInItsForm();
    void scratchDocumentIsSavedThroughTheDialog();
    void namesHoldingText1GoBackToTheDialog_data();
    void namesHoldingText1GoBackToTheDialog();
    void saveAsDialogProposesNameAndType_data();
    void saveAsDialogProposesNameAndType();
    void cancelledSaveAsChangesNothing();
    void failedSaveKeepsTheOldFileAndSaysSo_data();
    void failedSaveKeepsTheOldFileAndSaysSo();
    void promptAsksYesNoInTheUsersLanguage_data();
    void promptAsksYesNoInTheUsersLanguage();
    void unchangedDocumentIsNeverPromptedFor();
    void yesOnAScratchNameAsksForANewName_data();
    void yesOnAScratchNameAsksForANewName();
};

void TestSaveDocument::plainSaveWritesTheActivePane_data()
{
    QTest::addColumn<int>("wordWrap");
    QTest::newRow("no wrap") << 0;
    QTest::newRow("wrap") << 1;
}

// Checks that a document with an ordinary name is written straight to its own path, without a
// dialog, and that the panes, the recent list and the caption agree with it afterwards. It runs
// once for each word-wrap setting.
void TestSaveDocument::plainSaveWritesTheActivePane()
{
    QFETCH(int, wordWrap);
    DocumentFixture f;
    // Set before the load, so that loading, typing and saving all run in the same wrap mode.
    f.ctx.state.wordWrap = int16_t(wordWrap);
    const QString path = f.load(QStringLiteral("a.txt"), "old");
    // The first recent entry and the window title are spoilt on purpose. Without this, values left
    // over from loading the same path would satisfy the checks at the end even if the save
    // refreshed neither.
    f.ctx.recentFiles.paths[0].clear();
    showRecentFiles(f.ctx);
    f.window->setWindowTitle(QStringLiteral("stale"));
    f.type("new\r\nline\r");
    QCOMPARE(saveDocument(f.ctx), SaveOutcome::Saved);
    QVERIFY(f.host.saveRequests.isEmpty());
    QCOMPARE(f.read(path), QByteArray("new\r\nline\r"));
    // The three text holders are compared after this call; the test does not claim that they agree
    // before it.
    f.ctx.panes.syncCovered();
    QCOMPARE(f.ctx.text2->text(), QByteArray("new\r\nline\r"));
    QCOMPARE(f.ctx.wtext->text(), QByteArray("new\r\nline\r"));
    QCOMPARE(f.ctx.text1.text(), QByteArray("new\r\nline\r"));
    QCOMPARE(f.recentCaptions().first(), QStringLiteral("&1. ") + path);
    QCOMPARE(f.caption(), QStringLiteral("Quillon (") + path + QLatin1Char(')'));
}

void TestSaveDocument::registryTextIsWrittenInItsForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("file");
    // The header is recognised whatever its case and the file becomes a FF FE mark followed by two
    // bytes per character. The text has 36 header characters, CR, LF and one E4 byte, 39 in all,
    // hence 2 + 2 * 39 = 80 bytes. The length must be given because the literal is full of NULs,
    // and it is split before digits so that \0 followed by 5 or 0 is not read as one octal escape.
    QTest::newRow("REG with header in mixed case")
        << "keys.REG" << QByteArray("windows REGISTRY editor Version 5.00\r\n\xE4")
        << QByteArray("\xFF\xFEw\0i\0n\0d\0o\0w\0s\0 \0R\0E\0G\0I\0S\0T\0R\0Y\0 \0e\0d\0i\0t\0o\0r\0 \0"
                      "V\0e\0r\0s\0i\0o\0n\0 \0" "5\0.\0" "0\0" "0\0\r\0\n\0\xE4\0", 2 + 2 * 39);
    // The name alone does not decide: this one ends in .reg, but its first line is another header,
    // so the bytes go out unchanged. The next row is the reverse case, with the header words under
    // a .txt name.
    QTest::newRow("REGEDIT4 stays 8-bit") << "old.reg" << QByteArray("REGEDIT4\r\n") << QByteArray("REGEDIT4\r\n");
    QTest::newRow("txt with header stays 8-bit")
        << "notes.txt" << QByteArray("Registry Editor Version 5.00") << QByteArray("Registry Editor Version 5.00");
}

void TestSaveDocument::registryTextIsWrittenInItsForm()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, file);
    DocumentFixture f;
    // The file is loaded empty and the text typed afterwards, so the form can only follow from the
    // name and from the text at the time of saving, not from what the file held before.
    const QString path = f.load(name, "");
    f.type(text);
    (void)saveDocument(f.ctx);
    QCOMPARE(f.read(path), file);
    QCOMPARE(f.text(), text); // the panes keep the 8-bit text
    QVERIFY(!f.changed());
}

// A plain save of the scratch document turns into a save as. The dialog proposes the scratch name,
// the text goes to the answered path, the scratch file disappears, and path, caption and recent
// list move to the new file.
void TestSaveDocument::scratchDocumentIsSavedThroughTheDialog()
{
    DocumentFixture f;
    const QString scratch = startScratch(f);
    QVERIFY(QFileInfo::exists(scratch));
    f.type("hello");
    // The answered name does not contain text1.txt, so a single dialog is enough; an answer that
    // contains it would bring the dialog back.
    const QString target = f.path(QStringLiteral("letter.txt"));
    f.host.fileAnswers << target;
    (void)saveDocument(f.ctx);
    QCOMPARE(f.host.saveRequests.size(), 1);
    QCOMPARE(f.host.saveRequests[0].fileName, QStringLiteral("text1.txt"));
    QCOMPARE(f.read(target), QByteArray("hello"));
    QVERIFY(!QFileInfo::exists(scratch));
    QCOMPARE(f.ctx.state.filePath, target);
    QCOMPARE(f.caption(), QStringLiteral("Quillon (") + target + QLatin1Char(')'));
    QCOMPARE(f.recentCaptions().first(), QStringLiteral("&1. ") + target);
    QVERIFY(!f.changed());
}

void TestSaveDocument::namesHoldingText1GoBackToTheDialog_data()
{
    QTest::addColumn<bool>("secondAnswered");
    QTest::newRow("second dialog cancelled") << false;
    QTest::newRow("second dialog answered") << true;
}

// Follows a plain save through two dialogs. The loaded name mytext1.txt contains text1.txt, which
// opens the first one; the answer Old_TEXT1.TXT contains it too, in capitals, which opens the
// second. Only the second answer can end the save, by a usable name or by cancelling.
void TestSaveDocument::namesHoldingText1GoBackToTheDialog()
{
    QFETCH(bool, secondAnswered);
    DocumentFixture f;
    // A user's file whose name holds text1.txt is only ever saved under another name.
    const QString mine = f.load(QStringLiteral("mytext1.txt"), "original");
    f.type("changed");
    const QString alsoScratchLike = f.path(QStringLiteral("Old_TEXT1.TXT"));
    const QString final = f.path(QStringLiteral("final.txt"));
    f.host.fileAnswers << alsoScratchLike;
    // The answers are used in the order they were queued. The explicit optional is needed because
    // a plain QString and nullopt have no common type for the conditional operator.
    f.host.fileAnswers << (secondAnswered ? std::optional<QString>(final) : std::nullopt);
    QCOMPARE(saveDocument(f.ctx), secondAnswered ? SaveOutcome::Saved : SaveOutcome::Cancelled);
    QCOMPARE(f.host.saveRequests.size(), 2);
    // The second dialog proposes the name that was just turned down, not the name of the loaded
    // document.
    QCOMPARE(f.host.saveRequests[1].fileName, QStringLiteral("Old_TEXT1.TXT"));
    // Whichever way the second dialog ends, neither the loaded file nor the refused name is
    // written.
    QCOMPARE(f.read(mine), QByteArray("original"));
    QVERIFY(!QFileInfo::exists(alsoScratchLike));
    if (secondAnswered) {
        QCOMPARE(f.read(final), QByteArray("changed"));
        QCOMPARE(f.ctx.state.filePath, final);
        QVERIFY(!f.changed());
    } else {
        QVERIFY(!QFileInfo::exists(final));
        QCOMPARE(f.ctx.state.filePath, mine); // nothing written: the caption's path stays
        QVERIFY(f.changed());
    }
}

void TestSaveDocument::saveAsDialogProposesNameAndType_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("title");
    const QString english = QStringLiteral("Save File");
    const QString german = QStringLiteral("Datei speichern");
    // Filter entries are counted from 1, so the second entry is index 2.
    QTest::newRow("reg: second English entry") << "ENG" << "setup.reg" << 2 << english;
    QTest::newRow("htm: third") << "ENG" << "page.htm" << 3 << english;
    QTest::newRow("html: third") << "ENG" << "page.html" << 3 << english;
    // When several entries fit, the last one counts: all four match here and the expected index is
    // 4, not 1.
    QTest::newRow("'file' matches all four: fourth") << "ENG" << "myfile" << 4 << english;
    // No entry fits, so the index stays at the 3 that the open dialog left behind. The German .reg
    // row below shows the same leftover 3 being replaced by 2.
    QTest::newRow("German list, 'file' matches none: index left by the last dialog")
        << "DEU" << "myfile" << 3 << german;
    QTest::newRow("German list, reg") << "DEU" << "setup.reg" << 2 << german;
}

void TestSaveDocument::saveAsDialogProposesNameAndType()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(int, filterIndex);
    QFETCH(QString, title);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    f.ctx.filtlist = language == QLatin1String("ENG") ? testing::englishDefaultFilters()
                                                      : testing::germanDefaultFilters();
    f.load(QStringLiteral("sub/") + name, "x");
    // The previous file dialog left its third entry selected.
    f.host.fileAnswers << f.path(QStringLiteral("other.txt"));
    // This answer makes the open dialog end on entry 3, which gives the rows a known leftover
    // index to keep or to replace.
    f.host.fileAnswerFilterIndex << 3;
    openCommand(f.ctx);
    // Loaded a second time because the open command was given another file to go to; the save
    // dialog has to propose the name from the row.
    f.load(QStringLiteral("sub/") + name, "x");
    // Deliberately a different folder from the document's own sub folder, so that the check on
    // initialDir can tell the two apart.
    f.host.currentDirectory = f.path(QStringLiteral("cwd"));

    f.host.fileAnswers << std::nullopt;
    (void)saveDocumentAs(f.ctx);
    QCOMPARE(f.host.saveRequests.size(), 1);
    const platform::FileDialogRequest &r = f.host.saveRequests[0];
    QCOMPARE(r.title, title);
    QCOMPARE(r.fileName, name);
    QCOMPARE(r.filterIndex, filterIndex);
    QCOMPARE(r.filter, f.ctx.filtlist.join(QLatin1Char('|')));
    QCOMPARE(r.initialDir, f.host.currentDirectory);
    QCOMPARE(r.flags, 2);
    QVERIFY(f.ctx.tbar->isHidden());
    // The dialog starts in the host's current directory, yet fileDir still names the document's
    // folder, with a separator at its end.
    QCOMPARE(f.ctx.state.fileDir, f.path(QStringLiteral("sub")) + QDir::separator());
}

void TestSaveDocument::cancelledSaveAsChangesNothing()
{
    // A .bat file is used so that there is a type action on show, which the cancelled dialog could
    // disturb.
    DocumentFixture f;
    const QString path = f.load(QStringLiteral("run.bat"), "echo");
    f.type("echo 2");
    const QStringList recent = f.recentCaptions();
    f.host.fileAnswers << std::nullopt;
    QCOMPARE(saveDocumentAs(f.ctx), SaveOutcome::Cancelled);
    QCOMPARE(f.ctx.state.filePath, path);
    QCOMPARE(f.read(path), QByteArray("echo"));
    QVERIFY(f.changed());
    QCOMPARE(f.recentCaptions(), recent);
    // Entry 2 is the one that fits run.bat, and it must still be the visible one.
    QCOMPARE(f.visibleTypeAction(), 2);
}

void TestSaveDocument::failedSaveKeepsTheOldFileAndSaysSo_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("says");
    const QString english = QStringLiteral("could not be saved");
    QTest::newRow("no temporary file can be made") << int(NoTemporaryFile) << "ENG" << english;
    QTest::newRow("folder gone") << int(FolderGone) << "ENG" << english;
    QTest::newRow("folder gone, German") << int(FolderGone) << "DEU"
                                         << QStringLiteral("konnte nicht gespeichert werden");
    QTest::newRow("save as onto a folder") << int(SaveAsOntoAFolder) << "ENG" << english;
    QTest::newRow("save as into a missing folder") << int(SaveAsIntoMissingFolder) << "ENG" << english;
}

// Each case makes one save fail in its own way, and the shared checks at the end then require the
// same result: outcome Failed, one message naming the path that could not be written, and a
// document that is still changed and still belongs to its old file.
void TestSaveDocument::failedSaveKeepsTheOldFileAndSaysSo()
{
    QFETCH(int, failure);
    QFETCH(QString, language);
    QFETCH(QString, says);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    const QString name = QStringLiteral("a.txt");
    // The length is given because the NUL would otherwise end the array early: 9 letters and
    // blanks, CR, LF, NUL and FF make 13 bytes.
    const QByteArray old("old bytes\r\n\0\xFF", 13);
    const QString path = f.load(QStringLiteral("docs/") + name, old);
    f.type("new text");
    const QStringList recent = f.recentCaptions();
    const QString caption = f.caption();

    // The path the message has to name: the document's own for a plain save, replaced by the
    // dialog's answer in the two save-as cases.
    QString target = path;
    // Starts as the wrong result, so a case that forgot to store its outcome would fail the
    // comparison below.
    SaveOutcome outcome = SaveOutcome::Saved;
    switch (Failure(failure)) {
    case NoTemporaryFile: {
        platform::files::FaultPlan plan;
        plan.failAt = platform::files::FaultPlan::Step::Open;
        // The fault lasts until the closing brace of this case, so it covers the save but not the
        // reading of the old file afterwards. The braces are also required by the language, since
        // later case labels may not jump past initialised variables.
        const platform::files::FaultScope faults(plan);
        outcome = saveDocument(f.ctx);
        break;
    }
    case FolderGone:
        QVERIFY(QDir(f.path(QStringLiteral("docs"))).removeRecursively());
        outcome = saveDocument(f.ctx);
        // The save must fail rather than create the missing folder again.
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("docs"))));
        break;
    case SaveAsOntoAFolder:
        target = f.path(QStringLiteral("taken"));
        QVERIFY(QDir().mkpath(target));
        f.host.fileAnswers << target;
        outcome = saveDocumentAs(f.ctx);
        // The folder that holds the wanted name must survive the attempt to save over it.
        QVERIFY(QFileInfo(target).isDir());
        break;
    case SaveAsIntoMissingFolder:
        target = f.path(QStringLiteral("gone/b.txt"));
        f.host.fileAnswers << target;
        outcome = saveDocumentAs(f.ctx);
        QVERIFY(!QFileInfo::exists(target));
        break;
    }
    QCOMPARE(outcome, SaveOutcome::Failed);
    // In the folder-gone rows the test itself deleted the old file, so there is nothing left to
    // compare.
    if (failure != FolderGone)
        QCOMPARE(f.read(path), old);
    QCOMPARE(f.host.messages.size(), 1);
    const auto &m = f.host.messages[0];
    QVERIFY2(m.text.contains(says), qPrintable(m.text));
    QVERIFY(m.text.contains(target));
    QCOMPARE(m.style, 16);
    QCOMPARE(m.title, QStringLiteral("Quillon"));
    QVERIFY(f.changed());
    QCOMPARE(f.text(), QByteArray("new text"));
    // This holds for a failed save as too: the refused target does not become the document's path,
    // so a later plain save still goes to the old file.
    QCOMPARE(f.ctx.state.filePath, path);
    QCOMPARE(f.recentCaptions(), recent);
    QCOMPARE(f.caption(), caption);
}

void TestSaveDocument::promptAsksYesNoInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::newRow("English, No") << "ENG" << int(platform::answer::No) << kChangedEnglish;
    QTest::newRow("English, Yes") << "ENG" << int(platform::answer::Yes) << kChangedEnglish;
    QTest::newRow("German, No") << "DEU" << int(platform::answer::No) << kChangedGerman;
    QTest::newRow("German, Yes") << "DEU" << int(platform::answer::Yes) << kChangedGerman;
}

// Both answers are tried in both languages. Yes writes the text and clears the change; No reports
// Declined, leaves the file as it was and leaves the document changed.
void TestSaveDocument::promptAsksYesNoInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, answer);
    QFETCH(QString, question);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    f.ctx.state.wordWrap = 1;
    const QString path = f.load(QStringLiteral("a.txt"), "before");
    // Setting the pane directly goes round f.type, so the change is noticed only if confirmUnsaved
    // looks at the wrapping pane.
    f.ctx.wtext->setText("after"); // typed into the wrapping pane only
    f.host.messageAnswers << answer;
    const SaveOutcome outcome = confirmUnsaved(f.ctx);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages[0].text, question);
    QCOMPARE(f.host.messages[0].style, 36); // Yes/No, question icon, Yes the default
    QCOMPARE(f.host.messages[0].title, QStringLiteral("Quillon"));
    // The name a.txt is no scratch name, so Yes saves straight to it without a file dialog.
    QVERIFY(f.host.saveRequests.isEmpty());
    const bool yes = answer == platform::answer::Yes;
    QCOMPARE(outcome, yes ? SaveOutcome::Saved : SaveOutcome::Declined);
    QCOMPARE(f.read(path), yes ? QByteArray("after") : QByteArray("before"));
    QCOMPARE(f.changed(), !yes);
}

void TestSaveDocument::unchangedDocumentIsNeverPromptedFor()
{
    DocumentFixture f;
    f.load(QStringLiteral("a.txt"), "same");
    QCOMPARE(confirmUnsaved(f.ctx), SaveOutcome::Unchanged);
    f.type("other");
    // The document counts as changed by comparing its text, not by remembering that something was
    // typed, so going back to "same" makes it unchanged again.
    f.type("same"); // changed and changed back
    QCOMPARE(confirmUnsaved(f.ctx), SaveOutcome::Unchanged);
    QVERIFY(f.host.messages.isEmpty());
    QVERIFY(f.host.saveRequests.isEmpty());
}

void TestSaveDocument::yesOnAScratchNameAsksForANewName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the scratch file") << "text1.txt";
    QTest::newRow("capitals, caught by the save") << "sub/TEXT1.TXT";
}

// Yes leads on to the save-as dialog, because the name is the scratch name in either case of
// letters. Cancelling there has to leave the user's file and the typed text alone.
void TestSaveDocument::yesOnAScratchNameAsksForANewName()
{
    QFETCH(QString, name);
    DocumentFixture f;
    const QString path = f.load(name, "user's own");
    f.type("typed");
    f.host.messageAnswers << platform::answer::Yes;
    f.host.fileAnswers << std::nullopt;
    // The result is Cancelled, not Declined, so a caller can tell a user who backed out from one
    // who chose to drop the changes.
    QCOMPARE(confirmUnsaved(f.ctx), SaveOutcome::Cancelled);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.saveRequests.size(), 1);
    QCOMPARE(f.read(path), QByteArray("user's own"));
    QCOMPARE(f.ctx.state.filePath, path);
    QVERIFY(f.changed());
}

// The .moc file included after this is needed because the class with Q_OBJECT is declared in a
// .cpp file, so its meta-object code has to be compiled here as well.
QTEST_MAIN(TestSaveDocument)
#include "tst_savedocument.moc"
