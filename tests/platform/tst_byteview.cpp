// The byte view alone, no widget: every pair of bytes through the widget's
// form and back, in both character tables and both kinds of line break, and
// the reverse look-up of characters that layout tuning relies on.

#include "platform/ByteView.h"

#include <QTest>

using namespace quillon::platform;

class TestByteView : public QObject {
    Q_OBJECT
private slots:
    void everyPairOfBytesRoundTrips_data();
    void everyPairOfBytesRoundTrips();
    void everyShownByteIsFoundAgain_data();
    void everyShownByteIsFoundAgain();
};

void TestByteView::everyPairOfBytesRoundTrips_data()
{
    QTest::addColumn<CharTable>("table");
    QTest::addColumn<view::Breaks>("breaks");
    QTest::newRow("cp1252, CR LF breaks") << CharTable::Cp1252 << view::Breaks::CrLf;
    QTest::newRow("cp1252, LF breaks") << CharTable::Cp1252 << view::Breaks::Lf;
    QTest::newRow("code page 437, CR LF breaks") << CharTable::Cp437 << view::Breaks::CrLf;
    QTest::newRow("code page 437, LF breaks") << CharTable::Cp437 << view::Breaks::Lf;
}

void TestByteView::everyPairOfBytesRoundTrips()
{
    QFETCH(CharTable, table);
    QFETCH(view::Breaks, breaks);
    // All 65,536 pairs in one text, each pair after a letter: every byte meets
    // every other as its neighbour, CR before LF among them.
    QByteArray text;
    text.reserve(3 * 65536);
    for (int pair = 0; pair < 65536; ++pair)
        text.append('x').append(char(pair >> 8)).append(char(pair & 0xFF));
    const QString shown = view::toDisplay(text, table, breaks);
    QCOMPARE(view::fromDisplay(shown, table, breaks), text);
    // One character per byte; under CR LF breaks a CR LF is one line break.
    const qsizetype crLf = text.count("\r\n");
    QCOMPARE(shown.size(), text.size() - (breaks == view::Breaks::CrLf ? crLf : 0));
    QCOMPARE(shown.count(QChar(u'\n')), breaks == view::Breaks::CrLf ? crLf : text.count('\n'));
}

void TestByteView::everyShownByteIsFoundAgain_data()
{
    QTest::addColumn<CharTable>("table");
    QTest::newRow("cp1252") << CharTable::Cp1252;
    QTest::newRow("code page 437") << CharTable::Cp437;
}

void TestByteView::everyShownByteIsFoundAgain()
{
    QFETCH(CharTable, table);
    const QString shown = view::everyByteShown(table);
    QCOMPARE(shown.size(), 256);
    const std::array<qint16, 65536> &byteOf = view::bytesOfCharacters(table);
    for (int b = 0; b < 256; ++b)
        QCOMPARE(int(byteOf[shown.at(b).unicode()]), b);
    // No other character stands for a byte.
    QCOMPARE(std::count_if(byteOf.begin(), byteOf.end(), [](qint16 b) { return b >= 0; }), 256);
}

QTEST_GUILESS_MAIN(TestByteView)
#include "tst_byteview.moc"
