#pragma once
// sortbox: the small dialog that asks for the order of Sort Lines.

#include "SortLines.h"

#include "app/OwnForm.h"

#include <array>
#include <optional>

class QPushButton;

namespace quillon {

// Answers the order chosen; none for Cancel or a box closed by other means.
class SortBox : public OwnFormWithResult<std::optional<tools::SortOrder>> {
    Q_OBJECT
public:
    explicit SortBox(AppContext &ctx);

    QPushButton *button(int index) const { return m_buttons.at(index); }

protected:
    void activated() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QPushButton *, 3> m_buttons{}; // but()
};

// Shows sortbox modally (built once, then hidden between uses) and returns
// the order chosen, or none when the user cancelled.
std::optional<tools::SortOrder> askSortOrder(AppContext &ctx);

} // namespace quillon
