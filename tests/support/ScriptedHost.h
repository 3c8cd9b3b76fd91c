#pragma once
// A Host whose user is a script: queued answers for every dialog, a record of
// every message and every outside request.

#include "app/AppContext.h"
#include "platform/Host.h"

#include <QList>
#include <QPair>
#include <functional>
#include <optional>

namespace quillon::testing {

class ScriptedHost : public platform::Host {
public:
    struct Message {
        QString text;
        int style = 0;
        QString title; // as shown: "Quillon" when the caller gave none
    };

    // Answers, consumed front to back. An unscripted message box answers its
    // default button; an unscripted file dialog is cancelled.
    QList<int> messageAnswers;
    QList<std::optional<QString>> fileAnswers; // nullopt = Cancel
    QList<int> fileAnswerFilterIndex;          // optional: the index the user leaves selected
    QList<std::optional<QFont>> fontAnswers;
    QList<bool> printerAnswers; // unscripted: Cancel
    // Run on a program's own form once its modal loop runs; must close it.
    QList<std::function<void(QDialog &)>> modalActions;
    // When set, run on every program's own message box ("messbox") as it is
    // asked, in place of its modal loop and of the queued actions (which are
    // left for the other forms); it answers by pressing a button.
    std::function<void(QDialog &)> questionAction;

    // Run on every message box as it is shown, before it is answered: sees
    // the program as the user does while the question is up.
    std::function<void(const Message &)> messageAction;

    QList<Message> messages;
    QList<platform::FileDialogRequest> openRequests;
    QList<platform::FileDialogRequest> saveRequests;
    QList<QString> modalForms; // objectName of each form shown
    QStringList printerTitles; // the title of each printer dialog
    QStringList opened;
    QList<QPair<QString, QStringList>> started;
    QList<QFont> fontRequests;  // the font each font dialog was filled with
    QStringList failingPrograms; // programs (by file name) that fail to start

    int beeps = 0;

    QString clipboard;
    QDateTime clock = QDateTime(QDate(2001, 3, 7), QTime(9, 5, 3));
    QString programDirectory;
    QString currentDirectory;
    QString commandLineText;
    QString stateDirectory; // empty: no recovery copies
    bool windowsPlaceable = true; // false: as under native Wayland
    bool openSucceeds = true;
    bool startSucceeds = true;

    int messageBox(const QString &text, int style, const QString &title = {}) override;
    std::optional<platform::FileDialogResult> openFileDialog(const platform::FileDialogRequest &request) override;
    std::optional<platform::FileDialogResult> saveFileDialog(const platform::FileDialogRequest &request) override;
    std::optional<QFont> fontDialog(const QFont &initial, const QString &title) override;
    bool printerDialog(QPrinter &printer, const QString &title) override;
    int runModal(QDialog &dialog) override;
    void beep() override { ++beeps; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    bool openWithDefaultProgram(const QString &target) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    QDateTime now() override { return clock; }
    QString programDir() override { return programDirectory; }
    QString currentDir() override { return currentDirectory; }
    QString commandLine() override { return commandLineText; }
    QString stateDir() override { return stateDirectory; }
    bool placesWindows() override { return windowsPlaceable; }

private:
    std::optional<platform::FileDialogResult> nextFile();
};

// Scripts write an answer of the program's message box as one number: the
// button's answer number, plus 10 when "Replace All" is ticked with it.
inline MessageAnswer scriptedAnswer(int number)
{
    return number > 10 ? MessageAnswer{number - 10, true} : MessageAnswer{number, false};
}

} // namespace quillon::testing
