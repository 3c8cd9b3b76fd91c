#include "Find.h"

#include "FindPanel.h"
#include "MessageBox.h"
#include "Search.h"
#include "app/AppContext.h"
#include "app/Caret.h"
#include "app/Panes.h"
#include "platform/Cp1252.h"
#include "platform/FramePump.h"
#include "platform/Host.h"
#include "platform/TextBox.h"

namespace quillon {

namespace {
void selectHit(platform::TextBox *pane, int start, qsizetype length)
{
    pane->select(start, int(length));
}

void notFound(AppContext &ctx, const QString &english, const QString &german)
{
    const AppState &s = ctx.state;
    ctx.host->messageBox(s.findText + byLanguage(s, QStringLiteral(" not found!"), QStringLiteral(" nicht gefunden!")),
                         platform::mb::OkOnly | platform::mb::Question, byLanguage(s, english, german));
}
} // namespace

void findCommand(AppContext &ctx)
{
    AppState &s = ctx.state;
    s.silentFind = s.findText.isEmpty() ? 0 : 1;
    if (!s.silentFind)
        s.findText = askFindPanel(ctx, PanelMode::Find).text;
    if (s.findText.isEmpty())
        return;
    s.findText = upperCasedText(s.findText);

    platform::TextBox *pane = activePane(ctx);
    const QByteArray needle = searchBytes(s.findText);
    const QByteArray copy = upperCased(pane->text());
    const QString title = byLanguage(s, QStringLiteral("Search: "), QStringLiteral("Suche: ")) + s.findText;
    const QString prompt = byLanguage(s, QStringLiteral("... find next ?"), QStringLiteral("... weitersuchen ?"));
    platform::FramePump pump;
    CaretTracker caret; // the status of every hit with one walk through the text
    int fed = 0;
    bool found = false;
    for (int p = findHit(copy, needle, 0); p >= 0; p = findHit(copy, needle, p + 1)) {
        found = true;
        selectHit(pane, p, needle.size());
        if (!s.silentFind) {
            caret.feed(QByteArrayView(copy).sliced(fed, p - fed));
            fed = p;
            showCaretStatus(ctx, caret.position());
        }
        pump.pump();
        if (s.silentFind || askMessage(ctx, prompt, platform::mb::YesNo | platform::mb::Question, title)
                                == platform::answer::No)
            break;
    }
    if (!found)
        notFound(ctx, QStringLiteral("Find:"), QStringLiteral("Suche:"));
    s.findText.clear();
    syncPaneText(ctx);
    syncPaneFocus(ctx);
}

void replaceCommand(AppContext &ctx)
{
    if (ctx.text1.text().isEmpty())
        return;
    AppState &s = ctx.state;
    const PanelAnswer typed = askFindPanel(ctx, PanelMode::Replace);
    s.findText = upperCasedText(typed.text);
    if (s.findText.isEmpty())
        return;

    platform::TextBox *pane = activePane(ctx);
    const QByteArray replacement = platform::cp1252::encode(typed.replacement);
    ReplacePlan plan(upperCased(pane->text()), searchBytes(s.findText), int(replacement.size()));
    const QString title = byLanguage(s, QStringLiteral("Replace "), QStringLiteral("Ersetze ")) + s.findText
                          + byLanguage(s, QStringLiteral(" by "), QStringLiteral(" durch ")) + typed.replacement;
    platform::FramePump pump;
    CaretTracker caret;
    int fed = 0;
    bool replaceAll = false;
    int replacedUnderAll = 0;
    while (const auto hit = plan.current()) {
        selectHit(pane, hit->inText, plan.needleLength());
        // The text before the hit is the copy with the earlier replacements in it.
        caret.feed(QByteArrayView(plan.copy()).sliced(fed, hit->inCopy - fed));
        fed = hit->inCopy;
        showCaretStatus(ctx, caret.position());
        pump.pump();

        int answer = platform::answer::Yes;
        if (!replaceAll) {
            showReplaceAll(ctx, true);
            answer = askMessage(ctx, {}, platform::mb::YesNoCancel | platform::mb::Question, title);
            if (answer > 10) {
                replaceAll = true;
                answer -= 10;
            }
        }
        if (answer == platform::answer::Yes) {
            // One undo step for the whole of "Replace All", not one per hit.
            if (replaceAll && replacedUnderAll++ > 0)
                pane->setSelTextJoiningUndo(replacement);
            else
                pane->setSelText(replacement);
            plan.replace();
            caret.feed(replacement);
            fed = hit->inCopy + int(plan.needleLength());
        } else if (answer == platform::answer::No) {
            plan.skip();
        } else {
            break; // Cancel, or a box closed without an answer
        }
    }
    if (!plan.foundAny())
        notFound(ctx, QStringLiteral("Replace:"), QStringLiteral("Ersetzen:"));
    showReplaceAll(ctx, false);
    s.findText.clear();
    pump.flush();
    // Both panes hold the edited text, whichever one is read next.
    syncPaneText(ctx);
    syncPaneFocus(ctx);
}

} // namespace quillon
