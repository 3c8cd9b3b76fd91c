#include "Language.h"

#include "Captions.h"
#include "app/AppContext.h"
#include "platform/Host.h"
#include "app/DataFiles.h"
#include "app/Encoding.h"
#include "app/LineEnds.h"
#include "app/ToolTips.h"
#include "platform/Files.h"
#include "platform/System.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace quillon {

namespace {
const char kTemplatePrefix[] = "squillon.";
} // namespace

void relabelInterface(AppContext &ctx)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        followInterfaceLanguage(*app, ctx.state.languageCode);
    for (const CaptionTable &table : captionTables())
        applyCaptions(ctx, table.window);
    nameButtonsForScreenReaders(ctx);
    relabelLineEnds(ctx);
    relabelEncodingNotice(ctx);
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
    if (!source.isEmpty() && platform::files::copy(source, s.settingsPath, ctx.host ? ctx.host->stateDir() : QString()))
        return true;
    // No template: the reader supplies every default, the language line keeps the choice.
    const QByteArray minimal = "[Quillon]\r\nLanguage = " + s.languageCode.toLatin1() + "\r\n";
    return platform::files::writeAll(s.settingsPath, minimal, nullptr, ctx.host ? ctx.host->stateDir() : QString());
}

namespace {
// The one translator of Qt's own texts this program installed, if any, and
// the interface language it follows (empty: the system's).
struct QtTexts {
    QPointer<QTranslator> translator;
    QString follows;
};
QtTexts &qtTexts()
{
    static QtTexts texts;
    return texts;
}
} // namespace

bool installSystemTranslations(QCoreApplication &app, const QLocale &locale)
{
    QtTexts &texts = qtTexts();
    delete texts.translator.data(); // a translator takes itself out of the application when it goes
    texts.follows.clear();
    auto *translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    texts.translator = translator;
    return true;
}

QLocale interfaceLocale(const QString &languageCode, const QLocale &system)
{
    if (languageCode != QLatin1String("ENG"))
        return QLocale(QLocale::German, QLocale::Germany);
    return system.language() == QLocale::English ? system : QLocale(QLocale::English, QLocale::UnitedStates);
}

void followInterfaceLanguage(QCoreApplication &app, const QString &languageCode)
{
    // Dates and sizes that Qt formats (the file dialogs) follow the interface too.
    QLocale::setDefault(interfaceLocale(languageCode));
    QtTexts &texts = qtTexts();
    const bool english = languageCode == QLatin1String("ENG");
    if (texts.follows == languageCode && texts.translator.isNull() == english)
        return; // loading the same translation again would only cost time
    // English is Qt's own language: no translator at all.
    if (english)
        delete texts.translator.data();
    else
        installSystemTranslations(app, interfaceLocale(languageCode));
    texts.follows = languageCode;
}

} // namespace quillon
