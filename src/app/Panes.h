#pragma once
// The two stacked editor panes and the hidden baseline.

#include <QByteArray>

namespace quillon {

struct AppContext;
namespace platform { class TextBox; }

platform::TextBox *activePane(const AppContext &ctx);
void syncPaneText(AppContext &ctx);
void syncPaneFocus(AppContext &ctx);
void toggleWordWrap(AppContext &ctx);
void updateCaption(AppContext &ctx);
// After syncPaneText: does the text differ from the baseline?
bool differsFromBaseline(AppContext &ctx);
// Puts the text into the pane in front (caret at the start) and empties the
// covered one, which syncPaneText fills when it comes to the front.
void setDocumentText(AppContext &ctx, const QByteArray &text);

// Wires the click, key, focus-loss handlers of both panes.
void connectPaneHandlers(AppContext &ctx);
// Focus-loss rule: true while one of the program's own dialogs is visible.
bool ownDialogVisible(const AppContext &ctx);

} // namespace quillon
