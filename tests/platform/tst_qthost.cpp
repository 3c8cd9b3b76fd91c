// The real host on the offscreen platform: its modal dialogs are answered
// from a timer, the way a user would answer them.
#include "platform/QtHost.h"
#include "platform/System.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <functional>

using namespace quillon::platform;

namespace {
// Runs `act` on the next modal dialog of type T once it shows; a different or
// missing dialog is closed so the test fails instead of hanging.
template <class T>
void whenShown(std::function<void(T *)> act)
{
    // Call this before the host call that blocks: the timer fires once an event loop runs, which
    // is then the dialog's own. The lambda copies `act` because whenShown has returned by that
    // time. What `act` itself captures by reference must live until the dialog has closed.
    QTimer::singleShot(0, [act] {
        T *dialog = nullptr;
        (void)QTest::qWaitFor([&dialog] {
            // The cast gives null for a modal widget of another type, so the wait goes on past it
            // for up to 5 seconds. That lets a message box be awaited while the form beneath it is
            // still the active modal widget.
            dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible();
        }, 5000);
        if (dialog) {
            act(dialog);
        } else if (QWidget *other = QApplication::activeModalWidget()) {
            // Closing the stranger ends its event loop, so the blocked host call can return and
            // the checks after it fail with this warning as the hint.
            qWarning("unexpected modal widget %s", other->metaObject()->className());
            other->close();
        }
    });
}

// Maps a button to the number host.messageBox returns for it. A button outside the seven gives -1,
// which no expected button list holds, so an unexpected button fails the comparison.
int answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return 1;
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Abort: return 3;
    case QMessageBox::Retry: return 4;
    case QMessageBox::Ignore: return 5;
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    default: return -1;
    }
}

// Inverts answerOf by trying its seven buttons, so the numbers stand in one place only. A number
// none of them has gives NoButton.
QMessageBox::StandardButton buttonOf(int answer)
{
    for (auto b : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::Retry,
                   QMessageBox::Ignore, QMessageBox::Yes, QMessageBox::No}) {
        if (answerOf(b) == answer)
            return b;
    }
    return QMessageBox::NoButton;
}

// Stands in for the desktop's default programs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Keeps every call in order, so comparing the whole list also catches a URL that was opened
    // twice or not at all.
    QList<QUrl> urls;
public slots:
    // Has to stay a slot of this name: QDesktopServices finds it through the meta-object by the
    // string "open".
    void open(const QUrl &url) { urls.append(url); }
};

// Both values lie outside the answers 1 to 7, so the `press` column can hold either a button's
// answer or a key.
constexpr int kPressEscape = 0;
constexpr int kPressEnter = -1;
} // namespace

// QTest runs the private slots, each once per row of its _data slot where it has one. The dialog
// tests share one pattern: whenShown is armed, the host call blocks, the callback notes what the
// dialog shows and ends it, and the checks follow the call. The checks stay out of the callback
// because a failing QCOMPARE returns only from the function it stands in, which would leave the
// dialog open and the test waiting. Every test builds its own QtHost, while the clipboard, current
// folder, default locale and URL handlers belong to the whole process, so a test that changes the
// folder, locale or handlers puts them back before its checks.
class TestQtHost : public QObject {
    Q_OBJECT
private slots:
    void messageBox_data();
    void messageBox();
    void messageBoxClosedByTheWindowAnswersItsEscapeButton();
    void everyLineOfAMessageShowsWholeWithinTheBoxsMargins_data();
    void everyLineOfAMessageShowsWholeWithinTheBoxsMargins();
    void commandLine_data();
    void commandLine();
    void runModalReturnsTheDialogsResult();
    void clipboardKeepsTheText();
    void clockAndFolders();
    void startProgramPassesEachArgumentWhole();
    void openWithDefaultProgram_data();
    void openWithDefaultProgram();
    void fileDialog_data();
    void fileDialog();
    void cancelledFileDialog();
    void fileDialogShowsSizesAndDatesWholeInTheProgramsLocale_data();
    void fileDialogShowsSizesAndDatesWholeInTheProgramsLocale();
    void fontDialog();
    void cancelledPrinterDialog();
    void theActiveWindowIsActiveAgainAfterEveryDialog_data();
    void theActiveWindowIsActiveAgainAfterEveryDialog();
};

void TestQtHost::messageBox_data()
{
    // A style is a sum, as the rows show: 0 to 5 choose the buttons, 16, 32, 48 or 64 the symbol,
    // and 256 or 512 make the second or third button the default.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QList<int>>("buttons"); // answer numbers, ascending
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<int>("press"); // an answer, or Escape/Enter
    QTest::addColumn<int>("answer");

    using L = QList<int>;
    // An empty title must show as the program's name.
    QTest::newRow("OK, no title") << 0 << QString() << "Quillon" << L{1} << 1 << QMessageBox::NoIcon << 1 << 1;
    QTest::newRow("OK, own title, Enter") << 64 << "Note" << "Note" << L{1} << 1 << QMessageBox::Information
                                          << kPressEnter << 1;
    QTest::newRow("OK Cancel: Cancel") << 1 << QString() << "Quillon" << L{1, 2} << 1 << QMessageBox::NoIcon << 2 << 2;
    // 49 is 48 + 1: the warning symbol with OK and Cancel. Escape must give 2, although the
    // default button is OK.
    QTest::newRow("OK Cancel: Escape is Cancel") << 49 << QString() << "Quillon" << L{1, 2} << 1
                                                 << QMessageBox::Warning << kPressEscape << 2;
    // The list is in ascending order of the answers, so Cancel (2) comes before Retry (4) although
    // Retry is the first button and the default.
    QTest::newRow("Retry Cancel: Retry") << 5 + 16 << "Disk" << "Disk" << L{2, 4} << 4 << QMessageBox::Critical
                                         << 4 << 4;
    QTest::newRow("Yes No Cancel: Yes") << 3 + 32 << QString() << "Quillon" << L{2, 6, 7} << 6
                                        << QMessageBox::Question << 6 << 6;
    QTest::newRow("Yes No Cancel: No") << 3 << QString() << "Quillon" << L{2, 6, 7} << 6 << QMessageBox::NoIcon
                                       << 7 << 7;
    // 512 makes the third button of Yes, No, Cancel the default, so Enter answers 2.
    QTest::newRow("Yes No Cancel, default Cancel: Enter") << 3 + 512 << QString() << "Quillon" << L{2, 6, 7} << 2
                                                          << QMessageBox::NoIcon << kPressEnter << 2;
    // 256 + 48 + 4: the second of Yes and No is the default, under the warning symbol, so Enter
    // answers 7.
    QTest::newRow("Yes No, default No: Enter") << 4 + 256 + 48 << QString() << "Quillon" << L{6, 7} << 7
                                               << QMessageBox::Warning << kPressEnter << 7;
    // With no Cancel in the box, Escape has to fall to No.
    QTest::newRow("Yes No: Escape is No") << 4 << QString() << "Quillon" << L{6, 7} << 6 << QMessageBox::NoIcon
                                          << kPressEscape << 7;
    QTest::newRow("Abort Retry Ignore: Abort") << 2 << QString() << "Quillon" << L{3, 4, 5} << 3
                                               << QMessageBox::NoIcon << 3 << 3;
}

// Each row opens one box, records its title, text, buttons, default and symbol, and then answers
// it by a click or a key. The recorded values are compared once messageBox has returned.
void TestQtHost::messageBox()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(QList<int>, buttons);
    QFETCH(int, defaultAnswer);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(int, press);
    QFETCH(int, answer);

    QtHost host({});
    // Stays false if no message box came up; checked first, so that a missing box is not reported
    // as a wrong title.
    bool seen = false;
    QString seenTitle, seenText;
    QList<int> seenButtons;
    int seenDefault = 0;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        seen = true;
        seenTitle = box->windowTitle();
        seenText = box->text();
        for (QAbstractButton *b : box->buttons())
            seenButtons.append(answerOf(box->standardButton(b)));
        // The order of the buttons in a box depends on the platform's style, so both sides are
        // compared in ascending order.
        std::sort(seenButtons.begin(), seenButtons.end());
        // Without a default button seenDefault stays 0, which is no button's answer, and the
        // comparison fails.
        if (box->defaultButton())
            seenDefault = answerOf(box->standardButton(box->defaultButton()));
        seenIcon = box->icon();
        // The keys go to the box and not to a button, so the box itself has to find its escape or
        // default button. For a click, `press` must name a button the box has, since button()
        // returns null for others.
        if (press == kPressEscape)
            QTest::keyClick(box, Qt::Key_Escape);
        else if (press == kPressEnter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            box->button(buttonOf(press))->click();
    });
    // Blocks until the callback above has answered the box.
    const int got = host.messageBox(QStringLiteral("Save the changes?"), style, title);
    QVERIFY(seen);
    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(seenText, QStringLiteral("Save the changes?"));
    QCOMPARE(seenButtons, buttons);
    QCOMPARE(seenDefault, defaultAnswer);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(got, answer);
}

// Closing the window is neither a click nor a key, yet it must give a real answer: OK alone gives
// 1, OK Cancel gives 2, Yes No Cancel gives 2, and Yes No gives 7.
void TestQtHost::messageBoxClosedByTheWindowAnswersItsEscapeButton()
{
    QtHost host({});
    for (const auto &[style, answer] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{3, 2}, std::pair{4, 7}}) {
        // Armed anew in each round, since whenShown serves one dialog only. QMessageBox ignores
        // close() when it knows no escape button, and the box would then stay open.
        whenShown<QMessageBox>([](QMessageBox *box) { box->close(); });
        QCOMPARE(host.messageBox(QStringLiteral("x"), style), answer);
    }
}

void TestQtHost::everyLineOfAMessageShowsWholeWithinTheBoxsMargins_data()
{
    QTest::addColumn<QString>("text");
    // The messages part their lines with a CR alone, so the box has to show a CR as a line break.
    const QChar cr(13);
    // 149 characters without a blank: wrapping between words finds no place to break it.
    const QString longName = QStringLiteral("Dokumente_und_Einstellungen_").repeated(5) + QStringLiteral("Brief.txt");
    QTest::newRow("a path of one long name") << QStringLiteral("Die Datei kann nicht gelesen werden:") + cr
                                                    + QStringLiteral("/home/benutzer/") + longName + cr
                                                    + QStringLiteral("Dort steht ein Ordner dieses Namens.");
    // 300 equal letters offer no natural break at all, neither a blank nor a punctuation mark.
    QTest::newRow("a name longer than the screen") << QStringLiteral("The file cannot be read:") + cr
                                                          + QStringLiteral("x").repeated(300) + cr
                                                          + QStringLiteral("Is a directory");
    QTest::newRow("the recovery message in German")
        << QStringLiteral("Ungespeicherter Text kann nicht zur Wiederherstellung aufbewahrt werden in:") + cr
               + QStringLiteral("/home/benutzer/.local/state/quillon") + cr + QStringLiteral("Zugriff verweigert") + cr
               + QStringLiteral("Quillon arbeitet wie bisher; speichern Sie Ihren Text, um ihn zu behalten.");
    // One sentence without a CR, so each break in it must come from wrapping.
    QTest::newRow("a long sentence") << QStringLiteral(
        "Die Datei enthält den neuen Text, aber das System konnte nicht bestätigen, dass er den Datenträger "
        "erreicht hat; der Text gilt weiter als nicht gespeichert.");
}

// The screenshot of the system's box: no line is cut, and the letters end
// at least as far from the box's right edge as its symbol stands from the left.
void TestQtHost::everyLineOfAMessageShowsWholeWithinTheBoxsMargins()
{
    QFETCH(QString, text);
    // Faults are gathered as text and checked after the call, because the box has to be answered
    // even when something is wrong with it.
    QStringList faults;
    QString shownWords;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        // Both names are those Qt gives the labels inside QMessageBox. If they are not found, the
        // test reports a fault instead of using a null pointer.
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        const auto *symbol = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
        if (!label || !symbol) {
            faults << QStringLiteral("no label or symbol");
            box->close();
            return;
        }
        // All blanks and line breaks go, so breaks put in to wrap a long name do not count as a
        // change; a lost, added or moved letter does.
        shownWords = label->text().simplified().remove(QLatin1Char(' '));
        const QRect area = label->contentsRect();
        // Lays the text out anew at the label's width, with height to spare. A piece that cannot
        // be wrapped makes the result wider than the label, which is how a cut line shows.
        const QRect needed = label->fontMetrics().boundingRect(QRect(area.topLeft(), QSize(area.width(), 100000)),
                                                               Qt::TextWordWrap | Qt::AlignLeft, label->text());
        if (needed.width() > area.width())
            faults << QStringLiteral("a line needs %1 px, the label has %2").arg(needed.width()).arg(area.width());
        // The screenshot is in device pixels, while widget geometry is in logical ones; `scale`
        // leads from one to the other.
        const QImage shot = box->grab().toImage();
        const qreal scale = shot.devicePixelRatio();
        const QRect device((QRectF(label->geometry()).topLeft() * scale).toPoint(),
                           (QSizeF(label->size()) * scale).toSize());
        int last = -1;
        // Goes through the columns from left to right, so `last` ends as the rightmost column with
        // a dark pixel; one such pixel settles a column. The bounds keep to the image in case the
        // label reaches past the box.
        for (int x = device.left(); x <= qMin(device.right(), shot.width() - 1); ++x) {
            for (int y = device.top(); y <= qMin(device.bottom(), shot.height() - 1); ++y) {
                // Counts as ink only what is clearly dark, so the test relies on dark letters on a
                // light ground.
                if (qGray(shot.pixel(x, y)) < 100) {
                    last = x;
                    break;
                }
            }
        }
        // Back in logical pixels. With a shot 800 wide at scale 2 and the last ink in column 759,
        // the margin is 40 / 2 = 20, and the symbol may stand at most 20 from the left.
        const qreal margin = (shot.width() - 1 - last) / scale;
        // A `last` still at -1 means that no ink was found in the label, which is a fault as well.
        if (last < 0 || margin < symbol->x())
            faults << QStringLiteral("the letters end %1 px from the right edge, the symbol stands %2 px from the left")
                          .arg(margin).arg(symbol->x());
        box->button(QMessageBox::Ok)->click();
    });
    QtHost host({});
    // 48 asks for the warning symbol, which the margin is measured against, and for OK alone,
    // hence the answer 1.
    QCOMPARE(host.messageBox(text, 48), 1);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Every letter is still there, in its order.
    QCOMPARE(shownWords, QString(text).replace(QChar(13), QLatin1Char(' ')).simplified().remove(QLatin1Char(' ')));
}

void TestQtHost::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("one file") << QStringList{"notes.txt"} << "notes.txt";
    // The arguments are joined by one blank and nothing is quoted, so this row and the next give
    // the same line.
    QTest::newRow("unquoted path with a blank") << QStringList{"/home/me/my", "notes.txt"} << "/home/me/my notes.txt";
    QTest::newRow("one argument holding blanks") << QStringList{"/home/me/my notes.txt"} << "/home/me/my notes.txt";
    QTest::newRow("umlauts") << QStringList{QStringLiteral(u"Bücher.txt")} << QStringLiteral(u"Bücher.txt");
}

void TestQtHost::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QtHost host(arguments);
    QCOMPARE(host.commandLine(), line);
}

// The same dialog runs twice, once accepted and once left by Escape. It lives on the stack, so it
// has to remain the caller's and usable after runModal.
void TestQtHost::runModalReturnsTheDialogsResult()
{
    QtHost host({});
    QDialog dialog;
    // As QDialog is the base of the other dialogs, this form of whenShown takes the first one that
    // shows, whichever kind it is.
    whenShown<QDialog>([](QDialog *d) { d->accept(); });
    QCOMPARE(host.runModal(dialog), int(QDialog::Accepted));
    whenShown<QDialog>([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    QCOMPARE(host.runModal(dialog), int(QDialog::Rejected));
}

void TestQtHost::clipboardKeepsTheText()
{
    QtHost host({});
    // Holds CR LF, a lone CR, a lone LF and a no-break space, so any tidying of line ends or
    // blanks on the way would show.
    const QString text = QStringLiteral(u"a\r\nb\rc\nä€\u00A0");
    host.setClipboardText(text);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(host.clipboardText(), text);
    // Set past the host: clipboardText must read the clipboard itself and not return the text the
    // host last put there.
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    QCOMPARE(host.clipboardText(), QStringLiteral("from elsewhere"));
}

void TestQtHost::clockAndFolders()
{
    QtHost host({});
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = host.now();
    const QDateTime after = QDateTime::currentDateTime();
    // The host's time has to lie between two readings of the system clock, which needs no
    // tolerance.
    QVERIFY(before <= now && now <= after);
    QCOMPARE(host.programDir(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    // The separator is added here because programDir ends without one; the running test program
    // must then be found in that folder.
    QVERIFY(QFileInfo::exists(host.programDir() + QDir::separator() + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    // Compared as QDir, so the kind of separators in the host's string does not matter.
    QCOMPARE(QDir(host.currentDir()), QDir::current());
}

void TestQtHost::startProgramPassesEachArgumentWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out put.txt"));
    QtHost host({});
    // The "sh" after the script becomes $0, so the last three arguments arrive as $1 to $3. If
    // they passed through a command line on the way, the blank and the semicolon would split the
    // first, and $HOME would be replaced by its value.
    QVERIFY(host.startProgram(QStringLiteral("/bin/sh"),
                              {"-c", "printf '%s|%s' \"$1\" \"$2\" > \"$3\"", "sh", "a b;c", "$HOME", out}));
    // startProgram may return while the shell is still running, and the redirection creates the
    // file before printf fills it. So the wait is for content, not for the file.
    QTRY_VERIFY(QFileInfo(out).size() > 0);
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("a b;c|$HOME"));
    // A program that cannot be started has to be reported by the return value.
    QVERIFY(!host.startProgram(dir.filePath(QStringLiteral("no such program")), {}));
}

void TestQtHost::openWithDefaultProgram_data()
{
    // The folder is made anew for each row inside the test, so the rows can only hold a
    // placeholder for it.
    QTest::addColumn<QString>("target"); // "{cwd}" stands for the current folder
    QTest::addColumn<QUrl>("url");
    QTest::newRow("absolute path with a blank") << "{cwd}/my notes.txt" << QUrl::fromLocalFile("{cwd}/my notes.txt");
    QTest::newRow("relative path") << "readme.txt" << QUrl::fromLocalFile("{cwd}/readme.txt");
    // Parsed as a URL, the part from the hash on would be a fragment and the file name would end
    // at "a".
    QTest::newRow("hash in a file name") << "{cwd}/a#b.txt" << QUrl::fromLocalFile("{cwd}/a#b.txt");
    // Up to its colon the name could be read as a scheme. The test creates this file, and being
    // there it has to be taken as a file.
    QTest::newRow("existing file whose name looks like a URL")
        << "notes: draft.txt" << QUrl::fromLocalFile("{cwd}/notes: draft.txt");
    QTest::newRow("web address") << "https://example.org/a?b=c" << QUrl("https://example.org/a?b=c");
    QTest::newRow("mail address") << "mailto:someone@example.org" << QUrl("mailto:someone@example.org");
}

void TestQtHost::openWithDefaultProgram()
{
    QFETCH(QString, target);
    QFETCH(QUrl, url);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Put back before the checks at the end, since a failing check returns at once and would leave
    // later tests in a removed folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QFile existing(dir.filePath("notes: draft.txt"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Asked of the system after the change and not taken from dir.path(), which can be spelled
    // differently if it leads through a symbolic link.
    const QString here = QDir::current().absolutePath();
    target.replace(QStringLiteral("{cwd}"), here);
    // Replaced in the plain path, not in the URL's text, and fromLocalFile then encodes the result
    // afresh.
    if (url.isLocalFile())
        url = QUrl::fromLocalFile(url.toLocalFile().replace(QStringLiteral("{cwd}"), here));

    // Declared before the handlers are set and outliving them: they refer to this local object, so
    // they must be unset before the test returns, also when it fails.
    UrlCatcher catcher;
    for (const char *scheme : {"file", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    QtHost host({});
    const bool opened = host.openWithDefaultProgram(target);
    for (const char *scheme : {"file", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QDir::setCurrent(previous);

    QVERIFY(opened);
    // Exactly one URL, equal to the expected one; this also fails if the host opened the target
    // twice.
    QCOMPARE(catcher.urls, QList<QUrl>{url});
}

void TestQtHost::fileDialog_data()
{
    QTest::addColumn<bool>("save");
    // The request counts filters from 1 and the dialog from 0, so index 2 shows as 1. Out of
    // range, 9 falls to the last of the three filters (2) and 0 to the first (0).
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("shownIndex"); // 0-based, as the dialog shows it
    QTest::addColumn<int>("chosenIndex"); // 0-based, what the user picks
    QTest::addColumn<QString>("fileName");
    QTest::newRow("open, first filter") << false << 1 << 0 << 0 << "a.txt";
    // Only a.txt exists in the folder, so the open dialog must also hand back the name of a file
    // that is not there yet.
    QTest::newRow("open, second filter, switched to the first") << false << 2 << 1 << 0 << "new file.txt";
    QTest::newRow("save, index past the end means the last") << true << 9 << 2 << 1 << "b.ini";
    // The name has no suffix, and the path must come back without one added.
    QTest::newRow("save, index 0 means the first") << true << 0 << 0 << 2 << "c";
}

void TestQtHost::fileDialog()
{
    QFETCH(bool, save);
    QFETCH(int, index);
    QFETCH(int, shownIndex);
    QFETCH(int, chosenIndex);
    QFETCH(QString, fileName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile existing(dir.filePath("a.txt"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    FileDialogRequest request;
    request.title = QStringLiteral("Pick one");
    // Descriptions and patterns alternate between the bars, so six parts make three filters. In
    // the dialog each pattern follows its description in brackets, with blanks for semicolons. The
    // first description has brackets of its own and so shows them twice.
    request.filter = QStringLiteral("Text (*.txt)|*.txt|Settings|*.ini;*.cfg|All files|*.*");
    request.filterIndex = index;
    request.initialDir = dir.path();
    request.fileName = fileName;
    const QStringList filters{"Text (*.txt) (*.txt)", "Settings (*.ini *.cfg)", "All files (*.*)"};

    QString seenTitle, seenFilter, seenDir;
    QStringList seenFilters;
    QFileDialog::AcceptMode seenMode = QFileDialog::AcceptOpen;
    whenShown<QFileDialog>([&](QFileDialog *d) {
        seenTitle = d->windowTitle();
        seenFilters = d->nameFilters();
        seenFilter = d->selectedNameFilter();
        seenDir = d->directory().absolutePath();
        seenMode = d->acceptMode();
        // Picks another filter than the one shown, in all rows but the first, so the result must
        // follow the user's choice and not the request.
        d->selectNameFilter(filters.at(chosenIndex));
        d->selectFile(QDir(dir.path()).filePath(fileName));
        // QFileDialog makes accept() protected; through the base class it can be called and, being
        // virtual, still runs the file dialog's own version.
        static_cast<QDialog *>(d)->accept();
    });
    QtHost host({});
    const auto result = save ? host.saveFileDialog(request) : host.openFileDialog(request);
    QCOMPARE(seenTitle, request.title);
    QCOMPARE(seenFilters, filters);
    QCOMPARE(seenFilter, filters.at(shownIndex));
    QCOMPARE(seenDir, QDir(dir.path()).absolutePath());
    QCOMPARE(seenMode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QVERIFY(result.has_value());
    QCOMPARE(result->path, QDir::toNativeSeparators(QDir(dir.path()).filePath(fileName)));
    // Back to counting from 1: the first filter, 0 in the dialog, is returned as 1.
    QCOMPARE(result->filterIndex, chosenIndex + 1);
}

// Rejecting the dialog and pressing Escape must both give an empty result, which sets a cancel
// apart from any chosen path.
void TestQtHost::cancelledFileDialog()
{
    QtHost host({});
    FileDialogRequest request;
    request.filter = QStringLiteral("All|*.*");
    whenShown<QFileDialog>([](QFileDialog *d) { d->reject(); });
    QVERIFY(!host.openFileDialog(request).has_value());
    whenShown<QFileDialog>([](QFileDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    QVERIFY(!host.saveFileDialog(request).has_value());
}

void TestQtHost::fileDialogShowsSizesAndDatesWholeInTheProgramsLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("save");
    // The tests run in the C locale: the program's own is what the dialog must follow.
    QTest::newRow("German interface, open") << QLocale(QLocale::German, QLocale::Germany) << false;
    QTest::newRow("German interface, save") << QLocale(QLocale::German, QLocale::Germany) << true;
    QTest::newRow("English interface, open") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
}

void TestQtHost::fileDialogShowsSizesAndDatesWholeInTheProgramsLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, save);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // QMap walks its keys in ascending order, so `wanted` is built sorted and needs no sort of its
    // own.
    const QMap<QString, qint64> sizes{{"letter.txt", 633}, {"report.txt", 1234567}};
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
        QFile f(dir.filePath(it.key()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(it.value()));
        f.close();
        // An afternoon date with a two-digit day and month: the longest form in either language.
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Opened a second time as ReadWrite, because WriteOnly alone would empty the file and lose
        // its size. The time is set last, so that the resize cannot overwrite it.
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(18, 45)), QFileDevice::FileModificationTime));
        f.close();
    }
    // A default-constructed QLocale holds the default of this moment, which is put back right
    // after the dialog and before any check can return.
    const QLocale before;
    QLocale::setDefault(locale);
    QStringList seen, cut;
    whenShown<QFileDialog>([&](QFileDialog *d) {
        // "treeView" is the name Qt gives the detail list in its own file dialog; where that list
        // is missing, the test notes it and leaves.
        auto *view = d->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!view) {
            cut << QStringLiteral("no list of details");
            d->reject();
            return;
        }
        QAbstractItemModel *model = view->model();
        // Returns one complaint for each cell or edge that does not fit, and nothing when all fit.
        // It serves both as the condition to wait for and, after the wait, as the report.
        const auto widths = [&] {
            QStringList out;
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                for (int column : {1, 2, 3}) {
                    const QModelIndex index = model->index(row, column, view->rootIndex());
                    QStyleOptionViewItem option;
                    option.initFrom(view);
                    option.font = view->font();
                    // The width the delegate wants for the whole text in the list's font; a
                    // narrower column would cut the text short.
                    const int need = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
                    if (need > view->columnWidth(column))
                        out << QStringLiteral("%1 needs %2 px, has %3")
                                   .arg(index.data().toString()).arg(need).arg(view->columnWidth(column));
                }
            }
            // Short names leave every column in sight, the date too.
            const int dateEnd = view->header()->sectionViewportPosition(3) + view->columnWidth(3);
            // Measured in the viewport, so a date column reachable only by scrolling sideways
            // counts as a fault too.
            if (dateEnd > view->viewport()->width())
                out << QStringLiteral("the dates end at %1 px, the list at %2").arg(dateEnd).arg(view->viewport()->width());
            return out;
        };
        // The folder is read on a thread of Qt's: wait until both files show whole.
        (void)QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 2 && widths().isEmpty(); }, 5000);
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QString name = model->index(row, 0, view->rootIndex()).data().toString();
            seen << name + QLatin1Char('|') + model->index(row, 1, view->rootIndex()).data().toString()
                        + QLatin1Char('|') + model->index(row, 3, view->rootIndex()).data().toString();
        }
        // Measured again: if the wait ran out, this holds what was still too narrow at the end.
        cut = widths();
        d->reject();
    });
    // Made after the default locale has changed, so the host and its dialog both start under the
    // program's language.
    QtHost host({});
    FileDialogRequest request;
    request.filter = QStringLiteral("All|*.*");
    request.initialDir = dir.path();
    (void)(save ? host.saveFileDialog(request) : host.openFileDialog(request));
    QLocale::setDefault(before);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    QStringList wanted;
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        wanted << it.key() + QLatin1Char('|') + locale.formattedDataSize(it.value()) + QLatin1Char('|')
                      + locale.toString(QFileInfo(dir.filePath(it.key())).lastModified(), QLocale::ShortFormat);
    // The rows come in the order the list shows them, and the expected ones by name.
    seen.sort();
    QCOMPARE(seen, wanted);
}

void TestQtHost::fontDialog()
{
    QtHost host({});
    // The checks look at the point size alone, so this family need not be installed.
    QFont initial(QStringLiteral("DejaVu Sans Mono"));
    initial.setPointSize(13);
    QString seenTitle;
    QFont seenFont;
    whenShown<QFontDialog>([&](QFontDialog *d) {
        seenTitle = d->windowTitle();
        seenFont = d->currentFont();
        // Starts from the font the dialog shows and changes the size only, from 13 to 17. The
        // result must carry the 17, not the initial size.
        QFont chosen = d->currentFont();
        chosen.setPointSize(17);
        d->setCurrentFont(chosen);
        d->accept();
    });
    const auto font = host.fontDialog(initial, QStringLiteral("Font"));
    QCOMPARE(seenTitle, QStringLiteral("Font"));
    QCOMPARE(seenFont.pointSize(), 13);
    QVERIFY(font.has_value());
    QCOMPARE(font->pointSize(), 17);

    whenShown<QFontDialog>([](QFontDialog *d) { d->reject(); });
    QVERIFY(!host.fontDialog(initial, QStringLiteral("Font")).has_value());
}

void TestQtHost::cancelledPrinterDialog()
{
    QtHost host({});
    QPrinter printer;
    QString seenTitle;
    // Starts as true, so the check below also fails if the dialog never came up and the option was
    // never read.
    bool offersPageRange = true;
    whenShown<QPrintDialog>([&](QPrintDialog *d) {
        seenTitle = d->windowTitle();
        offersPageRange = d->testOption(QAbstractPrintDialog::PrintPageRange);
        d->reject();
    });
    QVERIFY(!host.printerDialog(printer, QStringLiteral("Print File")));
    QCOMPARE(seenTitle, QStringLiteral("Print File"));
    QVERIFY(!offersPageRange);
}

void TestQtHost::theActiveWindowIsActiveAgainAfterEveryDialog_data()
{
    QTest::addColumn<QString>("dialog");
    // The row name is also the data by which the test picks its branch. The last name has no
    // branch of its own and runs in the final else, as would any new name added here alone.
    for (const char *dialog : {"message", "open", "save", "font", "printer", "own form",
                               "own form inside a return of its own", "a message over an own form"})
        QTest::newRow(dialog) << QString::fromLatin1(dialog);
}

// Without a window manager nothing gives the activation back when a dialog
// closes (the offscreen platform behaves the same): the keys would go nowhere.
void TestQtHost::theActiveWindowIsActiveAgainAfterEveryDialog()
{
    QFETCH(QString, dialog);
    QWidget main;
    auto *edit = new QLineEdit(&main);
    main.show();
    main.activateWindow();
    // The main window has to be active before a dialog opens; otherwise there would be no
    // activation to give back.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QtHost host({});
    // Names the window the host's dialogs belong to, and the one that must be active again once
    // they close.
    host.setDialogParent(&main);
    bool shown = false;
    // Takes the base class, so the one lambda fits the message, file, font and print dialogs as
    // well as a plain form.
    const auto close = [&shown](QDialog *d) {
        shown = true;
        d->reject();
    };
    FileDialogRequest request;
    request.filter = QStringLiteral("All|*.*");
    if (dialog == QLatin1String("message")) {
        whenShown<QMessageBox>(close);
        host.messageBox(QStringLiteral("XYZ not found!"), 0);
    } else if (dialog == QLatin1String("open")) {
        whenShown<QFileDialog>(close);
        (void)host.openFileDialog(request);
    } else if (dialog == QLatin1String("save")) {
        whenShown<QFileDialog>(close);
        (void)host.saveFileDialog(request);
    } else if (dialog == QLatin1String("font")) {
        whenShown<QFontDialog>(close);
        (void)host.fontDialog(QFont(), QStringLiteral("Font"));
    } else if (dialog == QLatin1String("printer")) {
        QPrinter printer;
        // PDF output needs no printer to be installed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        whenShown<QPrintDialog>(close);
        (void)host.printerDialog(printer, QStringLiteral("Print"));
    } else if (dialog == QLatin1String("own form")) {
        QDialog form(&main);
        whenShown<QDialog>(close);
        (void)host.runModal(form);
    } else if (dialog == QLatin1String("own form inside a return of its own")) {
        // The form's return and the host's name the same window: one of them asks.
        const ActivationReturn outer(&main);
        // Declared after `outer` and so destroyed before it: the form is gone by the time the
        // outer return ends.
        QDialog form(&main);
        whenShown<QDialog>(close);
        (void)host.runModal(form);
    } else {
        // The message's return names the form, the form's the main window.
        const ActivationReturn outer(&main);
        QDialog form(&main);
        bool formActiveAgain = false;
        // Runs inside the form's event loop. It waits until the form is active, opens a message
        // over it, and notes whether the form becomes active again before it closes the form.
        whenShown<QDialog>([&](QDialog *d) {
            (void)QTest::qWaitFor([d] { return QApplication::activeWindow() == d; });
            // Armed while the form is the active modal widget; the form is no QMessageBox, so the
            // wait passes over it until the message shows.
            whenShown<QMessageBox>([](QDialog *box) { box->reject(); });
            host.messageBox(QStringLiteral("XYZ not found!"), 0);
            formActiveAgain = QTest::qWaitFor([d] { return QApplication::activeWindow() == d; });
            close(d);
        });
        (void)host.runModal(form);
        // Noted in the callback and checked only here, so that a failure still lets the form
        // close.
        QVERIFY(formActiveAgain);
    }
    QVERIFY(shown);
    // Activation arrives through the event loop, so it is waited for. The focus must then be back
    // in the line edit too, or the keys would still not reach the text.
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    QVERIFY(edit->hasFocus());
}

// Creates the QApplication that widgets and dialogs need before any test runs. The moc file
// included below is needed because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestQtHost)
#include "tst_qthost.moc"
