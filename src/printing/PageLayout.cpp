#include "PageLayout.h"

#include "app/Helpers.h"
#include "platform/CharTable.h"
#include "platform/LineRule.h"

#include <cmath>

namespace quillon::printing {

PrinterFont printerFontFor(const QString &paneFont, int paneSize, bool bold, bool italic)
{
    if (paneFont == QLatin1String("Fixedsys") || paneFont == QLatin1String("Terminal"))
        return {QStringLiteral("Courier new"), 10, bold, italic};
    return {paneFont, paneSize, bold, italic};
}

QString headerText(bool english, const QString &filePath, const QString &today, const QTime &time)
{
    const QString hhmm = time.toString(QStringLiteral("hh:mm"));
    if (english)
        return QStringLiteral("File: ") + filePath + QStringLiteral("  Date: ") + today + QStringLiteral(" Time: ") + hhmm;
    return QStringLiteral("Datei: ") + filePath + QStringLiteral("  Datum: ") + today + QStringLiteral(" Uhrzeit: ")
           + hhmm;
}

QList<QByteArray> printLines(const QByteArray &text, platform::LineRule rule)
{
    return rule.split(trimBlanks(text));
}

int roundHalfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

int linesPerPage(int pageHeightTwips, double textHeightTwips, bool header)
{
    int lines = textHeightTwips > 0 ? roundHalfEven(pageHeightTwips / textHeightTwips) : 1;
    if (header)
        --lines;
    return qMax(1, lines);
}

namespace {
// The lines the caret can stand on: one more than the line ends, so an empty
// text has one line, and a final line end opens an empty last line.
qsizetype caretLines(const QByteArray &text, platform::LineRule rule)
{
    return rule.positionAt(text, text.size()).line + 1;
}
} // namespace

PageCount countPages(const QByteArray &text, int linesPerPage, platform::LineRule rule)
{
    const int lines = int(caretLines(text, rule));
    return {lines, lines / qMax(1, linesPerPage) + 1};
}

std::optional<TooLongLine> firstTooLongLine(const QByteArray &text, const WidthTwips &width, double pageWidthTwips,
                                            platform::LineRule rule)
{
    static const QByteArray blanks(20, ' ');
    const QList<QByteArray> lines = rule.split(text);
    for (qsizetype i = 0, n = caretLines(text, rule); i < n; ++i) {
        const QByteArray line = lines.value(i); // the empty last line, past the split's
        if (width(line + blanks) > pageWidthTwips)
            return TooLongLine{int(i + 1), line};
    }
    return std::nullopt;
}

QString tooLongQuestion(bool english, int lineNumber, bool landscape)
{
    const QString number = QString::number(lineNumber);
    if (english) {
        return QStringLiteral("Line ") + number + QStringLiteral(" is too long for printer") + QChar(13)
               + (landscape ? QStringLiteral("Print anyway ?") : QStringLiteral("Try Landscape ?"));
    }
    return QStringLiteral("Zeile ") + number + QStringLiteral(" ist zu lang für den Drucker") + QChar(13)
           + (landscape ? QStringLiteral("Trotzdem drucken ?") : QStringLiteral("Auf Querformat umschalten ?"));
}

QString fitSearchText(const TooLongLine &line, platform::CharTable table)
{
    QByteArray text = line.text;
    if (line.number == 1) {
        text = trimBlanks(text);
    } else {
        qsizetype end = text.size();
        while (end > 0 && (text.at(end - 1) == ' ' || text.at(end - 1) == '\t'))
            --end;
        text.truncate(end);
    }
    // Letter by letter, so the search text keeps the line's length (ß stays
    // ß), and only to a capital the table holds, so that Find can look for it.
    QString search = platform::chars::decode(table, text);
    for (QChar &c : search) {
        const QChar capital = c.toUpper();
        if (platform::chars::fromUnicode(table, capital.unicode()) >= 0)
            c = capital;
    }
    return search;
}

} // namespace quillon::printing
