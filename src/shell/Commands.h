#pragma once
// Every command of the main window, one row each: its menu entry with the
// caption in both languages and the shortcut, its tool-bar button with its
// picture, place and tip, and its handler. The menus, the tool bar, the tips,
// the relabelling at a language switch and the wiring test all read this one
// table, so a command is added, renamed or found in one place; features find
// a button by the row's id, never by its name.

#include "app/Command.h"
#include "app/ToolTips.h"

#include <span>

namespace quillon {

class MainWindow;

// Where a button sits: in the live strip (tbar), whose faces are painted again
// beneath it for while a common dialog hides it, or on the window beside it.
enum class ButtonStrip { Live, Window };

struct ButtonRow {
    const char *name = nullptr;    // the object name ("Cnew", "Cscript(2)"); nullptr: the command has no button
    const char *picture = nullptr; // the baked picture's name
    int leftTwips = 0;             // the design's place; the layout moves those on the window's right
    ButtonStrip strip = ButtonStrip::Window;
    ButtonTip tip{};
    // Show Toolbar leaves it shown, as it always has: the panes cover it.
    bool staysWithoutToolbar = false;
};

struct CommandRow {
    enum Flag : unsigned {
        Checkable = 1,       // the entry shows a check mark
        Hidden = 2,          // entry and button start hidden (the file-type actions)
        HiddenSeparator = 4, // the separator above starts hidden too
        RecentFile = 8,      // the caption is drawn from the recent-file list
    };

    Command id;
    const char *menu = nullptr;     // the menu title the entry is listed under, or nullptr for a button alone
    const char *entry = nullptr;    // the entry's name ("Mnew")
    const char *design = nullptr;   // the caption before the first relabelling; nullptr: the English one
    const char *english = nullptr;  // "&" before the access key; nullptr: a caption that stays in both languages
    const char *german = nullptr;
    const char *shortcut = nullptr; // portable text ("F3", "Ctrl+D"), or nullptr
    ButtonRow button{};
    const char *separator = nullptr; // the name of a separator above the entry, or nullptr
    // nullptr: the feature wires the button itself, since it acts by the part pressed.
    void (*run)(MainWindow &window) = nullptr;
    unsigned flags = 0;
};

// A menu title; a title with a parent is a submenu placed where its first entry falls.
struct MenuTitleRow {
    const char *name;
    const char *parent;
    const char *design;
    const char *english;
    const char *german;
};

std::span<const CommandRow> commandTable();
std::span<const MenuTitleRow> menuTitleTable();

} // namespace quillon
