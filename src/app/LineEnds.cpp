/*
 * Decides what the line-end label says and switches whether lone LFs are displayed as line ends.
 * The switch goes from the state to the menu entry, both panes and then the caret position; a
 * click on the label takes the same path through toggleUnixLineEnds.
 */
#include "LineEnds.h"

#include "AppContext.h"
#include "Caret.h"
#include "Panes.h"
#include "StatusRow.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace quillon {

platform::LineRule lineRule(const AppContext &ctx)
{
    const platform::TextBox *front = ctx.panes.front();
    // Without a front pane the document rule stands in, so callers need no null check.
    return front ? front->lineRule() : platform::LineRule::Document;
}

QString lineEndsWord(const platform::LineEndCount &count, const AppState &state)
{
    // A text with no line ends at all also lands here and is called CR LF.
    if (count.loneLf == 0)
        return QStringLiteral("CR LF");
    return count.crLf > 0 ? byLanguage(state, QStringLiteral("mixed"), QStringLiteral("gemischt")) : QStringLiteral("LF");
}

void showLineEnds(AppContext &ctx, const QByteArray &text, bool keep)
{
    const QLabel *label = ctx.status.lineEnds();
    if (!label)
        return;
    const platform::LineEndCount count = platform::countLineEnds(text);
    // Text with a lone LF makes the label visible; with keep set, a label already on view stays
    // even when none is left.
    ctx.status.showLineEnds(lineEndsWord(count, ctx.state), count.loneLf > 0 || (keep && label->isVisible()));
}

void relabelLineEnds(AppContext &ctx)
{
    const QLabel *label = ctx.status.lineEnds();
    // A hidden label is left alone; its word is worked out in the current language when it is next
    // shown.
    if (label && label->isVisible() && ctx.panes.front())
        showLineEnds(ctx, ctx.panes.text(), true);
}

void setUnixLineEnds(AppContext &ctx, bool on)
{
    ctx.state.unixLineEnds = on ? 1 : 0;
    if (QAction *entry = ctx.entries.value(Command::UnixLineEnds))
        entry->setChecked(on);
    for (platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
        if (pane)
            pane->setLoneLfView(on);
    }
    // Comes after the panes have switched, because the caret's line number depends on whether lone
    // LFs count.
    if (ctx.text2 && ctx.status.line())
        updateCaretStatus(ctx);
}

void toggleUnixLineEnds(AppContext &ctx)
{
    setUnixLineEnds(ctx, ctx.state.unixLineEnds == 0);
    syncPaneFocus(ctx);
}

namespace {
class ClickToSwitch : public QObject {
public:
    ClickToSwitch(AppContext &ctx, QObject *parent)
        : QObject(parent), m_ctx(ctx)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            toggleUnixLineEnds(m_ctx);
            // The release is consumed here, so the label itself does not handle it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    AppContext &m_ctx;
};
} // namespace

void connectLineEndsLabel(AppContext &ctx)
{
    // The label is the filter's parent and deletes it; the filter keeps a reference to ctx, which
    // must outlive the label.
    if (QLabel *label = ctx.status.lineEnds())
        label->installEventFilter(new ClickToSwitch(ctx, label));
}

} // namespace quillon
