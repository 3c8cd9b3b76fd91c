#pragma once
// A notice over the top of the pane in front: a line of text saying what
// happened, and buttons for what can be done. It never takes the keyboard
// from the text, as a box that jumps up would: its buttons carry access keys
// that no menu title uses, and those keys typed in the text reach them. Two
// notices shown at once stand one below the other, in the order they were
// made; where the caret stands under them, they go over the pane's bottom.

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace quillon {

struct AppContext;

class Notice : public QFrame {
    Q_OBJECT
public:
    // Hidden until told; a child of the panes' parent, named `name`, with
    // its text label named `name` + "Text".
    Notice(AppContext &ctx, const QString &name);

    // A button at the end of the row; its caption comes with each tell.
    QPushButton *addButton(const char *name, std::function<void()> action);
    // Shows the text (and the buttons as they are set), over the pane in front.
    void tell(const QString &text);
    // Hides it; a button that had the focus gives it back to the pane in front.
    void dismiss();
    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPushButton *accessKeyButton(const QKeyEvent *key) const;
    // Over the pane in front, as wide as it, below the notices made before
    // it that show.
    void place();
    static void placeAll(QWidget *parent);
    int heightFor(int width) const;

    AppContext &m_ctx;
    int m_made = 0; // the order in which the notices were made
    QLabel *m_text = nullptr;
    QList<QPushButton *> m_buttons;
};

// The notice of that name once made, else nullptr.
Notice *findNotice(const AppContext &ctx, const QString &name);
// The notices that show, above the pane that was just raised.
void raiseNotices(QWidget *parent);

} // namespace quillon
