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

#include <vector>

namespace quillon {

namespace {
using C = Command;
using R = CommandRow;

AppContext &ctxOf(MainWindow &w)
{
    return w.context();
}

template <int I>
void openRecent(MainWindow &w)
{
    openRecentFile(ctxOf(w), I);
}

template <int I>
void chooseLanguageEntry(MainWindow &w)
{
    chooseLanguage(ctxOf(w), I);
}

template <int I>
void fontEntry(MainWindow &w)
{
    fontCommand(ctxOf(w), I);
}

void runScript(MainWindow &w)
{
    runTypeAction(ctxOf(w));
}

constexpr CommandRow kCommands[] = {
    // File
    {C::NewFile, "menfile", "Mnew", nullptr, "&New File", "&Neue Datei", nullptr, "Cnew", "new", nullptr,
     [](MainWindow &w) { newDocument(ctxOf(w)); }},
    {C::OpenFile, "menfile", "Mload", nullptr, "&Open File", "Datei Ö&ffnen", nullptr, "Cload", "open", nullptr,
     [](MainWindow &w) { openCommand(ctxOf(w)); }},
    {C::AppendFile, "menfile", "Mappend", nullptr, "&Append File", "Datei &Anhängen", nullptr, nullptr, nullptr,
     nullptr, [](MainWindow &w) { appendCommand(ctxOf(w)); }},
    {C::SaveFile, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Csave", "save", nullptr,
     [](MainWindow &w) { (void)saveDocument(ctxOf(w)); /* a failure was shown */ }},
    {C::SaveFileAs, "menfile", "Msave", nullptr, "&Save File as", "Datei &Speichern als", nullptr, nullptr, nullptr,
     nullptr, [](MainWindow &w) { (void)saveDocumentAs(ctxOf(w)); /* a failure was shown */ }},
    {C::DeleteFile, "menfile", "Mkill", nullptr, "&Delete File", "Datei &Löschen", nullptr, nullptr, nullptr, nullptr,
     [](MainWindow &w) { deleteCommand(ctxOf(w)); }},
    {C::PrintView, "menfile", "Mpset", nullptr, "Print &View", "Druck&vorschau", nullptr, "Cpset", "printview", "bar0",
     [](MainWindow &w) { printing::openPrintView(ctxOf(w)); }},
    {C::PrintFile, "menfile", "Mprint", nullptr, "&Print File", "Datei &Drucken", nullptr, nullptr, nullptr, nullptr,
     [](MainWindow &w) { (void)printing::printDocument(ctxOf(w)); /* a failure was shown */ }},
    {C::RunScript0, "menfile", "Mscript(0)", nullptr, "&Run VB Script", "VB Script &Ausführen", nullptr, "Cscript(0)",
     "script-vbs", "bar1", runScript, R::Hidden},
    {C::RunScript1, "menfile", "Mscript(1)", nullptr, "&Register File", "Datei &Registrieren", nullptr, "Cscript(1)",
     "script-reg", nullptr, runScript, R::Hidden},
    {C::RunScript2, "menfile", "Mscript(2)", nullptr, "&Run DOS Batch", "DOS Batch &Ausführen", nullptr, "Cscript(2)",
     "script-bat", nullptr, runScript, R::Hidden},
    {C::RunScript3, "menfile", "Mscript(3)", "&Internet Explorer", nullptr, nullptr, nullptr, "Cscript(3)",
     "script-html", nullptr, runScript, R::Hidden},
    {C::Exit, "menfile", "Mexit", nullptr, "E&xit", "&Beenden", nullptr, "Cexit", "exit", "Msbar",
     [](MainWindow &w) { (void)w.exitProgram(); /* the window stays or goes by itself */ }, R::HiddenSeparator},
    {C::Recent0, "menfile", "mrf(0)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "bar2", openRecent<0>,
     R::RecentFile},
    {C::Recent1, "menfile", "mrf(1)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, openRecent<1>,
     R::RecentFile},
    {C::Recent2, "menfile", "mrf(2)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, openRecent<2>,
     R::RecentFile},
    {C::Recent3, "menfile", "mrf(3)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, openRecent<3>,
     R::RecentFile},
    {C::Recent4, "menfile", "mrf(4)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, openRecent<4>,
     R::RecentFile},
    {C::Recent5, "menfile", "mrf(5)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, openRecent<5>,
     R::RecentFile},

    // Edit
    {C::Find, "menedit", "Msearch", nullptr, "&Find", "&Suchen", "F3", "Csearch", "find", nullptr,
     [](MainWindow &w) { findCommand(ctxOf(w)); }},
    {C::Replace, "menedit", "Mrepla", nullptr, "Find && &Replace", "Suchen und &Ersetzen", "F4", "Crepla", "replace",
     nullptr, [](MainWindow &w) { replaceCommand(ctxOf(w)); }},
    {C::GoToLine, "menedit", "Mgoto", nullptr, "&Go To Line ...", "Zu Zeilen-&Nummer ...", "F5", "Cgoto", "goto",
     nullptr, [](MainWindow &w) { goToLineCommand(ctxOf(w)); }},
    {C::WordWrap, "menedit", "Mwrap", nullptr, "Word Wra&p", "Zeilen-&Umbruch", "F6", "Cwrap", "wrap", "bar3",
     [](MainWindow &w) { toggleWordWrap(ctxOf(w)); }, R::Checkable},
    {C::SendToClipboard, "menedit", "Msetclip", nullptr, "&Send Text to Clipboard", "Text &ZUR Zwischenablage", "F7",
     "Csetclip", "toclip", "bar4", [](MainWindow &w) { sendTextToClipboard(ctxOf(w)); }},
    {C::GetFromClipboard, "menedit", "Mgetclip", nullptr, "&Clipboard GET Text", "Text &VON der Zwischenablage", "F8",
     "Cgetclip", "fromclip", nullptr, [](MainWindow &w) { getTextFromClipboard(ctxOf(w)); }},
    {C::SortLines, "menedit", "Msort", nullptr, "Sort &Lines", "Zeilen so&rtieren", "F9", "Csort", "sort", "bar5",
     [](MainWindow &w) { sortCommand(ctxOf(w)); }},
    {C::InsertDate, "menedit", "Mdate(0)", nullptr, "Insert &Date", "&Datum einsetzen", "Ctrl+D", nullptr, nullptr,
     "bar6", [](MainWindow &w) { insertStamp(ctxOf(w), tools::Stamp::Date); }},
    {C::InsertTime, "menedit", "Mdate(1)", nullptr, "Insert &Time", "&Uhrzeit einsetzen", "Ctrl+T", nullptr, nullptr,
     nullptr, [](MainWindow &w) { insertStamp(ctxOf(w), tools::Stamp::Time); }},
    {C::DateTimeButton, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Cdatum(2)", "datum", nullptr, nullptr},
    {C::InsertEuro, "menedit", "Meuro", nullptr, "Insert &EURO Symbol", "&EURO Symbol einsetzen", "F12", nullptr,
     nullptr, nullptr, [](MainWindow &w) { insertEuro(ctxOf(w)); }},
    {C::DosToWindows, "menedit", "Maswin", "D&OS -> Windows", nullptr, nullptr, nullptr, nullptr, nullptr, "bar61",
     [](MainWindow &w) { convertDosWin(ctxOf(w)); }},
    {C::WindowsToDos, "menedit", "Mwindos", "&Windows -> DOS", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     [](MainWindow &w) { convertWinDos(ctxOf(w)); }},
    {C::LineEndsToWindows, "menedit", "Mcrlf", nullptr, "Line Ends -> W&indows (CR LF)",
     "Zeilenenden -> W&indows (CR LF)", nullptr, nullptr, nullptr, nullptr,
     [](MainWindow &w) { convertLineEnds(ctxOf(w), LineEndsTo::Windows); }},
    {C::LineEndsToUnix, "menedit", "Mlf", nullptr, "Line Ends -> Uni&x (LF)", "Zeilenenden -> Uni&x (LF)", nullptr,
     nullptr, nullptr, nullptr, [](MainWindow &w) { convertLineEnds(ctxOf(w), LineEndsTo::Unix); }},

    // Options
    {C::SystemFont, "menopt", "Mfont(0)", nullptr, "&System Font", "&Windows-Zeichensatz", nullptr, nullptr, nullptr,
     nullptr, fontEntry<0>},
    {C::DosFont, "menopt", "Mfont(1)", nullptr, "&Terminal (DOS) Font", "&DOS-(Terminal)-Zeichensatz", nullptr,
     nullptr, nullptr, nullptr, fontEntry<1>},
    {C::SetFont, "menopt", "Mfont(2)", nullptr, "Set &Font (Screen && Printer)", "Schriftart (&Bildschirm && Drucker)",
     nullptr, nullptr, nullptr, nullptr, fontEntry<2>},
    {C::FontButton, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Cfont", "font", nullptr, nullptr},
    {C::CharacterMap, "menopt", "Mcmap", nullptr, "C&harmap", "&Zeichentabelle", nullptr, nullptr, nullptr, nullptr,
     [](MainWindow &w) { startCharacterMap(ctxOf(w)); }},
    {C::TextColors, "menopt", "Mcol", nullptr, "Text &Colors", "&Text-Farben", nullptr, nullptr, nullptr, "bar7",
     [](MainWindow &w) { colorsCommand(ctxOf(w)); }},
    {C::Toolbar, "menopt", "Mtoolbar", nullptr, "Show Tool&bar", "&Werkzeugleiste sichtbar", nullptr, nullptr, nullptr,
     nullptr, [](MainWindow &w) { w.toggleToolbar(); }, R::Checkable},
    {C::FilterEditor, "menopt", "Mfilter", "Filter &Editor", "&Edit file filters", "Datei-&Filter bearbeiten", nullptr,
     nullptr, nullptr, nullptr, [](MainWindow &w) { filterEditorCommand(ctxOf(w)); }},
    {C::UnixLineEnds, "menopt", "Munix", nullptr, "&Unix Line Ends", "&Unix-Zeilenenden", nullptr, nullptr, nullptr,
     nullptr, [](MainWindow &w) { toggleUnixLineEnds(ctxOf(w)); }, R::Checkable},
    {C::German, "menlang", "Mlang(0)", "&Deutsch", nullptr, nullptr, nullptr, nullptr, nullptr, "bar8",
     chooseLanguageEntry<0>},
    {C::English, "menlang", "Mlang(1)", "&English", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     chooseLanguageEntry<1>},
    {C::OnTop, "menopt", "Montop", nullptr, "&On Top", "&Immer ganz oben", nullptr, "Contop(0)", "ontop0", nullptr,
     [](MainWindow &w) { toggleAlwaysOnTop(ctxOf(w)); }, R::Checkable},
    // The same command's second face: the one shown while the window is on top.
    {C::OnTop, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Contop(1)", "ontop1", nullptr,
     [](MainWindow &w) { toggleAlwaysOnTop(ctxOf(w)); }},

    // Help
    {C::Help, "menhelp", "Mhelp", "&Hilfe", "&Help", "&Hilfe", nullptr, nullptr, nullptr, nullptr,
     [](MainWindow &w) { showHelp(ctxOf(w)); }},
    {C::About, "menhelp", "Minfo", "&Info ", "&About ...", "&Info", nullptr, nullptr, nullptr, nullptr,
     [](MainWindow &w) { showAbout(ctxOf(w)); }},
    {C::MakerPage, "menhelp", "Minet", nullptr, "&Brenk on the Web", "&Brenk im Internet", nullptr, nullptr, nullptr,
     nullptr, [](MainWindow &w) { openMakerPage(ctxOf(w)); }},
};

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
    static const std::vector<CaptionRow> rows = [] {
        std::vector<CaptionRow> out;
        for (const MenuTitleRow &title : kMenuTitles)
            out.push_back({title.name, title.english, title.german});
        for (const CommandRow &row : kCommands) {
            if (row.entry && row.english)
                out.push_back({row.entry, row.english, row.german});
        }
        return out;
    }();
    return rows;
}

[[maybe_unused]] const bool kMainWindowCaptionsRegistered = registerCaptions("form1", mainWindowCaptions());
} // namespace

std::span<const CommandRow> commandTable()
{
    return kCommands;
}

std::span<const MenuTitleRow> menuTitleTable()
{
    return kMenuTitles;
}

} // namespace quillon
