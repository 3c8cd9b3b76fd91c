#pragma once
// The pure half of Sort Lines: in which order the lines come back. Bytes in,
// bytes out; no widgets.

#include <QByteArray>
#include <QList>
#include <QLocale>

namespace quillon::tools {

enum class SortOrder { AToZ, ZToA };

// The lines in order: without regard to letter case by the locale's
// collation, an empty line before every other line, lines that compare equal
// in the order they came. Z to A is the exact reverse of A to Z.
QList<QByteArray> sortedLines(QList<QByteArray> lines, SortOrder order, const QLocale &locale = QLocale());

// The lines of the text (platform::files::splitLines: they end at CR LF or a
// lone CR, and a final line end makes no further line), sorted, each
// followed by CR LF.
QByteArray sortText(const QByteArray &text, SortOrder order, const QLocale &locale = QLocale());

} // namespace quillon::tools
