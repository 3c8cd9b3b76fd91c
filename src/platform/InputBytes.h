#pragma once
// What an input adds to a pane, as the characters the widget takes and as
// bytes: one answer for keys, the input method, paste, drop and the size
// check, so they cannot disagree on what a line break or a foreign character
// becomes.

#include "ByteView.h"
#include "CharTable.h"

#include <QString>

class QKeyEvent;
class QMimeData;

namespace quillon::platform {

// The private clipboard form of a pane's selection: its bytes, exactly.
inline constexpr const char *kBytesMime = "application/x-quillon-bytes";

// How a pane takes input: its table, its line breaks, and under Lf breaks
// whether Enter adds CR LF (a text that held one when it was given) or a lone LF.
struct PaneForm {
    CharTable table = CharTable::Cp1252;
    view::Breaks breaks = view::Breaks::CrLf;
    bool enterCrLf = false;
};

struct Addition {
    QString shown;      // what the widget inserts
    qsizetype bytes = 0; // what that is in the document
};

// What Enter adds.
Addition lineBreak(const PaneForm &form);
// Text the user gives (input method, paste, drop): line ends become the
// pane's line break, characters outside the table one '?' per code point.
Addition added(const PaneForm &form, const QString &given);
// A paste or a drop: the pane's own bytes as they are, else the text.
Addition added(const PaneForm &form, const QMimeData &source);
// A key: Enter and the line separators add a line break; a key with Ctrl, a
// key that only moves or deletes, adds nothing. Only `bytes` is meant: the
// widget inserts a typed key's text itself, after the key's own clean-up.
Addition added(const PaneForm &form, const QKeyEvent &key);
// Shift+Enter and some input methods type U+2028 or U+2029 as a key's text.
bool isSeparatorText(const QString &typed);

} // namespace quillon::platform
