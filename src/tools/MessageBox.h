#pragma once
// messbox: the program's own message box, through which Find and Replace ask.
// Unlike the system's box its buttons follow the interface language, it can
// carry the check box "&Replace All", it answers F3, N and Escape by whether
// its middle button shows, and its answer says whether that box was ticked.

#include "app/OwnForm.h"

#include <QString>
#include <array>

class QAbstractButton;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace quillon {

// Asks through messbox and returns the button's answer number (1 OK,
// 2 Cancel, 4 Retry, 5 Ignore, 6 Yes, 7 No) and whether "&Replace All" was ticked.
// code = button set (0-5) + symbol (16, 32, 48, 64) + default button (256, 512).
// An empty title keeps the title of the call before.
[[nodiscard]] MessageAnswer askMessage(AppContext &ctx, const QString &prompt, int code, const QString &title);

// Replace shows the check box "&Replace All" for its run and hides it after.
void showReplaceAll(AppContext &ctx, bool visible);

class MessBox : public OwnFormWithResult<MessageAnswer> {
    Q_OBJECT
public:
    explicit MessBox(AppContext &ctx);

    // The prompt, the title (kept when empty) and the buttons, captions and
    // symbol of a request code; the box is placed at the main window.
    void prepare(const QString &prompt, int code, const QString &title);

    QPushButton *button(int i) const { return m_buttons[i]; }
    // The shown button that gives this answer number; nullptr when none does.
    QPushButton *buttonFor(int answer) const;
    QString prompt() const;
    int code() const { return m_code; }
    QCheckBox *replaceAll() const { return m_replaceAll; }

protected:
    void activated() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    bool previewKey(QKeyEvent *event);
    QAbstractButton *accessKeyControl(const QKeyEvent *event) const;
    void press(int i);
    bool shown(int i) const;

    int m_code = 0;
    QLabel *m_message = nullptr; // Label1
    QCheckBox *m_replaceAll = nullptr; // repall
    std::array<QPushButton *, 3> m_buttons{}; // but()
    // What each button answers, set with its caption: a caption is only what it shows.
    std::array<int, 3> m_answers{};
    std::array<QLabel *, 4> m_symbols{}; // sym()
};

} // namespace quillon
