// The command table drives the real window: every entry, button and shortcut
// starts the command of its row, and every name in the table exists.
#include "ProgramFixture.h"
#include "shell/Commands.h"
#include "shell/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace quillon;

namespace {
struct Program : testing::Program {
    Program()
    {
        window->setCommandObserver([this](Command id) {
            started.append(id);
            return true; // only seen, not run: the commands themselves have their own tests
        });
    }
    QList<Command> started;
};

QString rowName(const CommandRow &row)
{
    return QLatin1String(row.entry ? row.entry : row.button);
}
} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void everyEntryStartsItsCommand();
    void everyButtonStartsItsCommand();
    void everyShortcutStartsItsCommand();
    void everyEntryOfTheMenusComesFromTheTable();
};

void TestCommands::everyEntryStartsItsCommand()
{
    Program p;
    for (const CommandRow &row : commandTable()) {
        if (!row.entry)
            continue;
        QAction *entry = p.window->entry(QLatin1String(row.entry));
        QVERIFY2(entry, row.entry);
        p.started.clear();
        entry->trigger();
        QVERIFY2(p.started == QList<Command>{row.id}, row.entry);
    }
}

void TestCommands::everyButtonStartsItsCommand()
{
    Program p;
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    for (const CommandRow &row : commandTable()) {
        if (!row.button)
            continue;
        auto *button = qobject_cast<QAbstractButton *>(p.window->button(QLatin1String(row.button)));
        QVERIFY2(button, row.button);
        if (!row.run)
            continue; // acts by the part pressed; its feature's tests press it
        button->setVisible(true); // the file-type buttons wait for their file type
        p.started.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(p.started == QList<Command>{row.id}, row.button);
    }
}

void TestCommands::everyShortcutStartsItsCommand()
{
    Program p;
    p.window->show();
    p.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    int keys = 0;
    for (const CommandRow &row : commandTable()) {
        if (!row.shortcut)
            continue;
        const QKeySequence key(QLatin1String(row.shortcut));
        p.started.clear();
        QTest::keyClick(p.window.get(), key[0].key(), key[0].keyboardModifiers());
        QVERIFY2(p.started == QList<Command>{row.id}, row.shortcut);
        ++keys;
    }
    QVERIFY(keys > 0);
}

void TestCommands::everyEntryOfTheMenusComesFromTheTable()
{
    // A name misspelt in the table would leave an entry without a command.
    QStringList fromTable;
    for (const CommandRow &row : commandTable())
        fromTable << rowName(row);
    Program p;
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (!a->isSeparator())
                QVERIFY2(fromTable.contains(a->objectName()), qPrintable(a->objectName()));
        }
    };
    for (QAction *title : p.window->menuBar()->actions())
        walk(title->menu());
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
