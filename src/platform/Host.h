#pragma once
// Everything modal or outside the process goes through Host, so tests can
// script the user's answers and see every message the program shows.

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace quillon::platform {

// Classic message-box style number: buttons + icon + default button.
namespace mb {
enum : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
}

// Answer numbers of the message box.
namespace answer {
enum : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
}

inline constexpr const char *kAppTitle = "Quillon";

struct FileDialogRequest {
    QString title;
    QString filter;      // "|"-joined description and pattern pairs
    int filterIndex = 1; // 1-based
    QString initialDir;
    QString fileName;
    int flags = 0;       // 2: ask before returning an existing file (save)
};

struct FileDialogResult {
    QString path;        // empty when cancelled
    int filterIndex = 1; // the index the user had selected at the end
};

class Host {
public:
    virtual ~Host() = default;

    // Standard message box; returns an answer number. Empty title means "Quillon".
    virtual int messageBox(const QString &text, int style, const QString &title = {}) = 0;
    virtual std::optional<FileDialogResult> openFileDialog(const FileDialogRequest &request) = 0;
    virtual std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest &request) = 0;
    virtual std::optional<QFont> fontDialog(const QFont &initial, const QString &title) = 0;
    // The printer dialog with its title; no page range and no selection are
    // offered. True when the user chose to print (the choices are in printer).
    virtual bool printerDialog(QPrinter &printer, const QString &title) = 0;
    // Shows one of the program's own forms modally; returns QDialog's result.
    virtual int runModal(QDialog &dialog) = 0;

    // The system's warning sound: a refusal too small for a message.
    virtual void beep() = 0;

    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;

    // Local path or URL (http:, mailto:) opened with the system's default program.
    virtual bool openWithDefaultProgram(const QString &target) = 0;
    // Starts a program with an argument list (never through a shell).
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;

    virtual QDateTime now() = 0;
    virtual QString programDir() = 0;   // no trailing separator needed
    virtual QString currentDir() = 0;
    virtual QString commandLine() = 0;  // the arguments joined by single blanks
    // Where the recovery copies of unsaved text are kept; empty: none are kept.
    virtual QString stateDir() = 0;
    // False where the window system alone places windows and keeps one above
    // others, and tells a program nothing of its window's position (native Wayland).
    virtual bool placesWindows() = 0;

    // Parent for dialogs and message boxes (the main window once it exists).
    void setDialogParent(QWidget *parent) { m_parent = parent; }
    QWidget *dialogParent() const { return m_parent; }

private:
    QWidget *m_parent = nullptr;
};

} // namespace quillon::platform
