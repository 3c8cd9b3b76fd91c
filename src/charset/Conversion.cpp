#include "Conversion.h"

#include "CharsetTables.h"
#include "Utf8Conversion.h"
#include "app/AppContext.h"
#include "app/BusyBox.h"
#include "app/Caret.h"
#include "app/Encoding.h"
#include "app/Helpers.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "platform/TextEncoding.h"
#include "platform/TextBox.h"

#include <QLabel>

#include <optional>

namespace quillon {

namespace charset {
QByteArray lineEndsToWindows(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + text.count('\n'));
    qsizetype from = 0;
    for (qsizetype i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', i + 1)) {
        if (i > 0 && text[i - 1] == '\r')
            continue;
        out.append(QByteArrayView(text).sliced(from, i - from)).append('\r');
        from = i; // the LF goes with the next piece
    }
    return out.append(QByteArrayView(text).sliced(from));
}

QByteArray lineEndsToUnix(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype i = text.indexOf("\r\n"); i >= 0; i = text.indexOf("\r\n", i + 2)) {
        qsizetype crs = i;
        while (crs > from && text[crs - 1] == '\r')
            --crs;
        out.append(QByteArrayView(text).sliced(from, crs - from));
        from = i + 1; // from the LF on
    }
    return out.append(QByteArrayView(text).sliced(from));
}

} // namespace charset

namespace {
// The pane in front's text handed to `pass` while the busy box shows
// "converting"; the pass decides, asks and puts its result in.
template <typename Pass>
void convertDocument(AppContext &ctx, Pass pass)
{
    platform::BusyPointer busy;
    showBusyBox(ctx, QStringLiteral("converting"));
    // Once, so the box is drawn before the pass.
    platform::processPendingEvents();
    if (ctx.ended) { // the window was closed meanwhile
        hideBusyBox(ctx);
        return;
    }
    // The source is the text of the pane in front: the covered one may
    // hold an older copy, which must never come back over the user's work.
    pass(ctx.panes.text());
    busyCaption(ctx)->setText(QStringLiteral("Printing text !"));
    hideBusyBox(ctx);
}

// The DOS <-> Windows tables: both panes rewritten, asked even where the
// length stays, as every way in is.
void convertByTable(AppContext &ctx, QByteArray (*table)(const QByteArray &))
{
    convertDocument(ctx, [&ctx, table](const QByteArray &source) {
        const QByteArray result = table(source);
        if (admitLength(ctx, source.size(), result.size()))
            ctx.panes.setText(result);
    });
}
} // namespace

void convertDosWin(AppContext &ctx)
{
    convertByTable(ctx, &charset::dosToWindows);
}

void convertWinDos(AppContext &ctx)
{
    convertByTable(ctx, &charset::windowsToDos);
}

void convertLineEnds(AppContext &ctx, LineEndsTo to)
{
    convertDocument(ctx, [&ctx, to](const QByteArray &source) {
        const QByteArray result = to == LineEndsTo::Windows ? charset::lineEndsToWindows(source)
                                                            : charset::lineEndsToUnix(source);
        // One undo step, unless nothing changes; the status row shows what the line ends now are.
        if (!admitLength(ctx, source.size(), result.size()) || result == source)
            return;
        const Document::Encoding encoding = ctx.document.encoding();
        giveWholeText(ctx, result);
        keepEncoding(ctx, result, encoding);
        showLineEnds(ctx, result, true);
        updateCaretStatus(ctx);
    });
}

namespace {
using platform::encoding::TextClass;
using platform::encoding::isUtf8Class;

void tell(AppContext &ctx, const QString &text)
{
    ctx.host->messageBox(text, platform::mb::OkOnly | platform::mb::Information);
}

// A question whose answer OK does what `ok` says, and Cancel, the default,
// changes nothing.
bool askOkCancel(AppContext &ctx, const QString &question, const QString &ok, int icon)
{
    const QString choice = byLanguage(ctx.state, QStringLiteral("OK: %1    Cancel: leave the text as it is"),
                                      QStringLiteral("OK: %1    Abbrechen: den Text lassen, wie er ist"))
                               .arg(ok);
    const int style = platform::mb::OkCancel | icon | platform::mb::DefaultButton2;
    return ctx.host->messageBox(question + kCr + kCr + choice, style) == platform::answer::Ok;
}

// "81" for the byte 0x81.
QString hexByte(uint byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// Line and column of each offset (ascending), as the status row counts them.
QList<CaretPosition> placesOf(const AppContext &ctx, const QByteArray &text, const QList<qsizetype> &offsets)
{
    CaretTracker tracker(lineRule(ctx));
    QList<CaretPosition> places;
    qsizetype at = 0;
    for (qsizetype offset : offsets) {
        tracker.feed(QByteArrayView(text).sliced(at, offset - at));
        at = offset;
        places.append(tracker.position());
    }
    return places;
}

// The first line of the list of what a conversion cannot write.
QString unwritableHeadline(const AppState &s, qsizetype n, bool fromUtf8)
{
    if (fromUtf8 && n == 1)
        return byLanguage(s, QStringLiteral("1 character of the text has no Windows-1252 form:"),
                          QStringLiteral("1 Zeichen des Textes hat keine Windows-1252-Form:"));
    if (fromUtf8)
        return byLanguage(s, QStringLiteral("%1 characters of the text have no Windows-1252 form:"),
                          QStringLiteral("%1 Zeichen des Textes haben keine Windows-1252-Form:"))
            .arg(n);
    if (n == 1)
        return byLanguage(s, QStringLiteral("1 byte of the text is undefined in Windows-1252 and has no UTF-8 form:"),
                          QStringLiteral("1 Byte des Textes ist in Windows-1252 nicht belegt und hat keine "
                                         "UTF-8-Form:"));
    return byLanguage(s, QStringLiteral("%1 bytes of the text are undefined in Windows-1252 and have no UTF-8 form:"),
                      QStringLiteral("%1 Bytes des Textes sind in Windows-1252 nicht belegt und haben keine "
                                     "UTF-8-Form:"))
        .arg(n);
}

// The characters a conversion cannot write, the first ten with their place,
// and the user's choice: true to write each of them as "?".
bool askAboutUnwritable(AppContext &ctx, const QByteArray &source, const QList<charset::Unwritable> &unwritable,
                        bool fromUtf8)
{
    constexpr qsizetype kShown = 10;
    const AppState &s = ctx.state;
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < std::min(kShown, unwritable.size()); ++i)
        offsets.append(unwritable[i].offset);
    const QList<CaretPosition> places = placesOf(ctx, source, offsets);
    QString text = unwritableHeadline(s, unwritable.size(), fromUtf8);
    for (qsizetype i = 0; i < places.size(); ++i) {
        const char32_t code = unwritable[i].code;
        QString what;
        if (!fromUtf8) {
            what = byLanguage(s, QStringLiteral("byte %1"), QStringLiteral("Byte %1")).arg(hexByte(code));
        } else {
            what = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
            if (QChar::isPrint(code))
                what += QStringLiteral(" \"") + QString::fromUcs4(&code, 1) + QLatin1Char('"');
        }
        text += kCr + byLanguage(s, QStringLiteral("line %1, column %2: %3"), QStringLiteral("Zeile %1, Spalte %2: %3"))
                          .arg(places[i].line)
                          .arg(places[i].column)
                          .arg(what);
    }
    if (unwritable.size() > kShown) {
        text += kCr + byLanguage(s, QStringLiteral("and %1 more"), QStringLiteral("und %1 weitere"))
                          .arg(unwritable.size() - kShown);
    }
    return askOkCancel(ctx, text,
                       byLanguage(s, QStringLiteral("replace each with \"?\""),
                                  QStringLiteral("jedes durch \"?\" ersetzen")),
                       platform::mb::Exclamation);
}

// The rewrite the command asks for; nothing where the user is told why the
// text stays as it is, or chose so.
std::optional<charset::Converted> rewriteFor(AppContext &ctx, const QByteArray &source, EncodingTo to)
{
    const AppState &s = ctx.state;
    const Document::Encoding known = ctx.document.encoding();
    const TextClass now = platform::encoding::classify(source);
    if (now == TextClass::Utf16 || now == TextClass::Ascii) {
        const bool utf16 = now == TextClass::Utf16;
        tell(ctx, byLanguage(s,
                             utf16 ? QStringLiteral("The text is UTF-16: these commands convert only between UTF-8 "
                                                    "and Windows-1252.")
                                   : QStringLiteral("The text holds only ASCII characters, which UTF-8 and "
                                                    "Windows-1252 write alike: nothing to convert."),
                             utf16 ? QStringLiteral("Der Text ist UTF-16: diese Befehle wandeln nur zwischen UTF-8 "
                                                    "und Windows-1252 um.")
                                   : QStringLiteral("Der Text enthält nur ASCII-Zeichen, die UTF-8 und "
                                                    "Windows-1252 gleich schreiben: nichts umzuwandeln.")));
        return std::nullopt;
    }
    if (to == EncodingTo::Windows1252) {
        charset::Converted result = charset::utf8ToWindows1252(source);
        // Bytes outside UTF-8 in a text that was UTF-8 were typed into it as
        // Windows-1252 and stay; in any other text they say it is no UTF-8.
        if (isUtf8Class(now) || isUtf8Class(known.textClass))
            return result;
        const CaretPosition at = placesOf(ctx, source, {result.firstStray}).first();
        tell(ctx, byLanguage(s,
                             QStringLiteral("The text is not UTF-8: byte %1 in line %2, column %3 is part of no "
                                            "UTF-8 character. It is Windows-1252 already: nothing to convert."),
                             QStringLiteral("Der Text ist kein UTF-8: das Byte %1 in Zeile %2, Spalte %3 gehört zu "
                                            "keinem UTF-8-Zeichen. Er ist schon Windows-1252: nichts umzuwandeln."))
                      .arg(hexByte(static_cast<unsigned char>(source[result.firstStray])))
                      .arg(at.line)
                      .arg(at.column));
        return std::nullopt;
    }
    if (isUtf8Class(now)
        && !askOkCancel(ctx,
                        byLanguage(s,
                                   QStringLiteral("The text is UTF-8 already. Convert it anyway, each byte taken as "
                                                  "a Windows-1252 character?"),
                                   QStringLiteral("Der Text ist schon UTF-8. Trotzdem umwandeln, jedes Byte als "
                                                  "Windows-1252-Zeichen genommen?")),
                        byLanguage(s, QStringLiteral("convert"), QStringLiteral("umwandeln")), platform::mb::Question))
        return std::nullopt;
    // A UTF-8 text with Windows-1252 typed into it: only what was typed is converted.
    return charset::windows1252ToUtf8(source, known.hadBom, !isUtf8Class(now) && isUtf8Class(known.textClass));
}
} // namespace

void convertEncoding(AppContext &ctx, EncodingTo to)
{
    convertDocument(ctx, [&ctx, to](const QByteArray &source) {
        const std::optional<charset::Converted> result = rewriteFor(ctx, source, to);
        if (!result || !admitLength(ctx, source.size(), result->text.size()))
            return;
        if (!result->unwritable.isEmpty()
            && !askAboutUnwritable(ctx, source, result->unwritable, to == EncodingTo::Windows1252))
            return;
        // One undo step, classified as the text given anew.
        if (result->text != source)
            giveWholeText(ctx, result->text);
        updateCaretStatus(ctx);
    });
}

} // namespace quillon
