#pragma once
// The colour dialog setcolor: a 4 x 4 palette for the text, a 4 x 2 palette
// for the background, a sample, Default, Cancel and OK. Every pick shows at
// once in both panes; only OK changes AppState.

#include "app/OwnForm.h"

#include <array>

class QAbstractButton;
class QLabel;

namespace quillon {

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

    int m_fore = 16;
    int m_back = 16;
    QLabel *m_sample = nullptr;
};

// Mcol: the dialog over the main window, modal; the main window leaves the
// topmost band while it is up.
void colorsCommand(AppContext &ctx);

} // namespace quillon
