#include "Find.h"

#include "FindPanel.h"
#include "MessageBox.h"
#include "Search.h"
#include "app/AppContext.h"
#include "app/Caret.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "platform/CharTable.h"
#include "platform/FramePump.h"
#include "platform/Host.h"
#include "platform/TextBox.h"

#include <optional>

namespace quillon {

namespace {
void selectHit(platform::TextBox *pane, int start, qsizetype length)
{
    pane->select(start, int(length));
}

// The caret status of hits visited from the front to the back: one walk
// through the text. The text before a hit is the copy, with the replacements
// made so far in it.
class HitStatus {
public:
    HitStatus(const QByteArray &copy, platform::LineRule rule)
        : m_copy(copy), m_tracker(rule)
    {
    }
    CaretPosition at(int inCopy)
    {
        m_tracker.feed(QByteArrayView(m_copy).sliced(m_fed, inCopy - m_fed));
        m_fed = inCopy;
        return m_tracker.position();
    }
    // The bytes of the copy up to copyEnd stand replaced by these in the text.
    void replacedBy(QByteArrayView bytes, int copyEnd)
    {
        m_tracker.feed(bytes);
        m_fed = copyEnd;
    }

private:
    const QByteArray &m_copy;
    CaretTracker m_tracker;
    int m_fed = 0;
};

void replaced(ReplacePlan &plan, HitStatus &status, const QByteArray &replacement)
{
    const int copyEnd = plan.current()->inCopy + int(plan.needleLength());
    plan.replace();
    status.replacedBy(replacement, copyEnd);
}

// "&Replace All": every hit from the one on offer is replaced without a
// question. The text from that hit to the end of the last one is built in one
// pass over the bytes and goes into the pane as one edit: thousands of edits
// of the document, each with its undo record, would cost more than the
// frame. It ends as replacing hit by hit ends: the caret behind the last
// replacement, the status of the last hit selected, one undo step.
void replaceTheRest(AppContext &ctx, platform::TextBox &pane, ReplacePlan &plan, const QByteArray &replacement,
                    HitStatus &status)
{
    const auto first = plan.current();
    if (!first)
        return;
    const QByteArray text = pane.text();
    const int shift = first->inText - first->inCopy; // the text is the copy with the earlier hits replaced
    const qsizetype needle = plan.needleLength();
    QByteArray rest;
    rest.reserve(text.size() - first->inText + plan.growthIfTheRestIsReplaced());
    int from = first->inCopy; // in the copy: behind the hit before
    CaretPosition last;
    while (const auto hit = plan.current()) {
        rest += QByteArrayView(text).sliced(from + shift, hit->inCopy - from);
        rest += replacement;
        from = hit->inCopy + int(needle);
        last = status.at(hit->inCopy);
        replaced(plan, status, replacement);
    }
    pane.select(first->inText, from + shift - first->inText);
    pane.setSelText(rest);
    showCaretStatus(ctx, last);
}

void notFound(AppContext &ctx, const QString &text, const QString &english, const QString &german)
{
    const AppState &s = ctx.state;
    ctx.host->messageBox(text + byLanguage(s, QStringLiteral(" not found!"), QStringLiteral(" nicht gefunden!")),
                         platform::mb::OkOnly | platform::mb::Question, byLanguage(s, english, german));
}
// A replacement the document's table cannot hold is refused before any
// change: writing "?" in its place would change the text unasked.
void unwritable(AppContext &ctx, char32_t character, platform::CharTable table)
{
    const AppState &s = ctx.state;
    const QString shown = QString::fromUcs4(&character, 1);
    const QString name = platform::chars::tableName(table);
    ctx.host->messageBox(
        byLanguage(s, QStringLiteral("\"%1\" cannot be written in this document's character set (%2).").arg(shown, name),
                   QStringLiteral("\"%1\" kann im Zeichensatz dieses Dokuments (%2) nicht geschrieben werden.")
                       .arg(shown, name)),
        platform::mb::OkOnly | platform::mb::Exclamation, byLanguage(s, QStringLiteral("Replace:"), QStringLiteral("Ersetzen:")));
}

// Walks the hits of text, asking after each whether to go on; silent selects
// the first hit only, with no question and no caret status.
void findHits(AppContext &ctx, const QString &typed, bool silent)
{
    const AppState &s = ctx.state;
    // The search text reaches bytes through the table the pane shows them with.
    platform::TextBox *pane = ctx.panes.front();
    const platform::CharTable table = pane->charTable();
    const QString text = upperCasedText(typed, table);
    // A character the document's table lacks cannot occur in it: no hit.
    const QByteArray needle = searchBytes(text, table).value_or(QByteArray());
    const QByteArray copy = upperCased(pane->text(), table);
    const QString title = byLanguage(s, QStringLiteral("Search: "), QStringLiteral("Suche: ")) + text;
    const QString prompt = byLanguage(s, QStringLiteral("... find next ?"), QStringLiteral("... weitersuchen ?"));
    platform::FramePump pump;
    HitStatus status(copy, lineRule(ctx));
    bool found = false;
    for (int p = findHit(copy, needle, 0); p >= 0; p = findHit(copy, needle, p + 1)) {
        found = true;
        selectHit(pane, p, needle.size());
        if (!silent)
            showCaretStatus(ctx, status.at(p));
        pump.pump();
        if (silent || askMessage(ctx, prompt, platform::mb::YesNo | platform::mb::Question, title).button
                                == platform::answer::No)
            break;
    }
    if (!found)
        notFound(ctx, text, QStringLiteral("Find:"), QStringLiteral("Suche:"));
    syncPaneFocus(ctx);
}
} // namespace

void findCommand(AppContext &ctx)
{
    const QString typed = askFindPanel(ctx, PanelMode::Find).text;
    if (!typed.isEmpty())
        findHits(ctx, typed, false);
}

void selectFirstHit(AppContext &ctx, const QString &text)
{
    if (text.isEmpty())
        findCommand(ctx);
    else
        findHits(ctx, text, true);
}

void replaceCommand(AppContext &ctx)
{
    if (ctx.text1.text().isEmpty())
        return;
    const AppState &s = ctx.state;
    const PanelAnswer typed = askFindPanel(ctx, PanelMode::Replace);
    platform::TextBox *pane = ctx.panes.front();
    const platform::CharTable table = pane->charTable();
    const QString text = upperCasedText(typed.text, table);
    if (text.isEmpty())
        return;

    const platform::chars::Encoded encoded = platform::chars::encode(table, typed.replacement);
    if (encoded.unmapped) {
        unwritable(ctx, *encoded.unmapped, table);
        syncPaneFocus(ctx);
        return;
    }
    const QByteArray &replacement = encoded.bytes;
    ReplacePlan plan(upperCased(pane->text(), table), searchBytes(text, table).value_or(QByteArray()),
                     int(replacement.size()));
    const QString title = byLanguage(s, QStringLiteral("Replace "), QStringLiteral("Ersetze ")) + text
                          + byLanguage(s, QStringLiteral(" by "), QStringLiteral(" durch ")) + typed.replacement;
    platform::FramePump pump;
    HitStatus status(plan.copy(), lineRule(ctx));
    bool replaceAll = false;
    while (const auto hit = plan.current()) {
        selectHit(pane, hit->inText, plan.needleLength());
        showCaretStatus(ctx, status.at(hit->inCopy));
        pump.pump();

        showReplaceAll(ctx, true);
        const MessageAnswer asked = askMessage(ctx, {}, platform::mb::YesNoCancel | platform::mb::Question, title);
        const int answer = asked.button;
        replaceAll = replaceAll || asked.replaceAll;
        if (answer == platform::answer::No) {
            plan.skip();
        } else if (answer != platform::answer::Yes) {
            break; // Cancel, or a box closed without an answer
        } else if (!replaceAll) {
            const qsizetype length = pane->textLength();
            if (!admitLength(ctx, length, length - plan.needleLength() + replacement.size()))
                break; // every later Yes would be refused too
            pane->setSelText(replacement);
            replaced(plan, status, replacement);
        }
        if (replaceAll) { // this hit, unless answered No, and every later one
            // All or nothing: asked once, before the first of them is replaced.
            const qsizetype length = pane->textLength();
            if (!admitLength(ctx, length, length + plan.growthIfTheRestIsReplaced()))
                break;
            replaceTheRest(ctx, *pane, plan, replacement, status);
            break;
        }
    }
    if (!plan.foundAny())
        notFound(ctx, text, QStringLiteral("Replace:"), QStringLiteral("Ersetzen:"));
    showReplaceAll(ctx, false);
    pump.flush();
    syncPaneFocus(ctx);
}

} // namespace quillon
