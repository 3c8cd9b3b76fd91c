// The print view and the print job reached from the real main window: the
// button Cpset and the entries Mpset and Mprint, in English and German.
#include "PrintTesting.h"
#include "ProgramFixture.h"
#include "ScriptedHost.h"
#include "app/Panes.h"
#include "language/Language.h"
#include "platform/TextBox.h"
#include "printing/PrintJob.h"
#include "shell/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;
using quillon::testing::ScriptedHost;
using quillon::testing::numberedLines;

namespace {
// Runs the print commands through the main window's own button and entries, while a scripted host
// gives the answers a user would give. Program sets the language, path and date and points the
// shared printer at a PDF before it shows the window. A test then loads a text with open(), queues
// its actions or answers, triggers the command, and compares what the host recorded or what the
// PDF contains. Queuing has to come before the trigger, because the answers are used while the
// command runs.
struct Program : testing::Program {
    Program()
    {
        ctx().state.languageCode = QStringLiteral("ENG");
        ctx().state.filePath = QStringLiteral("/home/user/letter.txt");
        ctx().state.todayText = QStringLiteral("07.03.2001");
        QPrinter &printer = printing::sharedPrinter(ctx());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
    // Both places are needed: a print job takes its text from the active pane but prints nothing
    // when text1, the baseline, is empty.
    void open(const QByteArray &text)
    {
        ctx().text1.setText(text);
        ctx().panes.setText(text);
    }
};

} // namespace

class TestPrintCommands : public QObject {
    Q_OBJECT
private slots:
    void buttonAndEntryOpenThePrintView_data();
    void buttonAndEntryOpenThePrintView();
    void printEntryPrintsTheDocument();
};

void TestPrintCommands::buttonAndEntryOpenThePrintView_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<int>("languageIndex");
    QTest::addColumn<QString>("title");
    QTest::newRow("Cpset, English") << true << 1 << "Print Preview";
    QTest::newRow("Mpset, German") << false << 0 << "Druckvorschau";
}

void TestPrintCommands::buttonAndEntryOpenThePrintView()
{
    QFETCH(bool, byButton);
    QFETCH(int, languageIndex);
    QFETCH(QString, title);
    Program p;
    p.open(numberedLines(120));
    // Index 1 is English and 0 is German; this replaces the "ENG" that Program has set.
    chooseLanguage(p.ctx(), languageIndex);
    QString shownTitle, lines;
    // Runs while the view is open, so the title and the count are copied out for the checks after
    // the command. The count label may still be empty when the window appears, hence the wait.
    p.host.modalActions.append([&](QDialog &d) {
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *count = d.findChild<QLabel *>(QStringLiteral("zeilanz"));
        QTRY_VERIFY(!count->text().isEmpty());
        shownTitle = d.windowTitle();
        lines = count->text();
        d.close();
    });
    if (byButton)
        qobject_cast<QAbstractButton *>(p.window->button(QStringLiteral("Cpset")))->click();
    else
        p.window->entry(QStringLiteral("Mpset"))->trigger();
    QCOMPARE(p.host.modalForms, QList<QString>{QStringLiteral("prv")});
    QCOMPARE(shownTitle, title);
    // 120 lines that each end in CR LF count as 121, since the empty line after the last one is
    // included.
    QCOMPARE(lines, QStringLiteral("121"));
}

void TestPrintCommands::printEntryPrintsTheDocument()
{
    Program p;
    p.open("first\r\nsecond\r\n");
    p.ctx().state.printNameDate = 1;
    p.host.printerAnswers = {true};
    p.window->entry(QStringLiteral("Mprint"))->trigger();
    QCOMPARE(p.host.printerTitles, QStringList{QStringLiteral("Print File")});
    QStringList lines = quillon::testing::pdfTextLines(p.pdf());
    // The header is in 10 points, the text in the pane's 9: the text reader
    // spaces the header by the text's grid, so only its words are compared.
    QVERIFY(!lines.isEmpty());
    // This also folds the two blanks before "Date:" into one, which is why the expected header has
    // a single blank there.
    lines.first() = lines.first().simplified();
    QCOMPARE(lines, (QStringList{QStringLiteral("File: /home/user/letter.txt Date: 07.03.2001 Time: 09:05"),
                                 QStringLiteral("first"), QStringLiteral("second")}));
}

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
