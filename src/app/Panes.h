#pragma once
// The two stacked editor panes.

#include <QByteArray>
#include <cstdint>
#include <functional>

namespace quillon {

struct AppContext;
namespace platform { class TextBox; }

// Text2, which never wraps, and wtext, which wraps, one above the other. The
// user sees and edits only the pane in front, and only it is read. The covered
// one is marked stale by any edit and takes the text up when it comes to the
// front (syncCovered): copying every edit into a pane no one sees would double
// the cost of each.
class Panes {
public:
    // The controls and the word-wrap switch live in the context; the panes
    // are read through these references, so they may be built later.
    Panes(platform::TextBox *const &text2, platform::TextBox *const &wtext, const int16_t &wordWrap)
        : m_text2(text2), m_wtext(wtext), m_wordWrap(wordWrap)
    {
    }
    Panes(const Panes &) = delete;
    Panes &operator=(const Panes &) = delete;

    platform::TextBox *front() const;
    platform::TextBox *covered() const;
    QByteArray text() const; // the document, as the pane in front holds it

    // The document's text into the pane in front, caret at the start.
    void setText(const QByteArray &text);
    bool coveredIsStale() const { return m_stale; }
    // Gives the covered pane the front pane's text, when it is stale.
    void syncCovered();
    // From here on an edit in either pane marks the covered one stale.
    void watchEdits();
    // Told of every text given through setText.
    void onTextSet(std::function<void(const QByteArray &)> told) { m_textSet = std::move(told); }

private:
    platform::TextBox *const &m_text2;
    platform::TextBox *const &m_wtext;
    const int16_t &m_wordWrap;
    bool m_stale = false;
    bool m_syncing = false;
    std::function<void(const QByteArray &)> m_textSet;
};

void syncPaneFocus(AppContext &ctx);
void toggleWordWrap(AppContext &ctx);
void updateCaption(AppContext &ctx);
// Does the text in the editor differ from the text last loaded or saved?
bool differsFromBaseline(const AppContext &ctx);

// Wires the click, key, focus-loss handlers of both panes.
void connectPaneHandlers(AppContext &ctx);
// Focus-loss rule: true while one of the program's own dialogs is visible.
bool ownDialogVisible(const AppContext &ctx);

} // namespace quillon
