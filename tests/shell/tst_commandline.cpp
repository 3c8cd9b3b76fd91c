/*
 * Tests the information options at two levels: infoRequestOf() is called directly with argument
 * lists, and then the built program is run as a child process and its output read. Both tests are
 * driven by tables, where the function ending in _data fills the rows that the test of the same
 * name fetches. The main function without a GUI lets the test itself run where there is no
 * display.
 */
#include "TestPaths.h"
#include "shell/CommandLine.h"

#include <QProcess>
#include <QTest>

using namespace quillon;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void onlyAWholeCommandLineAsksForInformation_data();
    void onlyAWholeCommandLineAsksForInformation();
    void theProgramAnswersAndEndsWithoutADisplay_data();
    void theProgramAnswersAndEndsWithoutADisplay();
};

void TestCommandLine::onlyAWholeCommandLineAsksForInformation_data()
{
    // The request travels as an int, so the enum needs no metatype declaration.
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<int>("request");
    using L = QList<QByteArray>;
    QTest::newRow("no arguments") << L{} << int(InfoRequest::None);
    QTest::newRow("--help alone") << L{"--help"} << int(InfoRequest::Help);
    QTest::newRow("--version alone") << L{"--version"} << int(InfoRequest::Version);
    QTest::newRow("a file") << L{"letter.txt"} << int(InfoRequest::None);
    QTest::newRow("a file named like the option, with its path") << L{"./--help"} << int(InfoRequest::None);
    QTest::newRow("--help is part of a longer command line") << L{"--help", "x"} << int(InfoRequest::None);
    QTest::newRow("a blank in the name") << L{"--help "} << int(InfoRequest::None);
    QTest::newRow("case matters") << L{"--HELP"} << int(InfoRequest::None);
}

void TestCommandLine::onlyAWholeCommandLineAsksForInformation()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(int, request);
    QCOMPARE(int(infoRequestOf(arguments)), request);
}

void TestCommandLine::theProgramAnswersAndEndsWithoutADisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::newRow("--help") << "--help" << QByteArray("Usage: squillon [FILE]");
    QTest::newRow("--version") << "--version" << QByteArray("Quillon " QUILLON_VERSION);
}

void TestCommandLine::theProgramAnswersAndEndsWithoutADisplay()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, firstLine);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A test run often sets QT_QPA_PLATFORM to offscreen, which would let a GUI start without a
    // display and hide the very thing tested here. Both variables are therefore taken out of the
    // child's environment.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUILLON_EXE), {argument});
    // A program that hangs fails here after 20 seconds. The exit status is checked before the exit
    // code, because the code means nothing after a crash.
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // split() gives at least one part even for empty output, so front() is valid and the
    // comparison fails with a readable message.
    QCOMPARE(program.readAllStandardOutput().split('\n').front(), firstLine);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
