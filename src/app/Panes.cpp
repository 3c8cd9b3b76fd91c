#include "Panes.h"

#include "AppContext.h"
#include "Caret.h"
#include "Encoding.h"
#include "LineEnds.h"
#include "Notice.h"
#include "SizeLimit.h"
#include "StatusRow.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QTextDocument>

namespace quillon {

platform::TextBox *Panes::front() const
{
    return m_wordWrap != 0 ? m_wtext : m_text2;
}

platform::TextBox *Panes::covered() const
{
    return m_wordWrap != 0 ? m_text2 : m_wtext;
}

QByteArray Panes::text() const
{
    return front()->text();
}

void Panes::setText(const QByteArray &text)
{
    front()->setText(text);
    m_stale = true;
    if (m_textSet)
        m_textSet(text);
}

void Panes::syncCovered()
{
    if (!m_stale)
        return;
    m_syncing = true;
    covered()->setText(front()->text());
    m_syncing = false;
    m_stale = false;
}

void Panes::watchEdits()
{
    for (platform::TextBox *pane : {m_text2, m_wtext}) {
        QObject::connect(pane, &QPlainTextEdit::textChanged, pane, [this] {
            if (!m_syncing)
                m_stale = true;
        });
    }
}

namespace {
// Above every sibling but the one given (the tool tip, which stays above it)
// and the notices, which stand over it.
bool onTop(const QWidget *w, const QWidget *except)
{
    const QObjectList &siblings = w->parentWidget()->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        const auto *sibling = qobject_cast<const QWidget *>(*it);
        if (sibling && sibling != except && !qobject_cast<const Notice *>(sibling))
            return sibling == w;
    }
    return false;
}
} // namespace

void syncPaneFocus(AppContext &ctx)
{
    if (!ctx.wtext->isVisible() || !ctx.text2->isVisible())
        return;
    platform::processPendingEvents();
    platform::TextBox *front = ctx.panes.front();
    ctx.panes.covered()->setSelStart(front->selStart());
    // Only the pane in front breaks lines: laying out a whole document for
    // wrapping costs more than the rest of a load, and the covered pane shows nothing.
    ctx.wtext->setWrap(front == ctx.wtext);
    // Raising repaints the whole pane even when it is on top already, as it
    // is when the window comes back from a panel or a question.
    if (!onTop(front, ctx.tip)) {
        front->raise();
        raiseNotices(front->parentWidget());
        if (ctx.tip)
            ctx.tip->raise();
    }
    front->setFocus(Qt::OtherFocusReason);
}

void toggleWordWrap(AppContext &ctx)
{
    ctx.panes.syncCovered();
    // Whether it needed the text or not, the pane that comes to the front
    // starts as a pane given a text does: the caret at the start, nothing to undo.
    platform::TextBox *coming = ctx.panes.covered();
    coming->setSelStart(0);
    coming->document()->clearUndoRedoStacks();
    QAction *mwrap = ctx.entries.value(Command::WordWrap);
    if (ctx.state.wordWrap == 0) {
        ctx.state.wordWrap = 1;
        if (mwrap)
            mwrap->setChecked(true);
    } else if (ctx.state.wordWrap == 1) {
        ctx.state.wordWrap = 0;
        if (mwrap)
            mwrap->setChecked(false);
    }
    syncPaneFocus(ctx);
}

void updateCaption(AppContext &ctx)
{
    ctx.form1->setWindowTitle(QStringLiteral("Quillon (") + ctx.state.filePath + QLatin1Char(')'));
}

bool differsFromBaseline(const AppContext &ctx)
{
    return ctx.panes.text() != ctx.text1.text();
}

bool ownDialogVisible(const AppContext &ctx)
{
    for (const QWidget *form : ctx.forms) {
        if (form && form->isVisible())
            return true;
    }
    return false;
}

namespace {
void onKeyDown(AppContext &ctx, QKeyEvent *event)
{
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier)
        toggleTypingMode(ctx);
}

void onCharTyped(AppContext &ctx, platform::TextBox *pane, int code, bool *consumed)
{
    if (code == 27) {
        *consumed = true;
        if (ctx.exitProgram)
            ctx.exitProgram();
        return;
    }
    if (ctx.state.overwriteMode == 1) {
        // A line break is not a character to overwrite: typing at a line's end
        // inserts. With lone LFs shown as line ends, a lone LF is one too.
        pane->setSelLength(2);
        const QByteArray ahead = pane->selText();
        const bool atBreak = ahead.startsWith("\r\n")
                             || (ahead.startsWith('\n') && pane->breaks() == platform::TextBox::Breaks::Lf);
        pane->setSelLength(atBreak ? 0 : int(qMin<qsizetype>(ahead.size(), 1)));
        if (pane->selStart() >= pane->textLength()) {
            ctx.state.overwriteMode = 0;
            ctx.status.mode()->setText(QStringLiteral("INS"));
        }
    }
}
} // namespace

void connectPaneHandlers(AppContext &ctx)
{
    ctx.panes.watchEdits();
    AppContext *c = &ctx;
    ctx.panes.onTextSet([c](const QByteArray &text) {
        c->status.showSaveNote({}); // it spoke of the text before
        showLineEnds(*c, text);
        classifyText(*c, text, true);
    });
    for (platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
        QObject::connect(pane, &platform::TextBox::clicked, pane, [c] { updateCaretStatus(*c); });
        QObject::connect(pane, &platform::TextBox::keyDown, pane, [c](QKeyEvent *e) { onKeyDown(*c, e); });
        QObject::connect(pane, &platform::TextBox::charTyped, pane,
                         [c, pane](int code, bool *consumed) { onCharTyped(*c, pane, code, consumed); });
        // Queued: taking the focus back from inside a focus change would re-enter it.
        QObject::connect(pane, &platform::TextBox::focusLost, pane, [c] {
            if (!ownDialogVisible(*c))
                syncPaneFocus(*c);
        }, Qt::QueuedConnection);
        if (ctx.tip)
            QObject::connect(pane, &platform::TextBox::mouseMoved, ctx.tip, &QWidget::hide);
        // A held key at the limit is told once; the keys after it only beep.
        QObject::connect(pane, &platform::TextBox::growthRefused, pane, [c](bool again) {
            if (again)
                c->host->beep();
            else
                showSizeMessage(*c);
        });
    }
    QObject::connect(ctx.text2, &platform::TextBox::keyUp, ctx.text2, [c] { updateCaretStatus(*c); });
    QObject::connect(ctx.wtext, &platform::TextBox::keyUp, ctx.wtext, [c] {
        updateCaretStatus(*c);
        if (c->wtext->isVisible())
            c->wtext->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace quillon
