#pragma once
// Inserting the date, the time and the euro sign at the caret.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quillon {

struct AppContext;

namespace tools {

enum class Stamp { Date, DateAndTime, Time };

// " " + date + " ", " " + date + " " + hh:mm + " ", or " " + hh:mm + " ".
QByteArray stampText(Stamp stamp, const QString &todayText, const QDateTime &now);
// The band of Cdatum(2) under a pointer yTwips below its top edge.
Stamp stampAt(int yTwips);

} // namespace tools

// Ctrl+D, Ctrl+T and a left-button press on Cdatum(2): the stamp in place of
// the selection of both panes, the caret right behind it, the focus in the text.
void insertStamp(AppContext &ctx, tools::Stamp stamp);
// F12: byte 128 in place of the selection of both panes; the focus stays.
void insertEuro(AppContext &ctx);
// Presses on Cdatum(2) insert by band; its click gives the text the focus back.
void connectDatumButton(AppContext &ctx);

// Puts bytes in place of the active pane's selection, and of the same
// selection in the covered pane, as one undo step in each. False, with the
// size message and nothing changed, when the text would pass the size limit.
bool insertIntoPanes(AppContext &ctx, const QByteArray &bytes);

} // namespace quillon
