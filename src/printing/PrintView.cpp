#include "PrintView.h"

#include "LinePrinter.h"
#include "PrintJob.h"
#include "app/AppContext.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "app/ToolTips.h"
#include "appearance/Fonts.h"
#include "language/Captions.h"
#include "platform/BakedIcons.h"
#include "platform/Cp1252.h"
#include "platform/Host.h"
#include "platform/ScreenReader.h"
#include "platform/System.h"
#include "platform/TextBox.h"
#include "tools/Find.h"

#include <QAction>
#include <algorithm>
#include <array>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <utility>

namespace quillon::printing {

namespace {
constexpr CaptionRow kPrintViewCaptions[] = {
    {"", "Print Preview", "Druckvorschau"},
    {"Frame1", "Document Print State", "Info zum Ausdruck"},
    {"zeilen", "Lines:", "Zeilen:"},
    {"lpp", "Lines / Page:", "Zeilen / Seite:"},
    {"pages", "Pages:", "Seiten:"},
    {"fndt", "Print Filename/Date", "Dateiname/Datum"},
};
[[maybe_unused]] const bool kPrintViewCaptionsRegistered = registerCaptions("prv", kPrintViewCaptions);
constexpr ScreenReaderRow kPrintViewSpoken[] = {
    {.control = "pview", .englishName = "First page", .germanName = "Erste Seite"},
};
[[maybe_unused]] const bool kPrintViewSpokenRegistered = registerScreenReaderTexts("prv", kPrintViewSpoken);

// The picture buttons are named by their tips. The view is modal, so the
// language cannot change while it shows.
void nameButtons(QWidget *view, bool english)
{
    for (QToolButton *b : view->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        const ToolTip tip = printViewTip(b->objectName());
        b->setAccessibleName(english ? tip.english : tip.german);
    }
}

// The frame Picture1 in which the page box is centred.
constexpr int kFrameWidth = 4455;
constexpr int kFrameHeight = 4425;
constexpr int kFrameTop = 120;

// The rows 1 to lastRow of the first page: a line feed starts the next row,
// a carriage return draws nothing. Stops at the last row, so a long text
// costs no more than a short one. Unlike every count, this does not follow
// the line rule: the box only pictures the page, and rows by line feeds show
// CR LF and LF files alike under either line-end view; the line and page
// counts beside it follow the rule.
QStringList firstPageRows(const QByteArray &text, int lastRow)
{
    QStringList rows;
    qsizetype start = 0;
    while (rows.size() < lastRow && start <= text.size()) {
        qsizetype lf = text.indexOf('\n', start);
        if (lf < 0)
            lf = text.size();
        QByteArray row = text.mid(start, lf - start);
        row.replace('\r', QByteArray());
        rows.append(platform::cp1252::decode(row));
        start = lf + 1;
    }
    return rows;
}
} // namespace

// The page box pview: light grey, black text, the header in row 0 and the
// text from row 1, one row pitch apart; drawn on demand from the last layout.
class PageBox : public QWidget {
public:
    using QWidget::QWidget;

    QFont textFont;
    QString header;
    QStringList rows;
    int pitchTwips = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
        p.setPen(Qt::black);
        p.setClipRect(rect());
        QFont font = textFont;
        const auto drawRow = [&](int row, const QString &text) {
            const QFontMetrics metrics(font, this);
            p.setFont(font);
            p.drawText(QPoint(0, platform::twipsToPixelsY(pitchTwips * row) + metrics.ascent()), text);
        };
        if (!header.isEmpty()) {
            font.setUnderline(true);
            drawRow(0, header);
            font.setUnderline(false);
        }
        for (int i = 0; i < rows.size(); ++i)
            drawRow(i + 1, rows.at(i));
    }
};

PrintView::PrintView(AppContext &ctx)
    : OwnFormWithResult(ctx, QStringLiteral("prv"))
{
    setWindowTitle(QStringLiteral("Print View & Options"));
    // The designed height less the caption bar would cut the page frame's
    // lower edge off: the window reaches as far below the frame as the frame
    // lies from its top.
    setFixedSize(platform::twipsToPixelsX(7335 - 90),
                 platform::twipsToPixelsY(std::max(4665 - 510, kFrameTop + kFrameHeight + kFrameTop)));
    setMouseTracking(true);

    m_pageFrame = new QFrame(this);
    m_pageFrame->setObjectName(QStringLiteral("Picture1"));
    m_pageFrame->setFrameShape(QFrame::Panel);
    m_pageFrame->setFrameShadow(QFrame::Sunken);
    m_pageFrame->setGeometry(platform::twipsRect(120, kFrameTop, kFrameWidth, kFrameHeight));
    // The frames only draw edges: to a screen reader they are plain containers.
    platform::setAccessibleRole(m_pageFrame, QAccessible::Client);
    m_page = new PageBox(m_pageFrame);
    m_page->setObjectName(QStringLiteral("pview"));
    platform::setAccessibleRole(m_page, QAccessible::Graphic);
    m_page->setGeometry(platform::twipsRect(600, 60, 3255, 4215));

    const QIcon orient = style()->standardIcon(QStyle::SP_BrowserReload);
    addButton("Corient", 4800, orient);
    addButton("Cfont", 5400, platform::bakedIcon(QStringLiteral("font")));
    addButton("Cprint", 6000, platform::bakedIcon(QStringLiteral("printview")));
    addButton("Cexit", 6600, platform::bakedIcon(QStringLiteral("exit")));

    auto *sunken = new QFrame(this);
    sunken->setFrameShape(QFrame::Panel);
    sunken->setFrameShadow(QFrame::Sunken);
    sunken->setGeometry(platform::twipsRect(4785, 945, 2415, 285));
    platform::setAccessibleRole(sunken, QAccessible::Client);
    m_nameAndDate = new QCheckBox(QStringLiteral("Print Filename/date"), this);
    m_nameAndDate->setObjectName(QStringLiteral("fndt"));
    m_nameAndDate->setGeometry(platform::twipsRect(4800, 960, 2385, 255));
    connect(m_nameAndDate, &QCheckBox::clicked, this, [this](bool ticked) {
        context().state.printNameDate = ticked ? 1 : 0;
        layoutPreview();
    });

    buildPrintState();

    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("tip"));
    m_tip->setFrameShape(QFrame::Panel);
    m_tip->setFrameShadow(QFrame::Raised);
    m_tip->setAutoFillBackground(true);
    m_tip->setMargin(1);
    QFont tipFont(QStringLiteral("Arial"));
    tipFont.setPointSizeF(6.75);
    m_tip->setFont(tipFont);
    m_tip->setGeometry(platform::twipsRect(5640, 675, 660, 225));
    m_tip->hide();
}

// The three counts of the document as it would print: lines, lines per page, pages.
void PrintView::buildPrintState()
{
    auto *frame1 = new QGroupBox(QStringLiteral("Document Print State"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(platform::twipsRect(4800, 1440, 2415, 1335));
    auto pair = [frame1](const char *name, const char *caption, int top, int captionWidth, const char *numberName,
                         int numberLeft, int numberWidth) {
        auto *l = new QLabel(QString::fromLatin1(caption), frame1);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(platform::twipsRect(120, top, captionWidth, 255));
        auto *n = new QLabel(frame1);
        n->setObjectName(QLatin1String(numberName));
        n->setGeometry(platform::twipsRect(numberLeft, top, numberWidth, 255));
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        n->setFrameShape(QFrame::Box);
        n->setAutoFillBackground(true);
        QPalette pal = n->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, QColor(0x00, 0xFF, 0x00));
        n->setPalette(pal);
        return n;
    };
    m_lineCount = pair("zeilen", "Lines:", 240, 1455, "zeilanz", 1560, 735);
    m_linesPerPage = pair("lpp", "Lines / page:", 600, 1695, "lppanz", 1800, 495);
    m_pageCount = pair("pages", "Pages:", 960, 1575, "pageanz", 1680, 615);
}

QAbstractButton *PrintView::addButton(const char *name, int leftTwips, const QIcon &icon)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(platform::twipsRect(leftTwips, 120, 600, 600));
    b->setIconSize(b->size() - QSize(8, 8));
    b->setIcon(icon);
    b->setMouseTracking(true);
    b->setAttribute(Qt::WA_NoMousePropagation);
    b->installEventFilter(this);
    const QString button = QLatin1String(name);
    connect(b, &QToolButton::clicked, this, [this, button] {
        if (button == QLatin1String("Corient"))
            toggleOrientation();
        else if (button == QLatin1String("Cfont"))
            finish(PrintViewChoice::Font);
        else if (button == QLatin1String("Cprint"))
            finish(PrintViewChoice::Print);
        else
            finish(PrintViewChoice::Closed);
    });
    return b;
}

void PrintView::toggleOrientation()
{
    LinePrinter printer(sharedPrinter(context()));
    printer.setLandscape(!printer.landscape());
    layoutPreview();
}

QStringList PrintView::shownRows() const { return m_page->rows; }
QString PrintView::shownHeader() const { return m_page->header; }

void PrintView::layoutPreview()
{
    if (const std::optional<TooLongLine> tooLong = layOutPage())
        askAboutTooLongLine(*tooLong);
}

std::optional<TooLongLine> PrintView::layOutPage()
{
    AppContext &ctx = context();
    AppState &s = ctx.state;
    for (QLabel *number : {m_lineCount, m_linesPerPage, m_pageCount})
        number->clear();
    if (s.printNameDate != 0)
        m_nameAndDate->setChecked(true);
    const bool header = s.printNameDate != 0;

    LinePrinter printer(sharedPrinter(ctx));
    const QSize sheet = printer.pageTwips();
    const int boxWidth = sheet.width() / 4;
    const int boxHeight = sheet.height() / 4;
    m_page->setGeometry(platform::twipsRect((kFrameWidth - boxWidth) / 2, (kFrameHeight - boxHeight) / 2, boxWidth, boxHeight));

    const QFont font = printerFontOf(ctx);
    printer.setFont(font);
    QFont boxFont = font;
    boxFont.setPointSizeF(font.pointSizeF() / 4);
    m_page->textFont = boxFont;

    const int lines = linesPerPage(sheet.height(), printer.textHeightTwips(), header);
    m_page->header = header ? headerText(isEnglish(s), s.filePath, s.todayText, ctx.host->now().time()) : QString();
    m_page->pitchTwips = roundHalfEven(double(boxHeight) / lines);
    const QByteArray text = ctx.panes.text();
    m_page->rows = firstPageRows(text, lines - 2);
    m_page->update();

    const PageCount count = countPages(text, lines, lineRule(ctx));
    // Each byte's advance measured once: the check stays one pass over the text.
    std::array<double, 256> advance{};
    for (int byte = 0; byte < 256; ++byte)
        advance[byte] = printer.textWidthTwips(QString(QChar(platform::cp1252::toUnicode(uchar(byte)))));
    const auto measure = [&advance](const QByteArray &line) {
        double width = 0;
        for (char c : line)
            width += advance[uchar(c)];
        return width;
    };
    const std::optional<TooLongLine> tooLong = firstTooLongLine(text, measure, sheet.width(), lineRule(ctx));
    m_lineCount->setText(QString::number(count.lines));
    m_linesPerPage->setText(QString::number(lines));
    m_pageCount->setText(QString::number(count.pages));
    return tooLong;
}

void PrintView::askAboutTooLongLine(const TooLongLine &tooLong)
{
    AppContext &ctx = context();
    AppState &s = ctx.state;
    // The question covers part of the view: what it asks about is drawn
    // first, or the window beneath would show through the view meanwhile.
    if (windowHandle() && windowHandle()->isExposed())
        repaint();
    LinePrinter printer(sharedPrinter(ctx));
    const bool landscape = printer.landscape();
    const int answer = ctx.host->messageBox(tooLongQuestion(isEnglish(s), tooLong.number, landscape),
                                            platform::mb::YesNo | platform::mb::Question | platform::mb::DefaultButton2);
    if (answer == platform::answer::Yes) {
        if (!landscape) {
            printer.setLandscape(true);
            layoutPreview();
        }
        return;
    }
    m_kept = tooLong;
    printer.setLandscape(false);
    finish(PrintViewChoice::Fit);
}

void PrintView::showEvent(QShowEvent *event)
{
    // The page and the numbers now, so the first paint shows them and the
    // form is fitted to them; the question about a too-long line waits until
    // the view has been painted.
    m_pendingQuestion = layOutPage();
    nameButtons(this, isEnglish(context().state));
    OwnFormWithResult::showEvent(event);
    m_askAfterPaint = m_pendingQuestion.has_value();
}

void PrintView::paintEvent(QPaintEvent *event)
{
    OwnFormWithResult::paintEvent(event);
    if (!m_askAfterPaint)
        return;
    m_askAfterPaint = false;
    // Queued: the painted view reaches the screen first, and the answer may
    // close the view, which a modal dialog can only do once its loop runs.
    QMetaObject::invokeMethod(this, [this] {
        const std::optional<TooLongLine> tooLong = std::exchange(m_pendingQuestion, std::nullopt);
        if (tooLong && isVisible())
            askAboutTooLongLine(*tooLong);
    }, Qt::QueuedConnection);
}

void PrintView::mouseMoveEvent(QMouseEvent *event)
{
    m_tip->hide();
    OwnFormWithResult::mouseMoveEvent(event);
}

bool PrintView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        auto *button = static_cast<QWidget *>(watched);
        showTip(m_tip, button->geometry(), printViewTip(button->objectName()), isEnglish(context().state));
    }
    return OwnFormWithResult::eventFilter(watched, event);
}

void openPrintView(AppContext &ctx)
{
    PrintView *view = ownForm<PrintView>(ctx, QStringLiteral("prv"));
    view->centerOverMain();
    for (;;) {
        PrintViewChoice choice;
        {
            TopmostPause pause(ctx);
            choice = view->ask();
        }
        switch (choice) {
        case PrintViewChoice::Print:
            (void)printDocument(ctx); // the job shows its own failure
            return;
        case PrintViewChoice::Fit:
            selectFirstHit(ctx, fitSearchText(*view->keptLine(), ctx.panes.front()->charTable()));
            return;
        case PrintViewChoice::Font:
            fontCommand(ctx, 2); // "Set Font (Screen & Printer)"
            continue;
        case PrintViewChoice::Closed:
            return;
        }
    }
}

} // namespace quillon::printing
