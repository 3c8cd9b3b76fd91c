// New, Append and Delete, and the scratch file they share with the exit.

#include "DocumentFixture.h"
#include "documents/Documents.h"

using namespace quillon;
using quillon::testing::DocumentFixture;

namespace {
// Runs New, Append and Delete on files under a fixture's folder and checks the text, path, caption
// and disk afterwards. Dialog and message answers are queued on the scripted host before a command
// is called. New and Delete both lead to a scratch path named text1.txt, but New creates the file
// if there is none, while Delete just takes the name. A file that was already there under that
// name belongs to the user, and the tests hold the commands and the exit to that difference.
// Folder paths kept in the state end in a separator, which this helper adds for comparison.
QString withSeparator(const QString &dir)
{
    return dir + QDir::separator();
}

// Kept as int in the table and cast back in the switch. UsersEmptyFile acts before New, the next
// two and OtherDocument act after it, and FreshScratch adds no step of its own.
enum ScratchStory { FreshScratch, ScratchTypedIntoOnDisk, UsersEmptyFile, UsersFileInCapitals, OtherDocument };
} // namespace

// Each test slot builds its own DocumentFixture, so documents, queued answers and recorded
// messages do not pass from one test or row to the next.
class TestNewAppendDelete : public QObject {
    Q_OBJECT
private slots:
    void newMakesAnEmptyScratchDocument();
    void newAfterACommandLineStartGoesBesideTheLastDocument();
    void newNeverEmptiesAUsersText1();
    void newOffersToSaveChangesFirst();
    void exitRemovesOnlyOurEmptyScratchFile_data();
    void exitRemovesOnlyOurEmptyScratchFile();

    void appendAsksWithItsFixedFilter_data();
    void appendAsksWithItsFixedFilter();
    void appendHonoursTheSizeLimit_data();
    void appendHonoursTheSizeLimit();
    void appendTakesRawBytes_data();
    void appendTakesRawBytes();
    void appendWithoutAFileChangesNothing_data();
    void appendWithoutAFileChangesNothing();

    void deleteAsksWithNoAsTheDefault_data();
    void deleteAsksWithNoAsTheDefault();
    void deleteRemovesTheFileAndKeepsTheText();
    void deleteDoesNothingWithAnEmptyBaseline();
    void deleteNeverRemovesAUsersText1();
    void deleteRemovesAText1TheUserOpened_data();
    void deleteRemovesAText1TheUserOpened();
};

void TestNewAppendDelete::newMakesAnEmptyScratchDocument()
{
    DocumentFixture f;
    // Loading a batch file first gives New something to clear or to leave alone: text, caption,
    // type action, recent files and the folder of the last document.
    f.load(QStringLiteral("run.bat"), "echo");
    const QStringList recent = f.recentCaptions();
    f.ctx.status.line()->setText(QStringLiteral("Line:7"));
    const QString cwd = f.path(QStringLiteral("cwd"));
    QVERIFY(QDir().mkpath(cwd));
    // The current folder differs from the loaded file's folder, so the checks can tell which of
    // them New used.
    f.host.currentDirectory = cwd;
    newDocument(f.ctx);
    const QString scratch = withSeparator(cwd) + QStringLiteral("text1.txt");
    QCOMPARE(f.ctx.state.workDir, withSeparator(cwd));
    QCOMPARE(f.ctx.state.filePath, scratch);
    QVERIFY(QFileInfo::exists(scratch));
    QCOMPARE(QFileInfo(scratch).size(), 0);
    // New found no file of this name and made one, so the document records it as its own; the exit
    // relies on this before it removes anything.
    QVERIFY(f.ctx.document.scratchFileIsOurs());
    QCOMPARE(f.text(), QByteArray());
    // The baseline is emptied along with the text. Were it still "echo", the new document would
    // count as changed at once.
    QCOMPARE(f.ctx.text1.text(), QByteArray());
    QVERIFY(!f.changed());
    QCOMPARE(f.caption(), QStringLiteral("Quillon (") + scratch + QLatin1Char(')'));
    // The action shown for the batch file has to go, since text1.txt has no type action.
    QCOMPARE(f.visibleTypeAction(), -1);
    // New leaves the folder of the last document, the recent files and the status line.
    QCOMPARE(f.ctx.state.fileDir, withSeparator(f.dir.path()));
    QCOMPARE(f.recentCaptions(), recent);
    QCOMPARE(f.ctx.status.line()->text(), QStringLiteral("Line:7"));
}

void TestNewAppendDelete::newAfterACommandLineStartGoesBesideTheLastDocument()
{
    DocumentFixture f;
    // With a command line present, New turns to the folder of the last document, here docs, for
    // its scratch file. The last check rules out one in the fixture's top folder.
    f.host.commandLineText = QStringLiteral("whatever");
    f.load(QStringLiteral("docs/a.txt"), "a");
    newDocument(f.ctx);
    const QString expected = f.path(QStringLiteral("docs/text1.txt"));
    QCOMPARE(f.ctx.state.filePath, expected);
    QVERIFY(QFileInfo::exists(expected));
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("text1.txt"))));
}

void TestNewAppendDelete::newNeverEmptiesAUsersText1()
{
    DocumentFixture f;
    const QString users = f.write(QStringLiteral("text1.txt"), "my own notes");
    newDocument(f.ctx);
    // The path names the user's file while the text is empty, so file and document disagree on
    // purpose: New took the name but neither read nor emptied the file.
    QCOMPARE(f.ctx.state.filePath, users);
    QCOMPARE(f.read(users), QByteArray("my own notes"));
    QVERIFY(!f.ctx.document.scratchFileIsOurs());
    QCOMPARE(f.text(), QByteArray());

    // Saving goes through the dialog, and the exit leaves the file alone.
    f.type("new text");
    // A plain save to the current path would overwrite the notes, so the save has to ask for a
    // name; this is the answer it gets.
    f.host.fileAnswers << f.path(QStringLiteral("saved.txt"));
    (void)saveDocument(f.ctx);
    QCOMPARE(f.read(users), QByteArray("my own notes"));
    // Puts the path back on the user's file after the save, so the name fits at exit and the
    // missing ownership is what must protect the file.
    f.ctx.state.filePath = users;
    removeScratchFileAtExit(f.ctx);
    QCOMPARE(f.read(users), QByteArray("my own notes"));
}

void TestNewAppendDelete::newOffersToSaveChangesFirst()
{
    DocumentFixture f;
    const QString path = f.load(QStringLiteral("a.txt"), "a");
    f.type("a, edited");
    f.host.messageAnswers << platform::answer::Yes;
    newDocument(f.ctx);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages[0].style, 36);
    // The save has to come before the text is emptied. In the other order a.txt would be
    // overwritten with nothing.
    QCOMPARE(f.read(path), QByteArray("a, edited"));
    QCOMPARE(f.text(), QByteArray());
}

void TestNewAppendDelete::exitRemovesOnlyOurEmptyScratchFile_data()
{
    QTest::addColumn<int>("story");
    QTest::addColumn<bool>("removed");
    QTest::newRow("the empty scratch file this run made") << int(FreshScratch) << true;
    QTest::newRow("scratch file written to by someone else") << int(ScratchTypedIntoOnDisk) << false;
    QTest::newRow("an empty text1.txt that was there before") << int(UsersEmptyFile) << false;
    QTest::newRow("document TEXT1.TXT: our text1.txt goes, theirs stays") << int(UsersFileInCapitals) << true;
    QTest::newRow("another document is open") << int(OtherDocument) << false;
}

void TestNewAppendDelete::exitRemovesOnlyOurEmptyScratchFile()
{
    QFETCH(int, story);
    QFETCH(bool, removed);
    DocumentFixture f;
    const QString scratch = f.path(QStringLiteral("text1.txt"));
    // Has to exist before New runs: New then finds the name taken and does not count the file as
    // its own, though it is as empty as one it would have made.
    if (story == UsersEmptyFile)
        f.write(QStringLiteral("text1.txt"), "");
    newDocument(f.ctx);
    QCOMPARE(f.ctx.state.filePath, scratch);
    QString capitals;
    switch (ScratchStory(story)) {
    // Ownership alone is not enough. The file was made by this run but has content by now, so the
    // exit must look at the disk again and leave it.
    case ScratchTypedIntoOnDisk:
        f.write(QStringLiteral("text1.txt"), "written by another program");
        break;
    // The document's name matches text1.txt when case is ignored, so the exit does act, but on the
    // file New made and not on the one the path names. The case needs a file system that holds
    // both names side by side.
    case UsersFileInCapitals:
        capitals = f.write(QStringLiteral("TEXT1.TXT"), "");
        f.ctx.state.filePath = capitals;
        break;
    case OtherDocument:
        // The name ends in text1.txt without being it, so a match on the ending would be wrong.
        // Our own empty scratch file stays too, because another document is open.
        f.ctx.state.filePath = f.write(QStringLiteral("mytext1.txt"), "");
        break;
    default:
        break;
    }
    removeScratchFileAtExit(f.ctx);
    // Asks about the scratch file New used, even where the state's path was pointed elsewhere in
    // the switch.
    QCOMPARE(QFileInfo::exists(scratch), !removed);
    if (!capitals.isEmpty())
        QVERIFY(QFileInfo::exists(capitals));
    if (story == OtherDocument)
        QVERIFY(QFileInfo::exists(f.ctx.state.filePath));
}

void TestNewAppendDelete::appendAsksWithItsFixedFilter_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstPair");
    // The run of blanks before the bracket is part of the expected text, and its length differs
    // between the languages so that the brackets line up.
    QTest::newRow("English") << "ENG" << "Append File"
                             << "Text Files, Ini Files                     (*.txt,*.ini)|*.txt;*.ini|";
    QTest::newRow("German") << "DEU" << QString::fromUtf8("Datei anhängen")
                            << "Text-Dateien, Ini-Dateien                 (*.txt,*.ini)|*.txt;*.ini|";
}

void TestNewAppendDelete::appendAsksWithItsFixedFilter()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, firstPair);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    f.host.currentDirectory = f.path(QStringLiteral("cwd"));
    // A remembered filter choice other than the first, so the index of 1 checked below shows that
    // Append does not take it over.
    f.ctx.dialogFilterIndex = 4;
    // No value means the dialog was cancelled; the test needs just the recorded request.
    f.host.fileAnswers << std::nullopt;
    appendCommand(f.ctx);
    QCOMPARE(f.host.openRequests.size(), 1);
    const platform::FileDialogRequest &r = f.host.openRequests[0];
    QCOMPARE(r.title, title);
    QVERIFY(r.filter.startsWith(firstPair));
    // Five descriptions and five patterns make ten parts, so nine bars lie between them and none
    // follows the last.
    QCOMPARE(r.filter.count(QLatin1Char('|')), 9); // five pairs
    QVERIFY(r.filter.endsWith(QLatin1String("(*.*)|*.*")));
    QVERIFY(!r.filter.contains(f.ctx.filtlist.first())); // not the filter list
    QCOMPARE(r.filterIndex, 1);
    QCOMPARE(r.initialDir, f.host.currentDirectory);
    QCOMPARE(r.fileName, QString());
    QCOMPARE(r.flags, 2);
}

void TestNewAppendDelete::appendHonoursTheSizeLimit_data()
{
    QTest::addColumn<int>("documentBytes");
    QTest::addColumn<int>("fileBytes");
    QTest::addColumn<bool>("taken");
    // The CR LF put in front of the file's text counts: 64,898 + 2 + 100 = 65,000.
    QTest::newRow("64,898 + CR LF + 100 = 65,000") << 64898 << 100 << true;
    // One byte more than the row above: 64,899 + 2 + 100 = 65,001, the smallest total that is
    // refused.
    QTest::newRow("64,899 + CR LF + 100") << 64899 << 100 << false;
    // Text and file alone make exactly 65,000; a check that forgot the two bytes of CR LF would
    // let this one through.
    QTest::newRow("64,900 + CR LF + 100") << 64900 << 100 << false;
    // An empty document gets the CR LF as well, so the largest file it can take is 65,000 - 2 =
    // 64,998 bytes.
    QTest::newRow("empty + CR LF + 64,998") << 0 << 64998 << true;
    QTest::newRow("empty + CR LF + 64,999") << 0 << 64999 << false;
}

void TestNewAppendDelete::appendHonoursTheSizeLimit()
{
    QFETCH(int, documentBytes);
    QFETCH(int, fileBytes);
    QFETCH(bool, taken);
    DocumentFixture f;
    const QString path = f.load(QStringLiteral("doc.txt"), "");
    const QByteArray document(documentBytes, 'd');
    // The text is typed over an empty loaded file, so the baseline stays empty and a change to it
    // by Append would show at the end.
    f.type(document);
    const QByteArray file(fileBytes, 'f');
    f.host.fileAnswers << f.write(QStringLiteral("more.txt"), file);
    appendCommand(f.ctx);
    // A file that fits is added whole and without a message. One that does not is refused whole:
    // the text stays as it was, with no part of the file and no stray CR LF.
    if (taken) {
        QVERIFY(f.host.messages.isEmpty());
        QCOMPARE(f.text(), document + "\r\n" + file);
    } else {
        QCOMPARE(f.host.messages.size(), 1);
        QCOMPARE(f.host.messages[0].text, QStringLiteral("Max. file size = 64 kByte"));
        QCOMPARE(f.host.messages[0].style, 16);
        QCOMPARE(f.text(), document);
    }
    // Append never touches the path or the baseline.
    QCOMPARE(f.ctx.state.filePath, path);
    QCOMPARE(f.ctx.text1.text(), QByteArray());
}

void TestNewAppendDelete::appendTakesRawBytes_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("wordWrap");
    // Gives "\r\ntail": the line break is added even when there is no text before it.
    QTest::newRow("to an empty document") << QByteArray() << "a.txt" << QByteArray("tail") << 0;
    // The length of 6 is given because the bytes hold zeros; without it the array would end at the
    // first one. The file starts with the UTF-16 little-endian mark, which must arrive in the
    // middle of the document like other bytes.
    QTest::newRow("UTF-16 registry file, mark and zeros kept")
        << QByteArray("head") << "keys.reg" << QByteArray("\xFF\xFEW\0i\0", 6) << 1;
    // The result is x CR, CR LF, LF NUL CR. Line ends that meet at the seam are neither joined nor
    // completed, and the NUL does not cut the text short.
    QTest::newRow("lone CR, LF and NUL") << QByteArray("x\r") << "b.bin" << QByteArray("\n\0\r", 3) << 0;
}

void TestNewAppendDelete::appendTakesRawBytes()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(int, wordWrap);
    DocumentFixture f;
    // Set before the load, so the text is in place under this wrap mode when Append adds to it.
    f.ctx.state.wordWrap = int16_t(wordWrap);
    f.load(QStringLiteral("doc.txt"), document);
    f.host.fileAnswers << f.write(name, file);
    appendCommand(f.ctx);
    QCOMPARE(f.text(), document + "\r\n" + file);
    // The baseline still holds the loaded bytes, so the appended text counts as an unsaved change.
    QVERIFY(f.changed());
}

void TestNewAppendDelete::appendWithoutAFileChangesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("cancelled") << 0;
    QTest::newRow("name of a missing file") << 1;
    QTest::newRow("a folder") << 2;
}

void TestNewAppendDelete::appendWithoutAFileChangesNothing()
{
    QFETCH(int, kind);
    DocumentFixture f;
    f.load(QStringLiteral("doc.txt"), "text");
    const QString missing = f.path(QStringLiteral("missing.txt"));
    const QString folder = f.path(QStringLiteral("folder"));
    // The folder must really exist, so that this row differs from the missing file: the name is
    // found on disk but cannot be read as a file.
    QVERIFY(QDir().mkpath(folder));
    // Three ways to end up without bytes to add. All of them must pass in silence, leaving text
    // and changed state as they were.
    if (kind == 0)
        f.host.fileAnswers << std::nullopt;
    else
        f.host.fileAnswers << (kind == 1 ? missing : folder);
    appendCommand(f.ctx);
    QCOMPARE(f.text(), QByteArray("text"));
    QVERIFY(!f.changed());
    QVERIFY(f.host.messages.isEmpty());
    // Trying to open the missing name must not create it.
    QVERIFY(!QFileInfo::exists(missing));
}

void TestNewAppendDelete::deleteAsksWithNoAsTheDefault_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    // The path takes the place of %1, which follows the verb in English and comes before it in
    // German; hence a pattern and not a fixed prefix.
    QTest::newRow("English") << "ENG" << "Delete %1" << "........ are you sure ?";
    QTest::newRow("German") << "DEU" << QString::fromUtf8("%1 löschen ?") << "........ sind Sie sicher ?";
}

void TestNewAppendDelete::deleteAsksWithNoAsTheDefault()
{
    QFETCH(QString, language);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    const QString path = f.load(QStringLiteral("keep.txt"), "content");
    deleteCommand(f.ctx); // unscripted: the default button answers
    QCOMPARE(f.host.messages.size(), 1);
    // Path line and question are parted by a lone CR. In English this reads "Delete", a blank and
    // the full path, then the line with the dots.
    QCOMPARE(f.host.messages[0].text, head.arg(path) + QChar(13) + tail);
    QCOMPARE(f.host.messages[0].style, 4 + 256); // Yes/No, no icon, No the default
    QCOMPARE(f.host.messages[0].title, QStringLiteral("Quillon"));
    // An unanswered question must count as No, so both the file and the document's path stay.
    QCOMPARE(f.read(path), QByteArray("content"));
    QCOMPARE(f.ctx.state.filePath, path);
}

void TestNewAppendDelete::deleteRemovesTheFileAndKeepsTheText()
{
    DocumentFixture f;
    const QString cwd = f.path(QStringLiteral("cwd"));
    QVERIFY(QDir().mkpath(cwd));
    f.host.currentDirectory = cwd;
    const QString path = f.load(QStringLiteral("docs/page.html"), "<html>");
    QCOMPARE(f.visibleTypeAction(), 3);
    // The text now differs from the file, so the check for no changes after Delete shows that the
    // baseline was brought level with the edited text.
    f.type("<html> edited");
    f.host.messageAnswers << platform::answer::Yes;
    deleteCommand(f.ctx);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(f.text(), QByteArray("<html> edited"));
    QVERIFY(!f.changed());
    const QString scratch = withSeparator(cwd) + QStringLiteral("text1.txt");
    QCOMPARE(f.ctx.state.workDir, withSeparator(cwd));
    QCOMPARE(f.ctx.state.filePath, scratch);
    // Delete gives the document the scratch name without making the file, unlike New, which
    // creates it on disk.
    QVERIFY(!QFileInfo::exists(scratch));
    QCOMPARE(f.caption(), QStringLiteral("Quillon (") + scratch + QLatin1Char(')'));
    QCOMPARE(f.visibleTypeAction(), -1);
    // The recent files still list the deleted path first; Delete does not remove it from there.
    QCOMPARE(f.recentCaptions().first(), QStringLiteral("&1. ") + path);

    // Leaving now asks nothing; the exit finds no scratch file to remove.
    (void)confirmUnsaved(f.ctx);
    removeScratchFileAtExit(f.ctx);
    // The single message is the Delete question. Neither the check for unsaved text nor the exit
    // added one, as nothing counts as changed.
    QCOMPARE(f.host.messages.size(), 1);
}

void TestNewAppendDelete::deleteNeverRemovesAUsersText1()
{
    DocumentFixture f;
    const QString cwd = f.path(QStringLiteral("cwd"));
    QVERIFY(QDir().mkpath(cwd));
    f.host.currentDirectory = cwd;
    const QString users = withSeparator(cwd) + QStringLiteral("text1.txt");
    // Placed at the very path the document will get after the first Delete, before either command
    // runs.
    QVERIFY(platform::files::writeAll(users, "the user's own notes"));
    f.load(QStringLiteral("other.txt"), "other text");
    // The first Delete turns the document into the scratch path, the second must not hit the user's file.
    f.host.messageAnswers << platform::answer::Yes << platform::answer::Yes;
    deleteCommand(f.ctx);
    QCOMPARE(f.ctx.state.filePath, users);
    deleteCommand(f.ctx);
    QCOMPARE(platform::files::readAll(users).value_or("<gone>"), QByteArray("the user's own notes"));
    QCOMPARE(f.text(), QByteArray("other text"));
}

void TestNewAppendDelete::deleteRemovesAText1TheUserOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("text1.txt in the current folder") << "text1.txt";
    QTest::newRow("TEXT1.TXT in the current folder") << "TEXT1.TXT";
    QTest::newRow("text1.txt in another folder") << "docs/text1.txt";
}

void TestNewAppendDelete::deleteRemovesAText1TheUserOpened()
{
    QFETCH(QString, name);
    DocumentFixture f;
    // Makes the first row's file the same path as the scratch file, so the name cannot be what
    // decides.
    f.host.currentDirectory = f.dir.path();
    const QString path = f.write(name, "notes the user wants gone");
    f.host.fileAnswers << path;
    // The file is opened through the dialog and its content read, so Delete applies to it as to
    // other documents. In the test above the document only took over the name after a Delete, and
    // there the file had to stay.
    openCommand(f.ctx);
    QCOMPARE(f.ctx.state.filePath, path);
    f.host.messageAnswers << platform::answer::Yes;
    deleteCommand(f.ctx);
    QCOMPARE(f.host.messages.size(), 1);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(f.text(), QByteArray("notes the user wants gone"));
    QVERIFY(!f.changed());

    // The scratch path now names no file of the user's; a file put there later survives a second Delete.
    const QString later = f.write(QStringLiteral("text1.txt"), "written later");
    f.host.messageAnswers << platform::answer::Yes;
    deleteCommand(f.ctx);
    QCOMPARE(f.read(later), QByteArray("written later"));
}

void TestNewAppendDelete::deleteDoesNothingWithAnEmptyBaseline()
{
    DocumentFixture f;
    // The lambda runs at once: it calls New first and then takes the path New has set.
    const QString scratch = [&] { newDocument(f.ctx); return f.ctx.state.filePath; }();
    f.type("typed into a new document");
    // Delete goes by the baseline, which is empty after New, and not by the typed text. It returns
    // before asking, so no answer is queued, and both the scratch file and the path stay.
    deleteCommand(f.ctx);
    QVERIFY(f.host.messages.isEmpty());
    QVERIFY(QFileInfo::exists(scratch));
    QCOMPARE(f.ctx.state.filePath, scratch);
}

// Supplies the main that runs the private slots. They are found through the meta-object code in
// the moc file below, which is included here because the class is defined in this source file.
QTEST_MAIN(TestNewAppendDelete)
#include "tst_newappenddelete.moc"
