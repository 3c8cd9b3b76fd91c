#pragma once
// The pure halves of the standard dialogs: what a style number means, and
// how a "|"-joined filter string becomes Qt name filters.

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon::platform {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };

struct MessageBoxLayout {
    QList<int> answers;  // answer numbers of the buttons, left to right
    int defaultAnswer = 0;
    int escapeAnswer = 0; // what closing the box answers
    MessageIcon icon = MessageIcon::None;
};

MessageBoxLayout decodeMessageStyle(int style);

// "Text files (*.txt)|*.txt;*.ini|All|*.*" -> {"Text files (*.txt) (*.txt *.ini)", "All (*.*)"}
QStringList nameFiltersFrom(const QString &filter);

} // namespace quillon::platform
