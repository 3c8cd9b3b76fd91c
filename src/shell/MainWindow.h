#pragma once
// form1: the menu tree, the tool bar, the two panes, the status box and the
// layout rules. It builds the AppContext and wires every entry to its command.

#include "app/AppContext.h"

#include <QMainWindow>
#include <QTimer>

class QAbstractButton;
class QMenu;

namespace quillon {

namespace platform { class Host; }

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(platform::Host &host, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppContext &context() { return m_ctx; }
    QAction *entry(const QString &name) const { return m_ctx.menu.value(name); }
    QWidget *button(const QString &name) const { return m_ctx.buttons.value(name); }
    QMenu *menuTitle(const QString &name) const { return m_menus.value(name); }

    // The resize rules (also called after the tool bar or a file-type button changes).
    void layoutControls();
    void toggleToolbar(); // Mtoolbar
    // The period of Timer1, 3000 ms; tests shorten it.
    void setTimer1Interval(int ms) { m_timer1.setInterval(ms); }
    void exitProgram();
    bool hasEnded() const { return m_ctx.ended; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPanes();
    void buildMenus();
    void buildToolbar();
    void wireCommands();
    QAction *addEntry(QMenu *menu, const QString &name, const QString &caption, const QString &shortcut = {});
    QAbstractButton *addButton(QWidget *parent, const QString &name, int leftTwips);

    AppContext m_ctx;
    QHash<QString, QMenu *> m_menus;
    QTimer m_timer1;
    QWidget *m_central = nullptr;
    bool m_exiting = false;
    bool m_focusQueued = false;
};

} // namespace quillon
