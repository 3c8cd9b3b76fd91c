#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace quillon {

struct AppContext;

// Sets every caption of the menus and dialogs in ctx.state.languageCode: Qt's
// own texts, the caption tables of every window built so far (see
// Captions.h), then lets pending events run once.
void relabelInterface(AppContext &ctx);

// The Language menu: Mlang(0) "&Deutsch" (index 0), Mlang(1) "&English" (index 1).
void chooseLanguage(AppContext &ctx, int index);

// "DEU" for index 0, "ENG" for index 1.
QString languageCodeOf(int index);

// The language template "squillon.<code>": beside the program, else in the
// installed data folder; empty when there is none.
QString findLanguageTemplate(const QString &appDir, const QString &languageCode);

// First-run choice: languageCode set from the index, and the template of that
// language copied over the settings file. Without a template the settings
// file gets just the language line, so the start-up reads the chosen language
// and the defaults. Returns false when the settings file could not be written.
bool installLanguageTemplate(AppContext &ctx, int index);

// Loads Qt's own translations (qtbase) for the locale in place of those
// loaded before, so the standard message, file, font and print dialogs and
// the shortcut names ("Strg+D") speak that language. Returns false when there
// is no translation for it (Qt's own English then).
bool installSystemTranslations(QCoreApplication &app, const QLocale &locale = QLocale::system());

// The locale the program formats in for the interface language: German for
// any code but "ENG"; for English the system's own where it is an English
// one, else US English.
QLocale interfaceLocale(const QString &languageCode, const QLocale &system = QLocale::system());

// Qt's own texts, and the default locale, in the interface language languageCode: German for any code
// but "ENG", as every caption. Run by relabelInterface.
void followInterfaceLanguage(QCoreApplication &app, const QString &languageCode);

} // namespace quillon
