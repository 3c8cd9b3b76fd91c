/*
 * Checks the short version label that is read out of a program file's bytes, and the generated
 * version entry that supplies it. Fixture files cover good, cut and missing entries; generated
 * entries are then wrapped in other bytes and read back. One test pins the entry's layout byte by
 * byte, and the last reads the label from the built program itself. The reader gives an optional,
 * which shown turns into text so that a missing label fits into the same column as a real one.
 */
#include "TestPaths.h"
#include "language/VersionEntry.h"
#include "language/VersionLabel.h"

#include <QFile>
#include <QTest>

using namespace quillon;

namespace {
const QString kNone = QStringLiteral("<no label>");

QString shown(const std::optional<QString> &label)
{
    return label ? *label : kNone;
}

// The length comes from the array's type and not from a terminator, because the entry is full of
// zero bytes. QByteArray copies the data, so a temporary array may be passed.
template <std::size_t N>
QByteArray bytesOf(const std::array<unsigned char, N> &entry)
{
    return QByteArray(reinterpret_cast<const char *>(entry.data()), qsizetype(N));
}
} // namespace

class TestVersionLabel : public QObject {
    Q_OBJECT
private slots:
    void labelFromFixtureFiles_data();
    void labelFromFixtureFiles();
    void generatedEntryReadsBack_data();
    void generatedEntryReadsBack();
    void generatedEntryHasTheResourceLayout();
    void realProgramFileCarriesTheProjectVersion();
};

void TestVersionLabel::labelFromFixtureFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("label");
    // From 1.09.0004 the label takes the 1, the 9 that ends 09 and the 04 that ends 0004, which
    // gives V1.904.
    QTest::newRow("version 1.09.0004") << "version-1.09.0004.bin" << "V1.904";
    QTest::newRow("version 2.05.0107") << "version-2.05.0107.bin" << "V2.507";
    QTest::newRow("first of two entries counts") << "version-first-of-two.bin" << "V2.507";
    QTest::newRow("codes below 30 become 0") << "version-low-codes.bin" << "V2.300";
    QTest::newRow("codes 30 and 31 stay") << "version-code-30.bin"
                                           << QStringLiteral("V2.3") + QChar(30) + QChar(31);
    // Once the key is found there is a label, however little follows it: the V, the point and the
    // 00 remain, and digits that are cut off are left out.
    QTest::newRow("value cut after its first character") << "version-truncated.bin" << "V1.00";
    QTest::newRow("key ends the file") << "version-key-at-end.bin" << "V.00";
    QTest::newRow("only near misses of the key") << "version-none.bin" << kNone;
    QTest::newRow("empty file") << "version-empty.bin" << kNone;
    QTest::newRow("missing file") << "no-such-file.bin" << kNone;
}

void TestVersionLabel::labelFromFixtureFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, label);
    QCOMPARE(shown(readVersionLabel(QStringLiteral(QUILLON_LANGUAGE_TEST_DATA "/") + file)), label);
}

void TestVersionLabel::generatedEntryReadsBack_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("label");
    QTest::newRow("1.09.0004") << bytesOf(versionEntry("1.09.0004")) << "V1.904";
    // Here the last digit of 10 is 0 and the last two of 0123 are 23, which gives V2.023.
    QTest::newRow("2.10.0123") << bytesOf(versionEntry("2.10.0123")) << "V2.023";
    QTest::newRow("0.00.0000") << bytesOf(versionEntry("0.00.0000")) << "V0.000";
}

void TestVersionLabel::generatedEntryReadsBack()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, label);
    // The entry sits between other bytes, so the reader has to search for it and stop at its end.
    // The first literal is split because the E would otherwise count as another hex digit of the
    // escape.
    const QByteArray file = QByteArray("\x7f" "ELF-ish header ") + entry + QByteArray(16, '\xcc');
    QCOMPARE(shown(versionLabelFromBytes(file)), label);
}

void TestVersionLabel::generatedEntryHasTheResourceLayout()
{
    const QByteArray entry = bytesOf(versionEntry("1.09.0004"));
    // Eleven characters of two bytes each. The length is given because the text contains zero
    // bytes.
    const QByteArray key = QByteArray("F\0i\0l\0e\0V\0e\0r\0s\0i\0o\0n\0", 22);
    // Nine characters and a terminator, two bytes each, make 20. The pieces are split so that a \0
    // followed by the digit 0 isn't read as one octal escape.
    const QByteArray value = QByteArray("1\0.\0" "0\0" "9\0.\0" "0\0" "0\0" "0\0" "4\0\0\0", 20);
    QCOMPARE(entry.indexOf(key), 6);               // after wLength, wValueLength, wType
    // The key begins at 6 and takes 22 bytes, so its terminator is at 28.
    QCOMPARE(entry.mid(28, 2), QByteArray(2, '\0')); // terminator
    // Header, key and terminator end at 6 + 22 + 2 = 30. Two more zero bytes bring the value to
    // 32, a multiple of four.
    QCOMPARE(entry.mid(6 + 26 - 2, 2), QByteArray(2, '\0')); // padding to a 4-byte boundary
    QCOMPARE(entry.mid(6 + 26), value);
    QCOMPARE(entry.size(), 32 + 20);
    // The words are stored low byte first; the whole entry is 32 + 20 = 52 bytes, and the length
    // counts itself.
    QCOMPARE(quint8(entry[0]) | quint8(entry[1]) << 8, entry.size());
    QCOMPARE(quint8(entry[2]) | quint8(entry[3]) << 8, 10); // characters with terminator
    QCOMPARE(quint8(entry[4]) | quint8(entry[5]) << 8, 1);  // text
}

void TestVersionLabel::realProgramFileCarriesTheProjectVersion()
{
    // First digit, a point, the last digit of the minor number and the last
    // two digits of the patch number.
    const QString expected = QStringLiteral("V%1.%2%3")
                                 .arg(QString::number(QUILLON_VERSION_MAJOR).left(1))
                                 .arg(QUILLON_VERSION_MINOR % 10)
                                 .arg(QUILLON_VERSION_PATCH % 100, 2, 10, QLatin1Char('0'));
    // Checked first, because a missing file also gives no label and would look like a wrong
    // version.
    QVERIFY(QFile::exists(QStringLiteral(QUILLON_EXE)));
    QCOMPARE(shown(readVersionLabel(QStringLiteral(QUILLON_EXE))), expected);
    QVERIFY(QStringLiteral(QUILLON_EXE).endsWith(programFileName()));
}

QTEST_GUILESS_MAIN(TestVersionLabel)
#include "tst_versionlabel.moc"
