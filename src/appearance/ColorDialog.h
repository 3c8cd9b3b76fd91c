#pragma once
// The colour dialog setcolor: a 4 x 4 palette for the text, a 4 x 2 palette
// for the background, a sample, Default, Cancel and OK. Every pick shows at
// once in both panes; only OK changes AppState.

#include "app/OwnForm.h"

#include <array>

class QAbstractButton;
class QLabel;

namespace quillon {

// The arrow keys in a palette of count cells, four to a row: Left and Right
// step through the cells and wrap, Up and Down go a row and stop at the edge;
// from the system colour (no cell) Left takes the last cell, the others the first.
int arrowedColorIndex(int current, int count, int key);

class ColorDialog : public OwnForm {
    Q_OBJECT
public:
    explicit ColorDialog(AppContext &ctx);

    // Starts the picks from foreColorIndex and backColorIndex.
    void startFromSettings();
    int currentTextIndex() const { return m_fore; }
    int currentBackIndex() const { return m_back; }

    void pickText(int index);
    void pickBack(int index);
    void pickDefault();
    void reject() override; // Cancel, Escape and the close box put the colours back

protected:
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool handleKey(const QKeyEvent *event);
    void showPicks();
    void markCells(); // the palette with the focus frames the cell the arrows start from


    int m_fore = 16;
    int m_back = 16;
    QLabel *m_sample = nullptr;
    QWidget *m_forePicture = nullptr;
    QWidget *m_backPicture = nullptr;
    std::array<QAbstractButton *, 16> m_foreCells{};
    std::array<QAbstractButton *, 8> m_backCells{};
};

// Mcol: the dialog over the main window, modal; the main window leaves the
// topmost band while it is up.
void colorsCommand(AppContext &ctx);

} // namespace quillon
