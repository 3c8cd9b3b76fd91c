#pragma once
// form1: the menu tree, the tool bar, the two panes, the status box and the
// layout rules. It builds the AppContext and wires every entry to its command.

#include "Startup.h"
#include "app/AppContext.h"

#include <QMainWindow>
#include <QTimer>
#include <functional>

class QMenu;

namespace quillon {

namespace platform { class Host; }
enum class Command;
struct CommandRow;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(platform::Host &host, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppContext &context() { return m_ctx; }
    // A menu entry or separator by its name ("Mwrap", "Msbar").
    QAction *entry(const QString &name) const;
    // A tool-bar button by its command, or by its object name ("Cexit", "Cscript(2)").
    QWidget *button(Command id) const { return m_ctx.buttons.value(id); }
    QWidget *button(const QString &name) const;
    QMenu *menuTitle(const QString &name) const { return m_menus.value(name); }

    // The resize rules (also called after the tool bar or a file-type button changes).
    void layoutControls();
    void toggleToolbar(); // Mtoolbar
    // The one way out; says whether the program ended or the user's text kept it open.
    ExitOutcome exitProgram();
    bool hasEnded() const { return m_ctx.ended; }
    // Sees every command that a menu entry, a shortcut or a button starts,
    // before its handler; returning true keeps the handler from running.
    void setCommandObserver(std::function<bool(Command)> observer) { m_commandObserver = std::move(observer); }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPanes();
    QMenu *menuFor(const CommandRow &row);
    QAction *addSeparatorAbove(QMenu *menu, const CommandRow &below);
    void buildMenus();
    void buildToolbar();
    void wireCommands();
    void runCommand(const CommandRow &row);
    void addButton(const CommandRow &row);
    // A button the window moves or raises itself; its row must give it one.
    QWidget *placedButton(Command id) const;

    AppContext m_ctx;
    QHash<QString, QMenu *> m_menus;
    QTimer *m_toolStripTimer = nullptr; // "Timer1": shows the tool strip again after a common dialog
    QWidget *m_central = nullptr;
    bool m_exiting = false;
    bool m_focusQueued = false;
    std::function<bool(Command)> m_commandObserver;
};

} // namespace quillon
