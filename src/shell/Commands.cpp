/*
 * Lays out the main window's commands as constant data and turns each click into a call on a
 * feature. MainWindow walks the table to create menu entries, to sort and place buttons, and to
 * connect both to the row's run pointer, which usually passes the window's context on to a feature
 * function. Row order matters, since entries are added to their menu in that order and a submenu
 * needs its parent made first. A compile-time check guards ids and buttons, and the captions of
 * both tables are registered during static initialisation for the relabelling.
 */
#include "Commands.h"

#include "MainWindow.h"
#include "appearance/ColorDialog.h"
#include "appearance/Fonts.h"
#include "appearance/OnTop.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "charset/Conversion.h"
#include "documents/Documents.h"
#include "documents/FilterEditor.h"
#include "documents/RecentFiles.h"
#include "documents/TypeActions.h"
#include "language/About.h"
#include "language/Captions.h"
#include "language/Language.h"
#include "printing/PrintJob.h"
#include "printing/PrintView.h"
#include "tools/Clipboard.h"
#include "tools/Find.h"
#include "tools/GoToLine.h"
#include "tools/Insert.h"
#include "tools/Sort.h"

#include <string_view>
#include <vector>

namespace quillon {

namespace {
using C = Command;
using R = CommandRow;

// Handlers receive only the window, because run is a plain function pointer that can carry no
// state of its own, while the features work on the shared context. The reference matters: a
// handler must change the window's own context, not a copy. Only the Exit and Toolbar rows go to
// the window itself instead.
AppContext &ctxOf(MainWindow &w)
{
    return w.context();
}

// The index is a template argument because a captured number would stop a lambda from converting
// to the plain pointer in run. It must equal the row's distance from Recent0, which is how
// buildMenus picks the slot in mrf: Recent3 gives slot 3, so its row needs openRecent<3>. The
// Recent ids therefore have to stay consecutive.
template <int I>
void openRecent(MainWindow &w)
{
    openRecentFile(ctxOf(w), I);
}

// The number is the language's index as chooseLanguage takes it, and it matches the entry names: 0
// for the German row, Mlang(0), and 1 for the English row, Mlang(1). Swapping the rows is harmless
// as long as each keeps its own number.
template <int I>
void chooseLanguageEntry(MainWindow &w)
{
    chooseLanguage(ctxOf(w), I);
}

// One instance for each of the three Mfont entries: 0 for the system font, 1 for the terminal
// font, 2 for the font choice. The tool-bar font button doesn't come through here; its row has no
// run, and connectFontButton wires it.
template <int I>
void fontEntry(MainWindow &w)
{
    fontCommand(ctxOf(w), I);
}

// Shared by the four RunScript rows. Nothing tells it which of them was pressed, so runTypeAction
// has to find the action from the context alone.
void runScript(MainWindow &w)
{
    runTypeAction(ctxOf(w));
}

using S = ButtonStrip;

// Entries appear in their menu in row order. A title is created at its first row, and a submenu's
// parent is looked up, not created, so a menopt row must come before the first menlang row. Thus
// the options menu runs Munix, separator bar8, the language submenu, then Montop. Rows without
// .entry are buttons alone; those without .run are wired by their feature. Initialisers must
// follow the member order of CommandRow. In a menu caption "&&" draws one ampersand, a single "&"
// marks the access key.
constexpr CommandRow kCommands[] = {
    // File
    {.id = C::NewFile, .menu = "menfile", .entry = "Mnew", .english = "&New File", .german = "&Neue Datei",
     .button = {.name = "Cnew", .picture = "new", .leftTwips = 0, .strip = S::Live,
                .tip = {.english = "New File", .german = "Neue Datei"}},
     .run = [](MainWindow &w) { newDocument(ctxOf(w)); }},
    {.id = C::OpenFile, .menu = "menfile", .entry = "Mload", .english = "&Open File", .german = "Datei Ö&ffnen",
     .button = {.name = "Cload", .picture = "open", .leftTwips = 600, .strip = S::Live,
                .tip = {.english = "Open File", .german = "Datei öffnen"}, .staysWithoutToolbar = true},
     .run = [](MainWindow &w) { openCommand(ctxOf(w)); }},
    {.id = C::AppendFile, .menu = "menfile", .entry = "Mappend", .english = "&Append File",
     .german = "Datei &Anhängen", .run = [](MainWindow &w) { appendCommand(ctxOf(w)); }},
    {.id = C::SaveFile,
     .button = {.name = "Csave", .picture = "save", .leftTwips = 1200, .strip = S::Live,
                .tip = {.english = "Save File", .german = "Datei speichern"}},
     .run = [](MainWindow &w) { (void)saveDocument(ctxOf(w)); /* a failure was shown */ }},
    {.id = C::SaveFileAs, .menu = "menfile", .entry = "Msave", .english = "&Save File as",
     .german = "Datei &Speichern als",
     .run = [](MainWindow &w) { (void)saveDocumentAs(ctxOf(w)); /* a failure was shown */ }},
    {.id = C::DeleteFile, .menu = "menfile", .entry = "Mkill", .english = "&Delete File", .german = "Datei &Löschen",
     .run = [](MainWindow &w) { deleteCommand(ctxOf(w)); }},
    {.id = C::PrintView, .menu = "menfile", .entry = "Mpset", .english = "Print &View", .german = "Druck&vorschau",
     .button = {.name = "Cpset", .picture = "printview", .leftTwips = 1800, .strip = S::Live,
                .tip = {.english = "Print Preview / Print File", .german = "Druckvorschau / Datei drucken"}},
     .separator = "bar0", .run = [](MainWindow &w) { printing::openPrintView(ctxOf(w)); }},
    {.id = C::PrintFile, .menu = "menfile", .entry = "Mprint", .english = "&Print File", .german = "Datei &Drucken",
     .run = [](MainWindow &w) { (void)printing::printDocument(ctxOf(w)); /* a failure was shown */ }},
    // The four file-type buttons share one spot; at most one shows.
    {.id = C::RunScript0, .menu = "menfile", .entry = "Mscript(0)", .english = "&Run VB Script",
     .german = "VB Script &Ausführen",
     .button = {.name = "Cscript(0)", .picture = "script-vbs", .leftTwips = 8520,
                .tip = {.english = "Run VBscript", .german = "VBscript ausführen"}},
     .separator = "bar1", .run = runScript, .flags = R::Hidden},
    {.id = C::RunScript1, .menu = "menfile", .entry = "Mscript(1)", .english = "&Register File",
     .german = "Datei &Registrieren",
     .button = {.name = "Cscript(1)", .picture = "script-reg", .leftTwips = 8520,
                .tip = {.english = "Register File", .german = "Datei registrieren"}},
     .run = runScript, .flags = R::Hidden},
    {.id = C::RunScript2, .menu = "menfile", .entry = "Mscript(2)", .english = "&Run DOS Batch",
     .german = "DOS Batch &Ausführen",
     .button = {.name = "Cscript(2)", .picture = "script-bat", .leftTwips = 8520,
                .tip = {.english = "Run DOS Batch", .german = "DOS Batch ausführen"}},
     .run = runScript, .flags = R::Hidden},
    {.id = C::RunScript3, .menu = "menfile", .entry = "Mscript(3)", .design = "&Internet Explorer",
     .button = {.name = "Cscript(3)", .picture = "script-html", .leftTwips = 8520,
                .tip = {.english = "InternetExplorer", .german = "InternetExplorer"}},
     .run = runScript, .flags = R::Hidden},
    {.id = C::Exit, .menu = "menfile", .entry = "Mexit", .english = "E&xit", .german = "&Beenden",
     .button = {.name = "Cexit", .picture = "exit", .leftTwips = 9360,
                .tip = {.english = "Exit (and save)", .german = "Beenden (mit Speichern)", .rightAligned = true}},
     .separator = "Msbar", .run = [](MainWindow &w) { (void)w.exitProgram(); /* the window stays or goes by itself */ },
     .flags = R::HiddenSeparator},
    {.id = C::Recent0, .menu = "menfile", .entry = "mrf(0)", .separator = "bar2", .run = openRecent<0>,
     .flags = R::RecentFile},
    {.id = C::Recent1, .menu = "menfile", .entry = "mrf(1)", .run = openRecent<1>, .flags = R::RecentFile},
    {.id = C::Recent2, .menu = "menfile", .entry = "mrf(2)", .run = openRecent<2>, .flags = R::RecentFile},
    {.id = C::Recent3, .menu = "menfile", .entry = "mrf(3)", .run = openRecent<3>, .flags = R::RecentFile},
    {.id = C::Recent4, .menu = "menfile", .entry = "mrf(4)", .run = openRecent<4>, .flags = R::RecentFile},
    {.id = C::Recent5, .menu = "menfile", .entry = "mrf(5)", .run = openRecent<5>, .flags = R::RecentFile},

    // Edit
    {.id = C::Find, .menu = "menedit", .entry = "Msearch", .english = "&Find", .german = "&Suchen", .shortcut = "F3",
     .button = {.name = "Csearch", .picture = "find", .leftTwips = 3720, .strip = S::Live,
                .tip = {.english = "Find Text", .german = "Text suchen"}},
     .run = [](MainWindow &w) { findCommand(ctxOf(w)); }},
    {.id = C::Replace, .menu = "menedit", .entry = "Mrepla", .english = "Find && &Replace",
     .german = "Suchen und &Ersetzen", .shortcut = "F4",
     .button = {.name = "Crepla", .picture = "replace", .leftTwips = 4320, .strip = S::Live,
                .tip = {.english = "Find && Replace", .german = "Suchen und Ersetzen"}},
     .run = [](MainWindow &w) { replaceCommand(ctxOf(w)); }},
    {.id = C::GoToLine, .menu = "menedit", .entry = "Mgoto", .english = "&Go To Line ...",
     .german = "Zu Zeilen-&Nummer ...", .shortcut = "F5",
     .button = {.name = "Cgoto", .picture = "goto", .leftTwips = 4920, .strip = S::Live,
                .tip = {.english = "Goto line #", .german = "Zu Zeilen-Nummer"}},
     .run = [](MainWindow &w) { goToLineCommand(ctxOf(w)); }},
    {.id = C::WordWrap, .menu = "menedit", .entry = "Mwrap", .english = "Word Wra&p", .german = "Zeilen-&Umbruch",
     .shortcut = "F6",
     .button = {.name = "Cwrap", .picture = "wrap", .leftTwips = 5520, .strip = S::Live,
                .tip = {.english = "Word Wrap", .german = "Zeilenumbruch"}},
     .separator = "bar3", .run = [](MainWindow &w) { toggleWordWrap(ctxOf(w)); }, .flags = R::Checkable},
    {.id = C::SendToClipboard, .menu = "menedit", .entry = "Msetclip", .english = "&Send Text to Clipboard",
     .german = "Text &ZUR Zwischenablage", .shortcut = "F7",
     .button = {.name = "Csetclip", .picture = "toclip", .leftTwips = 6120, .strip = S::Live,
                .tip = {.english = "Entire Text TO Clipboard", .german = "Text ZUR Zwischenablage"}},
     .separator = "bar4", .run = [](MainWindow &w) { sendTextToClipboard(ctxOf(w)); }},
    {.id = C::GetFromClipboard, .menu = "menedit", .entry = "Mgetclip", .english = "&Clipboard GET Text",
     .german = "Text &VON der Zwischenablage", .shortcut = "F8",
     .button = {.name = "Cgetclip", .picture = "fromclip", .leftTwips = 6720,
                .tip = {.english = "Get Text FROM Clipboard", .german = "Text VON der Zwischenablage"}},
     .run = [](MainWindow &w) { getTextFromClipboard(ctxOf(w)); }},
    {.id = C::SortLines, .menu = "menedit", .entry = "Msort", .english = "Sort &Lines", .german = "Zeilen so&rtieren",
     .shortcut = "F9",
     .button = {.name = "Csort", .picture = "sort", .leftTwips = 7320,
                .tip = {.english = "sort lines", .german = "Zeilen sortieren"}},
     .separator = "bar5", .run = [](MainWindow &w) { sortCommand(ctxOf(w)); }},
    {.id = C::InsertDate, .menu = "menedit", .entry = "Mdate(0)", .english = "Insert &Date",
     .german = "&Datum einsetzen", .shortcut = "Ctrl+D", .separator = "bar6",
     .run = [](MainWindow &w) { insertStamp(ctxOf(w), tools::Stamp::Date); }},
    {.id = C::InsertTime, .menu = "menedit", .entry = "Mdate(1)", .english = "Insert &Time",
     .german = "&Uhrzeit einsetzen", .shortcut = "Ctrl+T",
     .run = [](MainWindow &w) { insertStamp(ctxOf(w), tools::Stamp::Time); }},
    // Inserts by the third of the button pressed.
    {.id = C::DateTimeButton,
     .button = {.name = "Cdatum(2)", .picture = "datum", .leftTwips = 7920,
                .tip = {.english = "Insert Date at Cursor", .german = "Datum einfügen",
                        .lower = {{200, "Insert Date and Time", "Datum und Uhrzeit"},
                                  {400, "Insert Time at Cursor", "Uhrzeit einfügen"}}}}},
    {.id = C::InsertEuro, .menu = "menedit", .entry = "Meuro", .english = "Insert &EURO Symbol",
     .german = "&EURO Symbol einsetzen", .shortcut = "F12", .run = [](MainWindow &w) { insertEuro(ctxOf(w)); }},
    {.id = C::DosToWindows, .menu = "menedit", .entry = "Maswin", .design = "D&OS -> Windows", .separator = "bar61",
     .run = [](MainWindow &w) { convertDosWin(ctxOf(w)); }},
    {.id = C::WindowsToDos, .menu = "menedit", .entry = "Mwindos", .design = "&Windows -> DOS",
     .run = [](MainWindow &w) { convertWinDos(ctxOf(w)); }},
    {.id = C::LineEndsToWindows, .menu = "menedit", .entry = "Mcrlf", .english = "Line Ends -> W&indows (CR LF)",
     .german = "Zeilenenden -> W&indows (CR LF)",
     .run = [](MainWindow &w) { convertLineEnds(ctxOf(w), LineEndsTo::Windows); }},
    {.id = C::LineEndsToUnix, .menu = "menedit", .entry = "Mlf", .english = "Line Ends -> Uni&x (LF)",
     .german = "Zeilenenden -> Uni&x (LF)", .run = [](MainWindow &w) { convertLineEnds(ctxOf(w), LineEndsTo::Unix); }},
    {.id = C::EncodingToWindows1252, .menu = "menedit", .entry = "Mcp1252", .english = "Encoding -> Windows-&1252",
     .german = "Kodierung -> Windows-&1252",
     .run = [](MainWindow &w) { convertEncoding(ctxOf(w), EncodingTo::Windows1252); }},
    {.id = C::EncodingToUtf8, .menu = "menedit", .entry = "Mutf8", .english = "Encoding -> UTF-&8",
     .german = "Kodierung -> UTF-&8", .run = [](MainWindow &w) { convertEncoding(ctxOf(w), EncodingTo::Utf8); }},

    // Options
    {.id = C::SystemFont, .menu = "menopt", .entry = "Mfont(0)", .english = "&System Font",
     .german = "&Windows-Zeichensatz", .run = fontEntry<0>},
    {.id = C::DosFont, .menu = "menopt", .entry = "Mfont(1)", .english = "&Terminal (DOS) Font",
     .german = "&DOS-(Terminal)-Zeichensatz", .run = fontEntry<1>},
    {.id = C::SetFont, .menu = "menopt", .entry = "Mfont(2)", .english = "Set &Font (Screen && Printer)",
     .german = "Schriftart (&Bildschirm && Drucker)", .run = fontEntry<2>},
    // The character map from its upper half, the font dialog from its lower.
    {.id = C::FontButton,
     .button = {.name = "Cfont", .picture = "font", .leftTwips = 2400, .strip = S::Live,
                .tip = {.english = "CharMap", .german = "Zeichentabelle",
                        .lower = {{300, "Set Font", "Zeichensatz wählen"}}}}},
    {.id = C::CharacterMap, .menu = "menopt", .entry = "Mcmap", .english = "C&harmap", .german = "&Zeichentabelle",
     .run = [](MainWindow &w) { startCharacterMap(ctxOf(w)); }},
    {.id = C::TextColors, .menu = "menopt", .entry = "Mcol", .english = "Text &Colors", .german = "&Text-Farben",
     .separator = "bar7", .run = [](MainWindow &w) { colorsCommand(ctxOf(w)); }},
    {.id = C::Toolbar, .menu = "menopt", .entry = "Mtoolbar", .english = "Show Tool&bar",
     .german = "&Werkzeugleiste sichtbar", .run = [](MainWindow &w) { w.toggleToolbar(); }, .flags = R::Checkable},
    {.id = C::FilterEditor, .menu = "menopt", .entry = "Mfilter", .design = "Filter &Editor",
     .english = "&Edit file filters", .german = "Datei-&Filter bearbeiten",
     .run = [](MainWindow &w) { filterEditorCommand(ctxOf(w)); }},
    {.id = C::UnixLineEnds, .menu = "menopt", .entry = "Munix", .english = "&Unix Line Ends",
     .german = "&Unix-Zeilenenden", .run = [](MainWindow &w) { toggleUnixLineEnds(ctxOf(w)); },
     .flags = R::Checkable},
    {.id = C::German, .menu = "menlang", .entry = "Mlang(0)", .design = "&Deutsch", .separator = "bar8",
     .run = chooseLanguageEntry<0>},
    {.id = C::English, .menu = "menlang", .entry = "Mlang(1)", .design = "&English", .run = chooseLanguageEntry<1>},
    {.id = C::OnTop, .menu = "menopt", .entry = "Montop", .english = "&On Top", .german = "&Immer ganz oben",
     .button = {.name = "Contop(0)", .picture = "ontop0", .leftTwips = 3000, .strip = S::Live,
                .tip = {.english = "Always OnTop", .german = "Immer oben"}},
     .run = [](MainWindow &w) { toggleAlwaysOnTop(ctxOf(w)); }, .flags = R::Checkable},
    // The same command's second face: the one shown while the window is on top.
    {.id = C::NotOnTop,
     .button = {.name = "Contop(1)", .picture = "ontop1", .leftTwips = 3000, .strip = S::Live,
                .tip = {.english = "Not OnTop", .german = "Nicht oben"}},
     .run = [](MainWindow &w) { toggleAlwaysOnTop(ctxOf(w)); }},

    // Help
    {.id = C::Help, .menu = "menhelp", .entry = "Mhelp", .design = "&Hilfe", .english = "&Help", .german = "&Hilfe",
     .run = [](MainWindow &w) { showHelp(ctxOf(w)); }},
    {.id = C::About, .menu = "menhelp", .entry = "Minfo", .design = "&Info ", .english = "&About ...",
     .german = "&Info", .run = [](MainWindow &w) { showAbout(ctxOf(w)); }},
    {.id = C::MakerPage, .menu = "menhelp", .entry = "Minet", .english = "&Brenk on the Web",
     .german = "&Brenk im Internet", .run = [](MainWindow &w) { openMakerPage(ctxOf(w)); }},
};

// Null never equals anything, not even another null. Many rows have no button and so a null name;
// if two nulls counted as equal, AppendFile and SaveFileAs would already be reported as
// duplicates. The texts are compared by content, since comparing the addresses of literals says
// nothing reliable about their characters.
constexpr bool sameText(const char *a, const char *b)
{
    return a && b && std::string_view(a) == std::string_view(b);
}

// What the window takes on trust from the table: one row a command, so
// entries and buttons are found by their id; buttons named once, each with a
// picture and a tip in both languages.
constexpr bool rowsAreWhole()
{
    // Stops at the first broken rule. The check uses only constant data and constexpr calls, so
    // the compiler can run it in full.
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        const ButtonRow &b = kCommands[i].button;
        // A row without a button name passes, as it has no button to check. For a named one, an
        // empty picture name would make PictureButton return a null icon and show a blank face.
        if (b.name && !(b.picture && b.tip.english && b.tip.german))
            return false;
        // Starting at i + 1 compares each pair once and keeps a row from being matched against
        // itself.
        for (std::size_t j = i + 1; j < std::size(kCommands); ++j) {
            // Names have to differ as well as ids, because MainWindow::button returns the first
            // widget whose object name matches, and a second one of that name could not be
            // reached. Buttons that share a place, such as Contop(0) and Contop(1) at 3000 twips,
            // still need a name and an id each.
            if (kCommands[i].id == kCommands[j].id || sameText(b.name, kCommands[j].button.name))
                return false;
        }
    }
    return true;
}
// A bad row stops the build instead of showing up at run time. Entry names and menu names are not
// covered: a new row's .menu must be spelled exactly as a name in kMenuTitles, since titleRow
// treats a miss as unreachable.
static_assert(rowsAreWhole());

// Each row reads name, parent, design, English, German. The order here does not set the order in
// the menu bar; that follows the first entry of each menu in kCommands. A null design means the
// English caption is shown until the first relabelling, so only menopt starts with a text of its
// own.
constexpr MenuTitleRow kMenuTitles[] = {
    {"menfile", nullptr, nullptr, "&File", "&Datei"},
    {"menedit", nullptr, nullptr, "&Edit", "&Bearbeiten"},
    {"menopt", nullptr, "&Options ", "&Options", "&Einstellungen"},
    {"menlang", "menopt", nullptr, "&Language", "&Sprache"},
    {"menhelp", nullptr, nullptr, "&Help", "&Hilfe"},
};

// The captions that follow the language, in the form the relabelling reads.
const std::vector<CaptionRow> &mainWindowCaptions()
{
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid. Being a local static, it is ready whenever it is asked for, even during static
    // initialisation.
    static const std::vector<CaptionRow> rows = [] {
        std::vector<CaptionRow> out;
        // Titles go in without a test because each has both captions.
        for (const MenuTitleRow &title : kMenuTitles)
            out.push_back({title.name, title.english, title.german});
        for (const CommandRow &row : kCommands) {
            // Entries with no English caption are left out and so keep their text at a language
            // switch: the recent files, whose captions come from the list, and fixed ones such as
            // Maswin. Mfilter does go in: it starts as "Filter &Editor" from .design and becomes
            // "&Edit file filters" or "Datei-&Filter bearbeiten" when relabelled. Button tips
            // travel separately, with the button.
            if (row.entry && row.english)
                out.push_back({row.entry, row.english, row.german});
        }
        return out;
    }();
    return rows;
}

// The variable exists only so that its initialiser runs during static initialisation; nothing
// reads it. "form1" has to match the object name that MainWindow gives itself. Both tables are
// constexpr, so they are ready before this runs.
[[maybe_unused]] const bool kMainWindowCaptionsRegistered = registerCaptions("form1", mainWindowCaptions());
} // namespace

// A view of the table itself, not a copy. Callers rely on that: wireCommands keeps a reference to
// each row inside its click handlers, long after the loop has ended, and buildToolbar sorts
// pointers to rows. A table built for each call would leave them dangling.
std::span<const CommandRow> commandTable()
{
    return kCommands;
}

// Also a view of static storage, which lets titleRow return a reference to the row it finds.
std::span<const MenuTitleRow> menuTitleTable()
{
    return kMenuTitles;
}

} // namespace quillon
