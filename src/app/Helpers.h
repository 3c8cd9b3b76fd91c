#pragma once
#include <QByteArray>
#include <QString>

class QWidget;

namespace quillon {

// Two-line messages join their lines with a single carriage return.
inline constexpr QChar kCr(13);

// Removes blanks and tabs from both ends.
QString trimBlanks(const QString &text);
QByteArray trimBlanks(const QByteArray &text);

// Places a dialog centred over the main window (it may stick out of the screen).
void centerOverMain(QWidget *dialog, const QWidget *mainWindow);

// dd.mm.yyyy from the classic mm-dd-yyyy date text.
QString todayFromDateText(const QString &mmddyyyy);

// The name of a member of a control array: indexed("Cscript", 2) is "Cscript(2)".
QString indexed(const char *name, int i);

} // namespace quillon
