#pragma once
// The busy box printmess of the main window: a grey panel with an icon and a
// one-line caption, shown in front of the panes while a long command runs
// (conversion, printing). Built on first use; it keeps its caption between
// uses, so a command shows whatever the last one left in it.

#include <QString>

class QLabel;
class QWidget;

namespace quillon {

struct AppContext;

// The design caption, with its trailing blank.
inline constexpr const char *kBusyDesignCaption = "Printing text ! ";

QWidget *busyBox(AppContext &ctx);
QLabel *busyCaption(AppContext &ctx); // its label Label1

// Caption set, box brought to the front of the main window's children and shown.
void showBusyBox(AppContext &ctx, const QString &caption);
// The same with whatever caption the box holds (the design caption at first).
void showBusyBox(AppContext &ctx);
void hideBusyBox(AppContext &ctx);

} // namespace quillon
