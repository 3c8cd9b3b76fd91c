#pragma once
// Caption tables: for each window, the English and German caption of every
// control that follows the interface language. Each window keeps its table
// beside the code that builds it and registers it once:
//
//     constexpr CaptionRow kColorCaptions[] = {
//         {"", "Text Colors", "Textfarben"},          // "" is the window's title
//         {"Cdef", "&Default", "&Windows"},
//     };
//     [[maybe_unused]] const bool kColorCaptionsRegistered = registerCaptions("setcolor", kColorCaptions);
//
// relabelInterface then covers the window without knowing about it. A dialog
// that is built after the last relabelling calls applyCaptions(ctx, name) once
// it is in ctx.forms, so it starts in the current language.

#include <QList>
#include <QString>
#include <span>

class QObject;

namespace quillon {

struct AppContext;
struct AppState;

struct CaptionRow {
    const char *control; // objectName inside the window; "" for the window's own title
    const char *english; // UTF-8, "&" marks the access key
    const char *german;
};

// What a screen reader says of a control where its caption alone does not
// tell: a name for one without a caption (the text panes, a picture), a
// description for one whose caption is the same in both languages ("<TAB>",
// "A >>> Z"). Kept beside the window's captions and set with them.
struct ScreenReaderRow {
    const char *control; // objectName inside the window; "" for the window itself
    const char *englishName = nullptr; // UTF-8; nullptr: the caption names the control
    const char *germanName = nullptr;
    const char *englishDescription = nullptr; // nullptr: no description
    const char *germanDescription = nullptr;
};

struct CaptionTable {
    QString window; // "form1" or a name in AppContext::forms
    std::span<const CaptionRow> rows;
    std::span<const ScreenReaderRow> spoken;
};

// Registers (or replaces) the table of one window. The rows must outlive the
// program (a namespace-scope array). Returns true, to initialise a constant.
bool registerCaptions(const char *window, std::span<const CaptionRow> rows);
// Registers (or replaces) the screen-reader texts of one window, on the same
// terms as its captions.
bool registerScreenReaderTexts(const char *window, std::span<const ScreenReaderRow> rows);
// Every registered table, in the order of registration.
QList<CaptionTable> captionTables();

// "ENG" gives English; any other code German.
QString captionText(const AppState &state, const CaptionRow &row);
// The object a row names inside its window (menu entries of form1 by their
// entry name, menu titles and other controls by objectName), or nullptr.
QObject *captionTarget(const AppContext &ctx, const QString &window, const char *control);
// Sets the captions of one window, if it exists yet, in ctx.state.languageCode.
void applyCaptions(AppContext &ctx, const QString &window);

// The Cancel text of the dialogs that have one.
QString cancelCaption(const AppState &state);

} // namespace quillon
