// Through the real main window: the colour, font and filter choices reach
// their commands from the menu, go to the settings file at exit and come back
// at the next start.
#include "ScriptedHost.h"
#include "platform/Files.h"
#include "platform/TextBox.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace quillon;
using quillon::testing::ScriptedHost;

namespace {
// The button is found by its object name, so names such as "fc(14)" must match the dialog's
// exactly. A mouse event at its centre is used instead of click(), so the press takes the same way
// as a user's.
void click(QDialog &d, const char *name)
{
    auto *b = d.findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Both directories of the host point at the temporary folder, so a second start with the same
// folder finds the settings the first one wrote. endProcess must be replaced before runStartup(),
// or leaving the program could end the test itself. Callers declare the host before the window, so
// the window is destroyed first.
std::unique_ptr<MainWindow> startIn(const QTemporaryDir &dir, ScriptedHost &host)
{
    host.programDirectory = QDir::toNativeSeparators(dir.path());
    host.currentDirectory = host.programDirectory;
    auto window = std::make_unique<MainWindow>(host);
    window->context().endProcess = [] {};
    runStartup(window->context());
    return window;
}
} // namespace

class TstAppearanceRestart : public QObject {
    Q_OBJECT
private slots:
    void choicesSurviveARestart()
    {
        QTemporaryDir dir;
        // The language is fixed to English because the filter entry is checked below by its
        // English name.
        platform::files::writeAll(dir.filePath(QStringLiteral("squillon.ini")), "[Quillon]\r\nLanguage = ENG\r\n");
        {
            ScriptedHost host;
            std::unique_ptr<MainWindow> first = startIn(dir, host);
            QVERIFY(QTest::qWaitForWindowExposed(first.get()));
            // The action has to be queued before the trigger: the dialog is modal, and trigger()
            // does not return until the action has closed it.
            host.modalActions.append([](QDialog &d) {
                click(d, "Cdef");
                click(d, "fc(14)");
                click(d, "Cok");
            });
            first->entry(QStringLiteral("Mcol"))->trigger();
            QFont chosen(QStringLiteral("Courier new"));
            // A half size shows what the round trip does to fractions: 12.5 goes in here and 12 is
            // expected after the restart.
            chosen.setPointSizeF(12.5);
            chosen.setBold(true);
            host.fontAnswers = {chosen};
            first->entry(QStringLiteral("Mfont(2)"))->trigger();
            host.modalActions.append([](QDialog &d) {
                // The last entry, "All files", to the top.
                auto *list = d.findChild<QListWidget *>(QStringLiteral("filtlist"));
                // Items are painted on the viewport, and visualItemRect() gives viewport
                // coordinates, so the click goes there and not to the list itself.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(list->count() - 1)).center());
                // The number of presses depends on the length of the list: they must bring the
                // last entry to the first place.
                for (int i = 0; i < 3; ++i)
                    click(d, "Csup");
                click(d, "Csok");
            });
            first->entry(QStringLiteral("Mfilter"))->trigger();
            QCOMPARE(host.modalForms, (QList<QString>{QStringLiteral("setcolor"), QStringLiteral("filted")}));
            (void)first->exitProgram();
        }
        const QByteArray ini = platform::files::readAll(dir.filePath(QStringLiteral("squillon.ini"))).value_or(QByteArray());
        QVERIFY(ini.contains("FontName = Courier new\r\n"));
        // The button fc(14) gives the 14 here, which comes back as yellow (255, 255, 0). The 16
        // below comes back as the palette's base colour, so that check asks the palette instead of
        // naming a fixed colour.
        QVERIFY(ini.contains("ForeColor = 14"));
        QVERIFY(ini.contains("BackColor = 16"));

        ScriptedHost host;
        std::unique_ptr<MainWindow> second = startIn(dir, host);
        AppContext &ctx = second->context();
        for (const platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
            QCOMPARE(pane->foreColor(), QColor(255, 255, 0));
            QCOMPARE(pane->backColor(), QApplication::palette().color(QPalette::Active, QPalette::Base));
            QCOMPARE(pane->font().family(), QStringLiteral("Courier new"));
            QCOMPARE(pane->font().pointSize(), 12);
            QVERIFY(pane->font().bold());
        }
        QVERIFY(ctx.filtlist.first().startsWith(QStringLiteral("All files")));
        // The open dialog offers it first.
        second->entry(QStringLiteral("Mload"))->trigger();
        QVERIFY(host.openRequests.last().filter.startsWith(QStringLiteral("All files (*.*)|*.*|")));
    }
};

QTEST_MAIN(TstAppearanceRestart)
#include "tst_appearancerestart.moc"
