#pragma once
// sortbox: the small dialog that asks for the order of Sort Lines.

#include "SortLines.h"

#include <QDialog>
#include <array>
#include <optional>

class QPushButton;

namespace quillon {

struct AppContext;

class SortBox : public QDialog {
    Q_OBJECT
public:
    SortBox(AppContext &ctx, QWidget *parent);

    // The order chosen when the box last closed; none for Cancel.
    std::optional<tools::SortOrder> choice() const { return m_choice; }
    QPushButton *button(int index) const { return m_but.at(index); }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activate();
    void answer(int index);

    AppContext &m_ctx;
    std::array<QPushButton *, 3> m_but{};
    std::optional<tools::SortOrder> m_choice;
};

// Shows sortbox modally (built once, then hidden between uses) and returns
// the order chosen, or none when the user cancelled.
std::optional<tools::SortOrder> askSortOrder(AppContext &ctx);

} // namespace quillon
