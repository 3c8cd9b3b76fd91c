/*
 * Translates two classic dialog arguments into plain data without showing anything. The style
 * number is taken apart as bit fields for buttons, icon and default button, and the answer for
 * closing then follows from the buttons chosen. The filter string is cut into pairs of description
 * and patterns.
 */
#include "Dialogs.h"

#include "Host.h"

#include <QCoreApplication>

namespace quillon::platform {

MessageBoxLayout decodeMessageStyle(int style)
{
    MessageBoxLayout layout;
    switch (style & 7) {
    case mb::OkCancel: layout.answers = {answer::Ok, answer::Cancel}; break;
    case mb::AbortRetryIgnore: layout.answers = {answer::Abort, answer::Retry, answer::Ignore}; break;
    case mb::YesNoCancel: layout.answers = {answer::Yes, answer::No, answer::Cancel}; break;
    case mb::YesNo: layout.answers = {answer::Yes, answer::No}; break;
    case mb::RetryCancel: layout.answers = {answer::Retry, answer::Cancel}; break;
    // An unknown button value still gives one button, so the calls to first() and last() below
    // have an element to return.
    default: layout.answers = {answer::Ok}; break;
    }
    switch (style & 0x70) {
    case mb::Critical: layout.icon = MessageIcon::Critical; break;
    case mb::Question: layout.icon = MessageIcon::Question; break;
    case mb::Exclamation: layout.icon = MessageIcon::Exclamation; break;
    case mb::Information: layout.icon = MessageIcon::Information; break;
    default: break;
    }
    // Counts the buttons from zero: 0x100 with Yes, No and Cancel picks No. An index past the last
    // button, such as 0x200 with Yes and No, falls back to the first.
    const int defaultIndex = (style & 0x300) >> 8;
    layout.defaultAnswer = layout.answers.value(defaultIndex, layout.answers.first());
    // Closing the box counts as Cancel where there is one, as OK for a lone OK,
    // else as the last button (the classic box cannot be closed then).
    if (layout.answers.contains(answer::Cancel))
        layout.escapeAnswer = answer::Cancel;
    else if (layout.answers == QList<int>{answer::Ok})
        layout.escapeAnswer = answer::Ok;
    else
        layout.escapeAnswer = layout.answers.last();
    return layout;
}

QStringList nameFiltersFrom(const QString &filter)
{
    QStringList out;
    if (filter.isEmpty())
        return out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        // An odd number of parts leaves the last description without a partner; value() then gives
        // an empty string, where at() would be out of range.
        QString patterns = parts.value(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        // A closing "|" leaves an empty pair behind; it is no filter.
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        // A description alone matches every file: "Logs" becomes "Logs (*)".
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        out.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out;
}

} // namespace quillon::platform
