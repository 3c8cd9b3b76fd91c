/*
 * Stateless helpers for trimming text, centring a dialog, rearranging a date and naming array
 * members.
 */
#include "Helpers.h"

#include <QWidget>

namespace quillon {

namespace {
template <typename S>
S trimmed(const S &text)
{
    auto isBlank = [](auto c) { return c == ' ' || c == '\t'; };
    qsizetype end = text.size();
    while (end > 0 && isBlank(text.at(end - 1)))
        --end;
    qsizetype start = 0;
    // Bounded by end, so a text of nothing but blanks gives an empty result.
    while (start < end && isBlank(text.at(start)))
        ++start;
    return text.mid(start, end - start);
}
} // namespace

QString trimBlanks(const QString &text) { return trimmed(text); }
QByteArray trimBlanks(const QByteArray &text) { return trimmed(text); }

void centerOverMain(QWidget *dialog, const QWidget *mainWindow)
{
    if (!dialog || !mainWindow)
        return;
    // Frame rectangles are used so that title bars and borders count: a main window at left 100,
    // 800 wide, puts a dialog 300 wide at 350.
    const QRect main = mainWindow->frameGeometry();
    const QSize size = dialog->frameGeometry().size();
    dialog->move(main.left() + main.width() / 2 - size.width() / 2,
                 main.top() + main.height() / 2 - size.height() / 2);
}

// Pieces are cut by position and the separators are not checked, so the input must already have
// this layout.
QString todayFromDateText(const QString &mmddyyyy)
{
    // characters 4-5 (day), 1-2 (month), the last four (year)
    return mmddyyyy.mid(3, 2) + QLatin1Char('.') + mmddyyyy.left(2) + QLatin1Char('.') + mmddyyyy.right(4);
}

QString indexed(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

} // namespace quillon
