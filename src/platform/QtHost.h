/*
 * Implements the Host interface on Qt, so that code written against Host reaches real dialogs and
 * the real desktop. Its own state is the argument list, set at construction and read by
 * commandLine().
 */
#pragma once
#include "Host.h"

namespace quillon::platform {

// The real host: Qt dialogs, the system clipboard and desktop services.
class QtHost : public Host {
public:
    QtHost(QStringList arguments);

    // Returns the number of the chosen answer, not a Qt button value.
    int messageBox(const QString &text, int style, const QString &title = {}) override;
    // Nothing is returned when the user cancels; the same holds for saving and for the font.
    std::optional<FileDialogResult> openFileDialog(const FileDialogRequest &request) override;
    std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest &request) override;
    std::optional<QFont> fontDialog(const QFont &initial, const QString &title) override;
    bool printerDialog(QPrinter &printer, const QString &title) override;
    int runModal(QDialog &dialog) override;
    void beep() override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    bool openWithDefaultProgram(const QString &target) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    QDateTime now() override;
    QString programDir() override;
    QString currentDir() override;
    QString commandLine() override;
    QString stateDir() override;
    // False on Wayland, true on other platforms.
    bool placesWindows() override;

private:
    QStringList m_arguments; // without the program name
};

} // namespace quillon::platform
