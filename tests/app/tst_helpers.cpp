#include "app/Helpers.h"
#include "app/Startup.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;

class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    void trimBlanksRemovesBlanksAndTabsAtBothEnds_data();
    void trimBlanksRemovesBlanksAndTabsAtBothEnds();
    void todayTextIsDayMonthYear_data();
    void todayTextIsDayMonthYear();
    void commandLineLosesOneQuoteAtEachEnd_data();
    void commandLineLosesOneQuoteAtEachEnd();
    void settingsFileGoesBesideTheProgramWhenItCan();
    void settingsFileFallsBackToTheConfigFolder();
};

void TestHelpers::trimBlanksRemovesBlanksAndTabsAtBothEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("both ends") << " \tab c\t " << "ab c";
    QTest::newRow("only blanks and tabs") << " \t \t" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("other white space stays") << "\nx\r" << "\nx\r";
}

void TestHelpers::trimBlanksRemovesBlanksAndTabsAtBothEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(trimBlanks(text), trimmed);
    QCOMPARE(trimBlanks(text.toLatin1()), trimmed.toLatin1());
}

void TestHelpers::todayTextIsDayMonthYear_data()
{
    QTest::addColumn<QString>("mmddyyyy");
    QTest::addColumn<QString>("today");
    QTest::newRow("7 March 2001") << "03-07-2001" << "07.03.2001";
    QTest::newRow("31 December 1999") << "12-31-1999" << "31.12.1999";
}

void TestHelpers::todayTextIsDayMonthYear()
{
    QFETCH(QString, mmddyyyy);
    QFETCH(QString, today);
    QCOMPARE(todayFromDateText(mmddyyyy), today);
}

void TestHelpers::commandLineLosesOneQuoteAtEachEnd_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("path");
    QTest::newRow("quoted path with blanks") << "\"/my files/letter.txt\"" << "/my files/letter.txt";
    QTest::newRow("unquoted path with blanks taken whole") << "/my files/letter.txt" << "/my files/letter.txt";
    QTest::newRow("only one quote removed at each end") << "\"\"a b\"\"" << "\"a b\"";
    QTest::newRow("quote at the start only") << "\"/tmp/x" << "/tmp/x";
}

void TestHelpers::commandLineLosesOneQuoteAtEachEnd()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, path);
    QCOMPARE(pathFromCommandLine(commandLine), path);
}

void TestHelpers::settingsFileGoesBesideTheProgramWhenItCan()
{
    QTemporaryDir dir;
    const QString appDir = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    QCOMPARE(chooseSettingsPath(appDir), appDir + QStringLiteral("squillon.ini"));
    QVERIFY(QFileInfo::exists(appDir + QStringLiteral("squillon.ini")));
}

void TestHelpers::settingsFileFallsBackToTheConfigFolder()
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

QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
