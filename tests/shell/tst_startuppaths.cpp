#include "shell/Startup.h"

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
};

void TestStartupPaths::commandLineLosesOneQuoteAtEachEnd_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("path");
    QTest::newRow("quoted path with blanks") << "\"/my files/letter.txt\"" << "/my files/letter.txt";
    QTest::newRow("unquoted path with blanks taken whole") << "/my files/letter.txt" << "/my files/letter.txt";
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
    const QString appDir = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    QCOMPARE(chooseSettingsPath(appDir), appDir + QStringLiteral("squillon.ini"));
    QVERIFY(QFileInfo::exists(appDir + QStringLiteral("squillon.ini")));
}

void TestStartupPaths::settingsFileFallsBackToTheConfigFolder()
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    // A folder that does not exist stands for one the program may not write to.
    const QString appDir = QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone"))) + QDir::separator();
    const QString chosen = chooseSettingsPath(appDir);
    QVERIFY(!chosen.startsWith(appDir));
    QVERIFY(chosen.endsWith(QStringLiteral("squillon.ini")));
    QVERIFY(QFileInfo::exists(chosen));
    QFile::remove(chosen);
}

QTEST_MAIN(TestStartupPaths)
#include "tst_startuppaths.moc"
