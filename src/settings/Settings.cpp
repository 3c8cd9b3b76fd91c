#include "Settings.h"

#include "app/AppContext.h"
#include "platform/Host.h"
#include "app/Helpers.h"
#include "app/LineEnds.h"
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
enum class Kind {
    Number,      // a 16-bit number
    Flag,        // written True or False; a true value sets it, a false one leaves it
    FlagWhenOn,  // read as a Flag; written only when true, so files without it stay as they were
    Text,        // the value without blanks around it
    UpperText,   // the same, upper-cased
    Filters,     // one line per entry of the filter list
    RecentFiles, // one line per entry of the recent-file list
};

// One row per setting, in the writer's order, which is also the order in
// which the reader tries the keywords: the first one found anywhere in the
// upper-cased key decides ("Visible Toolbar" is TOOLBAR).
struct KeyRow {
    const char *section;  // header line written before this setting, if any
    const char *keyword;  // what the reader looks for in the key
    const char *written;  // the key as written, up to the value
    Kind kind;
    int16_t StoredSettings::*number = nullptr;
    QString StoredSettings::*text = nullptr;
    // Where the running program holds it, copied as it is both ways; nullptr
    // where taking it in or giving it out is more than a copy.
    int16_t AppState::*held = nullptr;
    QString AppState::*heldText = nullptr;
    std::optional<int16_t> StoredSettings::*given = nullptr; // the number as read, kept apart
    int16_t initial = 0;   // without a line
    int16_t zeroGives = 0; // what a 0 (or no number) stands for, where not 0
    int16_t low = std::numeric_limits<int16_t>::min();
    int16_t high = std::numeric_limits<int16_t>::max();
    int16_t outside = 0;   // what a number outside low..high stands for
    const char *initialText = "";
};

// Colour index 16 is the system colour of the role; 0 to 15 the palette.
constexpr int16_t kSystemColor = 16;

const KeyRow kKeys[] = {
    {.section = "[Screen Position]", .keyword = "HEIGHT", .written = "Height =", .kind = Kind::Number,
     .number = &StoredSettings::winHeight, .held = &AppState::winHeight,
     .given = &StoredSettings::givenHeight, .zeroGives = 5685},
    {.section = nullptr, .keyword = "WIDTH", .written = "Width =", .kind = Kind::Number,
     .number = &StoredSettings::winWidth, .held = &AppState::winWidth,
     .given = &StoredSettings::givenWidth, .zeroGives = 9600},
    {.section = nullptr, .keyword = "TOP", .written = "Top =", .kind = Kind::Number,
     .number = &StoredSettings::winTop, .held = &AppState::winTop, .given = &StoredSettings::givenTop},
    {.section = nullptr, .keyword = "LEFT", .written = "Left =", .kind = Kind::Number,
     .number = &StoredSettings::winLeft, .held = &AppState::winLeft, .given = &StoredSettings::givenLeft},
    {.section = "[TextColor]", .keyword = "FORECOL", .written = "ForeColor =", .kind = Kind::Number,
     .number = &StoredSettings::foreColorIndex, .held = &AppState::foreColorIndex,
     .low = 0, .high = kSystemColor, .outside = kSystemColor},
    {.section = nullptr, .keyword = "BACKCOL", .written = "BackColor =", .kind = Kind::Number,
     .number = &StoredSettings::backColorIndex, .held = &AppState::backColorIndex,
     .low = 0, .high = kSystemColor, .outside = kSystemColor},
    // Without a line word wrap is on.
    {.section = "[WordWrap]", .keyword = "WRAP", .written = "WordWrap =", .kind = Kind::Number,
     .number = &StoredSettings::wordWrap, .initial = 1},
    {.section = "[Fonts]", .keyword = "FONTNAME", .written = "FontName = ", .kind = Kind::Text,
     .text = &StoredSettings::fontName, .heldText = &AppState::fontName},
    {.section = nullptr, .keyword = "FONTSIZE", .written = "FontSize =", .kind = Kind::Number,
     .number = &StoredSettings::fontSize, .held = &AppState::fontSize},
    {.section = nullptr, .keyword = "FONTBOLD", .written = "FontBold =", .kind = Kind::Number,
     .number = &StoredSettings::fontBold, .held = &AppState::fontBold},
    {.section = nullptr, .keyword = "FONTITALIC", .written = "FontItalic =", .kind = Kind::Number,
     .number = &StoredSettings::fontItalic, .held = &AppState::fontItalic},
    {.section = "[PrintOptions]", .keyword = "PRINTFN", .written = "PrintFNameDateTime = ", .kind = Kind::Flag,
     .number = &StoredSettings::printNameDate, .held = &AppState::printNameDate},
    {.section = nullptr, .keyword = "TOOLBAR", .written = "Visible Toolbar = ", .kind = Kind::Flag,
     .number = &StoredSettings::toolbarVisible, .held = &AppState::toolbarVisible},
    {.section = nullptr, .keyword = "LANGUAGE", .written = "Language = ", .kind = Kind::UpperText,
     .text = &StoredSettings::languageCode, .heldText = &AppState::languageCode, .initialText = "DEU"},
    {.section = nullptr, .keyword = "UNIXLINEENDS", .written = "UnixLineEnds = ", .kind = Kind::FlagWhenOn,
     .number = &StoredSettings::unixLineEnds},
    {.section = nullptr, .keyword = "RELOADUNCHANGED", .written = "ReloadUnchanged = ", .kind = Kind::FlagWhenOn,
     .number = &StoredSettings::reloadUnchanged, .held = &AppState::reloadUnchanged},
    {.section = "[Filters]", .keyword = "FILTER", .written = "Filter", .kind = Kind::Filters},
    {.section = "[Recent Files]", .keyword = "FILE", .written = "File", .kind = Kind::RecentFiles},
};

const KeyRow *rowOf(const QString &key)
{
    const QString upper = key.toUpper();
    for (const KeyRow &row : kKeys) {
        if (upper.contains(QLatin1String(row.keyword)))
            return &row;
    }
    return nullptr;
}

// Wild cards and paths (notes;2024.txt) hold ";" of their own: their values
// have no comment.
bool keepsSemicolons(const KeyRow *row)
{
    return row && (row->kind == Kind::Filters || row->kind == Kind::RecentFiles);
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
    if (eq >= 0 && eq < semicolon && keepsSemicolons(rowOf(line.left(eq))))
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

void readValue(StoredSettings &out, const KeyRow &row, const QString &value, int &recentCount)
{
    switch (row.kind) {
    case Kind::Number:
        out.*row.number = settingsNumber(value);
        if (row.given)
            out.*row.given = out.*row.number;
        break;
    case Kind::Flag:
    case Kind::FlagWhenOn:
        if (settingsTruth(value))
            out.*row.number = 1;
        break;
    case Kind::Text: out.*row.text = trimBlanks(value); break;
    case Kind::UpperText: out.*row.text = trimBlanks(value).toUpper(); break;
    case Kind::Filters: out.filters.append(trimBlanks(value)); break;
    case Kind::RecentFiles:
        // The menu has six places; further lines have none.
        if (recentCount < RecentList::kSize)
            out.recentFiles.paths[size_t(recentCount++)] = trimBlanks(value);
        break;
    }
}
} // namespace

StoredSettings parseSettings(const QByteArray &bytes)
{
    StoredSettings out;
    for (const KeyRow &row : kKeys) {
        if (row.number)
            out.*row.number = row.initial;
        if (row.text)
            out.*row.text = QLatin1String(row.initialText);
    }
    int recentCount = 0;
    for (const QByteArray &raw : platform::files::splitLines(bytes, platform::LineRule::AlsoLoneLf)) {
        const QString line = withoutComment(decodeLine(raw));
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (const KeyRow *row = rowOf(line.left(eq))) // the key withoutComment decided by
            readValue(out, *row, line.mid(eq + 1), recentCount);
    }
    for (const KeyRow &row : kKeys) {
        if (row.kind != Kind::Number)
            continue;
        int16_t &number = out.*row.number;
        if (number == 0 && row.zeroGives != 0)
            number = row.zeroGives;
        else if (number < row.low || number > row.high)
            number = row.outside;
    }
    // Black on black cannot be meant: both at 0 gives the system colours.
    if (out.foreColorIndex == 0 && out.backColorIndex == 0)
        out.foreColorIndex = out.backColorIndex = kSystemColor;
    if (out.filters.isEmpty())
        out.filters = defaultFilters(out.languageCode == QLatin1String("ENG"));
    return out;
}

QByteArray settingsFileBytes(const StoredSettings &settings)
{
    auto flag = [](int16_t v) { return v == 1 ? QStringLiteral("True") : QStringLiteral("False"); };
    QStringList lines{QStringLiteral("[Quillon]")};
    for (const KeyRow &row : kKeys) {
        if (row.section)
            lines << QLatin1String(row.section);
        const QLatin1String key(row.written);
        switch (row.kind) {
        case Kind::Number: lines << key + settingsNumberText(settings.*row.number); break;
        case Kind::Flag: lines << key + flag(settings.*row.number); break;
        case Kind::FlagWhenOn:
            if (settings.*row.number == 1)
                lines << key + flag(1);
            break;
        case Kind::Text:
        case Kind::UpperText: lines << key + settings.*row.text; break;
        case Kind::Filters:
            for (qsizetype i = 0; i < settings.filters.size(); ++i)
                lines << key + QString::number(i) + QStringLiteral(" = ") + settings.filters.at(i);
            break;
        case Kind::RecentFiles:
            for (int i = 0; i < RecentList::kSize; ++i) {
                QString path = settings.recentFiles.paths[size_t(i)];
                // A name holding a line break cannot stand on one line: written as it
                // is, its second half would be read back as a setting of its own.
                if (path.contains(QLatin1Char('\r')) || path.contains(QLatin1Char('\n')))
                    path.clear();
                lines << key + settingsNumberText(i + 1) + QStringLiteral("= ") + path;
            }
            break;
        }
    }

    QByteArray bytes;
    for (QString line : lines) {
        // Every other value keeps its text on its one line.
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

void applySettings(AppContext &ctx, const StoredSettings &settings)
{
    AppState &s = ctx.state;
    for (const KeyRow &row : kKeys) {
        if (row.held)
            s.*row.held = settings.*row.number;
        if (row.heldText)
            s.*row.heldText = settings.*row.text;
    }
    s.normHeight = settings.givenHeight.value_or(0);
    s.normWidth = settings.givenWidth.value_or(0);
    s.normTop = settings.givenTop.value_or(0);
    s.normLeft = settings.givenLeft.value_or(0);
    // The window takes what the file gives at once; start-up places it fully.
    if (settings.givenHeight)
        setWindowHeight(ctx.form1, *settings.givenHeight);
    if (settings.givenWidth)
        setWindowWidth(ctx.form1, *settings.givenWidth);
    if (settings.givenTop)
        setWindowTop(ctx.form1, *settings.givenTop);
    if (settings.givenLeft)
        setWindowLeft(ctx.form1, *settings.givenLeft);
    // Held inverted: the one switch at start-up turns it back.
    s.wordWrap = settings.wordWrap == 0 ? 1 : 0;
    if (s.toolbarVisible == 1) {
        if (QAction *mtoolbar = ctx.entries.value(Command::Toolbar))
            mtoolbar->setChecked(true);
    }
    setUnixLineEnds(ctx, settings.unixLineEnds == 1);
    ctx.filtlist = settings.filters;
    ctx.recentFiles = settings.recentFiles;
    showRecentFiles(ctx);
    platform::processPendingEvents();
    if (ctx.relabelInterface)
        ctx.relabelInterface();
}

void readSettings(AppContext &ctx)
{
    platform::files::touch(ctx.state.settingsPath);
    applySettings(ctx, parseSettings(platform::files::readAll(ctx.state.settingsPath).value_or(QByteArray())));
}

StoredSettings currentSettings(AppContext &ctx)
{
    AppState &s = ctx.state;
    const QAction *montop = ctx.entries.value(Command::OnTop);
    if (ctx.form1->isMinimized() || ctx.form1->isMaximized() || (montop && montop->isChecked())) {
        s.winLeft = s.normLeft;
        s.winTop = s.normTop;
        s.winHeight = s.normHeight;
        s.winWidth = s.normWidth;
    } else {
        recordWindowPlacement(s, ctx.form1);
        // Where the window system never tells a window's position, the one read
        // stays: what Qt reports there is no place the user chose.
        if (ctx.host && !ctx.host->placesWindows()) {
            s.winLeft = s.normLeft;
            s.winTop = s.normTop;
        }
    }
    StoredSettings out;
    for (const KeyRow &row : kKeys) {
        if (row.held)
            out.*row.number = s.*row.held;
        if (row.heldText)
            out.*row.text = s.*row.heldText;
    }
    out.wordWrap = s.wordWrap;
    out.unixLineEnds = s.unixLineEnds;
    out.filters = ctx.filtlist;
    out.recentFiles = ctx.recentFiles;
    return out;
}

bool writeSettings(AppContext &ctx)
{
    return platform::files::writeAll(ctx.state.settingsPath, settingsFileBytes(currentSettings(ctx)), nullptr,
                                     ctx.host ? ctx.host->stateDir() : QString());
}

} // namespace quillon
