// File-type actions (run, register, batch, web page) and Help.

#include "DocumentFixture.h"
#include "documents/Documents.h"
#include "documents/TypeActions.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace quillon;
using quillon::testing::DocumentFixture;

namespace {
// Bits that are combined into one number per row: .hlp with .chm is 3, .html alone is 4, and 0
// means no help file at all.
enum HelpFile { Hlp = 1, Chm = 2, Html = 4 };

// Gives the words of a help page as a reader sees them. A file that cannot be read gives an empty
// string, so the search for the first phrase then fails.
QString pageText(const QString &path)
{
    QString html = QString::fromUtf8(platform::files::readAll(path).value_or(QByteArray()));
    // Tags go before the entities are decoded; the other way round, a decoded < or > could be
    // taken for part of a tag. The pattern also crosses line breaks, so a tag spread over two
    // lines is removed whole.
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"));
    // Runs of blanks and line breaks become one blank, so a phrase that is wrapped in the page
    // source is still found.
    return html.simplified();
}
} // namespace

// Type actions are numbered 0 to 3 for script, registry file, batch file and web page, with -1 for
// none. The tests first check how a path gives that number, then how the number becomes a menu
// entry and a button, and then what the run and help commands ask of the host, which records
// requests instead of starting programs.
class TestTypeActions : public QObject {
    Q_OBJECT
private slots:
    void actionFitsTheEndOfThePath_data();
    void actionFitsTheEndOfThePath();
    void showTypeActionsShowsOneEntryAndItsButton_data();
    void showTypeActionsShowsOneEntryAndItsButton();
    void loadingWithTheToolBarOffShowsTheButtonLater();
    void runHandsTheSavedFileToTheSystem();
    void helpLookupOrder_data();
    void helpLookupOrder();
    void shippedHelpPagesDescribeEveryCommandAndKey_data();
    void shippedHelpPagesDescribeEveryCommandAndKey();
    void helpOpensTheShippedPageBesideTheProgram();
};

void TestTypeActions::actionFitsTheEndOfThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("action");
    QTest::newRow("test.VBS") << "/s/test.VBS" << 0;
    QTest::newRow("setup.reg") << "/s/setup.reg" << 1;
    // The last three letters are enough and no dot is needed, so a file plainly called noreg
    // counts as a registry file.
    QTest::newRow("noreg, no dot") << "/s/noreg" << 1;
    QTest::newRow("run.Bat") << "/s/run.Bat" << 2;
    QTest::newRow("page.htm, three letters") << "/s/page.htm" << 3;
    QTest::newRow("page.html, four letters") << "/s/page.html" << 3;
    QTest::newRow("INDEX.HTML") << "INDEX.HTML" << 3;
    // The ending html is found here although the extension is longer than that.
    QTest::newRow("page.shtml") << "page.shtml" << 3;
    QTest::newRow("text file") << "/s/a.txt" << -1;
    // Only the very end of the path counts; an ending further left is ignored, and in the next row
    // a trailing blank is not trimmed and so hides the .bat.
    QTest::newRow("script saved as text") << "/s/a.vbs.txt" << -1;
    QTest::newRow("trailing blank") << "/s/a.bat " << -1;
    QTest::newRow("hta") << "/s/a.hta" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestTypeActions::actionFitsTheEndOfThePath()
{
    QFETCH(QString, path);
    QFETCH(int, action);
    QCOMPARE(typeActionFor(path), action);
}

void TestTypeActions::showTypeActionsShowsOneEntryAndItsButton_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("button");
    QTest::newRow("bat, tool bar shown") << "run.bat" << 1 << 2 << 2;
    // The menu entry depends on the path alone, while the button also needs the tool bar to be on.
    QTest::newRow("bat, tool bar off: entry only") << "run.bat" << 0 << 2 << -1;
    QTest::newRow("html, tool bar shown") << "page.html" << 1 << 3 << 3;
    QTest::newRow("vbs, tool bar shown") << "x.vbs" << 1 << 0 << 0;
    QTest::newRow("txt: nothing") << "a.txt" << 1 << -1 << -1;
}

void TestTypeActions::showTypeActionsShowsOneEntryAndItsButton()
{
    QFETCH(QString, path);
    QFETCH(int, toolbar);
    QFETCH(int, entry);
    QFETCH(int, button);
    DocumentFixture f;
    // Start from everything shown, so that the hiding is seen too.
    for (int i = 0; i < 4; ++i) {
        // The four commands are reached by adding i to RunScript0, so they have to stay
        // consecutive and in this order in Command.
        f.ctx.buttons.value(Command(int(Command::RunScript0) + i))->show();
        f.ctx.entries.value(Command(int(Command::RunScript0) + i))->setVisible(true);
    }
    f.ctx.state.toolbarVisible = int16_t(toolbar);
    // No such file is written for this test; the path text is all that showTypeActions gets to go
    // by.
    f.ctx.state.filePath = path;
    showTypeActions(f.ctx);
    QCOMPARE(f.visibleTypeAction(), entry);
    // isHidden tells whether the button itself was hidden, whereas isVisible would also depend on
    // its window being shown. With button at -1 no i matches, so all four have to be hidden.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(!f.ctx.buttons.value(Command(int(Command::RunScript0) + i))->isHidden(), i == button);
    // One call leads to one new layout, not to one for each button that changes.
    QCOMPARE(f.layouts, 1);
}

// A load with the tool bar off shows the menu entry but leaves the button hidden. Calling
// showTypeActions again after switching the bar on must bring the button up without a second load.
void TestTypeActions::loadingWithTheToolBarOffShowsTheButtonLater()
{
    DocumentFixture f;
    f.load(QStringLiteral("run.bat"), "echo");
    QCOMPARE(f.visibleTypeAction(), 2);
    QVERIFY(f.ctx.buttons.value(Command::RunScript2)->isHidden());
    f.ctx.state.toolbarVisible = 1; // the tool-bar switch turns it on
    showTypeActions(f.ctx);
    QVERIFY(!f.ctx.buttons.value(Command::RunScript2)->isHidden());
}

void TestTypeActions::runHandsTheSavedFileToTheSystem()
{
    DocumentFixture f;
    const QString path = f.write(QStringLiteral("dir with blank/run.bat"), "echo saved");
    f.loadPath(path);
    // Left unsaved on purpose: running neither saves nor asks first, so the system gets the file
    // as it lies on disk.
    f.type("echo unsaved");
    f.host.openSucceeds = false; // the answer is not looked at
    runTypeAction(f.ctx);
    // The path is handed over as one unquoted string, even with blanks in a folder name.
    QCOMPARE(f.host.opened, QStringList{path});
    QVERIFY(f.host.started.isEmpty());
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(f.read(path), QByteArray("echo saved"));
}

void TestTypeActions::helpLookupOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("present");   // HelpFile bits, for languageCode ENG
    QTest::addColumn<bool>("succeeds"); // whether viewer and default program start
    QTest::addColumn<bool>("viewer");   // winhlp32.exe asked for
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("message");
    QTest::newRow(".hlp wins") << "ENG" << (Hlp | Chm | Html) << true << true << QStringList() << "";
    QTest::newRow(".chm without .hlp") << "ENG" << (Chm | Html) << true << false << QStringList{"chm"} << "";
    QTest::newRow(".html last") << "ENG" << int(Html) << true << false << QStringList{"html"} << "";
    // Failing requests are recorded too. The viewer is asked for the .hlp and fails, the .chm is
    // then tried and fails, and only after that does the message appear.
    QTest::newRow("no viewer for .hlp: on to .chm") << "ENG" << (Hlp | Chm) << false << true << QStringList{"chm"}
                                                    << "Help not available";
    QTest::newRow("nothing opens") << "ENG" << (Chm | Html) << false << false << QStringList{"chm", "html"}
                                   << "Help not available";
    QTest::newRow("none") << "ENG" << 0 << true << false << QStringList() << "Help not available";
    // There is no falling back to another language: the English files are present, but nothing is
    // opened and the message is in German.
    QTest::newRow("German with only English files") << "DEU" << (Hlp | Chm | Html) << true << false << QStringList()
                                                    << "Keine Hilfedatei vorhanden!";
}

// Writes the help files named by the row's bits into the program folder, asks for help and
// compares the host's records with the expected order: .hlp through the viewer, then .chm, then
// .html, each tried when the one before is absent or fails to start.
void TestTypeActions::helpLookupOrder()
{
    QFETCH(QString, language);
    QFETCH(int, present);
    QFETCH(bool, succeeds);
    QFETCH(bool, viewer);
    QFETCH(QStringList, opened);
    QFETCH(QString, message);
    DocumentFixture f;
    f.ctx.state.languageCode = language;
    f.host.startSucceeds = succeeds;
    f.host.openSucceeds = succeeds;
    // appDir already ends with a separator, so the file name is simply appended.
    const QString stem = f.ctx.state.appDir + QStringLiteral("squilENG.");
    const struct { HelpFile bit; const char *extension; } files[] = {{Hlp, "hlp"}, {Chm, "chm"}, {Html, "html"}};
    for (const auto &file : files) {
        if (present & file.bit)
            f.write(QStringLiteral("squilENG.") + QLatin1String(file.extension), "help");
    }
    showHelp(f.ctx);

    QCOMPARE(f.host.started.size(), viewer ? 1 : 0);
    if (viewer) {
        QCOMPARE(f.host.started[0].first, QStringLiteral("winhlp32.exe"));
        QCOMPARE(f.host.started[0].second, QStringList{stem + QStringLiteral("hlp")});
    }
    QStringList expectedOpened;
    for (const QString &extension : opened)
        expectedOpened << stem + extension;
    QCOMPARE(f.host.opened, expectedOpened);
    // A row without a message text expects silence. In the row where nothing opens, two files are
    // tried but succeeds is false, so exactly one message has to follow them.
    if (message.isEmpty() || (succeeds && !opened.isEmpty())) {
        QVERIFY(f.host.messages.isEmpty());
    } else {
        QCOMPARE(f.host.messages.size(), 1);
        QCOMPARE(f.host.messages[0].text, message);
        QCOMPARE(f.host.messages[0].style, 48);
        QCOMPARE(f.host.messages[0].title, QStringLiteral("Quillon"));
    }
}

void TestTypeActions::shippedHelpPagesDescribeEveryCommandAndKey_data()
{
    // The phrases are written as they read on the page, for example with a plain & or >, since
    // pageText has decoded the entities by the time they are looked up. Upper and lower case must
    // match.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("English")
        << "squilENG.html"
        << QStringList{"New File", "Open File", "Append File", "Save File as", "Delete File", "Print View", "Print File",
                       "Run VB Script", "Register File", "Run DOS Batch", "Internet Explorer", "Exit", "Find (F3)",
                       "Find & Replace (F4)", "Go To Line ... (F5)", "Word Wrap (F6)", "Send Text to Clipboard (F7)",
                       "Clipboard GET Text (F8)", "Sort Lines (F9)", "Insert Date (Ctrl+D)", "Insert Time (Ctrl+T)",
                       "Insert EURO Symbol (F12)", "DOS -> Windows", "Windows -> DOS", "System Font",
                       "Terminal (DOS) Font", "Set Font (Screen & Printer)", "Charmap", "Text Colors", "Show Toolbar",
                       "Edit file filters", "Language", "On Top", "About ...", "Brenk on the Web", "Insert", "Esc",
                       "INS", "OVR", "Line:", "Row:", "64 kByte", "SAVE now ???"};
    QTest::newRow("German")
        << "squilDEU.html"
        << QStringList{"Neue Datei", "Datei Öffnen", "Datei Anhängen", "Datei Speichern als", "Datei Löschen",
                       "Druckvorschau", "Datei Drucken", "VB Script Ausführen", "Datei Registrieren",
                       "DOS Batch Ausführen", "Internet Explorer", "Beenden", "Suchen (F3)", "Suchen und Ersetzen (F4)",
                       "Zu Zeilen-Nummer ... (F5)", "Zeilen-Umbruch (F6)", "Text ZUR Zwischenablage (F7)",
                       "Text VON der Zwischenablage (F8)", "Zeilen sortieren (F9)", "Datum einsetzen (Strg+D)",
                       "Uhrzeit einsetzen (Strg+T)", "EURO Symbol einsetzen (F12)", "DOS -> Windows",
                       "Windows -> DOS", "Windows-Zeichensatz", "DOS-(Terminal)-Zeichensatz",
                       "Schriftart (Bildschirm & Drucker)", "Zeichentabelle", "Text-Farben", "Werkzeugleiste sichtbar",
                       "Datei-Filter bearbeiten", "Sprache", "Immer ganz oben", "Info", "Brenk im Internet", "Einfg",
                       "Esc", "INS", "OVR", "Line:", "Row:", "64 kByte", "jetzt SPEICHERN ???"};
}

void TestTypeActions::shippedHelpPagesDescribeEveryCommandAndKey()
{
    QFETCH(QString, page);
    QFETCH(QStringList, mentions);
    // The pages and their style sheet are looked for beside the test program, so the build has to
    // put them there before this test can pass.
    const QString dir = QCoreApplication::applicationDirPath() + QDir::separator();
    QVERIFY2(QFileInfo::exists(dir + page), qPrintable(dir + page));
    QVERIFY(QFileInfo::exists(dir + QStringLiteral("squil.css")));
    const QString text = pageText(dir + page);
    for (const QString &m : mentions)
        QVERIFY2(text.contains(m), qPrintable(page + QStringLiteral(" lacks: ") + m));
}

// Uses the real program folder instead of the fixture's and asks for help once in each language.
// Since .hlp and .chm come first in the lookup, it passes only while neither lies beside the pages
// under the same name.
void TestTypeActions::helpOpensTheShippedPageBesideTheProgram()
{
    DocumentFixture f;
    f.ctx.state.appDir = QCoreApplication::applicationDirPath() + QDir::separator();
    for (const char *language : {"ENG", "DEU"}) {
        f.ctx.state.languageCode = QLatin1String(language);
        showHelp(f.ctx);
    }
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    QCOMPARE(f.host.opened, (QStringList{f.ctx.state.appDir + QStringLiteral("squilENG.html"),
                                         f.ctx.state.appDir + QStringLiteral("squilDEU.html")}));
    QVERIFY(f.host.messages.isEmpty());
}

QTEST_MAIN(TestTypeActions)
#include "tst_typeactions.moc"
