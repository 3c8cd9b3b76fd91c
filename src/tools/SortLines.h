#pragma once
// The pure half of Sort Lines: how the text falls into lines and in which
// order they come back. Bytes in, bytes out; no widgets.

#include "platform/LineRule.h"

#include <QByteArray>
#include <QList>
#include <QLocale>

namespace quillon::tools {

enum class SortOrder { AToZ, ZToA };

// The lines in order: without regard to letter case by the locale's
// collation, an empty line before every other line, lines that compare equal
// in the order they came. Z to A is the exact reverse of A to Z.
QList<QByteArray> sortedLines(QList<QByteArray> lines, SortOrder order, const QLocale &locale = QLocale());

// The lines of the text, sorted, each followed by CR LF; by a lone LF when
// lone LFs end lines and the text's line ends are all lone LFs.
QByteArray sortText(const QByteArray &text, SortOrder order, const QLocale &locale = QLocale(),
                    platform::LineRule rule = platform::LineRule::Document);

} // namespace quillon::tools
