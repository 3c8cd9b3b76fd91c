#pragma once
#include <QByteArray>
#include <QString>

class QWidget;

namespace quillon {

// Removes blanks and tabs from both ends.
QString trimBlanks(const QString &text);
QByteArray trimBlanks(const QByteArray &text);

// Places a dialog centred over the main window (it may stick out of the screen).
void centerOverMain(QWidget *dialog, const QWidget *mainWindow);

// dd.mm.yyyy from the classic mm-dd-yyyy date text.
QString todayFromDateText(const QString &mmddyyyy);

} // namespace quillon
