#include "FindPanel.h"

#include "GoToLine.h"
#include "app/AppContext.h"
#include "language/Captions.h"
#include "platform/SizeLimit.h"
#include "platform/System.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace quillon {

namespace {
constexpr CaptionRow kPanelCaptions[] = {
    {"Frame1", "Replace...", "Ersetze..."},
    {"Frame2", "Find...", "Suche..."},
};
[[maybe_unused]] const bool kPanelCaptionsRegistered = registerCaptions("such", kPanelCaptions);
// The key names on the panel are the same in both languages.
constexpr ScreenReaderRow kPanelSpoken[] = {
    {.control = "chstab",
     .englishDescription = "The search text is one tab character",
     .germanDescription = "Der Suchtext ist ein Tabulatorzeichen"},
    {.control = "chrtab",
     .englishDescription = "The replacement is one tab character",
     .germanDescription = "Die Ersetzung ist ein Tabulatorzeichen"},
    {.control = "Label7", .englishDescription = "Enter confirms", .germanDescription = "Die Eingabetaste bestätigt"},
    {.control = "Label1", .englishDescription = "Enter confirms", .germanDescription = "Die Eingabetaste bestätigt"},
};
[[maybe_unused]] const bool kPanelSpokenRegistered = registerScreenReaderTexts("such", kPanelSpoken);

const QString kName = QStringLiteral("such");

// In twips.
constexpr int kWidth = 4380;
// The upper frame spans 0 to 735 and the lower one 840 to 1575. A height of 780 therefore ends in
// the gap between them, and 1665 takes in both.
constexpr int kOneFrameHeight = 780;
constexpr int kTwoFramesHeight = 1665;
constexpr int kLeftOfMain = 60, kBelowMainTop = 1200;

QFont sansSerif(qreal points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// One frame: the text box, its tab check box and the "<ENTER>" hint.
struct FrameControls {
    QGroupBox *frame;
    QLineEdit *text;
    QCheckBox *tab;
    QLabel *enter;
};

// The top is measured in the panel, the positions of the inner controls in their frame, so both
// frames share one layout. Qt's parent ownership deletes the controls with the panel; the returned
// struct owns nothing.
FrameControls buildFrame(QWidget *panel, int top, const char *frame, const char *text, const char *tab,
                         const char *tabCaption, const char *enter)
{
    FrameControls c{};
    c.frame = new QGroupBox(panel);
    c.frame->setObjectName(QLatin1String(frame));
    c.frame->setGeometry(platform::twipsRect(0, top, 4335, 735));
    c.text = new QLineEdit(c.frame);
    c.text->setObjectName(QLatin1String(text));
    c.text->setGeometry(platform::twipsRect(240, 240, 3015, 360));
    c.text->setFont(sansSerif(9.75));
    // A search text may be as long as a document; the box's own limit of
    // 32,767 would cut a longer paste silently.
    c.text->setMaxLength(int(platform::kMaxDocumentBytes));
    c.tab = new QCheckBox(QLatin1String(tabCaption), c.frame);
    c.tab->setObjectName(QLatin1String(tab));
    c.tab->setGeometry(platform::twipsRect(3360, 180, 915, 255));
    c.enter = new QLabel(QStringLiteral("<ENTER>"), c.frame);
    c.enter->setObjectName(QLatin1String(enter));
    c.enter->setGeometry(platform::twipsRect(3360, 480, 855, 255));
    return c;
}
} // namespace

FindPanel::FindPanel(AppContext &ctx)
    : OwnFormWithResult(ctx, kName, Qt::Dialog | Qt::FramelessWindowHint)
{
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    grey.setColor(QPalette::WindowText, Qt::black);
    setPalette(grey);
    setAutoFillBackground(true);
    setFont(sansSerif(8.25));

    // The frame numbers run against the screen order: Frame2 is the upper, search frame and Frame1
    // the lower, replacement frame. The & makes Alt+T and Alt+B tick the boxes.
    const FrameControls upper = buildFrame(this, 0, "Frame2", "Text1", "chstab", "<&TAB>", "Label7");
    const FrameControls lower = buildFrame(this, 840, "Frame1", "Text2", "chrtab", "<TA&B>", "Label1");
    m_findFrame = upper.frame;
    m_findBox = upper.text;
    m_tabInFind = upper.tab;
    m_enterHint = upper.enter;
    m_replaceFrame = lower.frame;
    m_replaceBox = lower.text;
    m_tabInReplace = lower.tab;
    m_findFrame->setTitle(QStringLiteral("Find..."));
    m_replaceFrame->setTitle(QStringLiteral("Replace..."));

    connect(m_findBox, &QLineEdit::returnPressed, this, &FindPanel::enterInFindBox);
    connect(m_replaceBox, &QLineEdit::returnPressed, this, &FindPanel::enterInReplaceBox);
    // The Enter handlers hang on the line edits, so a click on a tick box gives the focus back;
    // otherwise Enter would no longer end the panel.
    connect(m_tabInFind, &QCheckBox::clicked, m_findBox, [this] { m_findBox->setFocus(); });
    connect(m_tabInReplace, &QCheckBox::clicked, m_replaceBox, [this] { m_replaceBox->setFocus(); });
    for (QObject *watched : {static_cast<QObject *>(m_findBox), static_cast<QObject *>(m_replaceBox),
                             static_cast<QObject *>(m_replaceFrame), static_cast<QObject *>(m_findFrame),
                             static_cast<QObject *>(m_enterHint)})
        watched->installEventFilter(this);
    prepare(PanelMode::Find);
}

void FindPanel::prepare(PanelMode mode)
{
    m_mode = mode;
    const int height = mode == PanelMode::Replace ? kTwoFramesHeight : kOneFrameHeight;
    setFixedSize(platform::twipsRect(0, 0, kWidth, height).size());
    m_tabInFind->setVisible(mode == PanelMode::Replace);
    // Below the panel's height the lower frame is out of sight; hidden, it is
    // also out of the keyboard's and a screen reader's reach.
    m_replaceFrame->setVisible(mode == PanelMode::Replace);
    const AppState &s = context().state;
    m_findFrame->setTitle(mode == PanelMode::GoTo
                           ? byLanguage(s, QStringLiteral("Go To Line..."), QStringLiteral("Zu Zeilen-Nummer..."))
                           : byLanguage(s, QStringLiteral("Find..."), QStringLiteral("Suche...")));
    // The panel has no caption bar: a screen reader names it by what it asks.
    setAccessibleName(mode == PanelMode::Replace
                          ? byLanguage(s, QStringLiteral("Find & Replace"), QStringLiteral("Suchen und Ersetzen"))
                          : m_findFrame->title());
    if (QWidget *main = context().form1) {
        const QPoint at = main->frameGeometry().topLeft();
        move(at.x() + platform::twipsToPixelsX(kLeftOfMain), at.y() + platform::twipsToPixelsY(kBelowMainTop));
    }
}

void FindPanel::activated()
{
    // The text of the last use is offered again, ready to be typed over.
    m_findBox->selectAll();
    m_findBox->setFocus(Qt::ActiveWindowFocusReason);
}

// In Go To, input worth zero keeps the panel open: "abc" gives 0, so the message replaces it,
// selected for overtyping. Enter on the message itself gives 0 again. "0.5" and "-3" are not zero
// and pass; lineNumberOf turns them down later.
void FindPanel::enterInFindBox()
{
    m_typed = m_findBox->text();
    if (m_mode == PanelMode::GoTo && numericValue(m_typed).isZero()) {
        m_findBox->setText(QStringLiteral("No Line Number !"));
        m_findBox->selectAll();
        m_findBox->setFocus();
        return;
    }
    if (m_mode == PanelMode::Replace) {
        m_replaceBox->setFocus();
        return;
    }
    finish({m_typed, {}});
}

// A ticked box stands for a single tab character and the text beside it is ignored. The upper box
// is read afresh here, not from m_typed, so a change made after its Enter still counts. An empty
// lower box is a valid answer: hits are replaced by nothing.
void FindPanel::enterInReplaceBox()
{
    const QString tab(QLatin1Char('\t'));
    finish({m_tabInFind->isChecked() ? tab : m_findBox->text(), m_tabInReplace->isChecked() ? tab : m_replaceBox->text()});
}

void FindPanel::cancel()
{
    finish({});
}

bool FindPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the key here, so neither the line edit nor the dialog handles Escape as
    // well.
    if (event->type() == QEvent::KeyPress && (watched == m_findBox || watched == m_replaceBox)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == m_replaceFrame || watched == m_findFrame || watched == m_enterHint)
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        cancel();
        return true;
    }
    return OwnFormWithResult::eventFilter(watched, event);
}

PanelAnswer askFindPanel(AppContext &ctx, PanelMode mode)
{
    // Lives until the function returns, so it covers the whole time the panel is waiting.
    TopmostPause pause(ctx);
    FindPanel *panel = ownForm<FindPanel>(ctx, kName);
    panel->prepare(mode);
    return panel->ask();
}

} // namespace quillon
