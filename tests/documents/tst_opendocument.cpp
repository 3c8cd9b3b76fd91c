// Opening a document: the Open command and loadDocument.

#include "DocumentFixture.h"
#include "documents/Documents.h"
#include "documents/RecentFiles.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QStringEncoder>
#include <cstdio>

using namespace quillon;
using quillon::testing::DocumentFixture;

namespace {
// 512 bytes, rising and then falling, so neighbouring values meet in both orders. The text starts
// and ends with NUL, which shows up any step that treats it as a C string.
QByteArray allByteValues()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    for (int b = 255; b >= 0; --b)
        bytes.append(char(b));
    return bytes;
}

QByteArray utf16WithMark(const QString &text)
{
    // The encoder writes no mark unless asked to, so the two bytes FF FE are put in front by hand.
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encoder(text));
}

// True when this process holds a file descriptor on `path`.
bool heldOpen(const QString &path)
{
    QDirIterator it(QStringLiteral("/proc/self/fd"), QDir::Files | QDir::System);
    // The links in /proc name the resolved path, so a temporary folder reached through a symbolic
    // link has to be resolved as well. The file must exist, or the canonical path is empty.
    const QString target = QFileInfo(path).canonicalFilePath();
    while (it.hasNext()) {
        if (QFileInfo(it.next()).symLinkTarget() == target)
            return true;
    }
    return false;
}
} // namespace

// Each test builds its own DocumentFixture, so no document, path or scripted answer carries over.
// Answers for dialogs and message boxes are queued in f.host before the command that will ask.
class TestOpenDocument : public QObject {
    Q_OBJECT
private slots:
    void everyByteSurvivesOpenAndSave_data();
    void everyByteSurvivesOpenAndSave();
    void sizeLimitKeepsThePreviousDocument_data();
    void sizeLimitKeepsThePreviousDocument();
    void refusedFileAtStartUpCannotBeSavedOver();
    void nameThatIsNotUtf8IsRefusedNotSwapped_data();
    void nameThatIsNotUtf8IsRefusedNotSwapped();
    void refusedLoadKeepsThePathWhateverTheCaptionSays_data();
    void refusedLoadKeepsThePathWhateverTheCaptionSays();
    void registryFilesInUtf16AreNarrowed_data();
    void registryFilesInUtf16AreNarrowed();
    void utf16RegistryFileSavesBackToTheSameBytes();
    void missingFileGivesAnEmptyDocument_data();
    void missingFileGivesAnEmptyDocument();
    void unreadablePathKeepsThePreviousDocument_data();
    void unreadablePathKeepsThePreviousDocument();
    void loadSetsFolderCaptionBaselineAndStatusLine_data();
    void loadSetsFolderCaptionBaselineAndStatusLine();
    void openCommandAsksWithTheFilterList_data();
    void openCommandAsksWithTheFilterList();
    void cancelledOpenChangesNothing();
    void openOffersToSaveChangesFirst();
    void fileIsNotHeldOpenAfterLoadOrSave();
};

void TestOpenDocument::everyByteSurvivesOpenAndSave_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("wordWrap");
    // A row that contains NUL needs its length, or the text would end there. The 14 counts 13
    // written bytes and the closing NUL.
    const struct { const char *name; QByteArray bytes; } contents[] = {
        {"all 256 byte values", allByteValues()},
        {"lone CR and lone LF", QByteArray("a\rb\nc\r\n\n\r\r\r\nd\n\r")},
        {"NUL, CR LF and marks", QByteArray("\0\r\n\xFF\xFE\x80\xA0\x81\x8D\x8F\x90\x9D\r", 14)},
        {"ends in lone CR", QByteArray("line\r\nlast\r")},
    };
    // Each content runs with both settings because word wrap decides which of the two text boxes
    // holds the document.
    for (const auto &c : contents) {
        QTest::addRow("%s, no wrap", c.name) << c.bytes << 0;
        QTest::addRow("%s, wrap", c.name) << c.bytes << 1;
    }
}

void TestOpenDocument::everyByteSurvivesOpenAndSave()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, wordWrap);
    DocumentFixture f;
    // Set before the load, so that it already applies when the text is put into a pane.
    f.ctx.state.wordWrap = int16_t(wordWrap);
    f.load(QStringLiteral("in.bin"), bytes);
    // The comparison is byte for byte: no line end may be normalised, and no NUL may cut the text.
    QCOMPARE(f.text(), bytes);
    QCOMPARE(f.ctx.text1.text(), bytes);
    QVERIFY(!f.changed());

    const QString out = f.path(QStringLiteral("out.bin"));
    // The scripted answer to the Save As dialog.
    f.host.fileAnswers << out;
    (void)saveDocumentAs(f.ctx);
    QCOMPARE(f.read(out), bytes);
    // Whichever of the two files the document's path names after Save As, it must hold the same
    // bytes.
    QCOMPARE(f.read(f.ctx.state.filePath), bytes);
    QVERIFY(f.host.messages.isEmpty());
}

void TestOpenDocument::sizeLimitKeepsThePreviousDocument_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message"); // empty: the file is taken
    // The limit is inclusive: 65,000 bytes still load, and one more is refused.
    QTest::newRow("65,000 bytes load") << 65000 << "ENG" << "";
    QTest::newRow("65,001 bytes, English") << 65001 << "ENG" << "Max. file size = 64 kByte";
    QTest::newRow("65,001 bytes, German") << 65001 << "DEU" << QString::fromUtf8("Maximale Dateigrösse ist 64 kByte");
    // Any code but ENG is expected to give the German text, so FRA does too.
    QTest::newRow("1 MB, other language code") << 1000000 << "FRA" << QString::fromUtf8("Maximale Dateigrösse ist 64 kByte");
}

void TestOpenDocument::sizeLimitKeepsThePreviousDocument()
{
    QFETCH(int, size);
    QFETCH(QString, language);
    QFETCH(QString, message);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    const QByteArray previous("echo off\r\n");
    const QString previousPath = f.write(QStringLiteral("prev/run.bat"), previous);
    // Gives the refusal something to lose: text, path, folder, type action, caption and recent
    // list all belong to this file and are compared again below.
    f.loadPath(previousPath);
    const QStringList recentBefore = f.recentCaptions();
    const QString captionBefore = f.caption();

    const QByteArray big(size, 'x');
    const QString bigPath = f.write(QStringLiteral("big.txt"), big);
    f.host.fileAnswers << bigPath;
    openCommand(f.ctx);

    // An empty message marks the row where the file is taken, and the checks for a refusal are
    // skipped.
    if (message.isEmpty()) {
        QVERIFY(f.host.messages.isEmpty());
        QCOMPARE(f.text(), big);
        QCOMPARE(f.ctx.state.filePath, bigPath);
        // The .bat file loaded before gives 2, so -1 for a .txt shows that the type action follows
        // the new file.
        QCOMPARE(f.visibleTypeAction(), -1);
        return;
    }
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages[0].text, message);
    QCOMPARE(f.host.messages[0].style, 16); // critical icon, OK
    QCOMPARE(f.host.messages[0].title, QStringLiteral("Quillon"));
    QCOMPARE(f.text(), previous);
    QVERIFY(!f.changed());
    QCOMPARE(f.ctx.state.filePath, previousPath);
    // fileDir ends with a separator, which absolutePath() leaves out.
    QCOMPARE(f.ctx.state.fileDir, QFileInfo(previousPath).absolutePath() + QDir::separator());
    QCOMPARE(f.visibleTypeAction(), 2);
    QCOMPARE(f.caption(), captionBefore);
    QCOMPARE(f.recentCaptions(), recentBefore);

    // A later save writes the previous document's file, never the refused one.
    f.type("edited\r\n");
    (void)saveDocument(f.ctx);
    // type() replaces the whole text, so nothing of "echo off" is left in the file.
    QCOMPARE(f.read(previousPath), QByteArray("edited\r\n"));
    QCOMPARE(f.read(bigPath), big);
}

void TestOpenDocument::refusedFileAtStartUpCannotBeSavedOver()
{
    DocumentFixture f;
    const QByteArray big(65001, 'b');
    const QString bigPath = f.write(QStringLiteral("big.txt"), big);
    // Called directly, with no document loaded before, so there is no earlier path to fall back to
    // and it has to stay empty.
    QCOMPARE(loadDocument(f.ctx, bigPath), LoadOutcome::TooLarge); // as the command line gives it
    QCOMPARE(f.host.messages.size(), 1);
    // If the refused path stayed here, the save below would replace 65,001 bytes with the five of
    // "typed".
    QVERIFY(f.ctx.state.filePath.isEmpty());

    f.type("typed");
    (void)saveDocument(f.ctx); // has no path: asks for one (the script cancels)
    // The request shows that the save really asked for a name; an untouched big file alone would
    // not prove that.
    QCOMPARE(f.host.saveRequests.size(), 1);
    QCOMPARE(f.read(bigPath), big);
}

void TestOpenDocument::nameThatIsNotUtf8IsRefusedNotSwapped_data()
{
    // Chooses the way in: the recent-file menu or a direct loadDocument call. Both must end in the
    // same refusal.
    QTest::addColumn<bool>("fromRecentFiles");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("says");
    QTest::newRow("command line, English") << false << "ENG" << "The file cannot be read:";
    QTest::newRow("command line, German") << false << "DEU" << "Die Datei kann nicht gelesen werden:";
    QTest::newRow("recent-file entry") << true << "ENG" << "The file cannot be read:";
}

void TestOpenDocument::nameThatIsNotUtf8IsRefusedNotSwapped()
{
    QFETCH(bool, fromRecentFiles);
    QFETCH(QString, language);
    QFETCH(QString, says);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    const QString previous = f.load(QStringLiteral("a.txt"), "a");
    // A cp1252 name copied from a Windows disk: bytes that are not UTF-8.
    const QByteArray raw = QFile::encodeName(f.dir.path()) + "/gr\xF6\xDF" "e.txt";
    // The temporary folder cannot remove a name it cannot read back.
    const auto removeRaw = qScopeGuard([&raw] { std::remove(raw.constData()); });
    {
        // C stdio takes the raw bytes, while a QString could not carry them unchanged. The guard
        // is already set, so a failed check here still removes the file, and it runs before the
        // fixture goes away.
        std::FILE *file = std::fopen(raw.constData(), "wb");
        QVERIFY(file);
        std::fputs("Gr\xF6\xDF" "e", file);
        std::fclose(file);
    }
    // Taken after the file is made, so any further entry comes from the load.
    const QStringList before = QDir(f.dir.path()).entryList(QDir::Files);
    // Decoding replaces the bad bytes, so encoding the result gives a different name. To a plain
    // check that file would look missing, and a missing file in an existing folder is created
    // empty.
    const QString name = QFile::decodeName(raw); // as Qt hands it over
    if (fromRecentFiles) {
        // Index 1 is the second entry, shown as "&2. " in the menu.
        f.ctx.recentFiles.paths[1] = name;
        showRecentFiles(f.ctx);
        openRecentFile(f.ctx, 1);
        QCOMPARE(f.ctx.mrf[1]->text(), QStringLiteral("&2. ") + name); // kept: the file is there
    } else {
        QCOMPARE(loadDocument(f.ctx, name), LoadOutcome::Unreadable);
    }
    QCOMPARE(f.host.messages.size(), 1);
    QVERIFY2(f.host.messages[0].text.startsWith(says), qPrintable(f.host.messages[0].text));
    QCOMPARE(f.host.messages[0].style, platform::mb::OkOnly | platform::mb::Critical);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), before); // no file of another name was made
    // The refused name must not become the document's path, or the next save would write to it.
    QCOMPARE(f.ctx.state.filePath, previous);
    QCOMPARE(f.text(), QByteArray("a"));
}

void TestOpenDocument::refusedLoadKeepsThePathWhateverTheCaptionSays_data()
{
    QTest::addColumn<QString>("refused"); // "big" or "folder"
    QTest::newRow("too large") << "big";
    QTest::newRow("a folder") << "folder";
}

void TestOpenDocument::refusedLoadKeepsThePathWhateverTheCaptionSays()
{
    QFETCH(QString, refused);
    DocumentFixture f;
    const QString previous = f.load(QStringLiteral("a.txt"), "a");
    // The caption is the window's business; the document's path is not read back from it.
    f.window->setWindowTitle(QStringLiteral("a.txt - Quillon"));
    // The folder is only made in the "folder" row; the other row replaces the path with a file one
    // byte over the limit.
    QString path = f.path(QStringLiteral("folder"));
    if (refused == QLatin1String("big"))
        path = f.write(QStringLiteral("big.txt"), QByteArray(65001, 'b'));
    else
        QVERIFY(QDir().mkpath(path));
    // The two rows are refused for different reasons, so any outcome but Loaded is accepted.
    QVERIFY(loadDocument(f.ctx, path) != LoadOutcome::Loaded);
    QCOMPARE(f.ctx.state.filePath, previous);
    QCOMPARE(f.text(), QByteArray("a"));
    f.type("b");
    // Saved, with no file name scripted: the kept path is enough and the save needs no dialog.
    QCOMPARE(saveDocument(f.ctx), SaveOutcome::Saved);
    QCOMPARE(f.read(previous), QByteArray("b"));
}

void TestOpenDocument::registryFilesInUtf16AreNarrowed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("warned");
    // The length is given because of the NULs: FF FE, then 57 00 and 69 00, which narrow to "Wi".
    const QByteArray wi("\xFF\xFE" "W\0i\0", 6);
    QTest::newRow("setup.reg with mark") << "setup.reg" << wi << QByteArray("Wi") << false;
    QTest::newRow("NOTES.REG in capitals") << "NOTES.REG" << wi << QByteArray("Wi") << false;
    // The ending "reg" is enough, in either case and without a dot before it.
    QTest::newRow("noreg without a dot") << "noreg" << wi << QByteArray("Wi") << false;
    QTest::newRow("setup.txt keeps its mark") << "setup.txt" << wi << wi << false;
    // The name alone does not decide: with no FF FE in front the bytes stay as they are, NULs
    // included.
    QTest::newRow("setup.reg without mark") << "setup.reg" << QByteArray("W\0i\0", 4) << QByteArray("W\0i\0", 4) << false;
    // After the mark come 41 00 and a lone 42. The half unit at the end is kept as "B" and not
    // dropped.
    QTest::newRow("odd length") << "odd.reg" << QByteArray("\xFF\xFE" "A\0B", 5) << QByteArray("AB") << false;
    QTest::newRow("mark only") << "empty.reg" << QByteArray("\xFF\xFE") << QByteArray() << false;
    // Only the low byte of each unit is kept: U+20AC becomes AC, U+03A9 becomes A9, and U+00FC
    // becomes FC without loss. Two characters lose their high byte, yet one message is expected.
    QTest::newRow("characters above U+00FF warn once")
        << "wide.reg" << utf16WithMark(QString::fromUtf8("€ and Ω and ü")) << QByteArray("\xAC and \xA9 and \xFC") << true;
}

void TestOpenDocument::registryFilesInUtf16AreNarrowed()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QFETCH(bool, warned);
    DocumentFixture f;
    f.load(name, bytes);
    QCOMPARE(f.text(), text);
    // Narrowing is part of loading and must not count as an edit.
    QVERIFY(!f.changed());
    QCOMPARE(f.host.messages.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(f.host.messages[0].style, 48);
        // The high bytes are gone from the text, so a save could not bring them back; the message
        // has to mention saving.
        QVERIFY(f.host.messages[0].text.contains(QLatin1String("saving")));
    }
}

void TestOpenDocument::utf16RegistryFileSavesBackToTheSameBytes()
{
    DocumentFixture f;
    // Every character here is below U+0100, so narrowing loses nothing and the file can be rebuilt
    // exactly.
    const QByteArray file = utf16WithMark(QString::fromUtf8(
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quillon]\r\n\"Name\"=\"Grüße\"\r\n"));
    const QString path = f.write(QStringLiteral("keys.reg"), file);
    f.loadPath(path);
    QVERIFY(f.text().startsWith("Windows Registry Editor Version 5.00\r\n"));
    // In the document ü and ß are the single bytes FC and DF.
    QVERIFY(f.text().contains("Gr\xFC\xDF" "e"));

    // With the file gone, the bytes compared below can only come from the save, not from a file
    // left untouched.
    QVERIFY(platform::files::remove(path));
    (void)saveDocument(f.ctx);
    // The save has to put back both the FF FE mark and the zero high bytes.
    QCOMPARE(f.read(path), file);
}

void TestOpenDocument::missingFileGivesAnEmptyDocument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fileMade");
    // An existing folder gets an empty file at once. With the folder missing nothing is made on
    // disk, but the document takes the path all the same.
    QTest::newRow("folder exists: empty file made") << "new.txt" << true;
    QTest::newRow("folder missing: nothing made") << "nofolder/new.txt" << false;
}

void TestOpenDocument::missingFileGivesAnEmptyDocument()
{
    QFETCH(QString, name);
    QFETCH(bool, fileMade);
    DocumentFixture f;
    // Unsaved text that the load replaces without a question: no message is expected below.
    f.type("old text");
    const QString path = f.path(name);
    f.loadPath(path);
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(f.text(), QByteArray());
    QVERIFY(!f.changed());
    QCOMPARE(f.ctx.state.filePath, path);
    QCOMPARE(f.caption(), QStringLiteral("Quillon (") + path + QLatin1Char(')'));
    // A path that did not exist still goes to the top of the recent files.
    QCOMPARE(f.recentCaptions().first(), QStringLiteral("&1. ") + path);
    QCOMPARE(QFileInfo::exists(path), fileMade);
    if (fileMade)
        QCOMPARE(QFileInfo(path).size(), 0);
}

void TestOpenDocument::unreadablePathKeepsThePreviousDocument_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("says");
    QTest::newRow("English") << "ENG" << "cannot be read";
    QTest::newRow("German") << "DEU" << "kann nicht gelesen werden";
}

void TestOpenDocument::unreadablePathKeepsThePreviousDocument()
{
    QFETCH(QString, language);
    QFETCH(QString, says);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    // An .htm file has a type action of its own (3), so a change caused by the refused .txt name
    // would show.
    const QString previousPath = f.write(QStringLiteral("page.htm"), "<p>");
    f.host.fileAnswers << previousPath;
    openCommand(f.ctx);
    const QStringList recentBefore = f.recentCaptions();
    const QString captionBefore = f.caption();

    // A folder named like a text file exists but cannot be read as one. Unlike removed
    // permissions, this also holds when the tests run as root.
    const QString folder = f.path(QStringLiteral("afolder.txt"));
    QVERIFY(QDir().mkpath(folder));
    f.host.fileAnswers << folder;
    openCommand(f.ctx);
    QCOMPARE(f.host.messages.size(), 1);
    QVERIFY(f.host.messages[0].text.contains(says));
    QVERIFY(f.host.messages[0].text.contains(folder));
    // Tests just this bit, so other bits of the style are left open.
    QVERIFY(f.host.messages[0].style & 16);
    QCOMPARE(f.text(), QByteArray("<p>"));
    QVERIFY(!f.changed());
    QCOMPARE(f.ctx.state.filePath, previousPath);
    QCOMPARE(f.visibleTypeAction(), 3);
    QCOMPARE(f.caption(), captionBefore);
    QCOMPARE(f.recentCaptions(), recentBefore);
}

void TestOpenDocument::loadSetsFolderCaptionBaselineAndStatusLine_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("wordWrap");
    QTest::newRow("English, no wrap") << "ENG" << 0;
    QTest::newRow("German, wrap") << "DEU" << 1;
}

void TestOpenDocument::loadSetsFolderCaptionBaselineAndStatusLine()
{
    QFETCH(QString, language);
    QFETCH(int, wordWrap);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    f.ctx.state.wordWrap = int16_t(wordWrap);
    // Stale values, in the labels and in the state, so that the 1s checked below must come from
    // the load.
    f.ctx.status.line()->setText(QStringLiteral("Line:12"));
    f.ctx.status.column()->setText(QStringLiteral("Row:5"));
    f.ctx.state.caretLine = 12;
    f.ctx.state.caretColumn = 5;
    const QString path = f.write(QStringLiteral("docs/a.txt"), "one\r\ntwo\r\n");
    f.loadPath(path);
    // The folder comes from the file's own path, with the separator added.
    QCOMPARE(f.ctx.state.fileDir, f.path(QStringLiteral("docs")) + QDir::separator());
    QCOMPARE(f.caption(), QStringLiteral("Quillon (") + path + QLatin1Char(')'));
    // Only the pane in front is filled; the covered one takes the text when word wrap switches.
    platform::TextBox *front = f.ctx.panes.front();
    // Word wrap decides which box is in front, so the other one is worked out here and not named.
    platform::TextBox *covered = front == f.ctx.wtext ? f.ctx.text2 : f.ctx.wtext;
    QCOMPARE(front->text(), QByteArray("one\r\ntwo\r\n"));
    QCOMPARE(covered->text(), QByteArray());
    QCOMPARE(f.ctx.text1.text(), QByteArray("one\r\ntwo\r\n"));
    // Both language rows expect these same label words.
    QCOMPARE(f.ctx.status.line()->text(), QStringLiteral("Line: 1"));
    QCOMPARE(f.ctx.status.column()->text(), QStringLiteral("Row: 1"));
    QCOMPARE(f.ctx.state.caretLine, 1);
    QCOMPARE(f.ctx.state.caretColumn, 1);
    // Switching hands the text over: the box that was empty now holds it and is in front.
    toggleWordWrap(f.ctx);
    QCOMPARE(covered->text(), QByteArray("one\r\ntwo\r\n"));
    QCOMPARE(f.ctx.panes.front(), covered);
}

void TestOpenDocument::openCommandAsksWithTheFilterList_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "ENG" << "Open File";
    QTest::newRow("German") << "DEU" << QString::fromUtf8("Datei öffnen");
}

void TestOpenDocument::openCommandAsksWithTheFilterList()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    // Each entry is already a label and a pattern with "|" between them. Joining the entries with
    // another "|" gives the dialog's single filter string.
    f.ctx.filtlist = QStringList{QStringLiteral("Logs (*.log)|*.log"), QStringLiteral("All (*.*)|*.*")};
    // Not 1, so the index 1 expected in the request cannot be this remembered value.
    f.ctx.dialogFilterIndex = 2;
    // The dialog must start here, and not in the folder of the file chosen below.
    f.host.currentDirectory = f.path(QStringLiteral("cwd"));
    const QString chosen = f.write(QStringLiteral("x.log"), "log");
    f.host.fileAnswers << chosen;
    f.host.fileAnswerFilterIndex << 2;
    openCommand(f.ctx);
    QCOMPARE(f.host.openRequests.size(), 1);
    const platform::FileDialogRequest &r = f.host.openRequests[0];
    QCOMPARE(r.title, title);
    QCOMPARE(r.filter, QStringLiteral("Logs (*.log)|*.log|All (*.*)|*.*"));
    // The dialog opens on the first filter, whatever was selected the last time.
    QCOMPARE(r.filterIndex, 1);
    QCOMPARE(r.initialDir, f.host.currentDirectory);
    QCOMPARE(r.fileName, QString());
    QCOMPARE(r.flags, 2);
    QVERIFY(f.ctx.tbar->isHidden());
    QCOMPARE(f.ctx.state.filePath, chosen);
    QCOMPARE(f.text(), QByteArray("log"));
    QCOMPARE(f.ctx.dialogFilterIndex, 2); // the index the user left selected
}

void TestOpenDocument::cancelledOpenChangesNothing()
{
    DocumentFixture f;
    const QString path = f.write(QStringLiteral("keep.vbs"), "msgbox 1");
    f.loadPath(path);
    // An empty list must not stop the dialog from opening.
    f.ctx.filtlist.clear();
    // An answer without a value stands for Cancel.
    f.host.fileAnswers << std::nullopt;
    openCommand(f.ctx);
    QCOMPARE(f.host.openRequests.size(), 1);
    QCOMPARE(f.host.openRequests[0].filter, QString()); // an empty list gives an empty filter
    QCOMPARE(f.ctx.state.filePath, path);
    QCOMPARE(f.text(), QByteArray("msgbox 1"));
    // 0 belongs to the .vbs file, so the type action has stayed as well.
    QCOMPARE(f.visibleTypeAction(), 0);
    QVERIFY(f.host.messages.isEmpty());
}

void TestOpenDocument::openOffersToSaveChangesFirst()
{
    // The three rounds build on each other: what one saves to disk, a later one reads back.
    DocumentFixture f;
    const QString a = f.write(QStringLiteral("a.txt"), "first");
    const QString b = f.write(QStringLiteral("b.txt"), "second");
    f.loadPath(a);

    // Yes saves, then the chosen file opens.
    f.type("first, edited");
    // The question about changes comes before the file dialog, and each takes its answer from its
    // own queue.
    f.host.messageAnswers << platform::answer::Yes;
    f.host.fileAnswers << b;
    openCommand(f.ctx);
    QCOMPARE(f.host.messages.size(), 1);
    // The edit went to the old file before the new one replaced it in the window.
    QCOMPARE(f.read(a), QByteArray("first, edited"));
    QCOMPARE(f.text(), QByteArray("second"));

    // Yes, then Cancel in the dialog: the saved document stays, unchanged.
    f.type("second, edited");
    f.host.messageAnswers << platform::answer::Yes;
    f.host.fileAnswers << std::nullopt;
    openCommand(f.ctx);
    QCOMPARE(f.read(b), QByteArray("second, edited"));
    QCOMPARE(f.text(), QByteArray("second, edited"));
    // The save was completed before the dialog was cancelled, so the text counts as unchanged
    // although no other file was opened.
    QVERIFY(!f.changed());

    // No: the open goes on and the edit is lost, the file untouched.
    f.type("lost");
    f.host.messageAnswers << platform::answer::No;
    f.host.fileAnswers << a;
    openCommand(f.ctx);
    QCOMPARE(f.read(b), QByteArray("second, edited"));
    // This is the text the first round saved to a.txt, now read from disk; "lost" is in neither
    // file.
    QCOMPARE(f.text(), QByteArray("first, edited"));
}

void TestOpenDocument::fileIsNotHeldOpenAfterLoadOrSave()
{
    // The check reads Linux's list of open descriptors; elsewhere it would find nothing and pass
    // without testing.
    if (!QFileInfo(QStringLiteral("/proc/self/fd")).isDir())
        QSKIP("no /proc/self/fd here");
    DocumentFixture f;
    const QString path = f.write(QStringLiteral("held.txt"), "x");
    f.loadPath(path);
    // The document is still open in the editor here, but its file must already be closed.
    QVERIFY(!heldOpen(path));
    f.type("y");
    (void)saveDocument(f.ctx);
    // Proves that the save wrote the file, so the check after it follows a real write.
    QCOMPARE(f.read(path), QByteArray("y"));
    QVERIFY(!heldOpen(path));
}

// This needs a full GUI application, since the fixture works with a window and text boxes.
QTEST_MAIN(TestOpenDocument)
#include "tst_opendocument.moc"
