#pragma once
// The filter editor filted: the filter list as two index-aligned lists
// (descriptions shown, wild cards beside them), edited on a work copy that
// only Save hands back to the main window's filter list.

#include "app/OwnForm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace quillon {

class FilterEditor : public OwnForm {
    Q_OBJECT
public:
    explicit FilterEditor(AppContext &ctx);

    // The two lists refilled from ctx.filtlist, entry 0 selected: every
    // opening starts from the saved state.
    void fillFromFilterList();
    int currentIndex() const;
    QStringList entries() const; // the work copy, "description|wild cards"

    void selectEntry(int index);
    void confirmDescription(); // Enter in tdesc
    void confirmWildCards();   // Enter in twild
    void addEntry();           // Cadd
    void deleteEntry();        // Ckill
    void moveUp();             // Csup
    void moveDown();           // Csdown
    void save();               // Csok

    // The hint line's text for the control the pointer is over.
    QString hintFor(const QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The six picture buttons down the right edge, after the boxes in the tab order.
    void addPictureButtons();
    void swapWith(int other);
    void updateButtons();

    QListWidget *m_filterList = nullptr; // filtlist
    QListWidget *m_patternList = nullptr; // extlist
    QLineEdit *m_descriptionBox = nullptr; // tdesc
    QLineEdit *m_wildcardBox = nullptr; // twild
    QLabel *m_tip = nullptr;
    QToolButton *m_deleteButton = nullptr; // ckill
};

// The filter editor over the main window, modal; the main window leaves the
// topmost band while it is up.
void filterEditorCommand(AppContext &ctx);

} // namespace quillon
