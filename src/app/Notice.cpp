/*
 * Lays bars of text and buttons over the editing pane in front and lets their buttons be reached
 * from the keyboard while the text keeps the focus. Both panes report caret moves, scrolling,
 * resizing and keys to each notice; the notice acts on them only while it shows. Anything that may
 * shift a bar ends in one shared layout pass, which places the visible notices under the same
 * parent together. The panes must exist before a notice is made, since it becomes a child of their
 * parent.
 */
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

#include <algorithm>

namespace quillon {

Notice::Notice(AppContext &ctx, const QString &name)
    : QFrame(ctx.text2->parentWidget())
    , m_ctx(ctx)
{
    // Counted across all notices, so the number gives the stacking order whatever the name.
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
    m_text->setTextFormat(Qt::PlainText); // a file name is never markup
    m_text->setWordWrap(true);            // a narrow window shows all of it on more lines
    row->addWidget(m_text, 1);
    for (platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
        if (!pane)
            continue;
        pane->installEventFilter(this);
        // The caret may come into the notices' way, or leave it.
        connect(pane, &QPlainTextEdit::cursorPositionChanged, this, [this] {
            if (isVisible())
                place();
        });
        // Scrolling moves the caret on screen without changing its position in the text; plain
        // repaints come with 0 and need no new layout.
        connect(pane, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int scrolled) {
            if (scrolled != 0 && isVisible())
                place();
        });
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
    // Only after show(), because the layout passes over notices that are not visible.
    placeAll(parentWidget());
    raise();
}

void Notice::dismiss()
{
    // Asked before hide(), which itself moves the focus away from a button inside.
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
        // Accepting the ShortcutOverride makes Qt send the key on as an ordinary KeyPress; the
        // click waits for that one, so a keystroke clicks once.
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
    // By now this notice no longer counts as visible, so the layout closes its gap.
    if (parentWidget())
        placeAll(parentWidget()); // the ones below move up
}

QPushButton *Notice::accessKeyButton(const QKeyEvent *key) const
{
    // The mask drops other bits such as the keypad's; Alt must be the only modifier left.
    const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods != Qt::AltModifier || key->key() < Qt::Key_A || key->key() > Qt::Key_Z)
        return nullptr;
    const QKeySequence pressed(Qt::ALT | Qt::Key(key->key()));
    for (QPushButton *b : m_buttons) {
        // Read from the caption at each key, so a new language brings its own keys: "&Leave it so"
        // answers to Alt+L.
        if (!b->isHidden() && QKeySequence::mnemonic(b->text()) == pressed)
            return b;
    }
    return nullptr;
}

void Notice::place()
{
    placeAll(parentWidget());
}

void Notice::placeAll(QWidget *parent)
{
    QList<Notice *> shown;
    for (Notice *n : parent->findChildren<Notice *>(Qt::FindDirectChildrenOnly)) {
        if (n->isVisible())
            shown.append(n);
    }
    if (shown.isEmpty())
        return;
    // raise() reorders a parent's children, so their order there says nothing about age.
    std::sort(shown.begin(), shown.end(), [](const Notice *a, const Notice *b) { return a->m_made < b->m_made; });
    const platform::TextBox *pane = shown.first()->m_ctx.panes.front();
    if (!pane)
        return;
    int band = 0;
    for (const Notice *n : shown)
        band += n->heightFor(pane->width());
    // Over the top of the text, unless the caret stands there: then over
    // its bottom, so that the line being typed in stays in sight.
    const QRect view(pane->viewport()->mapTo(parent, QPoint(0, 0)), pane->viewport()->size());
    const QRect caret(pane->viewport()->mapTo(parent, pane->cursorRect().topLeft()), pane->cursorRect().size());
    int top = pane->y();
    // With the pane at 40, a band of 30 and the caret's top at 50, 50 < 70 sends the band down; a
    // view ending at 399 puts it at 370. If it would cover the caret there too, it stays at the
    // top.
    if (caret.top() < top + band && view.bottom() + 1 - band > caret.bottom())
        top = view.bottom() + 1 - band;
    for (Notice *n : shown) {
        const int height = n->heightFor(pane->width());
        n->setGeometry(pane->x(), top, pane->width(), height);
        top += height;
    }
}

int Notice::heightFor(int width) const
{
    // The wrapped text makes the height depend on the width.
    return hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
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
