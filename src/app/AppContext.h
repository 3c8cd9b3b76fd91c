#pragma once
// What the feature commands act on: the shared state, the host and the main
// window's controls by their names. The main window builds it; feature code
// never includes the main window class.

#include "AppState.h"
#include "Command.h"
#include "Document.h"
#include "Panes.h"
#include "RecentList.h"
#include "StatusRow.h"
#include "ToolTips.h"
#include "UnsavedTextKeeper.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QWidget;

namespace quillon {

// The baseline: the text as last loaded or saved, which the unsaved-changes
// test compares the panes with. It is never shown, so it is held as bytes
// rather than in a third, hidden text box.
class Baseline {
public:
    QByteArray text() const { return m_text; }
    void setText(const QByteArray &text) { m_text = text; }

private:
    QByteArray m_text;
};

// What the user answered in the program's own message box: the answer number
// of the button (1 OK, 2 Cancel, 4 Retry, 5 Ignore, 6 Yes, 7 No; 0 none) and
// whether "Replace All" was ticked with it.
struct MessageAnswer {
    int button = 0;
    bool replaceAll = false;
    bool operator==(const MessageAnswer &) const = default;
};

// The main window's picture buttons, each by the command it starts or shows
// and with its tip. The main window makes one for every row of its command
// table that has a button; a feature's tests give only the ones they press.
class ToolbarButtons {
public:
    struct Button {
        QWidget *widget = nullptr;
        ButtonTip tip;
    };

    void insert(Command id, QWidget *widget, const ButtonTip &tip = {}) { m_buttons.insert(id, {widget, tip}); }
    // nullptr when there is no button for the command.
    QWidget *value(Command id) const { return m_buttons.value(id).widget; }
    // The tip of the button that is this widget; nullptr for a widget that is none of them.
    const ButtonTip *tipOf(const QWidget *widget) const
    {
        for (const Button &b : m_buttons) {
            if (b.widget == widget)
                return &b.tip;
        }
        return nullptr;
    }
    const QMap<Command, Button> &all() const { return m_buttons; }

private:
    QMap<Command, Button> m_buttons;
};

namespace platform {
class Host;
class TextBox;
} // namespace platform

struct AppContext {
    AppState state;
    platform::Host *host = nullptr;

    QWidget *form1 = nullptr;
    Baseline text1;
    Document document;
    platform::TextBox *text2 = nullptr; // never wraps
    platform::TextBox *wtext = nullptr; // wraps
    Panes panes{text2, wtext, state.wordWrap};

    StatusRow status;
    QWidget *tip = nullptr;  // tool-tip panel, kept above the panes
    QWidget *tbar = nullptr; // the live strip of tool-bar buttons

    QStringList filtlist;             // "description|patterns" entries
    RecentList recentFiles;
    std::array<QAction *, RecentList::kSize> mrf{}; // shows recentFiles: caption "&1. " + path
    QMap<Command, QAction *> entries; // the menu entries by their command
    // A menu's separators by the command of the entry below them ("Msbar" above Exit).
    QMap<Command, QAction *> separatorsAbove;
    ToolbarButtons buttons;
    // The program's own dialogs, once built, by name ("info", "such", ...).
    QHash<QString, QWidget *> forms;

    // The common dialog keeps the filter index the user last had selected.
    int dialogFilterIndex = 1;
    // The files whose save in place the status row has explained this session.
    QSet<QString> toldInPlace;
    // The exit sequence has run to its end: nothing of the program runs any more.
    bool ended = false;
    // Keeps a copy of unsaved text for after a killed program; made by start-up
    // where the user's state folder is known (none in tests of one feature).
    std::shared_ptr<UnsavedTextKeeper> recovery;

    // Calls into code that sits above the feature libraries.
    std::function<void()> relabelInterface; // the language tables
    std::function<void()> layout;           // the main window's resize rules
    std::function<void()> exitProgram;      // the one way out
    std::function<void()> endProcess;       // ends the process at the end of exitProgram
};

} // namespace quillon
