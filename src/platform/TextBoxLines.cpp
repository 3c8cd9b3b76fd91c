// The text box's lines as the line rule counts them, found from the pane's
// own lines where they are the rule's.
#include "TextBox.h"

#include <QTextBlock>
#include <QTextDocument>

namespace quillon::platform {

QByteArray TextBox::bytesAt(int byteOffset, int count) const
{
    if (byteOffset < 0 || count <= 0)
        return {};
    // An offset between the CR and the LF of a line break rounds down to the CR.
    const int from = positionOf(byteOffset);
    const int skipped = byteOffset - byteOffsetOf(from);
    return bytesBetween(from, positionOf(byteOffset + count, true)).mid(skipped, count);
}

std::optional<int> TextBox::lineStart(int index, LineRule rule) const
{
    if (index < 0)
        return std::nullopt;
    // The pane's lines end at CR LF alone, the rule's at a lone CR too.
    if (rule != LineRule::Document || m_breaks != Breaks::CrLf || m_mayHoldLoneCr) {
        const std::optional<qsizetype> start = rule.lineStart(text(), index);
        return start ? std::optional<int>(int(*start)) : std::nullopt;
    }
    const QTextBlock block = document()->findBlockByNumber(index);
    if (!block.isValid())
        return std::nullopt;
    const int start = byteOffsetOf(block.position());
    if (start >= textLength())
        return std::nullopt; // nothing behind the last line end
    return start;
}

} // namespace quillon::platform
