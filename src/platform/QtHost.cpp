#include "QtHost.h"

#include "Dialogs.h"
#include "RecoveryStore.h"
#include "System.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

namespace quillon::platform {

namespace {
QMessageBox::StandardButton standardButtonFor(int answerNumber)
{
    switch (answerNumber) {
    case answer::Ok: return QMessageBox::Ok;
    case answer::Cancel: return QMessageBox::Cancel;
    case answer::Abort: return QMessageBox::Abort;
    case answer::Retry: return QMessageBox::Retry;
    case answer::Ignore: return QMessageBox::Ignore;
    case answer::Yes: return QMessageBox::Yes;
    case answer::No: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    // Without a default label a compiler can warn when MessageIcon gains a value that has no case
    // here.
    switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The file dialog's sizes and dates in the program's locale, which follows
// the interface language: Qt's own list formats them in the system's.
class LocaleFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn:
            if (files->isDir(source))
                break;
            return QLocale().formattedDataSize(files->size(source));
        case kDateColumn:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

    static constexpr int kSizeColumn = 1, kTypeColumn = 2, kDateColumn = 3;
};

// The columns after the name as wide as what they show, each time a folder
// has been read: Qt sizes them for an English sample and cuts longer ones.
// The name takes the room left, so the date stays in sight; a long name is
// cut rather than the columns pushed out of the list.
void fitColumnsToContents(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *files = dialog.findChild<QFileSystemModel *>();
    if (!view || !files)
        return;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
        int others = 0;
        for (int column : {LocaleFileColumns::kSizeColumn, LocaleFileColumns::kTypeColumn,
                           LocaleFileColumns::kDateColumn}) {
            view->resizeColumnToContents(column);
            others += view->columnWidth(column);
        }
        const int leastName = view->fontMetrics().averageCharWidth() * 16;
        view->setColumnWidth(0, std::max(leastName, view->viewport()->width() - others));
    });
}

// text with a line break put into every stretch between two places where a
// line may break that is wider than width, where the stretch is full.
QString brokenToFit(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    QString out;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    while (from < text.size()) {
        breaks.setPosition(from);
        qsizetype to = breaks.toNextBoundary();
        if (to < 0)
            to = text.size();
        const QString stretch = text.mid(from, to - from);
        from = to;
        // The blanks that end a stretch need no room at the end of a line.
        if (metrics.horizontalAdvance(stretch.trimmed()) <= width) {
            out += stretch;
            continue;
        }
        QTextLayout layout(stretch, font);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (line.textStart() > 0)
                out += QLatin1Char('\n');
            out += stretch.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return out;
}

// The system's message box. Qt's box wraps a line only where a blank or a
// hyphen lets it, and cuts a longer stretch (a path without blanks) at its
// widest: such a stretch is broken where the box's line is full, so every
// line shows whole within the box's margins.
class SystemMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // sizes the box for its text
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!label || m_fitted)
            return;
        m_fitted = true;
        const QString fitted = brokenToFit(text(), label->font(), label->contentsRect().width());
        if (fitted != text())
            setText(fitted); // sizes the box again
    }

private:
    bool m_fitted = false;
};

std::optional<FileDialogResult> runFileDialog(QWidget *parent, const FileDialogRequest &request, bool save)
{
    QFileDialog dialog(parent, request.title, request.initialDir);
    dialog.setProxyModel(new LocaleFileColumns(&dialog));
    fitColumnsToContents(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open dialog does not insist that the file exists: a typed new name is returned.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!(save && (request.flags & 2)))
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = nameFiltersFrom(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(qBound(1, request.filterIndex, int(filters.size())) - 1));
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    const QuestionReturn questions(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogResult result;
    result.path = QDir::toNativeSeparators(dialog.selectedFiles().first());
    const int chosen = int(filters.indexOf(dialog.selectedNameFilter()));
    result.filterIndex = chosen >= 0 ? chosen + 1 : request.filterIndex;
    return result;
}
} // namespace

QtHost::QtHost(QStringList arguments)
    : m_arguments(std::move(arguments))
{
}

int QtHost::messageBox(const QString &text, int style, const QString &title)
{
    const MessageBoxLayout layout = decodeMessageStyle(style);
    const ActivationReturn activation(dialogParent());
    SystemMessageBox box(qtIcon(layout.icon), title.isEmpty() ? QString::fromLatin1(kAppTitle) : title, text,
                         QMessageBox::NoButton, dialogParent());
    QHash<QAbstractButton *, int> answers;
    for (int a : layout.answers) {
        QPushButton *b = box.addButton(standardButtonFor(a));
        answers.insert(b, a);
        if (a == layout.defaultAnswer)
            box.setDefaultButton(b);
        if (a == layout.escapeAnswer)
            box.setEscapeButton(b);
    }
    box.exec();
    return answers.value(box.clickedButton(), layout.escapeAnswer);
}

std::optional<FileDialogResult> QtHost::openFileDialog(const FileDialogRequest &request)
{
    const ActivationReturn activation(dialogParent());
    return runFileDialog(dialogParent(), request, false);
}

std::optional<FileDialogResult> QtHost::saveFileDialog(const FileDialogRequest &request)
{
    const ActivationReturn activation(dialogParent());
    return runFileDialog(dialogParent(), request, true);
}

std::optional<QFont> QtHost::fontDialog(const QFont &initial, const QString &title)
{
    const ActivationReturn activation(dialogParent());
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, dialogParent(), title);
    // getFont returns a font even when the user cancels, so only the flag tells a choice from a
    // refusal.
    if (!ok)
        return std::nullopt;
    return font;
}

// Sets up the caller's printer and prints nothing itself; true means the user accepted.
bool QtHost::printerDialog(QPrinter &printer, const QString &title)
{
    const ActivationReturn activation(dialogParent());
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setWindowTitle(title);
    // Printing to a file stays: on a system without a printer it is the only way to print.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Printing to a file that is there asks whether to replace it.
    const QuestionReturn questions(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

// The caller keeps the dialog and can read its fields afterwards; the result is the dialog's own
// code, 0 when rejected.
int QtHost::runModal(QDialog &dialog)
{
    const ActivationReturn activation(dialogParent());
    return dialog.exec();
}

void QtHost::beep()
{
    QApplication::beep();
}

QString QtHost::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void QtHost::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool QtHost::openWithDefaultProgram(const QString &target)
{
    // A file that is there is a file, even when its name looks like "notes: draft".
    const QFileInfo file(target);
    const QUrl url(target);
    const bool hasScheme = url.isValid() && url.scheme().size() > 1; // "C:" is a drive, not a scheme
    // A scheme counts only when no such file exists. "notes.txt" has none, so it goes on as a
    // local file whether it exists or not.
    if (hasScheme && !file.exists())
        return QDesktopServices::openUrl(url);
    // Relative to the current folder, as the program means it, not the desktop's.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool QtHost::startProgram(const QString &program, const QStringList &arguments)
{
    // The started program runs on after this one ends. Arguments go as a list, not through a
    // shell, so spaces in them need no quoting.
    return QProcess::startDetached(program, arguments);
}

QDateTime QtHost::now()
{
    return QDateTime::currentDateTime();
}

QString QtHost::programDir()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString QtHost::currentDir()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}

QString QtHost::commandLine()
{
    // Joins without adding quotes: the arguments "/p" and "my file" become "/p my file".
    return m_arguments.join(QLatin1Char(' '));
}

QString QtHost::stateDir()
{
    // The folder is only named here, not made; Store::open() makes it.
    return recovery::defaultFolder();
}

bool QtHost::placesWindows()
{
    // Wayland does not let a program position its own top-level windows. The prefix test also
    // covers platform names such as "wayland-egl".
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace quillon::platform
