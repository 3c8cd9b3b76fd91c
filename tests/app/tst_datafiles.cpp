/*
 * Checks which of two places findDataFile answers from, using real files in a temporary prefix. A
 * row lists the files to create and the single path that must come back. The lookup is given the
 * prefix's bin folder as the program's own, so a hit lies either there or in the sibling
 * share/quillon. The files are left empty, as being present is enough to be found.
 */
#include "app/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;

class TestDataFiles : public QObject {
    Q_OBJECT
private slots:
    void shippedFilesAreFoundBesideTheProgramThenInTheInstalledDataFolder_data();
    void shippedFilesAreFoundBesideTheProgramThenInTheInstalledDataFolder();
};

void TestDataFiles::shippedFilesAreFoundBesideTheProgramThenInTheInstalledDataFolder_data()
{
    QTest::addColumn<QStringList>("present"); // relative to the prefix
    QTest::addColumn<QString>("found");
    QTest::newRow("beside the program (build or portable folder)")
        << QStringList{"bin/squillon.ENG", "share/quillon/squillon.ENG"} << "bin/squillon.ENG";
    QTest::newRow("installed under the prefix") << QStringList{"share/quillon/squillon.ENG"}
                                               << "share/quillon/squillon.ENG";
    QTest::newRow("another file of the same folder does not count") << QStringList{"share/quillon/squillon.DEU"}
                                                                    << "";
}

void TestDataFiles::shippedFilesAreFoundBesideTheProgramThenInTheInstalledDataFolder()
{
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    // Keeps a squillon.ENG installed on the test machine out of the standard data folders, where
    // it could answer the row that expects nothing.
    qputenv("XDG_DATA_DIRS", "/nonexistent");
    qputenv("XDG_DATA_HOME", "/nonexistent");
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    for (const QString &file : present) {
        QVERIFY(QDir(prefix.path()).mkpath(QFileInfo(file).path()));
        QFile f(prefix.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString appDir = QDir::toNativeSeparators(prefix.filePath(QStringLiteral("bin"))) + QDir::separator();
    // An empty name must stay an empty result; filePath would turn it into the path of the prefix
    // itself.
    const QString expected = found.isEmpty() ? QString() : QDir::toNativeSeparators(prefix.filePath(found));
    QCOMPARE(findDataFile(appDir, QStringLiteral("squillon.ENG")), expected);
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
