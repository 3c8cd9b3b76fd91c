/*
 * Stands in for the user and the desktop: each dialog call is first recorded, then answered from a
 * queue or, when that is empty, with a default. Modal forms are driven by callbacks that a test
 * queues beforehand.
 */
#include "ScriptedHost.h"

#include "platform/Dialogs.h"

#include <QDialog>
#include <QFileInfo>
#include <QTimer>

namespace quillon::testing {

int ScriptedHost::messageBox(const QString &text, int style, const QString &title)
{
    messages.append({text, style, title.isEmpty() ? QString::fromLatin1(platform::kAppTitle) : title});
    if (messageAction)
        messageAction(messages.last());
    // The answer is looked up after messageAction has run, so that callback can still queue the
    // reply to the message it sees.
    if (!messageAnswers.isEmpty())
        return messageAnswers.takeFirst();
    return platform::decodeMessageStyle(style).defaultAnswer;
}

// Both queues advance together: a scripted Cancel also uses up a filter index, but a call with no
// scripted file leaves the index queue alone. An index of -1 means none was scripted, and the
// callers then put in the request's own.
std::optional<platform::FileDialogResult> ScriptedHost::nextFile()
{
    if (fileAnswers.isEmpty())
        return std::nullopt;
    const std::optional<QString> path = fileAnswers.takeFirst();
    const int index = fileAnswerFilterIndex.isEmpty() ? -1 : fileAnswerFilterIndex.takeFirst();
    if (!path)
        return std::nullopt;
    return platform::FileDialogResult{*path, index};
}

std::optional<platform::FileDialogResult> ScriptedHost::openFileDialog(const platform::FileDialogRequest &request)
{
    openRequests.append(request);
    auto result = nextFile();
    if (result && result->filterIndex < 0)
        result->filterIndex = request.filterIndex;
    return result;
}

std::optional<platform::FileDialogResult> ScriptedHost::saveFileDialog(const platform::FileDialogRequest &request)
{
    saveRequests.append(request);
    auto result = nextFile();
    if (result && result->filterIndex < 0)
        result->filterIndex = request.filterIndex;
    return result;
}

std::optional<QFont> ScriptedHost::fontDialog(const QFont &initial, const QString &)
{
    fontRequests.append(initial);
    if (fontAnswers.isEmpty())
        return std::nullopt;
    return fontAnswers.takeFirst();
}

bool ScriptedHost::printerDialog(QPrinter &, const QString &title)
{
    printerTitles.append(title);
    return printerAnswers.isEmpty() ? false : printerAnswers.takeFirst();
}

int ScriptedHost::runModal(QDialog &dialog)
{
    modalForms.append(dialog.objectName());
    if (questionAction && dialog.objectName() == QLatin1String("messbox")) {
        // Answered as it is asked, without a modal loop: a run of 10,000
        // questions costs the box's own work only.
        dialog.setResult(QDialog::Rejected);
        questionAction(dialog);
        return dialog.result();
    }
    if (modalActions.isEmpty())
        return QDialog::Rejected;
    auto action = modalActions.takeFirst();
    // Queued before exec() because exec() blocks: the zero timer fires once the dialog's own event
    // loop runs. The action has to close the dialog, or exec() does not return.
    QTimer::singleShot(0, &dialog, [&dialog, action] { action(dialog); });
    return dialog.exec();
}

bool ScriptedHost::openWithDefaultProgram(const QString &target)
{
    opened.append(target);
    return openSucceeds;
}

bool ScriptedHost::startProgram(const QString &program, const QStringList &arguments)
{
    started.append({program, arguments});
    // Matched by file name alone, so "/usr/bin/foo" fails when the list holds "foo". The attempt
    // is recorded either way.
    return startSucceeds && !failingPrograms.contains(QFileInfo(program).fileName());
}

} // namespace quillon::testing
