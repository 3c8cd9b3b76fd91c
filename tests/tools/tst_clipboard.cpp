// The whole text to and from the clipboard (F7, F8).

#include "DocumentFixture.h"
#include "platform/CharTable.h"
#include "platform/QtHost.h"
#include "platform/TextBox.h"
#include "shell/MainWindow.h"
#include "tools/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>

// Lets a CharTable be the type of a test data column, which QTest stores in a QVariant.
Q_DECLARE_METATYPE(quillon::platform::CharTable)

using namespace quillon;
using quillon::testing::DocumentFixture;

namespace {
// The path expected for the scratch document in a folder, with native separators, so that it can
// be compared directly with state.filePath and the caption.
QString scratchIn(const QString &dir)
{
    return QDir::toNativeSeparators(dir) + QDir::separator() + QStringLiteral("text1.txt");
}
} // namespace

// Calls the send and get functions on a document fixture whose host keeps the clipboard as a plain
// string; the last test alone uses the real host and the system clipboard. Slots ending in _data
// fill the table of rows for the slot of the same name, which runs once per row.
class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void sendPutsEveryByteAsItsCp1252Character_data();
    void sendPutsEveryByteAsItsCp1252Character();
    void sendUnderTheDosFontPutsWhatThePaneShows();
    void sendThenGetGivesEveryByteBackInBothTables_data();
    void sendThenGetGivesEveryByteBackInBothTables();
    void clipboardTextIsCleanedLikeAPaste_data();
    void clipboardTextIsCleanedLikeAPaste();
    void getIntoAnEmptyEditorMakesTheScratchDocument_data();
    void getIntoAnEmptyEditorMakesTheScratchDocument();
    void getAsksWhenTheEditorHoldsText_data();
    void getAsksWhenTheEditorHoldsText();
    void getRefusesATextOverTheSizeLimit_data();
    void getRefusesATextOverTheSizeLimit();
    void scratchFileStaysOursOnlyWhileItIs_data();
    void scratchFileStaysOursOnlyWhileItIs();
    void getCanBeUndone();
    void f7AndF8GoThroughTheSystemClipboard();
};

void TestClipboard::sendPutsEveryByteAsItsCp1252Character_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("CR LF kept") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("euro sign, umlaut, sharp s") << QByteArray("\x80 \xFC\xDF") << QStringLiteral("€ üß");
    QTest::newRow("lone CR and lone LF as themselves") << QByteArray("a\rb\nc") << QStringLiteral("a\rb\nc");
    // cp1252 assigns no character to 0x81, so the byte goes out as U+0081 instead of being lost or
    // turned into a question mark.
    QTest::newRow("an undefined cp1252 byte as its C1 control") << QByteArray("\x81") << QStringLiteral("\u0081");
    QTest::newRow("empty text empties the clipboard") << QByteArray() << QString();
}

void TestClipboard::sendPutsEveryByteAsItsCp1252Character()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, clipboard);
    DocumentFixture f;
    f.show();
    // A known old value shows that the clipboard is really overwritten. Without it, the row with
    // empty text would pass even if sending did nothing.
    f.host.clipboard = QStringLiteral("before");
    f.type(text);
    f.ctx.text2->setFocus();
    sendTextToClipboard(f.ctx);
    QCOMPARE(f.host.clipboard, clipboard);
    QCOMPARE(f.text(), text);
    QTRY_VERIFY(f.ctx.panes.front()->hasFocus());
}

void TestClipboard::sendUnderTheDosFontPutsWhatThePaneShows()
{
    DocumentFixture f;
    f.show();
    // The two bytes tell the tables apart: 0x84 and 0xE1 are ä and ß in code page 437, but „ and á
    // in cp1252.
    f.type(QByteArray("\x84\xE1\r\n")); // DOS ä and ß
    // Both panes get the table, so the result does not depend on which of them is in front.
    for (platform::TextBox *pane : {f.ctx.text2, f.ctx.wtext})
        pane->setCharTable(platform::CharTable::Cp437);
    sendTextToClipboard(f.ctx);
    QCOMPARE(f.host.clipboard, QString::fromUtf8("äß\r\n"));
    QCOMPARE(f.text(), QByteArray("\x84\xE1\r\n"));
}

void TestClipboard::sendThenGetGivesEveryByteBackInBothTables_data()
{
    QTest::addColumn<platform::CharTable>("table");
    QTest::newRow("cp1252") << platform::CharTable::Cp1252;
    QTest::newRow("code page 437 (DOS font)") << platform::CharTable::Cp437;
}

// Sends all 256 byte values, empties the editor and fetches them back. This works only if a table
// gives each byte a character of its own and the way back uses the same table.
void TestClipboard::sendThenGetGivesEveryByteBackInBothTables()
{
    QFETCH(platform::CharTable, table);
    const QByteArray every = testing::everyByte();
    DocumentFixture f;
    f.show();
    for (platform::TextBox *pane : {f.ctx.text2, f.ctx.wtext})
        pane->setCharTable(table);
    f.type(every);
    sendTextToClipboard(f.ctx);
    f.type(QByteArray()); // an empty editor takes the clipboard without a question
    // text1 is emptied along with the pane, so that nothing of the sent text is left in the
    // context when the clipboard is fetched.
    f.ctx.text1.setText(QByteArray());
    getTextFromClipboard(f.ctx);
    QVERIFY(f.host.messages.isEmpty());
    // Only the line-end rule of a paste applies: a lone LF or CR becomes a line break.
    QByteArray expected;
    // Bytes 10 and 13 are not neighbours in the run (11 and 12 lie between them), so they never
    // form one CR LF. Each grows to two bytes, and the expected text has 258 bytes instead of 256.
    for (int b = 0; b < 256; ++b)
        expected.append(b == '\n' || b == '\r' ? QByteArray("\r\n") : QByteArray(1, char(b)));
    QCOMPARE(f.text(), expected);
}

void TestClipboard::clipboardTextIsCleanedLikeAPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("LF from another Linux program becomes CR LF") << QStringLiteral("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR LF stays one line break") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("a lone CR becomes CR LF") << QStringLiteral("a\rb") << QByteArray("a\r\nb");
    QTest::newRow("line and paragraph separators become CR LF") << QStringLiteral("a\u2028b\u2029c")
                                                                << QByteArray("a\r\nb\r\nc");
    QTest::newRow("euro sign becomes byte 128") << QStringLiteral("5 €") << QByteArray("5 \x80");
    QTest::newRow("a Greek letter becomes ?") << QStringLiteral("α=1") << QByteArray("?=1");
    // In UTF-16 this character is a surrogate pair, two QChars. The row requires one question mark
    // for the pair, not one for each half.
    QTest::newRow("a character outside the BMP becomes one ?") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
    // These code points lie in Unicode's private use area. Coming from outside they must not be
    // taken for line ends, so they are replaced like any character without a byte.
    QTest::newRow("the pane's private line-end marks become ?") << QStringLiteral("\uE00D\uE00A") << QByteArray("??");
    // The length is given for both strings because a NUL would otherwise end them after the tab.
    QTest::newRow("tab and NUL stay") << QString::fromLatin1("\t\0", 2) << QByteArray("\t\0", 2);
    QTest::newRow("a form feed stays byte 12, the pane's private mark for it becomes ?")
        << QStringLiteral("\f\uE00C") << QByteArray("\f?");
}

// Checks the conversion function on its own, without a window, so a failure here points to the
// cleaning rules and not to the editor.
void TestClipboard::clipboardTextIsCleanedLikeAPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QByteArray, bytes);
    QCOMPARE(tools::clipboardBytes(clipboard), bytes);
}

void TestClipboard::getIntoAnEmptyEditorMakesTheScratchDocument_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("abc") << "abc" << QByteArray("abc");
    QTest::newRow("lines from another program") << "one\ntwo\n" << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("a clipboard without text: an empty scratch document") << "" << QByteArray();
}

void TestClipboard::getIntoAnEmptyEditorMakesTheScratchDocument()
{
    QFETCH(QString, clipboard);
    QFETCH(QByteArray, text);
    DocumentFixture f;
    f.show();
    // A script file name makes the type action with index 0 visible. The check for -1 further down
    // then proves that taking the clipboard drops the old document's type.
    f.load(QStringLiteral("run.vbs"), "");
    QCOMPARE(f.visibleTypeAction(), 0);
    const QString cwd = f.path(QStringLiteral("cwd"));
    QVERIFY(QDir().mkpath(cwd));
    // The current folder is made different from the fixture's own folder, so the checks on workDir
    // and filePath can tell that the scratch document goes to the current folder and not to that
    // of run.vbs.
    f.host.currentDirectory = cwd;
    f.host.clipboard = clipboard;
    getTextFromClipboard(f.ctx);
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(f.text(), text);
    QCOMPARE(f.ctx.text1.text(), text);
    QVERIFY(!f.changed());
    // The covered pane may lag behind the front one, so it is brought into step before its text is
    // compared.
    f.ctx.panes.syncCovered();
    QCOMPARE(f.ctx.wtext->text(), text); // the covered pane, once in step
    QCOMPARE(f.ctx.state.workDir, QDir::toNativeSeparators(cwd) + QDir::separator());
    QCOMPARE(f.ctx.state.filePath, scratchIn(cwd));
    QCOMPARE(f.caption(), QStringLiteral("Quillon (") + scratchIn(cwd) + QLatin1Char(')'));
    QVERIFY(!QFileInfo::exists(scratchIn(cwd))); // the file itself is not written
    QCOMPARE(f.visibleTypeAction(), -1);
    QTRY_VERIFY(f.ctx.panes.front()->hasFocus());
}

void TestClipboard::getAsksWhenTheEditorHoldsText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("text");
    const QString english = QStringLiteral("Edit box is not empty !\rGet text from clipboard ?");
    const QString german = QStringLiteral("Die Datei enthält Text !\rText von der Zwischenablage holen ?");
    QTest::newRow("Yes appends the clipboard behind the text, no line break added")
        << "ENG" << int(platform::answer::Yes) << english << QByteArray("xyzabc");
    QTest::newRow("No changes nothing") << "ENG" << int(platform::answer::No) << english << QByteArray("xyz");
    QTest::newRow("German question, Ja") << "DEU" << int(platform::answer::Yes) << german << QByteArray("xyzabc");
}

void TestClipboard::getAsksWhenTheEditorHoldsText()
{
    QFETCH(QString, language);
    QFETCH(int, reply);
    QFETCH(QString, question);
    QFETCH(QByteArray, text);
    DocumentFixture f;
    f.show();
    f.ctx.state.languageCode = language;
    const QString path = f.load(QStringLiteral("doc.txt"), "xyz");
    f.host.clipboard = QStringLiteral("abc");
    f.host.messageAnswers.append(reply);
    getTextFromClipboard(f.ctx);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages.at(0).text, question);
    // DefaultButton2 makes No the default of the Yes/No pair, so a hasty Enter does not mix the
    // clipboard into the text.
    QCOMPARE(f.host.messages.at(0).style,
             platform::mb::YesNo | platform::mb::Question | platform::mb::DefaultButton2);
    QCOMPARE(f.host.messages.at(0).title, QStringLiteral("Quillon"));
    QCOMPARE(f.text(), text);
    if (reply == platform::answer::Yes) {
        // text1 receives the clipboard part alone, not the joined text. The editor holds "xyzabc"
        // against "abc" here, and the document counts as changed.
        QCOMPARE(f.ctx.text1.text(), QByteArray("abc"));
        QVERIFY(f.changed());
        QCOMPARE(f.ctx.state.filePath, scratchIn(f.dir.path()));
    } else {
        QCOMPARE(f.ctx.text1.text(), QByteArray("xyz"));
        QVERIFY(!f.changed());
        QCOMPARE(f.ctx.state.filePath, path);
    }
    QCOMPARE(DocumentFixture::read(path), QByteArray("xyz"));
}

void TestClipboard::getRefusesATextOverTheSizeLimit_data()
{
    QTest::addColumn<int>("textBytes");
    QTest::addColumn<int>("clipboardBytes");
    QTest::addColumn<bool>("taken");
    QTest::newRow("empty editor, 65,000 bytes: taken") << 0 << 65000 << true;
    QTest::newRow("empty editor, 65,001 bytes: refused") << 0 << 65001 << false;
    QTest::newRow("64,000 + 1,000 bytes: taken") << 64000 << 1000 << true;
    QTest::newRow("64,000 + 1,001 bytes: refused, without the question") << 64000 << 1001 << false;
    // 32,500 line feeds become 65,000 bytes of CR LF: the limit counts the cleaned text.
    QTest::newRow("line feeds counted as CR LF: refused") << 1 << -32500 << false;
}

void TestClipboard::getRefusesATextOverTheSizeLimit()
{
    QFETCH(int, textBytes);
    QFETCH(int, clipboardBytes);
    QFETCH(bool, taken);
    DocumentFixture f;
    f.show();
    const QByteArray text(textBytes, 'x');
    const QString path = f.load(QStringLiteral("doc.txt"), text);
    f.host.clipboard = clipboardBytes < 0 ? QString(-clipboardBytes, QLatin1Char('\n'))
                                          : QString(clipboardBytes, QLatin1Char('c'));
    // A Yes is queued for each row, also where no question is due. A refused row must still show
    // exactly one message, the size error, which proves that the size is checked before the
    // question is asked.
    f.host.messageAnswers.append(platform::answer::Yes);
    getTextFromClipboard(f.ctx);
    if (taken) {
        // The sizes simply add up because the taken rows use the letter c, one byte per character
        // with no line ends to widen.
        QCOMPARE(f.text().size(), textBytes + clipboardBytes);
        QCOMPARE(f.host.messages.size(), text.isEmpty() ? 0 : 1);
        return;
    }
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages.at(0).text, QStringLiteral("Max. file size = 64 kByte"));
    QCOMPARE(f.host.messages.at(0).style, platform::mb::OkOnly | platform::mb::Critical);
    // A refusal must come before anything is touched: the pane, text1 and the file path all still
    // belong to doc.txt.
    QCOMPARE(f.ctx.panes.front()->text(), text);
    QCOMPARE(f.ctx.text1.text(), text);
    QCOMPARE(f.ctx.state.filePath, path);
}

void TestClipboard::scratchFileStaysOursOnlyWhileItIs_data()
{
    QTest::addColumn<bool>("madeByNew");
    QTest::addColumn<bool>("ours");
    QTest::newRow("the empty scratch file New made stays ours, exit removes it") << true << true;
    QTest::newRow("a user's own text1.txt in the folder is never ours") << false << false;
}

// In both rows an empty text1.txt lies in the folder before the clipboard is taken, and the
// document ends up under that path. What differs is who made the file, so ownership has to be
// remembered and cannot be read from the file's name or content.
void TestClipboard::scratchFileStaysOursOnlyWhileItIs()
{
    QFETCH(bool, madeByNew);
    QFETCH(bool, ours);
    DocumentFixture f;
    f.show();
    const QString scratch = scratchIn(f.dir.path());
    if (madeByNew)
        newDocument(f.ctx);
    else
        f.write(QStringLiteral("text1.txt"), "");
    QVERIFY(QFileInfo::exists(scratch));
    f.host.clipboard = QStringLiteral("abc");
    getTextFromClipboard(f.ctx);
    QCOMPARE(f.ctx.state.filePath, scratch);
    QCOMPARE(f.ctx.document.scratchFileIsOurs(), ours);
    // Runs the exit step directly. It must delete the file New made and leave the user's own file
    // in place.
    removeScratchFileAtExit(f.ctx);
    QCOMPARE(QFileInfo::exists(scratch), !ours);
}

void TestClipboard::getCanBeUndone()
{
    DocumentFixture f;
    f.show();
    f.load(QStringLiteral("doc.txt"), "xyz");
    f.host.clipboard = QStringLiteral("abc");
    f.host.messageAnswers.append(platform::answer::Yes);
    getTextFromClipboard(f.ctx);
    QCOMPARE(f.text(), QByteArray("xyzabc"));
    // One undo step must take back the whole appended text, so the insertion has to go through the
    // pane's undo history instead of replacing its content.
    f.ctx.panes.front()->undo();
    QCOMPARE(f.text(), QByteArray("xyz"));
}

// The real host and the system clipboard: what F7 puts there another program
// reads, and what another program put there F8 takes.
void TestClipboard::f7AndF8GoThroughTheSystemClipboard()
{
    QTemporaryDir dir;
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // Declared after dir, so it runs before dir is destroyed: the process leaves the temporary
    // folder before that folder is removed. It also runs when a failed check returns early.
    auto back = qScopeGuard([&previousDir] { QDir::setCurrent(previousDir); });
    platform::QtHost real({});
    MainWindow w(real);
    AppContext &ctx = w.context();
    ctx.state.languageCode = QStringLiteral("ENG");
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ctx.text2->setText("one\r\ntwo \x80");
    QTest::keyClick(ctx.panes.front(), Qt::Key_F7);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one\r\ntwo €"));

    // The editor is emptied so that F8 has no reason to ask; with the real host there is no
    // scripted answer for a question.
    ctx.text2->setText({});
    QGuiApplication::clipboard()->setText(QStringLiteral("from\nelsewhere"));
    QTest::keyClick(ctx.panes.front(), Qt::Key_F8);
    QCOMPARE(ctx.panes.front()->text(), QByteArray("from\r\nelsewhere"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Quillon (") + ctx.state.filePath + QLatin1Char(')'));
    QCOMPARE(ctx.state.filePath, scratchIn(dir.path()));
}

// Supplies a main() with the QApplication that the widgets need. The include below it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
