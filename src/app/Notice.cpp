#include "Notice.h"

#include "AppContext.h"
#include "Panes.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace quillon {

Notice::Notice(AppContext &ctx, const QString &name)
    : QFrame(ctx.text2->parentWidget())
    , m_ctx(ctx)
{
    static int made = 0;
    m_made = ++made;
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    m_text = new QLabel(this);
    m_text->setObjectName(name + QStringLiteral("Text"));
    m_text->setForegroundRole(QPalette::ToolTipText);
    row->addWidget(m_text, 1);
    for (QWidget *pane : {static_cast<QWidget *>(ctx.text2), static_cast<QWidget *>(ctx.wtext)}) {
        if (pane)
            pane->installEventFilter(this);
    }
    hide();
}

QPushButton *Notice::addButton(const char *name, std::function<void()> action)
{
    auto *b = new QPushButton(this);
    b->setObjectName(QLatin1String(name));
    connect(b, &QPushButton::clicked, this, std::move(action));
    layout()->addWidget(b);
    m_buttons.append(b);
    return b;
}

void Notice::tell(const QString &text)
{
    m_text->setText(text);
    show();
    placeAll(parentWidget());
    raise();
}

void Notice::dismiss()
{
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    if (hadFocus)
        syncPaneFocus(m_ctx);
}

QString Notice::text() const
{
    return m_text->text();
}

bool Notice::eventFilter(QObject *watched, QEvent *event)
{
    if (!isVisible())
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        place();
    // A button's access key, typed in the text: claimed from the pane,
    // which would otherwise take Alt+letter as its own key.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        if (QPushButton *b = accessKeyButton(static_cast<QKeyEvent *>(event))) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                b->click();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void Notice::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    if (parentWidget())
        placeAll(parentWidget()); // the ones below move up
}

QPushButton *Notice::accessKeyButton(const QKeyEvent *key) const
{
    const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods != Qt::AltModifier || key->key() < Qt::Key_A || key->key() > Qt::Key_Z)
        return nullptr;
    const QKeySequence pressed(Qt::ALT | Qt::Key(key->key()));
    for (QPushButton *b : m_buttons) {
        if (!b->isHidden() && QKeySequence::mnemonic(b->text()) == pressed)
            return b;
    }
    return nullptr;
}

void Notice::place()
{
    const QWidget *pane = m_ctx.panes.front();
    if (!pane)
        return;
    int top = pane->y();
    for (const Notice *other : parentWidget()->findChildren<Notice *>(Qt::FindDirectChildrenOnly)) {
        if (other->m_made < m_made && other->isVisible())
            top += other->height();
    }
    setGeometry(pane->x(), top, pane->width(), sizeHint().height());
}

void Notice::placeAll(QWidget *parent)
{
    for (Notice *n : parent->findChildren<Notice *>(Qt::FindDirectChildrenOnly)) {
        if (n->isVisible())
            n->place();
    }
}

void raiseNotices(QWidget *parent)
{
    for (Notice *n : parent->findChildren<Notice *>(Qt::FindDirectChildrenOnly)) {
        if (n->isVisible())
            n->raise();
    }
}

Notice *findNotice(const AppContext &ctx, const QString &name)
{
    return ctx.form1 ? ctx.form1->findChild<Notice *>(name) : nullptr;
}

} // namespace quillon
