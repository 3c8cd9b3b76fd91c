#include "GoToLine.h"

#include "FindPanel.h"
#include "app/AppContext.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "platform/TextBox.h"

#include <limits>

namespace quillon {

NumericValue numericValue(const QString &text)
{
    NumericValue v;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        v.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    constexpr qint64 kMax = std::numeric_limits<qint64>::max() / 10 - 9;
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        v.whole = v.whole >= kMax ? kMax : v.whole * 10 + (text[i].unicode() - u'0');
    if (i < n && text[i] == QLatin1Char('.')) {
        for (++i; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
            v.fraction = v.fraction || text[i] != QLatin1Char('0');
    }
    if (v.isZero())
        v.negative = false; // -0 is 0
    return v;
}

std::optional<int> lineNumberOf(const NumericValue &value)
{
    if (value.negative || value.fraction || value.whole < 1)
        return std::nullopt;
    return int(qMin<qint64>(value.whole, kHighestLine));
}

namespace {
// `rest`: the first bytes of the line (two are enough).
LineTarget targetAt(int start, QByteArrayView rest, platform::LineRule rule)
{
    // A lone CR shows as a mark, a character that can be selected; the pane's
    // line breaks cannot.
    const bool emptyLine = rest.startsWith("\r\n") || (rule == platform::LineRule::AlsoLoneLf && rest.startsWith('\n'));
    return LineTarget{start, emptyLine ? 0 : 1};
}
} // namespace

std::optional<LineTarget> lineTarget(const QByteArray &text, int line, platform::LineRule rule)
{
    if (line < 1)
        return std::nullopt;
    const std::optional<qsizetype> start = rule.lineStart(text, line - 1);
    if (!start)
        return std::nullopt;
    return targetAt(int(*start), QByteArrayView(text).sliced(*start), rule);
}

std::optional<LineTarget> lineTarget(const platform::TextBox &pane, int line, platform::LineRule rule)
{
    if (line < 1)
        return std::nullopt;
    const std::optional<int> start = pane.lineStart(line - 1, rule);
    if (!start)
        return std::nullopt;
    return targetAt(*start, pane.bytesAt(*start, 2), rule);
}

void goToLineCommand(AppContext &ctx)
{
    const QString typed = askFindPanel(ctx, PanelMode::GoTo).text.toUpper();
    if (!typed.isEmpty()) {
        NumericValue value = numericValue(typed);
        if (value.whole > kHighestLine && !value.negative)
            value = numericValue(QString::number(kHighestLine));
        platform::TextBox *pane = ctx.panes.front();
        if (const auto line = lineNumberOf(value)) {
            // One move of the caret: each move lays out and scrolls to its line.
            if (const auto target = lineTarget(*pane, *line, lineRule(ctx)))
                pane->select(target->start, target->length);
        }
    }
    // Go to moves the caret only: the text is the same, so the other pane
    // needs no copy of it (a copy would cost more than all the rest).
    syncPaneFocus(ctx);
}

} // namespace quillon
