/*
 * Checks how the system's language and the interface language act on Qt. The first test installs
 * Qt's translations for a system locale and reads the button texts of a real message box; the
 * other two cover the locale chosen for an interface language and its effect on number formats.
 * Translators and the default locale belong to the whole application, so cleanup removes the
 * former after each row and the last test puts the latter back itself.
 */
#include "language/Language.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

using namespace quillon;

class TestSystemTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void standardDialogsSpeakTheSystemsLanguage_data();
    void standardDialogsSpeakTheSystemsLanguage();
    void theLocaleFollowsTheInterfaceLanguage_data();
    void theLocaleFollowsTheInterfaceLanguage();
    void qtFormatsInTheInterfaceLanguage_data();
    void qtFormatsInTheInterfaceLanguage();
};

// Runs after every row. It finds the translators as children of the application, so
// installSystemTranslations has to parent them there. Otherwise the C row would still show the
// French texts of the row before it.
void TestSystemTranslations::cleanup()
{
    // A translator removes itself from the application when it goes.
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

void TestSystemTranslations::standardDialogsSpeakTheSystemsLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German system") << "de_DE" << true << "&Ja" << "&Nein" << "Abbrechen";
    // A regional variant must find the same German texts as de_DE.
    QTest::newRow("Austrian German system") << "de_AT" << true << "&Ja" << "&Nein" << "Abbrechen";
    QTest::newRow("French system") << "fr_FR" << true << "&Oui" << "&Non" << "Annuler";
    // With no translation to load the call returns false, and the buttons keep the texts built
    // into Qt.
    QTest::newRow("C locale: Qt's own English") << "C" << false << "&Yes" << "&No" << "Cancel";
}

void TestSystemTranslations::standardDialogsSpeakTheSystemsLanguage()
{
    QFETCH(QString, locale);
    QFETCH(bool, loaded);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, cancel);
    // The translations go in before the box is built, so its standard buttons get their texts with
    // the translator in place.
    QCOMPARE(installSystemTranslations(*qApp, QLocale(locale)), loaded);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillon"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box.button(QMessageBox::No)->text(), no);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
}

void TestSystemTranslations::theLocaleFollowsTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("locale");
    QTest::newRow("German interface on an English system") << "DEU" << "en_US" << "de_DE";
    QTest::newRow("German interface on a C system") << "DEU" << "C" << "de_DE";
    QTest::newRow("any other code is German") << "FRA" << "fr_FR" << "de_DE";
    QTest::newRow("English interface on a British system keeps it") << "ENG" << "en_GB" << "en_GB";
    QTest::newRow("English interface on a German system") << "ENG" << "de_DE" << "en_US";
    QTest::newRow("English interface on a C system") << "ENG" << "C" << "en_US";
}

// An English interface keeps the system's locale if that is English already, so en_GB stays en_GB,
// while de_DE and C both become en_US. A German interface gives de_DE whatever the system says.
void TestSystemTranslations::theLocaleFollowsTheInterfaceLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, system);
    QFETCH(QString, locale);
    QCOMPARE(interfaceLocale(code, QLocale(system)).name(), locale);
}

void TestSystemTranslations::qtFormatsInTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("size"); // as a file dialog's size column gives 1,536 bytes
    // Each row sets another language first, so the result must come from the switch and not from
    // the locale the test began with.
    QTest::newRow("German after English") << "ENG" << "DEU" << int(QLocale::German) << "1,50 KiB";
    QTest::newRow("English after German") << "DEU" << "ENG" << int(QLocale::English) << "1.50 KiB";
}

void TestSystemTranslations::qtFormatsInTheInterfaceLanguage()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(int, language);
    QFETCH(QString, size);
    // A default-constructed QLocale copies the default of that moment, so this keeps the old one
    // and now keeps the new one.
    const QLocale before;
    followInterfaceLanguage(*qApp, first);
    followInterfaceLanguage(*qApp, then);
    const QLocale now;
    // Restored ahead of the checks, because a failing check returns from the test and would leave
    // the changed default to later rows.
    QLocale::setDefault(before);
    QCOMPARE(int(now.language()), language);
    // 1536 / 1024 = 1.5, shown with two decimals, so the rows differ in the decimal mark alone.
    QCOMPARE(now.formattedDataSize(1536), size);
}

QTEST_MAIN(TestSystemTranslations)
#include "tst_systemtranslations.moc"
