#pragma once
// such: the small borderless input panel over the upper left of the main
// window that takes the search text (Find), the line number (Go To) or the
// search text and its replacement (Replace). Its texts and ticks stay from one
// use to the next.

#include "app/OwnForm.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace quillon {

enum class PanelMode { Find, GoTo, Replace };

// What the panel gives back: the text to look for (or the line number) as
// typed, empty when the panel was cancelled; and in replace mode the replacement.
struct PanelAnswer {
    QString text;
    QString replacement;
};

// Shows the panel in a mode (with the main window out of the topmost band
// meanwhile) and returns what the user entered.
PanelAnswer askFindPanel(AppContext &ctx, PanelMode mode);

class FindPanel : public OwnFormWithResult<PanelAnswer> {
    Q_OBJECT
public:
    explicit FindPanel(AppContext &ctx);

    // Height, frames, the "<&TAB>" box and the upper frame's caption of a mode;
    // placed at the main window.
    void prepare(PanelMode mode);

    QLineEdit *findBox() const { return m_text1; }
    QLineEdit *replaceBox() const { return m_text2; }
    QCheckBox *tabFind() const { return m_chstab; }
    QCheckBox *tabReplace() const { return m_chrtab; }

protected:
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterInFindBox();
    void enterInReplaceBox();
    void cancel();

    PanelMode m_mode = PanelMode::Find;
    QString m_typed; // what Enter in the upper box took
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QCheckBox *m_chstab = nullptr;
    QCheckBox *m_chrtab = nullptr;
    QLabel *m_label7 = nullptr;
};

} // namespace quillon
