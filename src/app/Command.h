#pragma once
// The main window's commands by id: the features name the menu entries and
// tool-bar buttons they check, show or wire by these, so a misspelt one does
// not compile. The commands themselves (captions, keys, buttons, handlers) are
// rows of the shell's table.

namespace quillon {

enum class Command {
    NewFile, OpenFile, AppendFile, SaveFile, SaveFileAs, DeleteFile, PrintView, PrintFile,
    RunScript0, RunScript1, RunScript2, RunScript3, Exit,
    Recent0, Recent1, Recent2, Recent3, Recent4, Recent5,
    Find, Replace, GoToLine, WordWrap, SendToClipboard, GetFromClipboard, SortLines,
    InsertDate, InsertTime, InsertEuro, DateTimeButton, DosToWindows, WindowsToDos,
    LineEndsToWindows, LineEndsToUnix, EncodingToWindows1252, EncodingToUtf8,
    SystemFont, DosFont, SetFont, FontButton, CharacterMap, TextColors, Toolbar, FilterEditor, UnixLineEnds,
    German, English, OnTop,
    NotOnTop, // the On Top button's second face, shown while the window is on top
    Help, About, MakerPage,
};

} // namespace quillon
