#pragma once
// Every command of the main window, one row each: its menu entry with the
// caption in both languages and the shortcut, its tool-bar button with its
// picture, and its handler. The menus, the tool bar, the relabelling at a
// language switch and the wiring test all read this one table, so a command
// is added, renamed or found in one place.

#include "app/Command.h"

#include <span>

namespace quillon {

class MainWindow;

struct CommandRow {
    enum Flag : unsigned {
        Checkable = 1,       // the entry shows a check mark
        Hidden = 2,          // entry and button start hidden (the file-type actions)
        HiddenSeparator = 4, // the separator above starts hidden too
        RecentFile = 8,      // the caption is drawn from the recent-file list
    };

    Command id;
    const char *menu;    // the menu title the entry is listed under, or nullptr for a button alone
    const char *entry;   // the entry's name ("Mnew")
    const char *design;  // the caption before the first relabelling; nullptr: the English one
    const char *english; // "&" before the access key; nullptr: a caption that stays in both languages
    const char *german;
    const char *shortcut;  // portable text ("F3", "Ctrl+D"), or nullptr
    const char *button;    // the tool-bar button ("Cnew"), or nullptr
    const char *picture;   // the button's picture
    const char *separator; // the name of a separator above the entry, or nullptr
    // nullptr: the feature wires the button itself, since it acts by the part pressed.
    void (*run)(MainWindow &window);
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
