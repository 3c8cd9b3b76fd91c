#include "VersionLabel.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"

#include <QByteArray>

namespace quillon {

namespace {
// The key is put together at run time from a text that differs in one letter,
// so that the program file holds "FileVersion" in UTF-16LE only in its
// version entry and the search cannot find this code's own constant.
QByteArray versionKey()
{
    QByteArray key;
    for (const char c : QByteArrayView("FileXersion")) {
        key.append(c);
        key.append('\0');
    }
    key[8] = 'V';
    return key;
}

// The key and its value: the last character read ends this far past the key's start.
constexpr qsizetype kEntryLength = 44;

// One character per byte, as the 8-bit text the label is shown in.
QString characterAt(QByteArrayView bytes, qsizetype index)
{
    if (index < 0 || index >= bytes.size())
        return {};
    return QString(QChar(platform::cp1252::toUnicode(static_cast<unsigned char>(bytes[index]))));
}
} // namespace

std::optional<QString> versionLabelFromBytes(QByteArrayView bytes)
{
    const qsizetype p = bytes.indexOf(versionKey());
    if (p < 0)
        return std::nullopt;
    // The value starts 26 bytes after its key (22 bytes of key, terminator and
    // padding); its 1st, 4th, 6th, 7th, 8th and 9th UTF-16 characters.
    const QString t = characterAt(bytes, p + 26) + QLatin1Char('.') + characterAt(bytes, p + 32)
        + characterAt(bytes, p + 36) + characterAt(bytes, p + 38) + characterAt(bytes, p + 40)
        + characterAt(bytes, p + 42);
    QString label = QLatin1Char('V') + t.left(3);
    for (qsizetype i = 5; i < t.size(); ++i)
        label += t[i].unicode() < 30 ? QChar(u'0') : t[i];
    if (label.size() < 5)
        label = (label + QLatin1String("00")).left(5);
    return label;
}

std::optional<QString> readVersionLabel(const QString &exePath)
{
    // The entry lies among the program's constants, ahead of the debugging
    // sections that make most of a development build's file.
    const auto entry = platform::files::firstStretch(exePath, versionKey(), kEntryLength);
    if (!entry)
        return std::nullopt;
    return versionLabelFromBytes(*entry);
}

QString programFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("squillon.exe");
#else
    return QStringLiteral("squillon");
#endif
}

} // namespace quillon
