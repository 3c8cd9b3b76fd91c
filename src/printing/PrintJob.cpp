#include "PrintJob.h"

#include "LinePrinter.h"
#include "PageLayout.h"
#include "app/AppContext.h"
#include "app/BusyBox.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "platform/Cp1252.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QWidget>

namespace quillon::printing {

namespace {
constexpr int kMarginTwips = 1000;

// Holds the printer as a child of the main window, so it lives as long as it.
class PrinterHolder : public QObject {
public:
    explicit PrinterHolder(QObject *parent)
        : QObject(parent)
        , printer(QPrinter::HighResolution)
    {
        setObjectName(QStringLiteral("Printer"));
    }
    QPrinter printer;
};

// Runs at the end of every job, whatever ended it.
class CleanUp {
public:
    CleanUp(AppContext &ctx, LinePrinter &printer)
        : m_ctx(ctx), m_printer(printer)
    {
    }
    ~CleanUp()
    {
        if (m_printer.isOpen())
            m_printer.end();
        m_printer.setLandscape(false);
        if (m_ctx.text2 && m_ctx.text2->parentWidget())
            hideBusyBox(m_ctx);
        syncPaneFocus(m_ctx);
    }
    CleanUp(const CleanUp &) = delete;
    CleanUp &operator=(const CleanUp &) = delete;

private:
    AppContext &m_ctx;
    LinePrinter &m_printer;
};

QFont fontFrom(const PrinterFont &f)
{
    QFont font(f.name);
    font.setPointSize(qMax(1, f.size));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

bool printAll(AppContext &ctx, LinePrinter &out, const QList<QByteArray> &lines)
{
    const AppState &s = ctx.state;
    QFont font = printerFontOf(ctx);
    out.setFont(font);
    if (!out.begin() || !out.printLine({}, kMarginTwips))
        return false;
    if (s.printNameDate != 0) {
        font.setUnderline(true);
        out.setFont(font);
        // The header is English in both interface languages.
        const QString header = headerText(true, s.filePath, s.todayText, ctx.host->now().time());
        if (!out.printLine(header, kMarginTwips))
            return false;
        font.setUnderline(false);
        font.setPointSize(8);
        out.setFont(font);
        if (!out.printLine({}, kMarginTwips))
            return false;
    }
    font.setPointSize(qMax(1, ctx.text2->font().pointSize()));
    out.setFont(font);
    for (const QByteArray &line : lines) {
        if (!out.printLine(platform::cp1252::decode(line), kMarginTwips))
            return false;
    }
    return out.end();
}

// A PDF ends with its trailer's end mark: one without it was cut short, as
// by a full disk, which the PDF writer does not report.
bool outputComplete(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return true;
    QFile file(printer.outputFileName());
    if (!file.open(QIODevice::ReadOnly) || file.size() < 5)
        return false;
    file.seek(qMax<qint64>(0, file.size() - 32));
    return file.readAll().trimmed().endsWith("%%EOF");
}

// What a failed job wrote is of no use: an empty or partial file goes. Only a
// job that got as far as starting its output wrote there; a folder or a
// device at that path is never ours to remove.
void removeFailedOutput(const QPrinter &printer, bool started)
{
    const QString path = printer.outputFileName();
    if (started && !path.isEmpty() && QFileInfo(path).isFile() && !QFileInfo(path).isSymLink())
        QFile::remove(path);
}
} // namespace

QPrinter &sharedPrinter(AppContext &ctx)
{
    auto *holder = ctx.form1->findChild<PrinterHolder *>(QStringLiteral("Printer"), Qt::FindDirectChildrenOnly);
    if (!holder)
        holder = new PrinterHolder(ctx.form1);
    return holder->printer;
}

QFont printerFontOf(const AppContext &ctx)
{
    const QFont pane = ctx.text2->font();
    return fontFrom(printerFontFor(pane.family(), pane.pointSize(), pane.bold(), pane.italic()));
}

PrintOutcome printDocument(AppContext &ctx)
{
    if (ctx.text1.text().isEmpty())
        return PrintOutcome::NothingToPrint;
    const AppState &s = ctx.state;
    // The lines are split in memory: the program's folder need not be writable.
    const QList<QByteArray> lines = printLines(ctx.panes.text(), lineRule(ctx));

    QPrinter &printer = sharedPrinter(ctx);
    LinePrinter out(printer);
    CleanUp cleanUp(ctx, out);
    if (ctx.tbar)
        ctx.tbar->hide(); // the main window's timer brings it back
    if (out.landscape()) {
        ctx.host->messageBox(byLanguage(s, QStringLiteral("Please check printer orientation!"),
                                        QStringLiteral("Bitte Drucker auf Querformat überprüfen!")),
                             platform::mb::OkOnly | platform::mb::Exclamation);
    }
    // Names the job, and the PDF file the dialog offers where there is no printer.
    printer.setDocName(QFileInfo(s.filePath).fileName());
    if (!ctx.host->printerDialog(printer, byLanguage(s, QStringLiteral("Print File"), QStringLiteral("Datei drucken"))))
        return PrintOutcome::Cancelled;
    if (ctx.text2 && ctx.text2->parentWidget()) {
        showBusyBox(ctx);
        platform::processPendingEvents(); // drawn before the job takes the thread
    }
    if (!printAll(ctx, out, lines) || !outputComplete(printer)) {
        const bool started = out.pagesStarted() > 0;
        if (out.isOpen())
            out.end(); // the file is closed before it goes
        removeFailedOutput(printer, started);
        ctx.host->messageBox(byLanguage(s, QStringLiteral("The text could not be printed."),
                                        QStringLiteral("Der Text konnte nicht gedruckt werden.")),
                             platform::mb::OkOnly | platform::mb::Exclamation);
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

} // namespace quillon::printing
