// The print job, printed to PDF and read back: which lines, the header, the
// page breaks, the messages and the clean-up.
#include "ContextFixture.h"
#include "PrintTesting.h"
#include "app/Panes.h"
#include "platform/TextBox.h"
#include "printing/PrintJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMainWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QTest>

#include <csignal>
#include <optional>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace quillon;
using namespace quillon::printing;
using quillon::testing::ContextFixture;
using quillon::testing::numberedLines;
using quillon::testing::pdfPages;
using quillon::testing::pdfTextLines;

namespace {
// A document opened from disk (so the baseline is set), printed to a PDF file.
struct PrintFixture : ContextFixture {
    // The text goes in twice, as the baseline in text1 and as the content of the panes, so a fresh
    // fixture looks unedited; tests that need a difference change one of them afterwards. The
    // output settings reach the print job only because sharedPrinter(ctx) hands out the same
    // printer each time.
    explicit PrintFixture(const QByteArray &text)
    {
        // As the program does: a monospace face, so the PDF's text keeps its blanks.
        QFont::insertSubstitution(QStringLiteral("Courier new"), QStringLiteral("DejaVu Sans Mono"));
        // pageBreaksFallWhereThePageIsFull measures its lines with this same family and size, so
        // the two have to change together.
        ctx.text2->setFont(QFont(QStringLiteral("Courier new"), 10));
        ctx.state.filePath = QStringLiteral("/home/user/letter.txt");
        ctx.state.todayText = QStringLiteral("07.03.2001");
        ctx.text1.setText(text);
        ctx.panes.setText(text);
        pdf = path(QStringLiteral("out.pdf"));
        sharedPrinter(ctx).setOutputFormat(QPrinter::PdfFormat);
        sharedPrinter(ctx).setOutputFileName(pdf);
    }
    QString pdf;
};

// How the output of a print job fails.
enum class OutputFault { MissingFolder, PathIsFolder, FileCutShort };
} // namespace

// Lets the enum be kept in a column of a test table and fetched from it again.
Q_DECLARE_METATYPE(OutputFault)

class TestPrintJob : public QObject {
    Q_OBJECT
private slots:
    void emptyBaselinePrintsNothingAndAsksNothing();
    void printsTheLinesTrimmedOnlyAtTheEndsOfTheWholeText();
    void headerIsPrintedWhenTicked_data();
    void headerIsPrintedWhenTicked();
    void printsTheActivePaneNotTheBaseline();
    void pageBreaksFallWhereThePageIsFull();
    void landscapeIsQuestionedFirstAndPortraitComesBack();
    void cancelPrintsNothingAndCleansUp();
    void theBusyBoxShowsWhileTheFirstJobPrints();
    void printerFaultIsReportedAndCleanedUp_data();
    void printerFaultIsReportedAndCleanedUp();
    void failedPrintLeavesNoFileBehind_data();
    void failedPrintLeavesNoFileBehind();
    void terminalFontsPrintInCourierNew();
};

// The empty baseline decides, even though the pane holds text. The accepting answer is queued so
// that a job which wrongly got as far as asking would go on to print and be noticed.
void TestPrintJob::emptyBaselinePrintsNothingAndAsksNothing()
{
    PrintFixture f("");
    f.ctx.panes.setText("typed but never saved");
    f.host.printerAnswers = {true};
    QCOMPARE(printDocument(f.ctx), PrintOutcome::NothingToPrint);
    QVERIFY(f.host.printerTitles.isEmpty());
    QVERIFY(f.host.messages.isEmpty());
    QVERIFY(!QFile::exists(f.pdf));
}

void TestPrintJob::printsTheLinesTrimmedOnlyAtTheEndsOfTheWholeText()
{
    PrintFixture f("  first line\r\n  second  line  \r\n");
    f.host.printerAnswers = {true};
    QCOMPARE(printDocument(f.ctx), PrintOutcome::Printed);
    QCOMPARE(f.host.printerTitles, QStringList{QStringLiteral("Print File")});
    const QList<QStringList> pages = pdfPages(f.pdf);
    // pdfPages returns an empty list when pdftotext fails or takes over 30 seconds, so this check
    // also keeps first() below from being called on an empty list.
    QCOMPARE(pages.size(), 1);
    // (The empty first line leaves no text.) No empty third line. The text
    // reader guesses blanks between words from their places, so the words
    // are compared, and the second line's indentation.
    QCOMPARE(pages.first().size(), 2);
    QCOMPARE(pages.first().at(0), QStringLiteral("first line"));
    // pdfPages cuts only the margin that all lines share. "first line" starts at that margin, so
    // the two blanks of the second line remain visible; printed alone, the line would lose them.
    QVERIFY(pages.first().at(1).startsWith(QStringLiteral("  second")));
    QCOMPARE(pages.first().at(1).simplified(), QStringLiteral("second line"));
    QVERIFY(f.host.messages.isEmpty());
}

void TestPrintJob::headerIsPrintedWhenTicked_data()
{
    QTest::addColumn<int>("printNameDate");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    const QString header = QStringLiteral("File: /home/user/letter.txt  Date: 07.03.2001 Time: 09:05");
    QTest::newRow("header on, English") << 1 << "ENG" << "Print File" << QStringList{header, "Größe 5 €"};
    QTest::newRow("header on, German: the header stays English") << 1 << "DEU" << "Datei drucken"
                                                                  << QStringList{header, "Größe 5 €"};
    QTest::newRow("header off") << 0 << "ENG" << "Print File" << QStringList{"Größe 5 €"};
}

void TestPrintJob::headerIsPrintedWhenTicked()
{
    QFETCH(int, printNameDate);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    // The text is in Windows-1252 bytes (0xf6 is ö, 0xdf is ß, 0x80 is €), while the PDF is read
    // back as UTF-8, so a match also proves the conversion of characters.
    PrintFixture f("Gr\xf6\xdf" "e 5 \x80");
    f.ctx.state.printNameDate = int16_t(printNameDate);
    f.ctx.state.languageCode = language;
    f.host.printerAnswers = {true};
    QCOMPARE(printDocument(f.ctx), PrintOutcome::Printed);
    QCOMPARE(f.host.printerTitles, QStringList{title});
    QStringList printed = pdfTextLines(f.pdf);
    for (QString &line : printed)
        line = line.simplified(); // the exact header is a table row of its own
    // The expected lines are folded too, because the header has two blanks before "Date:" and
    // would otherwise differ from the folded print.
    for (QString &line : lines)
        line = line.simplified();
    QCOMPARE(printed, lines);
}

// With wordWrap at 1 the text comes from wtext. The baseline is still needed, as an empty one
// would end the job early, but its words must not appear in print.
void TestPrintJob::printsTheActivePaneNotTheBaseline()
{
    PrintFixture f("as saved");
    f.ctx.state.wordWrap = 1;
    f.ctx.wtext->setText("edited in the wrapping pane");
    f.host.printerAnswers = {true};
    QCOMPARE(printDocument(f.ctx), PrintOutcome::Printed);
    QCOMPARE(pdfTextLines(f.pdf), QStringList{QStringLiteral("edited in the wrapping pane")});
}

void TestPrintJob::pageBreaksFallWhereThePageIsFull()
{
    PrintFixture f(numberedLines(150));
    f.host.printerAnswers = {true};
    QCOMPARE(printDocument(f.ctx), PrintOutcome::Printed);

    QPrinter &printer = sharedPrinter(f.ctx);
    // The font is measured for the printer, whose resolution differs from the screen's. The cast
    // drops a fraction, since a line that fits only in part belongs on the next page.
    const int perPage = int(printer.height() / QFontMetricsF(QFont(QStringLiteral("Courier new"), 10), &printer).height());
    // Makes sure that the text fills more than one page, so that pages.at(1) exists below.
    QVERIFY(perPage > 10 && perPage < 150);
    const QList<QStringList> pages = pdfPages(f.pdf);
    QStringList all;
    for (const QStringList &page : pages) {
        for (const QString &line : page) {
            if (!line.isEmpty())
                all.append(line);
        }
    }
    QCOMPARE(all.size(), 150);
    QCOMPARE(all.first(), QStringLiteral("line 1"));
    QCOMPARE(all.last(), QStringLiteral("line 150"));
    // The first page holds the empty first line and perPage - 1 lines of text.
    QCOMPARE(pages.first().size(), perPage - 1);
    QCOMPARE(pages.first().last(), QStringLiteral("line %1").arg(perPage - 1));
    QCOMPARE(pages.at(1).first(), QStringLiteral("line %1").arg(perPage));
    // Rounds the rest up to whole pages. With 60 lines per page, page one holds 59 lines of text,
    // 91 are left, and (91 + 59) / 60 gives 2 more, 3 pages in all.
    QCOMPARE(pages.size(), 1 + (150 - (perPage - 1) + perPage - 1) / perPage);
}

// A printer set to landscape brings up one note, and the job puts it back to portrait when done,
// so the next job starts without the note.
void TestPrintJob::landscapeIsQuestionedFirstAndPortraitComesBack()
{
    PrintFixture f("text");
    f.ctx.state.languageCode = QStringLiteral("DEU");
    sharedPrinter(f.ctx).setPageOrientation(QPageLayout::Landscape);
    f.host.printerAnswers = {true};
    QCOMPARE(printDocument(f.ctx), PrintOutcome::Printed);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages.first().text, QStringLiteral("Bitte Drucker auf Querformat überprüfen!"));
    QCOMPARE(f.host.messages.first().style, 48);
    QCOMPARE(f.host.messages.first().title, QStringLiteral("Quillon"));
    QCOMPARE(sharedPrinter(f.ctx).pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(pdfTextLines(f.pdf), QStringList{QStringLiteral("text")});
}

void TestPrintJob::theBusyBoxShowsWhileTheFirstJobPrints()
{
    // Shown with the caption it holds, the design caption at the first job of a run.
    struct ShowSpy : QObject {
        QStringList captions;
        // Installed on the application, the filter sees the events of every object, so it picks
        // the box by name. Returning false lets each event go on to its receiver.
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Show && o->objectName() == QLatin1String("printmess")) {
                const auto *label = o->findChild<QLabel *>(QStringLiteral("Label1"));
                captions << (label ? label->text() : QStringLiteral("<no label>"));
            }
            return false;
        }
    } spy;
    PrintFixture f("text\r\n");
    // A child widget gets no Show event while its parent is hidden, so without this the spy would
    // record nothing.
    f.show();
    qApp->installEventFilter(&spy);
    f.host.printerAnswers = {true};
    QCOMPARE(printDocument(f.ctx), PrintOutcome::Printed);
    qApp->removeEventFilter(&spy);
    // A single caption means that the box was shown exactly once during the job.
    QCOMPARE(spy.captions, QStringList{QStringLiteral("Printing text ! ")});
    // The box is hidden after the job but not destroyed, so it can still be found under the same
    // parent.
    auto *box = f.ctx.text2->parentWidget()->findChild<QWidget *>(QStringLiteral("printmess"));
    QVERIFY(box && box->isHidden());
}

// The note appears even though the job is cancelled, and cancelling has to clean up as a finished
// job does: portrait again and the focus back in the text.
void TestPrintJob::cancelPrintsNothingAndCleansUp()
{
    PrintFixture f("text");
    f.show();
    sharedPrinter(f.ctx).setPageOrientation(QPageLayout::Landscape);
    f.host.printerAnswers = {false};
    QCOMPARE(printDocument(f.ctx), PrintOutcome::Cancelled);
    QCOMPARE(f.host.messages.size(), 1); // the orientation note only
    QVERIFY(!QFile::exists(f.pdf));
    QCOMPARE(sharedPrinter(f.ctx).pageLayout().orientation(), QPageLayout::Portrait);
    // Focus depends on window activation, which arrives through the event loop, so this waits
    // instead of checking once.
    QTRY_VERIFY(f.ctx.text2->hasFocus());
}

void TestPrintJob::printerFaultIsReportedAndCleanedUp_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << "ENG" << "The text could not be printed.";
    QTest::newRow("German") << "DEU" << "Der Text konnte nicht gedruckt werden.";
}

void TestPrintJob::printerFaultIsReportedAndCleanedUp()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    PrintFixture f("text");
    f.show();
    f.ctx.state.languageCode = language;
    // A file in a folder that is not there: the printer cannot start the document.
    sharedPrinter(f.ctx).setOutputFileName(f.path(QStringLiteral("missing/out.pdf")));
    // Landscape makes the clean-up visible: a printer already in portrait would pass the
    // orientation check below even if nothing were reset.
    sharedPrinter(f.ctx).setPageOrientation(QPageLayout::Landscape);
    f.host.printerAnswers = {true};
    // One answer is for the orientation note and one for the failure message, which is why the
    // checks below look at the last message.
    f.host.messageAnswers = {1, 1};
    QCOMPARE(printDocument(f.ctx), PrintOutcome::Failed);
    QCOMPARE(f.host.messages.size(), 2);
    QCOMPARE(f.host.messages.last().text, message);
    QCOMPARE(f.host.messages.last().style, 48);
    QCOMPARE(sharedPrinter(f.ctx).pageLayout().orientation(), QPageLayout::Portrait);
    QTRY_VERIFY(f.ctx.text2->hasFocus());
}

namespace {
#ifdef Q_OS_UNIX
// Files this process writes stop growing at `bytes`, as on a full disk:
// root, who runs the tests, is not held by the free space or by permissions.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights. The limit holds for every file the process
    // writes, so an object of this class should live no longer than the one job it is meant for.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the process
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit cut = m_old;
        cut.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cut);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    // Read before the limit is cut and written back by the destructor.
    rlimit m_old{};
};
#endif
} // namespace

void TestPrintJob::failedPrintLeavesNoFileBehind_data()
{
    QTest::addColumn<OutputFault>("fault");
    QTest::newRow("folder missing") << OutputFault::MissingFolder;
    QTest::newRow("the path is a folder, which stays") << OutputFault::PathIsFolder;
#ifdef Q_OS_UNIX
    QTest::newRow("the file cut short, as on a full disk") << OutputFault::FileCutShort;
#endif
}

// Each fault must end in one message and leave no half-written file. A folder that was already at
// the output path is not the job's own and must survive the clean-up.
void TestPrintJob::failedPrintLeavesNoFileBehind()
{
    QFETCH(OutputFault, fault);
    PrintFixture f(numberedLines(40));
    QString output = f.pdf;
    if (fault == OutputFault::MissingFolder)
        output = f.path(QStringLiteral("missing/out.pdf"));
    if (fault == OutputFault::PathIsFolder)
        QVERIFY(QDir().mkpath(output));
    sharedPrinter(f.ctx).setOutputFileName(output);
    f.host.printerAnswers = {true};
    PrintOutcome outcome;
    {
#ifdef Q_OS_UNIX
        // The optional starts the limit for one row only, and the closing brace lifts it before
        // the checks run and before later tests write their files.
        std::optional<FileSizeLimit> full;
        if (fault == OutputFault::FileCutShort)
            full.emplace(2000); // a few pages of PDF take far more
#endif
        outcome = printDocument(f.ctx);
    }
    QCOMPARE(outcome, PrintOutcome::Failed);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages.first().text, QStringLiteral("The text could not be printed."));
    QCOMPARE(QFileInfo(output).isDir(), fault == OutputFault::PathIsFolder);
    // This is the check that catches a PDF cut off at 2000 bytes and left on disk; isDir() above
    // is false for such a file as well.
    QCOMPARE(QFileInfo::exists(output), fault == OutputFault::PathIsFolder);
}

// Nothing is printed here: the font is worked out from text2 alone. family() returns the name
// asked for, so the check holds although the fixture substitutes another face for Courier new.
void TestPrintJob::terminalFontsPrintInCourierNew()
{
    PrintFixture f("text");
    QFont fixedsys(QStringLiteral("Fixedsys"), 9);
    fixedsys.setBold(true);
    f.ctx.text2->setFont(fixedsys);
    const QFont printed = printerFontOf(f.ctx);
    QCOMPARE(printed.family(), QStringLiteral("Courier new"));
    QCOMPARE(printed.pointSize(), 10);
    QVERIFY(printed.bold());
    QVERIFY(!printed.italic());
}

// These tests use widgets, fonts and focus, so they need the full application object that this
// macro creates.
QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
