/*
 * Runs the main window through start-up, menu commands, layout and exit, with a scripted host
 * supplying folders, the command line and the answers to message boxes. Most tests build a
 * Program, prepare its settings file, host or document first, then call start(), because start-up
 * is when these are read. They then act through menu entries, buttons, keys or window calls and
 * check the shared context state, the widgets, the host's record of messages and forms, and the
 * bytes on disk. Placement is stored in twips and drawn in pixels, at 15 twips a pixel, so many
 * expected numbers are conversions between the two.
 */
#include "ProgramFixture.h"
#include "ScriptedHost.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "platform/Files.h"
#include "platform/TextBox.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;
using quillon::testing::ScriptedHost;

using quillon::testing::Program;

namespace {
// Counts the whole window's repaints and what the front pane held at each of
// its paints.
class PaintLog : public QObject {
public:
    // The filter sits on the application, so one object sees the events of both the window and the
    // pane's viewport. Both pointers are borrowed and must outlive the log. Qt drops the filter
    // when the log is destroyed, so declaring the log after the Program that owns the widgets
    // gives the right order.
    PaintLog(QWidget *window, platform::TextBox *front) : m_window(window), m_front(front)
    {
        qApp->installEventFilter(this);
    }
    int windowPaints = 0;
    QList<QByteArray> frontTexts;

protected:
    // Runs before the widget handles its paint event, so the text recorded is what the pane held
    // as that paint began.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        // Child widgets get paint events of their own, so comparing with the window itself counts
        // only the window's paints, not those of its buttons and panes.
        if (watched == m_window)
            ++windowPaints;
        else if (watched == m_front->viewport())
            frontTexts.append(m_front->text());
        // False passes the event on. Returning true would swallow the paint and change the very
        // thing being counted.
        return false;
    }

private:
    QWidget *m_window;
    platform::TextBox *m_front;
};

// The cast gives null when the named widget is not a button, and the caller uses the result
// without a check, so pass only names of real buttons.
QAbstractButton *buttonOf(MainWindow &w, const char *name)
{
    return qobject_cast<QAbstractButton *>(w.button(QLatin1String(name)));
}
} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills the
// table for the slot of the same name without the ending, which then runs once for each row and
// reads it with QFETCH. The names of a pair must therefore be changed together.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void menuTreeHasEveryEntryWithItsCaptionAndShortcut_data();
    void menuTreeHasEveryEntryWithItsCaptionAndShortcut();
    void startUpCreatesTheSettingsFileAndRestoresWordWrap();
    void everyWayOutRunsTheExitSequenceOnce_data();
    void everyWayOutRunsTheExitSequenceOnce();
    void secondStartReadsBackWhatTheFirstWrote();
    void layoutFollowsWidthAndToolBar_data();
    void layoutFollowsWidthAndToolBar();
    void layoutRecordsPlacementOnlyInTheNormalState();
    void startUpKeepsTheWindowOnTheScreenAndTheStoredPlacementUntilItIsMoved_data();
    void startUpKeepsTheWindowOnTheScreenAndTheStoredPlacementUntilItIsMoved();
    void languageAndHelpEntriesReachTheirCommands();
    void commandLineNamesTheDocument_data();
    void commandLineNamesTheDocument();
    void commandLineOfQuotesAloneStartsANewDocument();
    void exitAsksAboutChangesAndSavesOnYes_data();
    void exitAsksAboutChangesAndSavesOnYes();
    void exitStaysWhenTheSaveFails();
    void closeDuringStartUpEndsStartUp();
    void toolBarSwitchShowsAndHidesTheButtons();
    void timerBringsTheToolStripBack();
    void everyButtonShowsItsPicture();
    void startUpPaintsTheWindowOnceWithTheDocumentInIt_data();
    void startUpPaintsTheWindowOnceWithTheDocumentInIt();
};

void TestMainWindow::menuTreeHasEveryEntryWithItsCaptionAndShortcut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    // The first column is both the name used for the lookup and the row's tag in the test report.
    // An ampersand marks the access key and a doubled one shows as a single ampersand, so both
    // belong to the exact text compared.
    const char *rows[][3] = {
        {"Mnew", "&New File", ""}, {"Mload", "&Open File", ""}, {"Mappend", "&Append File", ""},
        {"Msave", "&Save File as", ""}, {"Mkill", "&Delete File", ""}, {"Mpset", "Print &View", ""},
        {"Mprint", "&Print File", ""}, {"Mscript(0)", "&Run VB Script", ""},
        {"Mscript(1)", "&Register File", ""}, {"Mscript(2)", "&Run DOS Batch", ""},
        {"Mscript(3)", "&Internet Explorer", ""}, {"Mexit", "E&xit", ""}, {"mrf(0)", "&1. ", ""},
        {"mrf(5)", "&6. ", ""}, {"Msearch", "&Find", "F3"}, {"Mrepla", "Find && &Replace", "F4"},
        {"Mgoto", "&Go To Line ...", "F5"}, {"Mwrap", "Word Wra&p", "F6"},
        {"Msetclip", "&Send Text to Clipboard", "F7"}, {"Mgetclip", "&Clipboard GET Text", "F8"},
        {"Msort", "Sort &Lines", "F9"}, {"Mdate(0)", "Insert &Date", "Ctrl+D"},
        {"Mdate(1)", "Insert &Time", "Ctrl+T"}, {"Meuro", "Insert &EURO Symbol", "F12"},
        {"Maswin", "D&OS -> Windows", ""}, {"Mwindos", "&Windows -> DOS", ""},
        {"Mcrlf", "Line Ends -> W&indows (CR LF)", ""}, {"Mlf", "Line Ends -> Uni&x (LF)", ""},
        {"Mfont(0)", "&System Font", ""}, {"Mfont(1)", "&Terminal (DOS) Font", ""},
        {"Mfont(2)", "Set &Font (Screen && Printer)", ""}, {"Mcmap", "C&harmap", ""},
        {"Mcol", "Text &Colors", ""}, {"Mtoolbar", "Show Tool&bar", ""}, {"Mfilter", "Filter &Editor", ""},
        {"Munix", "&Unix Line Ends", ""},
        {"Mlang(0)", "&Deutsch", ""}, {"Mlang(1)", "&English", ""}, {"Montop", "&On Top", ""},
        {"Mhelp", "&Hilfe", ""}, {"Minfo", "&Info ", ""}, {"Minet", "&Brenk on the Web", ""},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << row[0] << row[1] << row[2];
}

void TestMainWindow::menuTreeHasEveryEntryWithItsCaptionAndShortcut()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    ScriptedHost host;
    // The window is only constructed and start-up does not run, so the captions compared are those
    // the constructor sets, before a stored language or recent files could alter them.
    MainWindow w(host);
    QAction *a = w.entry(name);
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut().toString(), shortcut);
}

void TestMainWindow::startUpCreatesTheSettingsFileAndRestoresWordWrap()
{
    Program p;
    p.start();
    QVERIFY(QFileInfo::exists(p.ini()));
    QCOMPARE(p.ctx().state.settingsPath, QDir::toNativeSeparators(p.ini()));
    QCOMPARE(p.ctx().state.todayText, QStringLiteral("07.03.2001"));
    QCOMPARE(p.ctx().state.appDir, p.host.programDirectory + QDir::separator());
    QCOMPARE(int(p.ctx().state.wordWrap), 1); // no saved state: word wrap on
    QVERIFY(p.window->entry(QStringLiteral("Mwrap"))->isChecked());
    // Focus arrives through the event loop, so this check is retried instead of made once.
    QTRY_VERIFY(p.ctx().wtext->hasFocus());
    QCOMPARE(p.window->width(), 640); // 9600 twips at 96 DPI
    QCOMPARE(p.window->height(), 379); // 5685 twips
}

void TestMainWindow::everyWayOutRunsTheExitSequenceOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close box") << "close";
    QTest::newRow("Exit entry") << "Mexit";
    QTest::newRow("Cexit button") << "Cexit";
    QTest::newRow("Escape in the text") << "Escape";
}

void TestMainWindow::everyWayOutRunsTheExitSequenceOnce()
{
    QFETCH(QString, way);
    Program p;
    p.start();
    const QString scratch = p.dir.filePath(QStringLiteral("text1.txt"));
    QVERIFY(QFileInfo::exists(scratch)); // no file named: the empty scratch document
    if (way == QLatin1String("close"))
        p.window->close();
    else if (way == QLatin1String("Mexit"))
        p.window->entry(way)->trigger();
    else if (way == QLatin1String("Cexit"))
        buttonOf(*p.window, "Cexit")->click();
    else
        QTest::keyClick(p.ctx().wtext, Qt::Key_Escape);
    // The count must be exactly one here, and still one after the further close at the end, which
    // shows that the sequence guards itself against a second run.
    QCOMPARE(p.ended, 1);
    QVERIFY(p.window->hasEnded());
    QVERIFY(!QFileInfo::exists(scratch));
    QVERIFY(p.host.messages.isEmpty()); // unchanged: nothing to ask
    // The comparison is on raw bytes, so it also fixes the section order and the CR LF line ends.
    // A file that cannot be read becomes an empty array and fails the check.
    QVERIFY(platform::files::readAll(p.ini()).value_or(QByteArray()).startsWith("[Quillon]\r\n[Screen Position]\r\n"));
    p.window->close(); // a later close event does not run it again
    QCOMPARE(p.ended, 1);
}

// The first Program stays alive to the end of the test, since the second window works in its
// folders. The second is built without the fixture, so its endProcess hook has to be set by hand,
// here to a function that does nothing.
void TestMainWindow::secondStartReadsBackWhatTheFirstWrote()
{
    Program first;
    first.start();
    first.window->setGeometry(50, 90, 700, 450);
    // Word wrap is on when nothing has been saved, so one trigger turns it off. The tool bar
    // starts hidden, so one trigger shows it. Both values differ from the defaults, and a second
    // start that ignored the file would be noticed.
    first.window->entry(QStringLiteral("Mwrap"))->trigger(); // word wrap off
    first.window->entry(QStringLiteral("Mtoolbar"))->trigger();
    // Set in the state directly, not through the language entry, so this checks the writing and
    // reading of the code alone.
    first.ctx().state.languageCode = QStringLiteral("ENG");
    (void)first.window->exitProgram();

    ScriptedHost host;
    host.programDirectory = first.host.programDirectory;
    host.currentDirectory = first.host.currentDirectory;
    MainWindow second(host);
    second.context().endProcess = [] {};
    runStartup(second.context());
    QCOMPARE(second.geometry(), QRect(50, 90, 700, 450));
    QCOMPARE(int(second.context().state.wordWrap), 0);
    QVERIFY(!second.entry(QStringLiteral("Mwrap"))->isChecked());
    QVERIFY(second.entry(QStringLiteral("Mtoolbar"))->isChecked());
    QCOMPARE(second.context().state.languageCode, QStringLiteral("ENG"));
}

void TestMainWindow::layoutFollowsWidthAndToolBar_data()
{
    QTest::addColumn<int>("widthPx");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("typeButton");
    QTest::addColumn<int>("exitLeftTwips");
    // 15 twips a pixel, and W counts 120 twips of borders beside the window's
    // width; W <= 9600 puts the exit button at W - 720.
    QTest::newRow("9600 wide, no file-type button") << 632 << true << false << 9600 - 720;
    // 632 pixels give 632 * 15 + 120 = 9600, the last width that counts as narrow. The exit button
    // follows the window's edge here, so the file-type button makes no difference.
    QTest::newRow("9600 wide, file-type button") << 632 << true << true << 9600 - 720;
    // One pixel more gives 9615 and crosses the limit: the exit button takes the fixed place 8640
    // instead of 9615 - 720 = 8895.
    QTest::newRow("9615 wide") << 633 << true << false << 8640;
    QTest::newRow("narrow") << 500 << false << false << 7620 - 720;
    QTest::newRow("wide") << 700 << true << false << 8640;
    // W is 10620, so the fixed places apply. The file-type button stands at 8520, and the exit
    // button moves from 8640 to 9240 to clear it.
    QTest::newRow("wide with file-type button") << 700 << true << true << 9240;
    QTest::newRow("wide, tool bar off") << 800 << false << false << 8640;
}

void TestMainWindow::layoutFollowsWidthAndToolBar()
{
    QFETCH(int, widthPx);
    QFETCH(bool, toolbar);
    QFETCH(bool, typeButton);
    QFETCH(int, exitLeftTwips);
    Program p;
    p.start();
    if (toolbar)
        p.window->toggleToolbar();
    p.window->button(QStringLiteral("Cscript(2)"))->setVisible(typeButton);
    p.window->resize(widthPx, 420);
    // The file-type button's visibility was changed by hand, so a pass is asked for outright and
    // the checks do not depend on what the resize set off.
    p.window->layoutControls();
    // H: the client area below the menu bar and 690 twips of caption bar, menu bar and borders.
    const int clientHeight = 420 - p.window->centralWidget()->y();
    QCOMPARE(p.window->centralWidget()->height(), clientHeight);
    const int wTwips = widthPx * 15 + 120;
    const int hTwips = clientHeight * 15 + 690;
    const QRect panes = p.ctx().text2->geometry();
    QCOMPARE(p.ctx().wtext->geometry(), panes);
    QCOMPARE(panes.x(), 8);
    QCOMPARE(panes.y(), toolbar ? 40 : 0);
    // In pixels this is the window's width less 12: for 700, (10620 - 300) / 15 = 688.
    QCOMPARE(panes.width(), (wTwips - 300) / 15);
    // The tool bar takes 1845 - 1245 = 600 twips, the 40 pixels by which the panes start lower.
    // Their lower edge is therefore the same with and without it, 37 pixels above the client
    // area's end.
    QCOMPARE(panes.height(), (hTwips - (toolbar ? 1845 : 1245)) / 15);
    QCOMPARE(p.window->button(QStringLiteral("Cexit"))->x(), exitLeftTwips / 15);
    QCOMPARE(p.window->button(QStringLiteral("Cscript(2)"))->x(), 8520 / 15);
    // A box grown to hold its labels keeps its right edge.
    const int grown = p.ctx().status.box()->width() - 3135 / 15;
    // 3135 twips, or 209 pixels, is the box's least width. At a window width of 700 it starts at
    // (10620 - 3450) / 15 = 478 and ends at 687. A box grown by 6 must start at 472 to end at the
    // same place.
    QVERIFY(grown >= 0);
    QCOMPARE(p.ctx().status.box()->pos(), QPoint((wTwips - 3450) / 15 - grown, (hTwips - 1185) / 15));
    // No band below the status row: it ends at the client area's lower edge,
    // the panes 4 pixels above it.
    QCOMPARE(p.ctx().status.box()->geometry().bottom() + 1, clientHeight);
    QCOMPARE(panes.bottom() + 1, p.ctx().status.box()->y() - 4);
    // In the narrow case the exit button starts at the window's width less 40 pixels, so this also
    // requires the button to be 40 pixels wide.
    if (widthPx * 15 + 120 <= 9600)
        QCOMPARE(p.window->button(QStringLiteral("Cexit"))->geometry().right() + 1, widthPx);
}

void TestMainWindow::layoutRecordsPlacementOnlyInTheNormalState()
{
    Program p;
    p.start();
    p.window->setGeometry(30, 60, 660, 400);
    QCOMPARE(int(p.ctx().state.winWidth), 660 * 15);
    QCOMPARE(int(p.ctx().state.winHeight), 400 * 15);
    const QRect panes = p.ctx().text2->geometry();
    p.window->showMinimized();
    p.window->resize(700, 420); // a size change while minimised is not recorded
    p.window->layoutControls();
    QCOMPARE(int(p.ctx().state.winWidth), 660 * 15);
    QCOMPARE(p.ctx().text2->geometry(), panes);

    p.window->showNormal();
    // The normal size is set again before maximising, because the minimised window was resized to
    // 700 above and 660 is the value that must survive.
    p.window->resize(660, 400);
    p.window->showMaximized();
    QTRY_VERIFY(p.window->isMaximized());
    QCOMPARE(int(p.ctx().state.winWidth), 660 * 15);
    QCOMPARE(p.ctx().text2->width(), p.window->width() - 12); // the panes still follow

    // A window far out on a second screen is clamped to the 16-bit fields, not wrapped round.
    p.window->showNormal();
    p.window->setGeometry(2300, 60, 670, 400);
    // 2300 * 15 = 34500 exceeds the largest signed 16-bit value. Plain truncation would give 34500
    // - 65536 = -31036 and put the window far off to the left at the next start.
    QCOMPARE(int(p.ctx().state.winLeft), 32767);
}

void TestMainWindow::startUpKeepsTheWindowOnTheScreenAndTheStoredPlacementUntilItIsMoved_data()
{
    QTest::addColumn<QRect>("stored"); // left, top, width, height in twips
    // Left 16000 is pixel 1066, and the width of 640 takes the right edge to 1706.
    QTest::newRow("past the right edge: moved in") << QRect(16000, 1500, 9600, 5685);
    QTest::newRow("above and left of the screen: moved in") << QRect(-3000, -2000, 9600, 5685);
    // 30000 by 20000 twips is 2000 by 1333 pixels.
    QTest::newRow("larger than the screen: moved in and shrunk") << QRect(-600, 0, 30000, 20000);
    QTest::newRow("on the screen: as stored") << QRect(1500, 750, 6000, 4500);
}

void TestMainWindow::startUpKeepsTheWindowOnTheScreenAndTheStoredPlacementUntilItIsMoved()
{
    QFETCH(QRect, stored);
    // Builds the four lines with the program's own number formatting, so they can be compared byte
    // for byte with the file. They are searched for as one block, which makes their order, Height,
    // Width, Top, Left, part of the check.
    const auto placementLines = [](int left, int top, int width, int height) {
        return (QStringLiteral("Height =") + settingsNumberText(height) + QStringLiteral("\r\nWidth =")
                + settingsNumberText(width) + QStringLiteral("\r\nTop =") + settingsNumberText(top)
                + QStringLiteral("\r\nLeft =") + settingsNumberText(left) + QStringLiteral("\r\n"))
            .toLatin1();
    };
    const QByteArray storedLines = placementLines(stored.x(), stored.y(), stored.width(), stored.height());
    Program p;
    QVERIFY(platform::files::writeAll(p.ini(), "[Quillon]\r\n[Screen Position]\r\n" + storedLines
                                                   + "Language = ENG\r\n"));
    p.start();

    // Offscreen: 15 twips a pixel.
    const QRect area = p.window->screen()->availableGeometry();
    const QRect storedPixels(stored.x() / 15, stored.y() / 15, stored.width() / 15, stored.height() / 15);
    QVERIFY2(area.contains(p.window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(p.window->x())
                                                                      .arg(p.window->y())
                                                                      .arg(p.window->width())
                                                                      .arg(p.window->height())));
    // The stored size is that of the window without its frame, while fitting on the screen is
    // judged with it, so the frame's share is added before the comparisons.
    const QSize margins = p.window->frameGeometry().size() - p.window->size();
    if (area.contains(QRect(storedPixels.topLeft(), storedPixels.size() + margins)))
        QCOMPARE(QRect(p.window->pos(), p.window->size()), storedPixels);
    // Width and height are limited separately: a window that fits in a direction keeps its stored
    // size there, even when it had to be moved.
    QCOMPARE(p.window->frameGeometry().size(), (storedPixels.size() + margins).boundedTo(area.size()));
    // A layout pass and the writer leave the stored placement as it was.
    p.window->layoutControls();
    // The window may by now stand elsewhere than stored, because start-up moved it in. Writing
    // that corrected place would lose the user's own, for instance one on a screen that is not
    // connected at the moment.
    QVERIFY(writeSettings(p.ctx()));
    QVERIFY(platform::files::readAll(p.ini()).value_or(QByteArray()).contains(storedLines));

    // Once the user moves the window, its place is what is kept.
    p.window->move(area.topLeft() + QPoint(10, 20));
    QVERIFY(writeSettings(p.ctx()));
    const QByteArray movedLines = placementLines((area.x() + 10) * 15, (area.y() + 20) * 15,
                                                 p.window->width() * 15, p.window->height() * 15);
    QVERIFY(platform::files::readAll(p.ini()).value_or(QByteArray()).contains(movedLines));
}

void TestMainWindow::languageAndHelpEntriesReachTheirCommands()
{
    Program p;
    p.start();
    p.window->entry(QStringLiteral("Mlang(1)"))->trigger();
    QCOMPARE(p.ctx().state.languageCode, QStringLiteral("ENG"));
    QCOMPARE(p.window->entry(QStringLiteral("Mhelp"))->text(), QStringLiteral("&Help"));
    p.window->entry(QStringLiteral("Mlang(0)"))->trigger();
    QCOMPARE(p.ctx().state.languageCode, QStringLiteral("DEU"));
    QCOMPARE(p.window->entry(QStringLiteral("Mhelp"))->text(), QStringLiteral("&Hilfe"));

    // Start-up can show forms of its own, such as the first-run box, so only the increase is
    // checked.
    const qsizetype shown = p.host.modalForms.size();
    p.window->entry(QStringLiteral("Minfo"))->trigger();
    QCOMPARE(p.host.modalForms.size(), shown + 1);
    QCOMPARE(p.host.modalForms.last(), QStringLiteral("info"));
    p.window->entry(QStringLiteral("Minet"))->trigger();
    QCOMPARE(p.host.opened.size(), 1);
}

void TestMainWindow::commandLineNamesTheDocument_data()
{
    QTest::addColumn<QString>("commandLine"); // %1 is the current folder
    QTest::addColumn<QString>("fileName");
    QTest::newRow("quoted path with blanks") << "\"%1/my letter.txt\"" << "my letter.txt";
    QTest::newRow("unquoted path with blanks") << "%1/my letter.txt" << "my letter.txt";
    QTest::newRow("relative to the current folder") << "my letter.txt" << "my letter.txt";
}

void TestMainWindow::commandLineNamesTheDocument()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, fileName);
    Program p;
    const QString expected = QDir::toNativeSeparators(p.dir.filePath(fileName));
    // Byte C4 followed by n is not valid UTF-8, so the later comparison of the pane's text shows
    // that bytes are carried through without a UTF-8 decode. The file must exist before start-up
    // reads the command line.
    QVERIFY(platform::files::writeAll(expected, "Dear \xC4nne,\r\n"));
    // QString::arg() warns when the text has no place marker, so it is used only for the rows that
    // have one.
    p.host.commandLineText = commandLine.contains(QLatin1String("%1")) ? commandLine.arg(p.dir.path()) : commandLine;
    p.start();
    QCOMPARE(p.ctx().state.filePath, expected);
    QCOMPARE(p.ctx().state.fileDir, QDir::toNativeSeparators(p.dir.path()) + QDir::separator());
    QCOMPARE(p.ctx().wtext->text(), QByteArray("Dear \xC4nne,\r\n"));
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Quillon (") + expected + QLatin1Char(')'));
    QVERIFY(!QFileInfo::exists(p.dir.filePath(QStringLiteral("text1.txt"))));
}

void TestMainWindow::commandLineOfQuotesAloneStartsANewDocument()
{
    Program p;
    p.host.commandLineText = QStringLiteral("\"\"");
    p.start();
    const QString scratch = QDir::toNativeSeparators(p.dir.filePath(QStringLiteral("text1.txt")));
    QCOMPARE(p.ctx().state.filePath, scratch);
    QVERIFY(QFileInfo::exists(scratch));
    // New on the scratch document comes back to the same scratch path and does not pick another
    // name.
    p.window->entry(QStringLiteral("Mnew"))->trigger();
    QCOMPARE(p.ctx().state.filePath, scratch);
}

void TestMainWindow::exitAsksAboutChangesAndSavesOnYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("onDisk");
    // Byte A0 is the no-break space in Latin-1. Qt's toPlainText() turns that character into an
    // ordinary space, so a save that relied on it alone would write 20 and fail here.
    QTest::newRow("Yes writes the edited bytes") << int(platform::answer::Yes) << QByteArray("Xold\r\n\xA0");
    QTest::newRow("No leaves the file") << int(platform::answer::No) << QByteArray("old\r\n\xA0");
}

void TestMainWindow::exitAsksAboutChangesAndSavesOnYes()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, onDisk);
    Program p;
    const QString file = p.dir.filePath(QStringLiteral("letter.txt"));
    QVERIFY(platform::files::writeAll(file, "old\r\n\xA0"));
    p.host.commandLineText = file;
    p.start();
    QTest::keyClick(p.ctx().wtext, 'X');
    // The question comes up inside the key click that follows, so its answer has to be queued
    // first.
    p.host.messageAnswers << answer;
    QTest::keyClick(p.ctx().wtext, Qt::Key_Escape);
    QCOMPARE(p.host.messages.size(), 1);
    QCOMPARE(p.host.messages.first().text, QStringLiteral("Datei wurde geändert ...!\r...... jetzt SPEICHERN ???"));
    QCOMPARE(p.host.messages.first().style, platform::mb::YesNo | platform::mb::Question);
    QCOMPARE(p.ended, 1);
    // The substitute text keeps a file that has vanished apart from one that was written empty.
    QCOMPARE(platform::files::readAll(file).value_or("<missing>"), onDisk);
}

void TestMainWindow::exitStaysWhenTheSaveFails()
{
    Program p;
    // The document gets a folder of its own, so it can be removed without taking the settings file
    // and the rest of the test's folder with it.
    const QString folder = p.dir.filePath(QStringLiteral("docs"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/letter.txt");
    QVERIFY(platform::files::writeAll(file, "old"));
    p.host.commandLineText = file;
    p.start();
    QTest::keyClick(p.ctx().wtext, 'X');
    QVERIFY(QDir(folder).removeRecursively()); // the folder goes away under the editor
    p.host.messageAnswers << platform::answer::Yes;
    p.window->close();
    QCOMPARE(p.ended, 0);
    QVERIFY(!p.window->hasEnded());
    QVERIFY(p.window->isVisible());
    QCOMPARE(p.ctx().wtext->text(), QByteArray("Xold"));
    QCOMPARE(p.host.messages.size(), 2); // the question, then why the save failed
    // The user gives up on the changes: the second exit ends the program.
    p.host.messageAnswers << platform::answer::No;
    (void)p.window->exitProgram();
    QCOMPARE(p.ended, 1);
}

void TestMainWindow::closeDuringStartUpEndsStartUp()
{
    Program p;
    // The first-run box is up when the user closes the main window.
    p.host.modalActions << [&p](QDialog &box) {
        // This runs while the box is still open inside start-up. The close comes first, so when
        // reject() lets the box return, start-up finds the program already ended and must stop
        // before it creates the scratch document or shows the window.
        p.window->close();
        box.reject();
    };
    runStartup(p.ctx());
    QCOMPARE(p.ended, 1);
    QVERIFY(!QFileInfo::exists(p.dir.filePath(QStringLiteral("text1.txt"))));
    QVERIFY(!p.window->isVisible());
}

void TestMainWindow::toolBarSwitchShowsAndHidesTheButtons()
{
    Program p;
    p.start();
    QAction *mtoolbar = p.window->entry(QStringLiteral("Mtoolbar"));
    QVERIFY(!mtoolbar->isChecked());
    // Kept to show that switching the tool bar on and off again brings the panes back to exactly
    // the same place.
    const QRect hidden = p.ctx().text2->geometry();
    mtoolbar->trigger();
    QVERIFY(mtoolbar->isChecked());
    QCOMPARE(int(p.ctx().state.toolbarVisible), 1);
    for (const char *name : {"Cnew", "Csave", "Cwrap", "Cgetclip", "Cexit"})
        QVERIFY2(p.window->button(QLatin1String(name))->isVisible(), name);
    QVERIFY(!p.window->button(QStringLiteral("Cscript(0)"))->isVisible()); // a .txt document has no action
    QCOMPARE(p.ctx().text2->y(), hidden.y() + 40);
    QCOMPARE(p.ctx().text2->height(), hidden.height() - 40);
    mtoolbar->trigger();
    QCOMPARE(int(p.ctx().state.toolbarVisible), 0);
    for (const char *name : {"Cnew", "Csave", "Cwrap", "Cgetclip", "Cexit"})
        QVERIFY2(!p.window->button(QLatin1String(name))->isVisible(), name);
    QVERIFY(p.window->button(QStringLiteral("Cload"))->isVisible()); // it stays, covered by the panes
    QCOMPARE(p.ctx().text2->geometry(), hidden);
}

void TestMainWindow::timerBringsTheToolStripBack()
{
    Program p;
    p.start();
    // With the interval in use, the 1000 ms wait below would run out before the timer fired once.
    p.window->findChild<QTimer *>(QStringLiteral("Timer1"))->setInterval(20); // 3 s in use
    p.ctx().tbar->hide(); // as a common dialog does
    QTRY_VERIFY_WITH_TIMEOUT(p.ctx().tbar->isVisible(), 1000);
}

void TestMainWindow::everyButtonShowsItsPicture()
{
    ScriptedHost host;
    MainWindow w(host);
    w.show();
    const auto &buttons = w.context().buttons.all();
    QCOMPARE(buttons.size(), 20);
    for (const ToolbarButtons::Button &b : buttons) {
        const QString name = b.widget->objectName();
        // grab() renders the button into a pixmap whether or not it is visible, so the tool bar
        // need not be switched on.
        const QImage face = b.widget->grab().toImage();
        QSet<QRgb> colours;
        // Every second pixel in both directions is enough to collect the colours, and the set
        // keeps each only once.
        for (int y = 0; y < face.height(); y += 2)
            for (int x = 0; x < face.width(); x += 2)
                colours.insert(face.pixel(x, y));
        QVERIFY2(colours.size() > 8, qPrintable(name)); // more than a bare button face
    }
}

void TestMainWindow::startUpPaintsTheWindowOnceWithTheDocumentInIt_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::newRow("word wrap") << true;
    QTest::newRow("no word wrap") << false;
}

void TestMainWindow::startUpPaintsTheWindowOnceWithTheDocumentInIt()
{
    QFETCH(bool, wrap);
    Program p;
    QVERIFY(platform::files::writeAll(
        p.ini(), QByteArray("[Quillon]\r\nWordWrap = ") + (wrap ? "1" : "0") + " \r\nLanguage = ENG\r\n"));
    const QString file = p.path(QStringLiteral("doc.txt"));
    QVERIFY(platform::files::writeAll(file, "alpha\r\nbeta\r\n"));
    p.host.commandLineText = file;
    // The log is made before start-up so that the very first paint is caught. It watches the pane
    // the stored word wrap setting will bring to the front, which is not yet the front pane at
    // this point.
    PaintLog log(p.window.get(), wrap ? p.ctx().wtext : p.ctx().text2);
    p.start();
    QCOMPARE(int(p.ctx().state.wordWrap), wrap ? 1 : 0);
    QTRY_VERIFY(!log.frontTexts.isEmpty());
    // The wait above ends with the first paint. Handling the events still pending gives a second
    // paint the chance to show up before the counts are compared.
    QCoreApplication::processEvents();
    // Never painted empty first: the window's one paint shows the document.
    QCOMPARE(log.frontTexts, QList<QByteArray>{QByteArray("alpha\r\nbeta\r\n")});
    QCOMPARE(log.windowPaints, 1);
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
