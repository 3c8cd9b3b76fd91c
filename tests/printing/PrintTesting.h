#pragma once
// Shared by the printing tests: documents of numbered lines, and a printed
// PDF read back as text with pdftotext -layout (poppler-utils): the lines of
// each page, with the first column of text at position 0.

#include <QProcess>
#include <QStringList>
#include <QtTest>

namespace quillon::testing {

// "line 1" to "line <count>", each ended by CR LF except, when asked, the last.
inline QByteArray numberedLines(int count, bool finalLineEnd = true)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        text += "line " + QByteArray::number(i);
        if (i < count || finalLineEnd)
            text += "\r\n";
    }
    return text;
}

inline QList<QStringList> pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QList<QStringList> pages;
    for (const QString &page : text.split(QChar(12))) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n')))
            lines.append(line.trimmed().isEmpty() ? QString() : line);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        pages.append(lines);
    }
    while (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    // The common left margin goes, so lines compare by their own indentation.
    qsizetype margin = -1;
    for (const QStringList &page : std::as_const(pages)) {
        for (const QString &line : page) {
            if (line.isEmpty())
                continue;
            qsizetype lead = 0;
            while (lead < line.size() && line.at(lead) == QLatin1Char(' '))
                ++lead;
            margin = margin < 0 ? lead : qMin(margin, lead);
        }
    }
    for (QStringList &page : pages) {
        for (QString &line : page)
            line = line.mid(qMax<qsizetype>(0, margin));
    }
    return pages;
}

// Every non-empty line of every page, in order.
inline QStringList pdfTextLines(const QString &pdf)
{
    QStringList all;
    for (const QStringList &page : pdfPages(pdf)) {
        for (const QString &line : page) {
            if (!line.isEmpty())
                all.append(line);
        }
    }
    return all;
}

} // namespace quillon::testing
