#pragma once
// The pure rules of printing: the printer font, the header, the lines the job
// prints, the view's count of lines and pages, the too-long question and the
// search text that finds the too-long line.

#include "platform/CharTable.h"
#include "platform/LineRule.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace quillon::printing {

struct PrinterFont {
    QString name;
    int size = 0; // points
    bool bold = false;
    bool italic = false;

    bool operator==(const PrinterFont &) const = default;
};

// "Fixedsys" and "Terminal" (exactly) print as "Courier new" 10; any other
// font prints with its own name and size.
PrinterFont printerFontFor(const QString &paneFont, int paneSize, bool bold, bool italic);

// "File: <path>  Date: <today> Time: hh:mm", or the German form.
QString headerText(bool english, const QString &filePath, const QString &today, const QTime &time);

// The lines the job prints: the whole text without blanks and tabs at both
// ends, split by the line rule: at CR LF or a lone CR, and at a lone LF too
// when the rule says so; a final line end makes no empty last line.
QList<QByteArray> printLines(const QByteArray &text, platform::LineRule rule = platform::LineRule::Document);

// Rounds to the nearest whole number, halves to even.
int roundHalfEven(double value);

// Lines per page from the sheet's height and the text height (twips), one
// fewer with the header; never less than 1, so the counting never divides by 0.
int linesPerPage(int pageHeightTwips, double textHeightTwips, bool header);

// Lines = the number of CRs (and lone LFs, when they end lines) + 1;
// pages = lines / linesPerPage + 1.
struct PageCount {
    int lines = 1;
    int pages = 1;
    bool operator==(const PageCount &) const = default;
};
PageCount countPages(const QByteArray &text, int linesPerPage,
                     platform::LineRule rule = platform::LineRule::Document);

// The first line (1-based, lines end at CR, or at a lone LF too) whose text and 20 blanks measure
// wider than the page; bytes are the line as it stands between its line ends.
struct TooLongLine {
    int number = 0;
    QByteArray text;
};
using WidthTwips = std::function<double(const QByteArray &line)>;
std::optional<TooLongLine> firstTooLongLine(const QByteArray &text, const WidthTwips &width, double pageWidthTwips,
                                            platform::LineRule rule = platform::LineRule::Document);

// The question about a too-long line, two lines joined by a CR.
QString tooLongQuestion(bool english, int lineNumber, bool landscape);

// What Find looks for to select a too-long line: upper case, without trailing
// blanks and tabs, and for the first line also without leading ones (the other
// lines kept theirs behind the line feed of the line end before them). The
// line is read through the table the pane shows it with.
QString fitSearchText(const TooLongLine &line, platform::CharTable table = platform::CharTable::Cp1252);

} // namespace quillon::printing
