// The pure rules: folders of paths, the registry file forms, dialog filters.

#include "DocumentFixture.h"
#include "documents/DocumentRules.h"
#include "documents/Documents.h"

#include <QTest>

using namespace quillon;
using namespace quillon::documents;

namespace {
// Lets the rows be written with "/" on any platform. The path is taken by value, so replacing in
// it leaves the caller's string alone.
QString sep(QString path)
{
    return path.replace(QLatin1Char('/'), QDir::separator());
}
} // namespace

class TestDocumentRules : public QObject {
    Q_OBJECT
private slots:
    void folderAndNameOfAPath_data();
    void folderAndNameOfAPath();
    void utf16ToNarrowKeepsTheLowBytes_data();
    void utf16ToNarrowKeepsTheLowBytes();
    void narrowToUtf16IsItsInverseForEveryByte();
    void registryFormsAreRecognised_data();
    void registryFormsAreRecognised();
    void saveFilterIndexTakesTheLastMatch_data();
    void saveFilterIndexTakesTheLastMatch();
    void appendFilterHasItsFixedPairs_data();
    void appendFilterHasItsFixedPairs();
};

void TestDocumentRules::folderAndNameOfAPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("file in a folder") << sep("/docs/a.txt") << sep("/docs/") << "a.txt";
    QTest::newRow("nested") << sep("/home/u/my notes/letter.txt") << sep("/home/u/my notes/") << "letter.txt";
    QTest::newRow("at the root") << sep("/a.txt") << sep("/") << "a.txt";
    // A bare name yields a lone separator as its folder, so folder and name joined give "/a.txt"
    // and not the input. The empty path behaves alike: a separator and an empty name.
    QTest::newRow("no separator at all") << "a.txt" << QString(QDir::separator()) << "a.txt";
    QTest::newRow("empty") << "" << QString(QDir::separator()) << "";
    // Everything up to and including the last separator is the folder, which leaves the name
    // empty.
    QTest::newRow("ends in a separator") << sep("/docs/") << sep("/docs/") << "";
}

void TestDocumentRules::folderAndNameOfAPath()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QCOMPARE(folderOf(path), folder);
    QCOMPARE(fileNameOf(path), name);
}

void TestDocumentRules::utf16ToNarrowKeepsTheLowBytes_data()
{
    QTest::addColumn<QByteArray>("units");
    QTest::addColumn<QByteArray>("text");
    // The lengths are given because the data contains NUL bytes, at which a plain literal would be
    // cut short.
    QTest::newRow("two units") << QByteArray("W\0i\0", 4) << QByteArray("Wi");
    // AC 20 is the unit 20AC, the euro sign, low byte first. Only AC is kept; it is not translated
    // to the code page's 80.
    QTest::newRow("high byte dropped") << QByteArray("\xAC\x20" "A\0", 4) << QByteArray("\xAC" "A");
    // The lone third byte has no partner but is kept, so "A", NUL, "B" gives "AB".
    QTest::newRow("odd length keeps the last byte") << QByteArray("A\0B", 3) << QByteArray("AB");
    QTest::newRow("CR LF units") << QByteArray("\r\0\n\0", 4) << QByteArray("\r\n");
    // A NUL unit is data and not an end mark: the x after it must survive.
    QTest::newRow("NUL unit") << QByteArray("\0\0x\0", 4) << QByteArray("\0x", 2);
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestDocumentRules::utf16ToNarrowKeepsTheLowBytes()
{
    QFETCH(QByteArray, units);
    QFETCH(QByteArray, text);
    QCOMPARE(utf16ToNarrow(units), text);
}

void TestDocumentRules::narrowToUtf16IsItsInverseForEveryByte()
{
    QByteArray all;
    // The counter is an int because an 8-bit one would wrap after 255 and never end the loop.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QByteArray wide = narrowToUtf16(all);
    // Two bytes of mark and two for each input byte: 514 for all 256 values. Byte b therefore
    // stands at 2 + 2b with its zero at 3 + 2b, so 41 hex, which is 65, lies at 132.
    QCOMPARE(wide.size(), 2 + 2 * all.size());
    QVERIFY(wide.startsWith("\xFF\xFE"));
    for (int b = 0; b < 256; ++b) {
        QCOMPARE(quint8(wide.at(2 + 2 * b)), quint8(b));
        QCOMPARE(wide.at(3 + 2 * b), '\0');
    }
    // The mark is cut off first, since utf16ToNarrow() treats its input as plain units and would
    // keep the FF.
    QCOMPARE(utf16ToNarrow(wide.mid(2)), all);
    // Empty text still gets the mark.
    QCOMPARE(narrowToUtf16({}), QByteArray("\xFF\xFE"));
}

void TestDocumentRules::registryFormsAreRecognised_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readAsUtf16");
    QTest::addColumn<bool>("writtenAsUtf16");
    const QByteArray mark("\xFF\xFE");
    const QByteArray header("Windows Registry Editor Version 5.00\r\n");
    // One letter after the mark is only half a unit, yet the file is recognised: the mark and the
    // path's ending decide.
    QTest::newRow("reg with mark") << "setup.reg" << mark + "W" << true << false;
    QTest::newRow("REG in capitals") << "NOTES.REG" << mark << true << false;
    // The path only has to end in the letters "reg"; no dot is required.
    QTest::newRow("reg letters without a dot") << "noreg" << mark << true << false;
    QTest::newRow("txt with mark") << "setup.txt" << mark << false << false;
    // FE FF is the mark of the opposite byte order and is not accepted.
    QTest::newRow("reg without mark") << "setup.reg" << QByteArray("\xFE\xFF") << false << false;
    QTest::newRow("reg with header") << "setup.reg" << header << false << true;
    // The header counts wherever it stands in the text, here after "x ", and in any mix of
    // capitals. Version 4.00 and REGEDIT4 are not matched.
    QTest::newRow("header in any case") << "setup.Reg" << QByteArray("x rEgIsTrY eDiToR vErSiOn 5.00") << false << true;
    QTest::newRow("REGEDIT4 file") << "old.reg" << QByteArray("REGEDIT4\r\n") << false << false;
    QTest::newRow("txt with header") << "notes.txt" << header << false << false;
    QTest::newRow("version 4 header") << "a.reg" << QByteArray("Registry Editor Version 4.00") << false << false;
}

void TestDocumentRules::registryFormsAreRecognised()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readAsUtf16);
    QFETCH(bool, writtenAsUtf16);
    // Both questions are put to each row. A mark decides how a file is read, a header in narrow
    // text how it is written, and no row expects both.
    QCOMPARE(isUtf16Registry(path, bytes), readAsUtf16);
    QCOMPARE(isUtf16RegistryText(path, bytes), writtenAsUtf16);
}

void TestDocumentRules::saveFilterIndexTakesTheLastMatch_data()
{
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    const QStringList english = testing::englishDefaultFilters();
    const QStringList german = testing::germanDefaultFilters();
    QTest::newRow("txt") << english << ".txt" << 1;
    QTest::newRow("reg") << english << ".reg" << 2;
    QTest::newRow("htm") << english << ".htm" << 3;
    // The key is looked for as plain text within the entry, so it needs no dot. In the same way
    // ".htm" is found inside "*.html".
    QTest::newRow("html") << english << "html" << 3;
    QTest::newRow("bat") << english << ".bat" << 3;
    // Every description contains "file", so the index moves on to the last entry, 4. The German
    // entries say "Dateien" and leave the fallback in place.
    QTest::newRow("'file' matches all four English entries") << english << "file" << 4;
    QTest::newRow("'file' matches no German entry") << german << "file" << 7;
    QTest::newRow("German reg") << german << ".reg" << 2;
    QTest::newRow("unknown extension keeps the fallback") << english << ".xyz" << 7;
    QTest::newRow("empty list keeps the fallback") << QStringList() << ".txt" << 7;
    // Case is ignored, so ".log" finds ".LOG" in the first entry. Indexes start at 1.
    QTest::newRow("capitals in the entry count") << QStringList{"LOG (*.LOG)|*.LOG", "x|*.x"} << ".log" << 1;
}

void TestDocumentRules::saveFilterIndexTakesTheLastMatch()
{
    QFETCH(QStringList, filters);
    QFETCH(QString, key);
    QFETCH(int, index);
    // 7 is the fallback, larger than any index these lists can give, so it cannot be mistaken for
    // a match.
    QCOMPARE(saveFilterIndex(filters, key, 7), index);
    // Each entry already holds one "|" between description and patterns, so joining with "|" gives
    // a plain sequence of alternating pairs.
    QCOMPARE(dialogFilter(filters), filters.join(QLatin1Char('|')));
}

void TestDocumentRules::appendFilterHasItsFixedPairs_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("filter");
    // The adjacent literals form one string of five pairs with no "|" at the end. The runs of
    // blanks are part of the comparison, so realigning them makes the test fail.
    QTest::newRow("English") << true
        << "Text Files, Ini Files                     (*.txt,*.ini)|*.txt;*.ini|"
           "List Files, Log Files                     (*.lst,*.log)|*.lst;*.log|"
           "VBScript Files, Registry Files      (*.vbs,*.reg)|*.vbs;*.reg|"
           "HTML Files, Batch Files             (*.html,*.bat)|*.htm*;*.bat|"
           "All Files                                       (*.*)|*.*";
    QTest::newRow("German") << false
        << QString::fromUtf8("Text-Dateien, Ini-Dateien                 (*.txt,*.ini)|*.txt;*.ini|"
                             "Listings, Log-Dateien                     (*.lst,*.log)|*.lst;*.log|"
                             "VBScripts, Registrierungsdateien    (*.vbs,*.reg)|*.vbs;*.reg|"
                             "HTML-Dateien, Batchdateien          (*.html,*.bat)|*.htm*;*.bat|"
                             "Alle Dateien                                    (*.*)|*.*");
}

void TestDocumentRules::appendFilterHasItsFixedPairs()
{
    QFETCH(bool, english);
    QFETCH(QString, filter);
    QCOMPARE(appendFilter(english), filter);
}

QTEST_MAIN(TestDocumentRules)
#include "tst_documentrules.moc"
