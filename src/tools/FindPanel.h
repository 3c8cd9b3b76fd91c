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

    QLineEdit *findBox() const { return m_findBox; }
    QLineEdit *replaceBox() const { return m_replaceBox; }
    QCheckBox *tabFind() const { return m_tabInFind; }
    QCheckBox *tabReplace() const { return m_tabInReplace; }

protected:
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterInFindBox();
    void enterInReplaceBox();
    void cancel();

    PanelMode m_mode = PanelMode::Find;
    QString m_typed; // what Enter in the upper box took
    QGroupBox *m_replaceFrame = nullptr; // Frame1
    QGroupBox *m_findFrame = nullptr; // Frame2
    QLineEdit *m_findBox = nullptr; // Text1
    QLineEdit *m_replaceBox = nullptr; // Text2
    QCheckBox *m_tabInFind = nullptr; // chstab
    QCheckBox *m_tabInReplace = nullptr; // chrtab
    QLabel *m_enterHint = nullptr; // Label7
};

} // namespace quillon
