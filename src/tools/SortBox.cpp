#include "SortBox.h"

#include "app/AppContext.h"
#include "language/Captions.h"
#include "platform/Host.h"
#include "platform/System.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace quillon {

namespace {
constexpr CaptionRow kSortBoxCaptions[] = {
    {"", "Sort lines", "Zeilen sortieren"},
    {"but(2)", "&Cancel", "&Abbrechen"},
};
[[maybe_unused]] const bool kSortBoxCaptionsRegistered = registerCaptions("sortbox", kSortBoxCaptions);

QRect twips(int left, int top, int width, int height)
{
    return {platform::twipsToPixelsX(left), platform::twipsToPixelsY(top), platform::twipsToPixelsX(width),
            platform::twipsToPixelsY(height)};
}
} // namespace

SortBox::SortBox(AppContext &ctx, QWidget *parent)
    // A fixed dialog with a title and no minimise, maximise or system-menu box.
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("sortbox"));
    setWindowTitle(QStringLiteral("Meldung"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(twips(0, 0, 4680, 795).size());

    auto *sym = new QLabel(this);
    sym->setObjectName(QStringLiteral("sym(1)"));
    sym->setGeometry(twips(120, 120, 540, 540));
    sym->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(sym->size()));
    sym->setScaledContents(true);

    const char *captions[] = {"&A >>> Z", "&Z >>> A", "&Cancel"};
    const int lefts[] = {720, 2040, 3360};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QLatin1String(captions[i]), this);
        b->setObjectName(QStringLiteral("but(%1)").arg(i));
        b->setGeometry(twips(lefts[i], 180, 1215, 375));
        // Enter presses the button that has the focus, as the space bar does.
        b->setAutoDefault(true);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { answer(i); });
        m_but[i] = b;
    }
}

void SortBox::activate()
{
    platform::setStaysOnTop(this, m_ctx.state.alwaysOnTop != 0);
    if (m_ctx.form1) {
        move(m_ctx.form1->pos()
             + QPoint(platform::twipsToPixelsX(4320), platform::twipsToPixelsY(120)));
    }
    m_but[2]->setText(cancelCaption(m_ctx.state));
    m_but[0]->setFocus(Qt::ActiveWindowFocusReason);
}

void SortBox::answer(int index)
{
    m_choice = index == 0 ? std::optional(tools::SortOrder::AToZ)
               : index == 1 ? std::optional(tools::SortOrder::ZToA)
                            : std::nullopt;
    done(index == 2 ? QDialog::Rejected : QDialog::Accepted);
}

bool SortBox::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        activate();
    return QDialog::event(event);
}

void SortBox::showEvent(QShowEvent *event)
{
    m_choice.reset();
    QDialog::showEvent(event);
    activate();
}

void SortBox::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager: the same as Cancel.
    m_choice.reset();
    QDialog::closeEvent(event);
}

void SortBox::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the box; only its buttons do.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F3) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool SortBox::eventFilter(QObject *watched, QEvent *event)
{
    // The box sees the N key before the focused button does.
    if (event->type() == QEvent::KeyPress && watched->parent() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_N && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            m_but[1]->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<tools::SortOrder> askSortOrder(AppContext &ctx)
{
    auto *box = qobject_cast<SortBox *>(ctx.forms.value(QStringLiteral("sortbox")));
    if (!box) {
        box = new SortBox(ctx, ctx.form1);
        ctx.forms.insert(QStringLiteral("sortbox"), box);
        applyCaptions(ctx, QStringLiteral("sortbox"));
    }
    const int result = ctx.host->runModal(*box);
    // No window is active once a modal form closes: the main window takes the keys again.
    if (ctx.form1)
        ctx.form1->activateWindow();
    if (result != QDialog::Accepted)
        return std::nullopt;
    return box->choice();
}

} // namespace quillon
