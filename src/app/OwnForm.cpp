#include "OwnForm.h"

#include "AppContext.h"
#include "FitText.h"
#include "Helpers.h"
#include "Placement.h"
#include "platform/Host.h"
#include "platform/System.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace quillon {

namespace {
CaptionApplier &captionApplier()
{
    static CaptionApplier applier = nullptr;
    return applier;
}
} // namespace

OwnForm::OwnForm(AppContext &ctx, const QString &name, Qt::WindowFlags flags)
    : QDialog(ctx.form1, flags)
    , m_ctx(ctx)
{
    setObjectName(name);
    ctx.forms.insert(name, this);
}

void OwnForm::centerOverMain()
{
    quillon::centerOverMain(this, m_ctx.form1);
}

int OwnForm::runModal()
{
    // When a modal form closes, the window manager need not give the
    // activation back; the window that had it (else the main window) takes it back.
    const platform::ActivationReturn activation(m_ctx.form1);
    return m_ctx.host->runModal(*this);
}

void OwnForm::discard()
{
    if (m_ctx.forms.value(name()) == this)
        m_ctx.forms.remove(name());
    delete this;
}

void OwnForm::becomeActive()
{
    // Also switched off again, so a form does not stay above everything
    // once the user has left always-on-top.
    platform::setStaysOnTop(this, m_ctx.state.alwaysOnTop != 0);
    activated();
}

bool OwnForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        becomeActive();
    return QDialog::event(event);
}

void OwnForm::showEvent(QShowEvent *event)
{
    // A form cut to a smaller screen last time starts from its whole size again.
    if (m_cutTo.isValid() && size() == m_cutTo)
        setWindowSize(this, m_whole);
    // Before the window appears: the captions are set, the sizes follow them.
    fitCaptions(this, m_titleWhole ? titleWidthNeeded(this) : 0);
    m_whole = size();
    keepOnScreen(this, m_ctx.form1);
    m_cutTo = size() != m_whole ? size() : QSize();
    QDialog::showEvent(event);
    becomeActive();
}

bool OwnForm::clickedByReturn(QObject *watched, const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !button->hasFocus() || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    if (button->isEnabled())
        button->click();
    return true;
}

void setCaptionApplier(CaptionApplier applier)
{
    captionApplier() = applier;
}

void applyOwnFormCaptions(AppContext &ctx, const QString &window)
{
    if (CaptionApplier apply = captionApplier())
        apply(ctx, window);
}

TopmostPause::TopmostPause(AppContext &ctx)
    : m_ctx(ctx)
    , m_paused(ctx.state.alwaysOnTop != 0)
{
    if (m_paused)
        platform::setStaysOnTop(m_ctx.form1, false);
}

TopmostPause::~TopmostPause()
{
    if (m_paused)
        platform::setStaysOnTop(m_ctx.form1, true);
}

} // namespace quillon
