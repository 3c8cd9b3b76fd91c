#include "Language.h"

#include "Captions.h"
#include "app/AppContext.h"
#include "app/DataFiles.h"
#include "app/ToolTips.h"
#include "platform/Files.h"
#include "platform/System.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quillon {

namespace {
// Main window form1: the menu tree. Mscript(3), Mlang(0), Mlang(1), Maswin
// and Mwindos read the same in both languages; the recent files come from data.
constexpr CaptionRow kMainWindowCaptions[] = {
    {"menfile", "&File", "&Datei"},
    {"Mnew", "&New File", "&Neue Datei"},
    {"Mload", "&Open File", "Datei Ö&ffnen"},
    {"Mappend", "&Append File", "Datei &Anhängen"},
    {"Msave", "&Save File as", "Datei &Speichern als"},
    {"Mkill", "&Delete File", "Datei &Löschen"},
    {"Mpset", "Print &View", "Druck&vorschau"},
    {"Mprint", "&Print File", "Datei &Drucken"},
    {"Mscript(0)", "&Run VB Script", "VB Script &Ausführen"},
    {"Mscript(1)", "&Register File", "Datei &Registrieren"},
    {"Mscript(2)", "&Run DOS Batch", "DOS Batch &Ausführen"},
    {"Mexit", "E&xit", "&Beenden"},
    {"menedit", "&Edit", "&Bearbeiten"},
    {"Msearch", "&Find", "&Suchen"},
    {"Mrepla", "Find && &Replace", "Suchen und &Ersetzen"},
    {"Mgoto", "&Go To Line ...", "Zu Zeilen-&Nummer ..."},
    {"Mwrap", "Word Wra&p", "Zeilen-&Umbruch"},
    {"Msetclip", "&Send Text to Clipboard", "Text &ZUR Zwischenablage"},
    {"Mgetclip", "&Clipboard GET Text", "Text &VON der Zwischenablage"},
    {"Mdate(0)", "Insert &Date", "&Datum einsetzen"},
    {"Mdate(1)", "Insert &Time", "&Uhrzeit einsetzen"},
    {"Meuro", "Insert &EURO Symbol", "&EURO Symbol einsetzen"},
    {"Msort", "Sort &Lines", "Zeilen so&rtieren"},
    {"menopt", "&Options", "&Einstellungen"},
    {"Mfont(0)", "&System Font", "&Windows-Zeichensatz"},
    {"Mfont(1)", "&Terminal (DOS) Font", "&DOS-(Terminal)-Zeichensatz"},
    {"Mfont(2)", "Set &Font (Screen && Printer)", "Schriftart (&Bildschirm && Drucker)"},
    {"Mcmap", "C&harmap", "&Zeichentabelle"},
    {"Mcol", "Text &Colors", "&Text-Farben"},
    {"Mtoolbar", "Show Tool&bar", "&Werkzeugleiste sichtbar"},
    {"Mfilter", "&Edit file filters", "Datei-&Filter bearbeiten"},
    {"menlang", "&Language", "&Sprache"},
    {"Montop", "&On Top", "&Immer ganz oben"},
    {"menhelp", "&Help", "&Hilfe"},
    {"Mhelp", "&Help", "&Hilfe"},
    {"Minfo", "&About ...", "&Info"},
    {"Minet", "&Brenk on the Web", "&Brenk im Internet"},
};
[[maybe_unused]] const bool kMainWindowCaptionsRegistered = registerCaptions("form1", kMainWindowCaptions);

const char kTemplatePrefix[] = "squillon.";
} // namespace

void relabelInterface(AppContext &ctx)
{
    for (const CaptionTable &table : captionTables())
        applyCaptions(ctx, table.window);
    nameButtonsForScreenReaders(ctx);
    platform::processPendingEvents();
}

QString languageCodeOf(int index)
{
    return index == 1 ? QStringLiteral("ENG") : QStringLiteral("DEU");
}

void chooseLanguage(AppContext &ctx, int index)
{
    ctx.state.languageCode = languageCodeOf(index);
    relabelInterface(ctx);
}

QString findLanguageTemplate(const QString &appDir, const QString &languageCode)
{
    return findDataFile(appDir, QLatin1String(kTemplatePrefix) + languageCode);
}

bool installLanguageTemplate(AppContext &ctx, int index)
{
    AppState &s = ctx.state;
    s.languageCode = languageCodeOf(index);
    const QString source = findLanguageTemplate(s.appDir, s.languageCode);
    if (!source.isEmpty() && platform::files::copy(source, s.settingsPath))
        return true;
    // No template: the reader supplies every default, the language line keeps the choice.
    const QByteArray minimal = "[Quillon]\r\nLanguage = " + s.languageCode.toLatin1() + "\r\n";
    return platform::files::writeAll(s.settingsPath, minimal);
}

bool installSystemTranslations(QCoreApplication &app, const QLocale &locale)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace quillon
