#include "Settings.h"

#include "app/AppContext.h"
#include "app/Helpers.h"
#include "app/Placement.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/System.h"

#include <QAction>
#include <QStringDecoder>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {

int16_t settingsNumber(const QString &value)
{
    const QString v = trimBlanks(value);
    qsizetype i = 0;
    QString number;
    if (i < v.size() && (v[i] == QLatin1Char('+') || v[i] == QLatin1Char('-')))
        number.append(v[i++]);
    bool point = false;
    bool digits = false;
    for (; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c.isDigit() && c.unicode() < 128) {
            number.append(c);
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number.append(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    const double parsed = number.toDouble();
    const double rounded = std::nearbyint(parsed); // the default mode rounds halves to even
    return static_cast<int16_t>(std::clamp(rounded, double(std::numeric_limits<int16_t>::min()),
                                           double(std::numeric_limits<int16_t>::max())));
}

bool settingsTruth(const QString &value)
{
    return QStringLiteral("1yestrue").contains(trimBlanks(value).toLower());
}

QString settingsNumberText(int number)
{
    return (number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number)) + QLatin1Char(' ');
}

QStringList defaultFilters(bool english)
{
    if (english) {
        return {QStringLiteral("Text files, ini files (*.txt,*.ini)|*.txt;*.ini"),
                QStringLiteral("VBScripts, Registry files (*.vbs,*.reg)|*.vbs;*.reg"),
                QStringLiteral("HTML files, batch files (*.html,*.bat)|*.htm*;*.bat"),
                QStringLiteral("All files (*.*)|*.*")};
    }
    return {QStringLiteral("Text- und Ini-Dateien (*.txt,*.ini)|*.txt;*.ini"),
            QStringLiteral("VBScripts, Registrierungsdateien (*.vbs,*.reg)|*.vbs;*.reg"),
            QStringLiteral("HTML- und Batchdateien (*.html,*.bat)|*.htm*;*.bat"),
            QStringLiteral("Alle Dateien (*.*)|*.*")};
}

namespace {
enum class Key { Height, Width, Top, Left, ForeCol, BackCol, Wrap, FontName, FontSize, FontBold,
                 FontItalic, PrintFn, Toolbar, Language, Filter, File, None };

Key keyOf(const QString &key)
{
    static const struct { const char *word; Key key; } table[] = {
        {"HEIGHT", Key::Height}, {"WIDTH", Key::Width}, {"TOP", Key::Top}, {"LEFT", Key::Left},
        {"FORECOL", Key::ForeCol}, {"BACKCOL", Key::BackCol}, {"WRAP", Key::Wrap},
        {"FONTNAME", Key::FontName}, {"FONTSIZE", Key::FontSize}, {"FONTBOLD", Key::FontBold},
        {"FONTITALIC", Key::FontItalic}, {"PRINTFN", Key::PrintFn}, {"TOOLBAR", Key::Toolbar},
        {"LANGUAGE", Key::Language}, {"FILTER", Key::Filter}, {"FILE", Key::File},
    };
    const QString upper = key.toUpper();
    for (const auto &row : table) {
        if (upper.contains(QLatin1String(row.word)))
            return row.key;
    }
    return Key::None;
}

// Wild cards and paths (notes;2024.txt) hold ";" of their own: their values
// have no comment.
bool keepsSemicolons(Key key)
{
    return key == Key::Filter || key == Key::File;
}
} // namespace

QString withoutComment(const QString &line)
{
    // A ";" that opens the line does not cut it, but the next one does: else
    // ";FontName = a;b" would give "a;b", written back as a line that reads "a".
    const qsizetype semicolon = line.indexOf(QLatin1Char(';'), 1);
    if (semicolon < 0)
        return line;
    // Decided by the key alone, the one the reader then uses: the writer
    // writes its own keys, so anything else (a "|") would not survive a write.
    // A ";" before the "=" makes the rest a comment, key or not.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && eq < semicolon && keepsSemicolons(keyOf(line.left(eq))))
        return line;
    return line.left(semicolon);
}

namespace {
// Written as UTF-8; a line that is not UTF-8 comes from a file carried over
// from Windows and is read as cp1252.
QString decodeLine(const QByteArray &raw)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString line = utf8(raw);
    return utf8.hasError() ? platform::cp1252::decode(raw) : line;
}

int16_t colorIndexOrSystem(int16_t index)
{
    return index < 0 || index > 16 ? int16_t(16) : index;
}
} // namespace

void readSettings(AppContext &ctx)
{
    AppState &s = ctx.state;
    platform::files::touch(s.settingsPath);
    const auto lines = platform::files::readLines(s.settingsPath, platform::files::LineEnds::AlsoLoneLf);
    s.languageCode = QStringLiteral("DEU");
    ctx.filtlist.clear();
    int recentCount = 0;
    QAction *mtoolbar = ctx.menu.value(QStringLiteral("Mtoolbar"));

    for (const QByteArray &raw : lines.value_or(QList<QByteArray>{})) {
        const QString line = withoutComment(decodeLine(raw));
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const Key key = keyOf(line.left(eq)); // the key withoutComment decided by
        const QString value = line.mid(eq + 1);
        switch (key) {
        case Key::Height:
            s.winHeight = s.normHeight = settingsNumber(value);
            setWindowHeight(ctx.form1, s.winHeight);
            break;
        case Key::Width:
            s.winWidth = s.normWidth = settingsNumber(value);
            setWindowWidth(ctx.form1, s.winWidth);
            break;
        case Key::Top:
            s.winTop = s.normTop = settingsNumber(value);
            setWindowTop(ctx.form1, s.winTop);
            break;
        case Key::Left:
            s.winLeft = s.normLeft = settingsNumber(value);
            setWindowLeft(ctx.form1, s.winLeft);
            break;
        case Key::ForeCol: s.foreColorIndex = settingsNumber(value); break;
        case Key::BackCol: s.backColorIndex = settingsNumber(value); break;
        // Stored inverted: the one switch at start-up turns it back.
        case Key::Wrap: s.wordWrap = settingsNumber(value) == 0 ? 1 : 0; break;
        case Key::FontName: s.fontName = trimBlanks(value); break;
        case Key::FontSize: s.fontSize = settingsNumber(value); break;
        case Key::FontBold: s.fontBold = settingsNumber(value); break;
        case Key::FontItalic: s.fontItalic = settingsNumber(value); break;
        case Key::PrintFn:
            if (settingsTruth(value))
                s.printNameDate = 1;
            break;
        case Key::Toolbar:
            if (settingsTruth(value)) {
                s.toolbarVisible = 1;
                if (mtoolbar)
                    mtoolbar->setChecked(true);
            }
            break;
        case Key::Language: s.languageCode = trimBlanks(value).toUpper(); break;
        case Key::Filter: ctx.filtlist.append(trimBlanks(value)); break;
        case Key::File:
            // The menu has six places; further lines have none.
            if (recentCount < RecentList::kSize)
                ctx.recentFiles.paths[size_t(recentCount++)] = trimBlanks(value);
            break;
        case Key::None: break;
        }
    }
    showRecentFiles(ctx);
    platform::processPendingEvents();
    if (ctx.relabelInterface)
        ctx.relabelInterface();

    if (s.winHeight == 0)
        s.winHeight = 5685;
    if (s.winWidth == 0)
        s.winWidth = 9600;
    if (s.foreColorIndex == 0 && s.backColorIndex == 0)
        s.foreColorIndex = s.backColorIndex = 16;
    s.foreColorIndex = colorIndexOrSystem(s.foreColorIndex);
    s.backColorIndex = colorIndexOrSystem(s.backColorIndex);
    if (ctx.filtlist.isEmpty())
        ctx.filtlist = defaultFilters(isEnglish(s));
}

bool writeSettings(AppContext &ctx)
{
    AppState &s = ctx.state;
    const QAction *montop = ctx.menu.value(QStringLiteral("Montop"));
    if (ctx.form1->isMinimized() || ctx.form1->isMaximized() || (montop && montop->isChecked())) {
        s.winLeft = s.normLeft;
        s.winTop = s.normTop;
        s.winHeight = s.normHeight;
        s.winWidth = s.normWidth;
    } else {
        recordWindowPlacement(s, ctx.form1);
    }

    QStringList lines;
    auto number = [&](const char *key, int value) { lines << QLatin1String(key) + settingsNumberText(value); };
    auto flag = [](int16_t v) { return v == 1 ? QStringLiteral("True") : QStringLiteral("False"); };
    lines << QStringLiteral("[Quillon]") << QStringLiteral("[Screen Position]");
    number("Height =", s.winHeight);
    number("Width =", s.winWidth);
    number("Top =", s.winTop);
    number("Left =", s.winLeft);
    lines << QStringLiteral("[TextColor]");
    number("ForeColor =", s.foreColorIndex);
    number("BackColor =", s.backColorIndex);
    lines << QStringLiteral("[WordWrap]");
    number("WordWrap =", s.wordWrap);
    lines << QStringLiteral("[Fonts]") << QStringLiteral("FontName = ") + s.fontName;
    number("FontSize =", s.fontSize);
    number("FontBold =", s.fontBold);
    number("FontItalic =", s.fontItalic);
    lines << QStringLiteral("[PrintOptions]")
          << QStringLiteral("PrintFNameDateTime = ") + flag(s.printNameDate)
          << QStringLiteral("Visible Toolbar = ") + flag(s.toolbarVisible)
          << QStringLiteral("Language = ") + s.languageCode << QStringLiteral("[Filters]");
    for (qsizetype i = 0; i < ctx.filtlist.size(); ++i)
        lines << QStringLiteral("Filter%1 = ").arg(i) + ctx.filtlist.at(i);
    lines << QStringLiteral("[Recent Files]");
    for (int i = 0; i < RecentList::kSize; ++i) {
        QString path = ctx.recentFiles.paths[size_t(i)];
        // A name holding a line break cannot stand on one line: written as it
        // is, its second half would be read back as a setting of its own.
        if (path.contains(QLatin1Char('\r')) || path.contains(QLatin1Char('\n')))
            path.clear();
        lines << QStringLiteral("File") + settingsNumberText(i + 1) + QStringLiteral("= ") + path;
    }

    QByteArray bytes;
    for (QString line : lines) {
        // Every other value keeps its text on its one line.
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        bytes += line.toUtf8() + "\r\n";
    }
    return platform::files::writeAll(s.settingsPath, bytes);
}

} // namespace quillon
