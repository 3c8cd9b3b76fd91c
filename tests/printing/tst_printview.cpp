// The print view prv on its real widgets: the numbers for the Part's cases,
// the first page's rows and header, the too-long question in both
// orientations and languages, and its buttons.
#include "ContextFixture.h"
#include "PrintTesting.h"
#include "app/Panes.h"
#include "language/Captions.h"
#include "platform/TextBox.h"
#include "printing/LinePrinter.h"
#include "printing/PageLayout.h"
#include "printing/PrintJob.h"
#include "printing/PrintView.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

using namespace quillon;
using namespace quillon::printing;
using quillon::testing::ContextFixture;
using quillon::testing::numberedLines;

namespace {
// Puts the same text into text1 and into the panes, and sends the shared printer's output to a PDF
// file in the fixture's own path, so a test can print without a device and then look for out.pdf.
struct ViewFixture : ContextFixture {
    explicit ViewFixture(const QByteArray &text)
    {
        // A fixed-pitch face at a fixed size makes the width of a line follow from its number of
        // characters, which the too-long cases rely on.
        ctx.text2->setFont(QFont(QStringLiteral("Courier new"), 10));
        ctx.state.filePath = QStringLiteral("/home/user/letter.txt");
        ctx.state.todayText = QStringLiteral("07.03.2001");
        ctx.text1.setText(text);
        ctx.panes.setText(text);
        sharedPrinter(ctx).setOutputFormat(QPrinter::PdfFormat);
        sharedPrinter(ctx).setOutputFileName(path(QStringLiteral("out.pdf")));
        // The paper size is pinned because the lines per page and the widths that count as too
        // long both depend on it.
        sharedPrinter(ctx).setPageSize(QPageSize(QPageSize::A4));
        show();
    }

    PrintView *view() { return ownForm<PrintView>(ctx, QStringLiteral("prv")); }
    // The name must be that of a label in the view: findChild gives null for an unknown one, and
    // the text is read without a check.
    QString number(const char *name) { return view()->findChild<QLabel *>(QLatin1String(name))->text(); }
    QToolButton *button(const char *name) { return view()->findChild<QToolButton *>(QLatin1String(name)); }
    // Lines per page as the printer gives them for the pane's font.
    int expectedLinesPerPage(bool header)
    {
        // The expected count comes from the current shared printer and font through linesPerPage,
        // not from a fixed number, so it holds for whatever metrics the installed face has. It
        // follows the orientation at the moment of the call, so portrait values have to be taken
        // before a test switches.
        LinePrinter printer(sharedPrinter(ctx));
        printer.setFont(printerFontOf(ctx));
        return linesPerPage(printer.pageTwips().height(), printer.textHeightTwips(), header);
    }
    // Reads the shared printer and not the view, so it also answers after the view has closed.
    bool landscape() { return sharedPrinter(ctx).pageLayout().orientation() == QPageLayout::Landscape; }
    // Shows the view; act runs once the numbers are filled, and must close it.
    void whenLaidOut(std::function<void(QDialog &)> act)
    {
        // Actions queue up, one for each time a modal form is shown; a test that expects the view
        // twice appends two. The lambda keeps this fixture's address, so the fixture must live
        // until openPrintView returns.
        host.modalActions.append([this, act](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // The second condition ends the wait when the view closes before it has filled in any
            // numbers.
            QTRY_VERIFY(!number("pageanz").isEmpty() || d.isHidden());
            act(d);
        });
    }

    // What Find selected in the pane in front.
    QByteArray selectedText()
    {
        // With nothing selected the length is 0 and the result is an empty array, which the tests
        // compare with QByteArray().
        const platform::TextBox *pane = ctx.panes.front();
        return pane->text().mid(pane->selStart(), pane->selLength());
    }
    int fontDialogs() const { return int(host.fontRequests.size()); }
};

// Counts the paint events a widget receives and keeps the size it was last painted at.
class PaintCounter : public QObject {
public:
    // Qt drops the filter when the counter is destroyed, so a counter may be a local of the test
    // while the view lives on.
    explicit PaintCounter(QWidget *watched) : m_watched(watched) { watched->installEventFilter(this); }
    int paints = 0;
    QSize paintedSize;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // The filter runs before the widget handles the event, so this is the size the widget
            // is about to be painted at. If it differs from the widget's size later on, the widget
            // was resized and not painted since.
            paintedSize = m_watched->size();
        }
        // False passes the event on; true would swallow the paint and leave the widget undrawn.
        return false;
    }

private:
    QWidget *m_watched;
};

// A mouse move over a widget, delivered as the platform would.
void moveOver(QWidget *w, QPoint local)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent returns after the widget has handled the move, so its effect can be read on the
    // next line without waiting.
    QApplication::sendEvent(w, &move);
}


// In 10 point Courier New a character is 6 points wide: 100 of them take 600 points, just over the
// 595 of upright A4 and well under the 842 of landscape. The 400 below take 2,400 points.
const QByteArray kLong = QByteArray(100, 'x');     // too wide for portrait, fits landscape
const QByteArray kTooLong = QByteArray(400, 'y');  // too wide for both
} // namespace

// Tests that open the view keep one order: build the fixture, queue an action for the dialog, then
// call openPrintView, which returns once the view is done. The action mostly copies values into
// locals that are compared afterwards, because a failing QCOMPARE inside a lambda leaves just the
// lambda and not the test.
class TestPrintView : public QObject {
    Q_OBJECT
private slots:
    void showsTheNumbersOfThePartsCases_data();
    void showsTheNumbersOfThePartsCases();
    void showsTheFirstPageRowsAndTheHeader_data();
    void showsTheFirstPageRowsAndTheHeader();
    void tickingTheHeaderWritesTheFlagAndTakesALine();
    void orientationButtonSwitchesAndLaysOutAgain();
    void tooLongLineQuestionByOrientationAndLanguage_data();
    void tooLongLineQuestionByOrientationAndLanguage();
    void answeringNoHandsTheLineToSilentFind();
    void theViewIsPaintedBeforeItAsks();
    void thePageFrameLiesInsideTheView_data();
    void thePageFrameLiesInsideTheView();
    void fontButtonRunsTheFontDialogAndShowsTheViewAgain();
    void printButtonClosesTheViewAndPrints();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
    void tipsNameTheButtons_data();
    void tipsNameTheButtons();
};

void TestPrintView::showsTheNumbersOfThePartsCases_data()
{
    QTest::addColumn<int>("lineCount"); // -1: as many as lines per page
    QTest::addColumn<bool>("finalLineEnd");
    QTest::addColumn<int>("lines"); // -1: lines per page
    QTest::addColumn<int>("pages");
    QTest::newRow("empty text: one line, one page") << 0 << false << 1 << 1;
    QTest::newRow("two lines with line ends count three") << 2 << true << 3 << 1;
    // Without a final line end the text has exactly as many lines as a page holds; with one it
    // would count one more, as in the row above. A text that exactly fills the page is expected to
    // report a second page.
    QTest::newRow("exactly lines per page: two pages") << -1 << false << -1 << 2;
}

void TestPrintView::showsTheNumbersOfThePartsCases()
{
    QFETCH(int, lineCount);
    QFETCH(bool, finalLineEnd);
    QFETCH(int, lines);
    QFETCH(int, pages);
    // The fixture starts empty because the text of the last row can be made only when the printer
    // has told the lines per page.
    ViewFixture f("");
    const int perPage = f.expectedLinesPerPage(false);
    const QByteArray text = lineCount == 0 ? QByteArray()
                                           : numberedLines(lineCount < 0 ? perPage : lineCount, finalLineEnd);
    // Both places are set again, as in the fixture's constructor, so that they agree when the view
    // opens.
    f.ctx.text1.setText(text);
    f.ctx.panes.setText(text);
    QString shown[3];
    f.whenLaidOut([&](QDialog &d) {
        shown[0] = f.number("zeilanz");
        shown[1] = f.number("lppanz");
        shown[2] = f.number("pageanz");
        d.close();
    });
    openPrintView(f.ctx);
    QCOMPARE(shown[0], QString::number(lines < 0 ? perPage : lines));
    QCOMPARE(shown[1], QString::number(perPage));
    QCOMPARE(shown[2], QString::number(pages));
    QVERIFY(f.host.messages.isEmpty());
}

void TestPrintView::showsTheFirstPageRowsAndTheHeader_data()
{
    QTest::addColumn<int>("printNameDate");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("header");
    QTest::newRow("no header: row 0 stays empty") << 0 << "ENG" << QString();
    // The path and the date are the filePath and todayText set in ViewFixture, not the real file
    // or today's date.
    QTest::newRow("English header") << 1 << "ENG" << "File: /home/user/letter.txt  Date: 07.03.2001 Time: 09:05";
    QTest::newRow("German header") << 1 << "DEU" << "Datei: /home/user/letter.txt  Datum: 07.03.2001 Uhrzeit: 09:05";
}

void TestPrintView::showsTheFirstPageRowsAndTheHeader()
{
    QFETCH(int, printNameDate);
    QFETCH(QString, language);
    QFETCH(QString, header);
    // More lines than the first page shows, so the last row can be checked against a numbered line
    // and not an empty one.
    ViewFixture f(numberedLines(120, true));
    f.ctx.state.printNameDate = int16_t(printNameDate);
    f.ctx.state.languageCode = language;
    const int perPage = f.expectedLinesPerPage(printNameDate == 1);
    QStringList rows;
    QString shownHeader;
    bool ticked = false;
    f.whenLaidOut([&](QDialog &d) {
        rows = f.view()->shownRows();
        shownHeader = f.view()->shownHeader();
        ticked = f.view()->findChild<QCheckBox *>(QStringLiteral("fndt"))->isChecked();
        // Leaves through the view's own exit button and not d.close(), so that button is covered
        // here too.
        QTest::mouseClick(f.button("Cexit"), Qt::LeftButton);
        QTRY_VERIFY(d.isHidden());
    });
    openPrintView(f.ctx);
    QCOMPARE(shownHeader, header);
    QCOMPARE(ticked, printNameDate == 1);
    // Rows 1 to lines per page - 2 of the first page.
    QCOMPARE(rows.size(), perPage - 2);
    QCOMPARE(rows.first(), QStringLiteral("line 1"));
    QCOMPARE(rows.last(), QStringLiteral("line %1").arg(perPage - 2));
    QCOMPARE(f.selectedText(), QByteArray());
}

void TestPrintView::tickingTheHeaderWritesTheFlagAndTakesALine()
{
    ViewFixture f("text");
    const int without = f.expectedLinesPerPage(false);
    QString before, after;
    f.whenLaidOut([&](QDialog &d) {
        before = f.number("lppanz");
        QTest::mouseClick(f.view()->findChild<QCheckBox *>(QStringLiteral("fndt")), Qt::LeftButton);
        // Read straight after the click: the view has to lay out again within the click itself,
        // not at some later time.
        after = f.number("lppanz");
        d.close();
    });
    openPrintView(f.ctx);
    QCOMPARE(before, QString::number(without));
    // The header costs one line of text: 60 lines per page become 59.
    QCOMPARE(after, QString::number(without - 1));
    QCOMPARE(f.ctx.state.printNameDate, int16_t(1));
}

void TestPrintView::orientationButtonSwitchesAndLaysOutAgain()
{
    ViewFixture f("text");
    const int portrait = f.expectedLinesPerPage(false);
    QString inLandscape, backInPortrait;
    bool wasLandscape = false;
    f.whenLaidOut([&](QDialog &d) {
        QTest::mouseClick(f.button("Corient"), Qt::LeftButton);
        wasLandscape = f.landscape();
        inLandscape = f.number("lppanz");
        QTest::mouseClick(f.button("Corient"), Qt::LeftButton);
        backInPortrait = f.number("lppanz");
        // A third switch leaves the printer in landscape when the view closes; after two it would
        // be back in portrait and the last check would prove nothing.
        QTest::mouseClick(f.button("Corient"), Qt::LeftButton);
        d.close();
    });
    openPrintView(f.ctx);
    QVERIFY(wasLandscape);
    // A landscape page is less high, so it holds fewer lines of the same font.
    QVERIFY(inLandscape.toInt() < portrait);
    QCOMPARE(backInPortrait, QString::number(portrait));
    QVERIFY(f.landscape()); // the orientation outlives the view
}

void TestPrintView::tooLongLineQuestionByOrientationAndLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("portrait");
    QTest::addColumn<QString>("landscape");
    // The two parts of the question are separated by a lone carriage return, with no line feed.
    const QString cr(QChar(13));
    QTest::newRow("English") << "ENG" << "Line 2 is too long for printer" + cr + "Try Landscape ?"
                             << "Line 2 is too long for printer" + cr + "Print anyway ?";
    QTest::newRow("German") << "DEU" << "Zeile 2 ist zu lang für den Drucker" + cr + "Auf Querformat umschalten ?"
                            << "Zeile 2 ist zu lang für den Drucker" + cr + "Trotzdem drucken ?";
}

void TestPrintView::tooLongLineQuestionByOrientationAndLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, portrait);
    QFETCH(QString, landscape);
    // Two too-long lines: only the first is asked about.
    ViewFixture f("short\r\n" + kTooLong + "\r\n" + kTooLong);
    f.ctx.state.languageCode = language;
    f.host.messageAnswers = {6, 6}; // Yes: landscape; Yes: print anyway
    bool openAfterward = false;
    f.whenLaidOut([&](QDialog &d) {
        // The questions may come after the numbers are filled, so the action waits for both before
        // it looks whether the view is still open.
        QTRY_COMPARE(f.host.messages.size(), 2);
        openAfterward = d.isVisible();
        d.close();
    });
    openPrintView(f.ctx);
    QCOMPARE(f.host.messages.at(0).text, portrait);
    QCOMPARE(f.host.messages.at(0).style, 4 + 32 + 256); // Yes/No, question, No by default
    QCOMPARE(f.host.messages.at(0).title, QStringLiteral("Quillon"));
    QCOMPARE(f.host.messages.at(1).text, landscape);
    QVERIFY(openAfterward);
    QVERIFY(f.landscape());
    QCOMPARE(f.selectedText(), QByteArray());
}

void TestPrintView::answeringNoHandsTheLineToSilentFind()
{
    // In landscape the first line fits; the second does not.
    ViewFixture f("short\r\n  " + kLong + " \t\r\n" + kTooLong);
    f.host.messageAnswers = {6, 7}; // Yes: landscape; No: fit
    // Queued directly and not through whenLaidOut, because nothing here closes the view: the
    // answer No has to do that, and the action just waits for it.
    f.host.modalActions.append([&](QDialog &d) { QTRY_VERIFY(d.isHidden()); });
    openPrintView(f.ctx);
    QCOMPARE(f.host.messages.size(), 2);
    QVERIFY(f.host.messages.at(1).text.startsWith(QStringLiteral("Line 3 ")));
    QCOMPARE(f.selectedText(), kTooLong);
    // Answering No also takes back the switch that the first Yes made, whereas a switch by the
    // orientation button stays after the view closes.
    QVERIFY(!f.landscape());
}

// The question covers part of the view: the view, its page and its numbers
// are drawn before it comes, also after the switch to landscape.
void TestPrintView::theViewIsPaintedBeforeItAsks()
{
    ViewFixture f("short\r\n" + kTooLong);
    // The form is fetched before it is opened so that the counters are in place for its first
    // paint. This relies on openPrintView showing the same form that view() returns.
    PrintView *view = f.view();
    QWidget *pageBox = view->findChild<QWidget *>(QStringLiteral("pview"));
    PaintCounter form(view), page(pageBox), numbers(view->findChild<QGroupBox *>(QStringLiteral("Frame1")));
    // What had been painted at the moment a question came, one entry per question.
    struct Seen {
        bool visible;
        int form, page, numbers;
        QString pages;
        bool pagePaintedAsLaidOut;
    };
    QList<Seen> seen;
    // Runs while the question is being asked, which is the one time when the paint counts tell
    // what the user would see behind it.
    f.host.messageAction = [&](const testing::ScriptedHost::Message &) {
        seen.append({view->isVisible(), form.paints, page.paints, numbers.paints, f.number("pageanz"),
                     page.paintedSize == pageBox->size()});
    };
    f.host.messageAnswers = {6, 6}; // Yes: landscape; Yes: print anyway
    f.whenLaidOut([&](QDialog &d) {
        QTRY_COMPARE(f.host.messages.size(), 2);
        d.close();
    });
    openPrintView(f.ctx);
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen.at(0).visible);
    QVERIFY(seen.at(0).form > 0);
    QVERIFY(seen.at(0).page > 0);
    QVERIFY(seen.at(0).numbers > 0);
    QCOMPARE(seen.at(0).pages, QStringLiteral("1"));
    QVERIFY(seen.at(0).pagePaintedAsLaidOut);
    // Landscape laid out the page anew: it was drawn again before the second question.
    QVERIFY(seen.at(1).visible);
    // The count must have grown between the questions; an equal count would mean that the second
    // one stands over the portrait page.
    QVERIFY(seen.at(1).page > seen.at(0).page);
    QVERIFY(seen.at(1).pagePaintedAsLaidOut);
}

void TestPrintView::thePageFrameLiesInsideTheView_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "ENG";
    QTest::newRow("German") << "DEU";
}

void TestPrintView::thePageFrameLiesInsideTheView()
{
    QFETCH(QString, language);
    ViewFixture f("text");
    f.ctx.state.languageCode = language;
    QRect frame, inside;
    f.whenLaidOut([&](QDialog &d) {
        // geometry() is in the parent's coordinates, so the comparison with the dialog's rect()
        // holds while Picture1 sits directly on the dialog.
        frame = d.findChild<QFrame *>(QStringLiteral("Picture1"))->geometry();
        inside = d.rect();
        d.close();
    });
    openPrintView(f.ctx);
    QVERIFY2(inside.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 in a client area of %5x%6")
                                                    .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                    .arg(frame.height()).arg(inside.width()).arg(inside.height())));
}

void TestPrintView::fontButtonRunsTheFontDialogAndShowsTheViewAgain()
{
    ViewFixture f("text");
    // This action does not close the view itself; the font button must, or the second action would
    // not get its turn.
    f.whenLaidOut([&](QDialog &) { QTest::mouseClick(f.button("Cfont"), Qt::LeftButton); });
    // Stays -1 if the view is not shown a second time, which tells that failure from a missing
    // font dialog, which would give 0.
    int fontDialogsWhileShownAgain = -1;
    f.whenLaidOut([&](QDialog &d) {
        // Counted during the second showing, so a 1 proves that the font dialog ran between the
        // two.
        fontDialogsWhileShownAgain = f.fontDialogs();
        d.close();
    });
    openPrintView(f.ctx);
    QCOMPARE(fontDialogsWhileShownAgain, 1);
    QCOMPARE(f.host.modalForms, (QList<QString>{QStringLiteral("prv"), QStringLiteral("prv")}));
}

void TestPrintView::printButtonClosesTheViewAndPrints()
{
    ViewFixture f("text");
    f.host.printerAnswers = {true};
    f.whenLaidOut([&](QDialog &) { QTest::mouseClick(f.button("Cprint"), Qt::LeftButton); });
    openPrintView(f.ctx);
    QCOMPARE(f.host.printerTitles, QStringList{QStringLiteral("Print File")});
    // Unlike after the font button, the view does not come back after printing.
    QCOMPARE(f.host.modalForms.size(), 1);
    QVERIFY(QFile::exists(f.path(QStringLiteral("out.pdf"))));
}

void TestPrintView::captionsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The order must match the list of shown captions built in the test.
    QTest::addColumn<QStringList>("captions"); // title, Frame1, zeilen, lpp, pages, fndt
    QTest::newRow("English") << "ENG"
                             << QStringList{"Print Preview", "Document Print State", "Lines:", "Lines / Page:", "Pages:",
                                            "Print Filename/Date"};
    QTest::newRow("German") << "DEU"
                            << QStringList{"Druckvorschau", "Info zum Ausdruck", "Zeilen:", "Zeilen / Seite:", "Seiten:",
                                           "Dateiname/Datum"};
}

void TestPrintView::captionsFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    ViewFixture f("text");
    // The language has to be set before the first call of view(), since the captions are read from
    // the form as built, without opening it.
    f.ctx.state.languageCode = language;
    PrintView *view = f.view(); // built in the current language
    const QStringList shown{view->windowTitle(), view->findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(),
                            view->findChild<QLabel *>(QStringLiteral("zeilen"))->text(),
                            view->findChild<QLabel *>(QStringLiteral("lpp"))->text(),
                            view->findChild<QLabel *>(QStringLiteral("pages"))->text(),
                            view->findChild<QCheckBox *>(QStringLiteral("fndt"))->text()};
    QCOMPARE(shown, captions);
}

void TestPrintView::tipsNameTheButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("tip");
    // True for buttons whose tip lines up with their right edge instead of the left.
    QTest::addColumn<bool>("endsAtRightEdge");
    QTest::newRow("Corient English") << "Corient" << "ENG" << "Change Orientation" << false;
    QTest::newRow("Cfont German") << "Cfont" << "DEU" << "Zeichensatz wählen" << false;
    QTest::newRow("Cprint English, at the right edge") << "Cprint" << "ENG" << "Print Text" << true;
    QTest::newRow("Cexit German, at the right edge") << "Cexit" << "DEU" << "Druckvorschau beenden" << true;
}

void TestPrintView::tipsNameTheButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, language);
    QFETCH(QString, tip);
    QFETCH(bool, endsAtRightEdge);
    ViewFixture f("text");
    f.ctx.state.languageCode = language;
    QString shown, spoken;
    QRect panel, place;
    bool hiddenOverTheForm = false;
    f.whenLaidOut([&](QDialog &d) {
        // The temporary behind qPrintable lives until the end of this statement, long enough for
        // the lookup by name.
        auto *b = f.button(qPrintable(button));
        // A screen reader names the button by its tip, in the same language.
        spoken = b->accessibleName();
        moveOver(b, QPoint(5, 5));
        auto *label = d.findChild<QLabel *>(QStringLiteral("tip"));
        shown = label->text();
        // The panel and the button are compared by edge, which needs both to have the same parent.
        panel = label->geometry();
        place = b->geometry();
        // Sent to the dialog itself, near its lower left corner, to stand for the mouse leaving
        // the button.
        moveOver(&d, QPoint(2, d.height() - 2));
        hiddenOverTheForm = label->isHidden();
        d.close();
    });
    openPrintView(f.ctx);
    QCOMPARE(shown, tip);
    QCOMPARE(spoken, tip);
    // QCOMPARE expands to a single statement, so the branches work without braces.
    if (endsAtRightEdge)
        QCOMPARE(panel.right(), place.right());
    else
        QCOMPARE(panel.left(), place.left());
    QVERIFY(hiddenOverTheForm);
}

// Creates the application and runs the private slots; a slot ending in _data supplies the rows for
// the test of the same name.
QTEST_MAIN(TestPrintView)
#include "tst_printview.moc"
