/*
 * Holds the pure rules about document bytes, paths and file dialog filters: each function works
 * only on its arguments and touches no application state. The UTF-16 helpers belong together:
 * utf16ToNarrow drops the high bytes, hasUnitsAbove255 tells beforehand whether that would lose
 * characters, and narrowToUtf16 builds the wide form again.
 */
#include "DocumentRules.h"
#include "Documents.h"

#include <QDir>

namespace quillon {

// A byte order mark is not skipped: FF FE 41 00 gives the two bytes FF 41, so pass the units after
// the mark if it is not wanted.
QByteArray utf16ToNarrow(const QByteArray &units)
{
    // The low byte of each little-endian unit; a trailing odd byte counts as a low byte.
    QByteArray text;
    text.reserve((units.size() + 1) / 2);
    for (qsizetype i = 0; i < units.size(); i += 2)
        text.append(units.at(i));
    return text;
}

QByteArray narrowToUtf16(const QByteArray &text)
{
    QByteArray units;
    units.reserve(2 + 2 * text.size());
    // The mark comes first, then each byte with a zero high byte: "A" becomes FF FE 41 00, and
    // empty text still yields the mark.
    units.append('\xFF').append('\xFE');
    for (const char c : text)
        units.append(c).append('\0');
    return units;
}

namespace documents {

namespace {
qsizetype lastSeparator(const QString &path)
{
    // '/' is a separator on every platform Qt runs on, the native one may differ.
    return qMax(path.lastIndexOf(QDir::separator()), path.lastIndexOf(QLatin1Char('/')));
}

bool endsInReg(const QString &path)
{
    // The dot is not looked at: "A.REG" matches, and so does a name that is just "reg".
    return path.right(3).toLower() == QLatin1String("reg");
}
} // namespace

QString folderOf(const QString &path)
{
    const qsizetype cut = lastSeparator(path);
    // A bare file name gives a lone separator; otherwise the separator is kept, "/a/b.txt" giving
    // "/a/".
    if (cut < 0)
        return QString(QDir::separator());
    return path.left(cut + 1);
}

QString fileNameOf(const QString &path)
{
    // With no separator the search gives -1, so mid(0) returns the whole path.
    return path.mid(lastSeparator(path) + 1);
}

bool isUtf16Registry(const QString &path, const QByteArray &bytes)
{
    return endsInReg(path) && bytes.startsWith("\xFF\xFE");
}

bool isUtf16RegistryText(const QString &path, const QByteArray &text)
{
    return endsInReg(path) && text.toLower().contains("registry editor version 5.00");
}

bool hasUnitsAbove255(const QByteArray &units)
{
    // Odd positions hold the high bytes. The FE of a byte order mark would count as one, so the
    // mark must not be included.
    for (qsizetype i = 1; i < units.size(); i += 2) {
        if (units.at(i) != '\0')
            return true;
    }
    return false;
}

QString dialogFilter(const QStringList &filterList)
{
    return filterList.join(QLatin1Char('|'));
}

int saveFilterIndex(const QStringList &filterList, const QString &extensionKey, int fallback)
{
    // Filter numbers start at 1 and the last match wins. Only the filters are lowered, so
    // extensionKey must be lower case already.
    int index = fallback;
    for (qsizetype i = 0; i < filterList.size(); ++i) {
        if (filterList.at(i).toLower().contains(extensionKey))
            index = int(i) + 1;
    }
    return index;
}

QString appendFilter(bool english)
{
    struct Pair {
        const char *english;
        int englishBlanks;
        const char *german;
        int germanBlanks;
        const char *shown;
        const char *patterns;
    };
    static const Pair pairs[] = {
        {"Text Files, Ini Files", 21, "Text-Dateien, Ini-Dateien", 17, "(*.txt,*.ini)", "*.txt;*.ini"},
        {"List Files, Log Files", 21, "Listings, Log-Dateien", 21, "(*.lst,*.log)", "*.lst;*.log"},
        {"VBScript Files, Registry Files", 6, "VBScripts, Registrierungsdateien", 4, "(*.vbs,*.reg)", "*.vbs;*.reg"},
        {"HTML Files, Batch Files", 13, "HTML-Dateien, Batchdateien", 10, "(*.html,*.bat)", "*.htm*;*.bat"},
        {"All Files", 39, "Alle Dateien", 36, "(*.*)", "*.*"},
    };
    QStringList parts;
    // Labels and patterns alternate, so five pairs make ten parts, joined by bars.
    for (const Pair &p : pairs) {
        parts << QString::fromLatin1(english ? p.english : p.german)
                     + QString(english ? p.englishBlanks : p.germanBlanks, QLatin1Char(' '))
                     + QLatin1String(p.shown);
        parts << QLatin1String(p.patterns);
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace documents
} // namespace quillon
