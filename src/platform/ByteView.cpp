#include "ByteView.h"

#include "Cp1252.h"

namespace quillon::platform::view {

namespace {
// One '?' for each code point that the table lacks (a surrogate pair is one code point).
QString foreignAsQuestionMarks(const QString &text, CharTable table)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(QChar(u'?'));
            ++i;
        } else {
            out.append(chars::fromUnicode(table, c) < 0 ? QChar(u'?') : QChar(c));
        }
    }
    return out;
}

} // namespace

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == kLineSeparator || c == kParagraphSeparator;
}

// The byte a character of the widget stands for when it has no glyph of its
// own, else -1. The tab is white space, not a mark. The character goes back
// to its byte through the character table; the mark depends on the byte alone.
int markedByte(char16_t shown)
{
    if (shown >= 0x20 && shown < 0x7F)
        return -1; // most of every text: no look-up
    switch (shown) {
    case kLoneCr:
        return '\r';
    case kLoneLf:
        return '\n';
    case kFormFeed:
        return '\f';
    case u'\t':
        return -1;
    case kSoftHyphen:
        return 0xAD;
    default:
        return QChar::category(shown) == QChar::Other_Control ? cp1252::fromUnicode(shown) : -1;
    }
}

// Where the marks of a line stand.
QList<int> marksIn(const QString &line)
{
    QList<int> out;
    const QChar *c = line.constData();
    for (qsizetype i = 0, n = line.size(); i < n; ++i) {
        if (markedByte(c[i].unicode()) >= 0)
            out.append(int(i));
    }
    return out;
}

namespace {
// Each byte's character in the widget, line ends aside: one look-up per byte
// instead of the table's and the marks' tests.
using ShownTable = std::array<char16_t, 256>;
const ShownTable &shownBytes(CharTable table)
{
    const auto make = [](CharTable t) {
        ShownTable out;
        for (int b = 0; b < 256; ++b) {
            const char16_t c = chars::toUnicode(t, static_cast<unsigned char>(b));
            out[b] = c == u'\f' ? kFormFeed : c == u'\u00AD' ? kSoftHyphen : c;
        }
        return out;
    };
    static const ShownTable cp1252 = make(CharTable::Cp1252);
    static const ShownTable cp437 = make(CharTable::Cp437);
    return table == CharTable::Cp437 ? cp437 : cp1252;
}
} // namespace

// Both directions run over whole 65,000-byte documents at every load and save,
// so they write through raw pointers instead of appending character by character.
QString toDisplay(const QByteArray &bytes, CharTable table, Breaks breaks)
{
    const ShownTable &shown = shownBytes(table);
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    const bool lf = breaks == Breaks::Lf;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = src[i];
        if (b != '\r' && b != '\n') {
            *dst++ = shown[b];
        } else if (lf) {
            *dst++ = b == '\n' ? u'\n' : kLoneCr;
        } else if (b == '\n') {
            *dst++ = kLoneLf;
        } else if (i + 1 < n && src[i + 1] == '\n') {
            *dst++ = u'\n';
            ++i;
        } else {
            *dst++ = kLoneCr;
        }
    }
    out.truncate(dst - reinterpret_cast<const char16_t *>(out.constData()));
    return out;
}

QByteArray fromDisplay(const QString &raw, CharTable table, Breaks breaks)
{
    const bool lf = breaks == Breaks::Lf;
    // At most two bytes per character (a line break becomes CR LF).
    QByteArray out(raw.size() * 2, Qt::Uninitialized);
    char *dst = out.data();
    const QChar *src = raw.constData();
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i].unicode();
        if (c < 0x80 && c != u'\n' && c != u'\r') {
            *dst++ = static_cast<char>(c); // the common case
        } else if (isLineBreak(c)) {
            if (!lf)
                *dst++ = '\r';
            *dst++ = '\n';
        } else if (c == kLoneCr) {
            *dst++ = '\r';
        } else if (c == kLoneLf) {
            *dst++ = '\n';
        } else if (c == kFormFeed) {
            *dst++ = '\f';
        } else if (c == kSoftHyphen) {
            *dst++ = '\xAD';
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < n && src[i + 1].isLowSurrogate())
                ++i;
            const int b = chars::fromUnicode(table, c);
            *dst++ = b < 0 ? '?' : static_cast<char>(b);
        }
    }
    out.truncate(dst - out.constData());
    return out;
}

// One pass, since a paste may be a whole document: every kind of line break
// (CR LF as one) becomes one LF, a code point the table lacks one '?', and the
// form feed and soft hyphen their private stand-ins (tested for foreign first,
// so the private ones given in the input are foreign).
QString cleanInput(const QString &text, CharTable table)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    const QChar *from = text.constData();
    const QChar *const end = from + text.size();
    while (from < end) {
        const char16_t c = (from++)->unicode();
        if (isLineBreak(c)) {
            if (c == u'\r' && from < end && from->unicode() == u'\n')
                ++from;
            *to++ = QChar(u'\n');
        } else if (QChar::isHighSurrogate(c) && from < end && from->isLowSurrogate()) {
            ++from;
            *to++ = QChar(u'?');
        } else if (chars::fromUnicode(table, c) < 0) {
            *to++ = QChar(u'?');
        } else {
            *to++ = QChar(c == u'\f' ? kFormFeed : c == u'\u00AD' ? kSoftHyphen : c);
        }
    }
    out.truncate(to - out.constData());
    return out;
}

QString cleanKeyText(const QString &typed, CharTable table)
{
    QString cleaned = foreignAsQuestionMarks(typed, table);
    cleaned.replace(QChar(u'\u00AD'), QChar(kSoftHyphen));
    return cleaned;
}

QString markOf(QChar shown)
{
    const int byte = markedByte(shown.unicode());
    return byte < 0 ? QString() : QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// Each byte as the widget shows it in `table`, in the order of the bytes.
QString everyByteShown(CharTable table)
{
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = static_cast<char>(b); // CR before 14 and LF after the tab stay lone
    return toDisplay(bytes, table);
}

// For each character of the widget, the byte it stands for in `table`, or -1.
const std::array<qint16, 65536> &bytesOfCharacters(CharTable table)
{
    const auto make = [](CharTable t) {
        std::array<qint16, 65536> out;
        out.fill(-1);
        const QString shown = everyByteShown(t);
        for (int b = 0; b < 256; ++b)
            out[shown.at(b).unicode()] = qint16(b);
        return out;
    };
    static const std::array<qint16, 65536> cp1252 = make(CharTable::Cp1252);
    static const std::array<qint16, 65536> cp437 = make(CharTable::Cp437);
    return table == CharTable::Cp437 ? cp437 : cp1252;
}

} // namespace quillon::platform::view
