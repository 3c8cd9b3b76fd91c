/*
 * Checks how the command line becomes a path and which squillon.ini the program works with. The
 * path test feeds plain strings to pathFromCommandLine(); the settings tests hand
 * chooseSettingsPath() a program folder that is writable, absent or made read-only by a FaultPlan,
 * then look at the chosen file and at what is on disk. The last test takes the same choice through
 * a whole program, from start to exit. Tests that reach the config folder share one place under
 * Qt's test mode, so they switch that mode on first and clear away what they put there.
 */
#include "ProgramFixture.h"
#include "shell/Startup.h"
#include "platform/Files.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;

class TestStartupPaths : public QObject {
    Q_OBJECT
private slots:
    void commandLineLosesOneQuoteAtEachEnd_data();
    void commandLineLosesOneQuoteAtEachEnd();
    void settingsFileGoesBesideTheProgramWhenItCan();
    void settingsFileFallsBackToTheConfigFolder();
    void settingsBesideTheProgramThatTheUserMayNotChange_data();
    void settingsBesideTheProgramThatTheUserMayNotChange();
    void installedSettingsServeTheFirstStartAndTheUsersFileIsWrittenAtExit();
};

void TestStartupPaths::commandLineLosesOneQuoteAtEachEnd_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("path");
    QTest::newRow("quoted path with blanks") << "\"/my files/letter.txt\"" << "/my files/letter.txt";
    QTest::newRow("unquoted path with blanks taken whole") << "/my files/letter.txt" << "/my files/letter.txt";
    // Two quotes stand at each end and one goes from each, so a name that really contains quotes
    // can still be passed.
    QTest::newRow("only one quote removed at each end") << "\"\"a b\"\"" << "\"a b\"";
    QTest::newRow("quote at the start only") << "\"/tmp/x" << "/tmp/x";
}

void TestStartupPaths::commandLineLosesOneQuoteAtEachEnd()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, path);
    QCOMPARE(pathFromCommandLine(commandLine), path);
}

void TestStartupPaths::settingsFileGoesBesideTheProgramWhenItCan()
{
    QTemporaryDir dir;
    // The separator at the end is needed: the file name is joined directly to this string.
    const QString appDir = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    QCOMPARE(chooseSettingsPath(appDir), appDir + QStringLiteral("squillon.ini"));
    // Choosing the path also creates the file; the temporary folder was empty before the call.
    QVERIFY(QFileInfo::exists(appDir + QStringLiteral("squillon.ini")));
}

void TestStartupPaths::settingsFileFallsBackToTheConfigFolder()
{
    // Makes QStandardPaths point to test locations, so the settings of whoever runs the tests are
    // not touched.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    // A folder that does not exist stands for one the program may not write to.
    const QString appDir = QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone"))) + QDir::separator();
    const QString chosen = chooseSettingsPath(appDir);
    QVERIFY(!chosen.startsWith(appDir));
    QVERIFY(chosen.endsWith(QStringLiteral("squillon.ini")));
    QVERIFY(QFileInfo::exists(chosen));
    // Left in place, the file would be found by later tests that use the same config folder.
    QFile::remove(chosen);
}

void TestStartupPaths::settingsBesideTheProgramThatTheUserMayNotChange_data()
{
    QTest::addColumn<bool>("folderReadOnly");
    // In these columns a null array means that there is no such file, while QByteArray("") means a
    // file of zero bytes. The test tells them apart with isNull(), so the two must not be swapped.
    QTest::addColumn<QByteArray>("beside");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray installed("[Quillon]\r\nLanguage = ENG\r\nHeight = 7000 \r\n");
    const QByteArray own("[Quillon]\r\nLanguage = DEU\r\n");
    QTest::newRow("first start: the installed file gives the defaults")
        << true << installed << QByteArray() << installed;
    // An empty user file counts as no settings at all, so the installed ones are copied over it; a
    // file with content is kept, as the next row shows.
    QTest::newRow("first start after an empty file was made: the defaults still come")
        << true << installed << QByteArray("") << installed;
    QTest::newRow("later start: the user's own file is kept") << true << installed << own << own;
    QTest::newRow("no file beside the program: the user's file starts empty")
        << true << QByteArray() << QByteArray() << QByteArray("");
    QTest::newRow("a read-only file in a writable folder gives the defaults too")
        << false << installed << QByteArray() << installed;
}

void TestStartupPaths::settingsBesideTheProgramThatTheUserMayNotChange()
{
    QFETCH(bool, folderReadOnly);
    QFETCH(QByteArray, beside);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, expected);
    QStandardPaths::setTestModeEnabled(true);
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Earlier tests or a broken-off run may have left a file here, which would change the choice.
    QDir(configDir).removeRecursively();
    const QString userFile = configDir + QStringLiteral("/squillon.ini");
    if (!user.isNull()) {
        QVERIFY(QDir().mkpath(configDir));
        QVERIFY(platform::files::writeAll(userFile, user));
    }
    QTemporaryDir dir;
    const QString appDir = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    const QString besideFile = appDir + QStringLiteral("squillon.ini");
    if (!beside.isNull())
        QVERIFY(platform::files::writeAll(besideFile, beside));

    platform::files::FaultPlan plan; // root may change anything: the user here may not
    plan.readOnly << (folderReadOnly ? dir.path() : besideFile);
    QString chosen;
    {
        // The fault covers just the choice; the checks below read the files without it.
        platform::files::FaultScope faults(plan);
        chosen = chooseSettingsPath(appDir);
    }
    // Cleaned on both sides, so that differing separators do not count as a difference.
    QCOMPARE(QDir::cleanPath(chosen), QDir::cleanPath(userFile));
    QCOMPARE(platform::files::readAll(userFile).value_or("<missing>"), expected);
    // A missing and an empty file compare equal here; the count of files that follows tells them
    // apart and would also reveal a leftover trial file.
    QCOMPARE(platform::files::readAll(besideFile).value_or(QByteArray()), beside); // never written
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), beside.isNull() ? 0 : 1);
    QDir(configDir).removeRecursively();
}

void TestStartupPaths::installedSettingsServeTheFirstStartAndTheUsersFileIsWrittenAtExit()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir(configDir).removeRecursively();
    const QString userFile = QDir::toNativeSeparators(configDir + QStringLiteral("/squillon.ini"));
    testing::Program p;
    const QString work = p.path(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));
    p.host.currentDirectory = work;
    const QByteArray installed("[Quillon]\r\nLanguage = ENG\r\nHeight = 7000 \r\nVisible Toolbar = yes\r\n");
    // Written before the fault plan takes effect, since the folder refuses writes afterwards.
    QVERIFY(platform::files::writeAll(p.ini(), installed));

    platform::files::FaultPlan plan;
    plan.readOnly << p.dir.path(); // an installed program's folder
    // Stays in force to the end of the test, so the exit also has to manage without writing beside
    // the program.
    platform::files::FaultScope faults(plan);
    p.start();
    AppContext &ctx = p.ctx();
    QCOMPARE(QDir::cleanPath(ctx.state.settingsPath), QDir::cleanPath(userFile));
    QVERIFY(p.host.modalForms.isEmpty()); // no first-start language choice: the defaults hold one
    QCOMPARE(ctx.state.languageCode, QStringLiteral("ENG"));
    QCOMPARE(int(ctx.state.normHeight), 7000);
    QCOMPARE(int(ctx.state.toolbarVisible), 1);

    // A change made while running, to show that the exit writes current values and does not just
    // leave the copied defaults. The language line must survive next to it.
    ctx.state.fontName = QStringLiteral("Courier new");
    QVERIFY(runExitSequence(ctx) == ExitOutcome::Ended);
    QVERIFY(p.host.messages.isEmpty());
    const QByteArray written = platform::files::readAll(userFile).value_or("<missing>");
    QVERIFY2(written.contains("FontName = Courier new\r\n"), written.constData());
    QVERIFY2(written.contains("Language = ENG\r\n"), written.constData());
    QCOMPARE(platform::files::readAll(p.ini()).value_or("<missing>"), installed);
    QDir(configDir).removeRecursively();
}

QTEST_MAIN(TestStartupPaths)
#include "tst_startuppaths.moc"
