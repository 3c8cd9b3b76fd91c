// The command table drives the real window: every entry, button and shortcut
// starts the command of its row, every name in the table exists, and every
// button a feature finds by its command is there.
#include "ProgramFixture.h"
#include "shell/Commands.h"
#include "shell/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace quillon;

Q_DECLARE_METATYPE(quillon::Command)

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
    return QLatin1String(row.entry ? row.entry : row.button.name);
}
} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void everyEntryStartsItsCommand();
    void everyButtonStartsItsCommand();
    void everyShortcutStartsItsCommand();
    void everyEntryOfTheMenusComesFromTheTable();
    void everyButtonOfTheTableIsMadeInItsStrip();
    void theButtonsTheFeaturesFindAreMade_data();
    void theButtonsTheFeaturesFindAreMade();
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
        if (!row.button.name)
            continue;
        auto *button = qobject_cast<QAbstractButton *>(p.window->button(QLatin1String(row.button.name)));
        QVERIFY2(button, row.button.name);
        if (!row.run)
            continue; // acts by the part pressed; its feature's tests press it
        button->setVisible(true); // the file-type buttons wait for their file type
        p.started.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(p.started == QList<Command>{row.id}, row.button.name);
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

void TestCommands::everyButtonOfTheTableIsMadeInItsStrip()
{
    Program p;
    qsizetype rows = 0;
    for (const CommandRow &row : commandTable()) {
        QWidget *button = p.window->button(row.id);
        if (!row.button.name) {
            QVERIFY2(!button, qPrintable(rowName(row)));
            continue;
        }
        ++rows;
        QVERIFY2(button, row.button.name);
        QCOMPARE(button->objectName(), QLatin1String(row.button.name));
        QVERIFY2((button->parentWidget() == p.ctx().tbar) == (row.button.strip == ButtonStrip::Live), row.button.name);
        QVERIFY2(button->isHidden() == bool(row.flags & CommandRow::Hidden), row.button.name);
    }
    QCOMPARE(p.ctx().buttons.all().size(), rows);
}

void TestCommands::theButtonsTheFeaturesFindAreMade_data()
{
    QTest::addColumn<Command>("id");
    QTest::addColumn<QString>("name"); // what tests and the tips find it by
    QTest::newRow("the font button's two halves") << Command::FontButton << "Cfont";
    QTest::newRow("the date button's three bands") << Command::DateTimeButton << "Cdatum(2)";
    QTest::newRow("On Top's face while off") << Command::OnTop << "Contop(0)";
    QTest::newRow("On Top's face while on") << Command::NotOnTop << "Contop(1)";
    QTest::newRow("VB script") << Command::RunScript0 << "Cscript(0)";
    QTest::newRow("registry file") << Command::RunScript1 << "Cscript(1)";
    QTest::newRow("DOS batch") << Command::RunScript2 << "Cscript(2)";
    QTest::newRow("web page") << Command::RunScript3 << "Cscript(3)";
    QTest::newRow("exit, placed by the layout") << Command::Exit << "Cexit";
}

// A feature passes over a button it does not find (its own tests give it only
// some), so a button lost from the table would silently do nothing.
void TestCommands::theButtonsTheFeaturesFindAreMade()
{
    QFETCH(Command, id);
    QFETCH(QString, name);
    Program p;
    QWidget *button = p.window->button(id);
    QVERIFY(button);
    QCOMPARE(button->objectName(), name);
    QCOMPARE(p.window->button(name), button);
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
