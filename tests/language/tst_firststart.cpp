/*
 * Starts the program in temporary folders and checks that a first start asks for the language
 * before the main window shows, and that the answer holds. A Run joins a scripted host to a real
 * main window, scriptFirstRun queues the user's reply, and runStartup then plays it, so the reply
 * must be queued first. The folder is the state that starts share: a second Run on the same path
 * finds what the first one left there. The last test skips the start-up and takes the settings
 * templates through the reader and the writer, byte for byte.
 */
#include "TestPaths.h"
#include "ScriptedHost.h"
#include "shell/MainWindow.h"
#include "app/Panes.h"
#include "shell/Startup.h"
#include "platform/Files.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;
using quillon::testing::ScriptedHost;

namespace {
const QString kRuntimeDir = QStringLiteral(QUILLON_RUNTIME_DIR);
const QString kTemplateSources = QStringLiteral(QUILLON_TEMPLATE_SOURCES);

// One run of the program in a folder of its own.
struct Run {
    // Both directories are set before the window is built from the host. The process-ending hook
    // becomes an empty function, so a start-up path that calls it comes back to the test.
    explicit Run(const QString &dir)
    {
        host.programDirectory = QDir::toNativeSeparators(dir);
        host.currentDirectory = host.programDirectory;
        window = std::make_unique<MainWindow>(host);
        window->context().endProcess = [] {};
    }
    AppContext &ctx() { return window->context(); }
    QString caption(const char *entry) const { return window->entry(QLatin1String(entry))->text(); }

    // The order of these two matters: members are destroyed in reverse, so the window goes first
    // while the host it was built with still exists.
    ScriptedHost host;
    std::unique_ptr<MainWindow> window;
};

// The starting values are the failing ones. If the box never opens, asked stays false and
// mainWindowVisible stays true, so the checks can't pass by accident.
struct Answer {
    bool asked = false;
    bool mainWindowVisible = true;
    bool firstRunHeight = false;
    bool active = false;
};

// The user's part in the first-run box: `choose` clicks one language button,
// or -1 closes the box through its frame.
void scriptFirstRun(ScriptedHost &host, QWidget *form1, int choose, Answer &answer)
{
    // The lambda runs later, from inside runStartup, and writes to the caller's Answer by
    // reference, so that object must live until the start-up returns. It only records what it
    // sees: a failing QVERIFY in here would leave just the lambda, with the box still open.
    host.modalActions.append([&answer, form1, choose](QDialog &d) {
        answer.asked = true;
        answer.mainWindowVisible = form1->isVisible();
        // A box without this property gives 0 here and so counts as too low.
        answer.firstRunHeight = d.property("heightTwips").toInt() > 5000;
        answer.active = QTest::qWaitForWindowActive(&d);
        if (choose < 0) {
            d.close();
            return;
        }
        // The button is found by its object name, so choose 0 clicks "Clan(0)" and choose 1 clicks
        // "Clan(1)".
        auto *clan = d.findChild<QAbstractButton *>(QStringLiteral("Clan(%1)").arg(choose));
        QTest::mouseClick(clan, Qt::LeftButton, {}, clan->rect().center());
        if (d.isVisible())
            d.close(); // the button failed: do not hang
    });
}

// Call this before runStartup, so that the start-up finds the templates beside the program. A
// failed copy is recorded against the running test and ends this helper, not its caller.
void copyTemplates(const QString &dir)
{
    for (const char *code : {"DEU", "ENG"}) {
        const QString name = QStringLiteral("squillon.") + QLatin1String(code);
        QVERIFY(platform::files::copy(kRuntimeDir + QLatin1Char('/') + name, dir + QLatin1Char('/') + name));
    }
}
} // namespace

class TestFirstStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStartAsksForTheLanguageBeforeTheMainWindow_data();
    void firstStartAsksForTheLanguageBeforeTheMainWindow();
    void missingTemplatesStillStartInTheChosenLanguage();
    void closingTheFirstRunBoxAsksAgainNextTime();
    void chosenLanguageHoldsWhenNothingIsWritable();
    void templatesAreCompleteSettingsFilesInTheWritersFormat_data();
    void templatesAreCompleteSettingsFilesInTheWritersFormat();
};

// Runs once, ahead of the tests. chosenLanguageHoldsWhenNothingIsWritable leans on it too, because
// it creates and deletes a folder below the configuration location.
void TestFirstStart::initTestCase()
{
    // Keeps the template lookup away from the user's own data folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestFirstStart::firstStartAsksForTheLanguageBeforeTheMainWindow_data()
{
    // The number of the button to click; row 0 must lead to DEU and row 1 to ENG.
    QTest::addColumn<int>("choose");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("mnew");
    QTest::addColumn<QString>("mexit");
    QTest::newRow("Deutsch") << 0 << "DEU" << "&Neue Datei" << "&Beenden";
    QTest::newRow("English") << 1 << "ENG" << "&New File" << "E&xit";
}

void TestFirstStart::firstStartAsksForTheLanguageBeforeTheMainWindow()
{
    QFETCH(int, choose);
    QFETCH(QString, code);
    QFETCH(QString, mnew);
    QFETCH(QString, mexit);
    QTemporaryDir dir;
    copyTemplates(dir.path());
    {
        // The inner scope destroys the first window and host before the second Run opens the same
        // folder, as two separate program starts would.
        Run first(dir.path());
        Answer answer;
        scriptFirstRun(first.host, first.window.get(), choose, answer);
        runStartup(first.ctx());
        QVERIFY(answer.asked);
        QVERIFY(!answer.mainWindowVisible);
        QVERIFY(answer.firstRunHeight);
        QVERIFY(answer.active);
        // The list must hold exactly this one entry, so a second modal form during the start-up
        // fails the test as well.
        QCOMPARE(first.host.modalForms, QList<QString>({"info"}));
        QCOMPARE(first.ctx().state.languageCode, code);
        QCOMPARE(first.caption("Mnew"), mnew);
        QCOMPARE(first.caption("Mexit"), mexit);
        QVERIFY(first.window->isVisible());
        // The argument is true for the English row only, so the filter list has to follow the
        // clicked button too.
        QCOMPARE(first.ctx().filtlist, defaultFilters(choose == 1));
        QCOMPARE(int(first.ctx().state.toolbarVisible), 1);
        QCOMPARE(int(first.ctx().state.wordWrap), 1);
        // The new settings file must equal the chosen template byte for byte: a click on button 0
        // gives the contents of squillon.DEU.
        QCOMPARE(platform::files::readAll(dir.filePath(QStringLiteral("squillon.ini"))),
                 platform::files::readAll(dir.filePath(QStringLiteral("squillon.") + code)));
    }
    // The next start goes straight to the main window, in the same language.
    Run second(dir.path());
    runStartup(second.ctx());
    // No reply was queued for this start, and the empty list shows that none was needed.
    QVERIFY(second.host.modalForms.isEmpty());
    QCOMPARE(second.ctx().state.languageCode, code);
    QCOMPARE(second.caption("Mnew"), mnew);
}

// The folder starts empty here, so the language can't come from a template. The second start must
// still know it without asking.
void TestFirstStart::missingTemplatesStillStartInTheChosenLanguage()
{
    QTemporaryDir dir;
    {
        Run first(dir.path());
        Answer answer;
        scriptFirstRun(first.host, first.window.get(), 1, answer);
        runStartup(first.ctx());
        QVERIFY(answer.asked);
        QCOMPARE(first.ctx().state.languageCode, QStringLiteral("ENG"));
        QCOMPARE(first.caption("Mnew"), QStringLiteral("&New File"));
        QCOMPARE(first.ctx().filtlist, defaultFilters(true));
        // A twip is 1/1440 inch, so at 96 pixels per inch one pixel is 15 twips, and 9600 / 15 =
        // 640.
        QCOMPARE(first.window->width(), 640); // the default 9600 twips
    }
    Run second(dir.path());
    runStartup(second.ctx());
    QVERIFY(second.host.modalForms.isEmpty());
    QCOMPARE(second.caption("Mnew"), QStringLiteral("&New File"));
}

void TestFirstStart::closingTheFirstRunBoxAsksAgainNextTime()
{
    QTemporaryDir dir;
    copyTemplates(dir.path());
    // Both passes use the same folder. The second one proves that closing the box left nothing
    // behind that counts as an answer.
    for (int start = 0; start < 2; ++start) {
        Run run(dir.path());
        Answer answer;
        scriptFirstRun(run.host, run.window.get(), -1, answer);
        runStartup(run.ctx());
        QVERIFY(answer.asked);
        QCOMPARE(run.ctx().state.languageCode, QStringLiteral("DEU"));
        QCOMPARE(run.caption("Mnew"), QStringLiteral("&Neue Datei"));
        // The length must be 0 after each pass, so the second pass begins with no stored language
        // and still runs in German.
        QCOMPARE(platform::files::length(dir.filePath(QStringLiteral("squillon.ini"))), 0);
    }
}

void TestFirstStart::chosenLanguageHoldsWhenNothingIsWritable()
{
    QTemporaryDir dir;
    // The program's folder is gone, and a folder blocks the settings file in the configuration folder.
    const QString blocked = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                            + QStringLiteral("/squillon.ini");
    // The path must be free beforehand, because the test creates a folder there and deletes it
    // again with its contents.
    QVERIFY(!QFileInfo::exists(blocked));
    QVERIFY(QDir().mkpath(blocked));
    // The folder "gone" is never created, so the program directory doesn't exist.
    Run run(dir.filePath(QStringLiteral("gone")));
    Answer answer;
    scriptFirstRun(run.host, run.window.get(), 1, answer);
    runStartup(run.ctx());
    // Cleared away before the checks: a failing check returns at once and would leave the blocking
    // folder to upset the next run at the line that expects a free path.
    QVERIFY(QDir(blocked).removeRecursively());
    QVERIFY(answer.asked);
    QCOMPARE(run.ctx().state.languageCode, QStringLiteral("ENG"));
    QCOMPARE(run.caption("Mnew"), QStringLiteral("&New File"));
    QCOMPARE(run.ctx().filtlist, defaultFilters(true));
}

void TestFirstStart::templatesAreCompleteSettingsFilesInTheWritersFormat_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << "DEU";
    QTest::newRow("English") << "ENG";
}

void TestFirstStart::templatesAreCompleteSettingsFilesInTheWritersFormat()
{
    QFETCH(QString, code);
    const QString name = QStringLiteral("squillon.") + code;
    // The build put the template beside the program, unchanged.
    const auto built = platform::files::readAll(kRuntimeDir + QLatin1Char('/') + name);
    QVERIFY(built.has_value());
    // A source that can't be read becomes "<missing>", which fails the comparison with a readable
    // message.
    QCOMPARE(*built, platform::files::readAll(kTemplateSources + QLatin1Char('/') + name).value_or("<missing>"));
    QVERIFY(built->endsWith("\r\n"));
    // Equal counts of CR LF, LF and CR mean that neither character stands alone in the file.
    QCOMPARE(built->count("\r\n"), built->count('\n'));
    QCOMPARE(built->count("\r\n"), built->count('\r'));

    QTemporaryDir dir;
    Run run(dir.path());
    AppContext &ctx = run.ctx();
    // runStartup isn't called in this test, so the settings path is set by hand before the reader
    // and the writer use it.
    ctx.state.settingsPath = dir.filePath(QStringLiteral("squillon.ini"));
    QVERIFY(platform::files::writeAll(ctx.state.settingsPath, *built));
    readSettings(ctx);
    QCOMPARE(ctx.state.languageCode, code);
    QCOMPARE(ctx.filtlist, defaultFilters(code == QLatin1String("ENG")));
    // The start-up's one word-wrap switch, then the writer: the same bytes again.
    toggleWordWrap(ctx);
    // The writer replaces the file that was just read. A setting that is lost, reordered or
    // formatted differently shows up as a changed byte.
    QVERIFY(writeSettings(ctx));
    QCOMPARE(platform::files::readAll(ctx.state.settingsPath).value_or("<missing>"), *built);
}

QTEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
