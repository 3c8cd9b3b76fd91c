#pragma once
// The print job: the document's lines to the printer, with a left margin of
// 1000 twips and, when printNameDate is set, an underlined header.

#include <QFont>

class QPrinter;

namespace quillon {

struct AppContext;

namespace printing {

// The program's one printer: its orientation outlives the print view and
// goes back to portrait after every job. Made on first use, owned by the
// main window.
QPrinter &sharedPrinter(AppContext &ctx);

// The printer font for the font of the no-wrap pane Text2.
QFont printerFontOf(const AppContext &ctx);

enum class [[nodiscard]] PrintOutcome {
    NothingToPrint, // the baseline is empty: nothing printed, nothing shown
    Cancelled,      // the printer dialog was cancelled
    Printed,
    Failed,         // the printer failed; the user was told, and no empty or partial output file is left
};

// Mprint, and the print view's Print button. The clean-up always runs: the
// printer back in portrait, the busy box hidden, the active pane in front
// with the focus.
PrintOutcome printDocument(AppContext &ctx);

} // namespace printing
} // namespace quillon
