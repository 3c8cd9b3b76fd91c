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
};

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
    QTest::newRow("Austrian German system") << "de_AT" << true << "&Ja" << "&Nein" << "Abbrechen";
    QTest::newRow("French system") << "fr_FR" << true << "&Oui" << "&Non" << "Annuler";
    QTest::newRow("C locale: Qt's own English") << "C" << false << "&Yes" << "&No" << "Cancel";
}

void TestSystemTranslations::standardDialogsSpeakTheSystemsLanguage()
{
    QFETCH(QString, locale);
    QFETCH(bool, loaded);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, cancel);
    QCOMPARE(installSystemTranslations(*qApp, QLocale(locale)), loaded);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillon"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box.button(QMessageBox::No)->text(), no);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
}

QTEST_MAIN(TestSystemTranslations)
#include "tst_systemtranslations.moc"
