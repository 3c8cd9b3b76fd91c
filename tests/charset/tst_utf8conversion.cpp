// The UTF-8 <-> Windows-1252 rewrites against the system's iconv (glibc) as
// the oracle: every Windows-1252 character both ways, a table of UTF-8
// texts, and the characters listed as unwritable exactly those iconv refuses.
#include "charset/Utf8Conversion.h"

#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <optional>

using namespace quillon;
using charset::Unwritable;

namespace {
// What `iconv -f from -t to` writes for the bytes; nothing when it refuses them.
std::optional<QByteArray> iconv(const QByteArray &bytes, const char *from, const char *to)
{
    // The bytes travel through standard input and output, so no temporary file is needed and NUL
    // or any other byte value passes unchanged.
    QProcess p;
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QLatin1String(from), QStringLiteral("-t"), QLatin1String(to)});
    // A program that does not start gives the same empty result as refused bytes. Callers cannot
    // tell the two apart, which is why initTestCase looks for iconv first.
    if (!p.waitForStarted())
        return std::nullopt;
    p.write(bytes);
    // iconv reads its input to the end. With the channel left open it would go on waiting, and
    // waitForFinished would only return at its timeout.
    p.closeWriteChannel();
    p.waitForFinished();
    // A refusal shows in the exit code. Output written before the refused character is dropped, so
    // a result is the whole conversion or nothing.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// The text as iconv writes it one character at a time, "?" for each it
// refuses, with the places of those: the expected result built from the
// oracle alone. The characters are cut out by Qt's decoder.
struct Expected {
    QByteArray text;
    // Offset and length count bytes of the UTF-8 input, not characters; the third value is the
    // code point.
    QList<Unwritable> refused;
};
Expected iconvByCharacter(const QByteArray &utf8)
{
    // One process per character is slow, so answers are kept across all data rows. Refusals are
    // stored as well, hence the contains() test and not a look at the value.
    static QHash<QByteArray, std::optional<QByteArray>> known;
    Expected e;
    // Qt's decoder drops a U+FEFF at the very start, which would shift every offset. The texts
    // compared here therefore have it only after another character.
    const QString text = QString::fromUtf8(utf8);
    qsizetype offset = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A character above U+FFFF takes two UTF-16 units. Cutting between them would leave half a
        // pair, which has no UTF-8 form to hand to iconv.
        const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
        const QByteArray character = text.mid(i, units).toUtf8();
        if (!known.contains(character))
            known.insert(character, iconv(character, "UTF-8", "WINDOWS-1252"));
        if (const std::optional<QByteArray> &written = known.value(character)) {
            e.text += *written;
        } else {
            e.text += '?';
            e.refused.append({offset, character.size(), text.mid(i, units).toUcs4().first()});
        }
        // The two counters run in different units. In "a → b" the arrow is at offset 2 with three
        // bytes, so the "b" is at offset 6 while i is 4.
        offset += character.size();
        i += units;
    }
    return e;
}
} // namespace

// Only the cache in iconvByCharacter outlives a test function, and it changes speed, not results,
// so the functions can run alone or in any order.
class TestUtf8Conversion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWindows1252CharacterBothWays();
    void everyDefinedByteAtOnce();
    void utf8TextsAsIconvWritesThem_data();
    void utf8TextsAsIconvWritesThem();
    void theMarkIsLeftOutAndPutBackOnRequest();
    void bytesOutsideUtf8AreKept_data();
    void bytesOutsideUtf8AreKept();
};

void TestUtf8Conversion::initTestCase()
{
    // A failure here stops the whole run, so a machine without iconv reports that instead of a
    // refusal for every byte.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("iconv")).isEmpty(), "iconv (libc-bin) is the oracle");
}

void TestUtf8Conversion::everyWindows1252CharacterBothWays()
{
    int refused = 0;
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const std::optional<QByteArray> utf8 = iconv(byte, "WINDOWS-1252", "UTF-8");
        const charset::Converted there = charset::windows1252ToUtf8(byte);
        if (!utf8) {
            // Listed, never written unasked: the '?' only stands ready.
            ++refused;
            QCOMPARE(there.text, QByteArray("?"));
            // The place is a byte of the Windows-1252 input, and the code point is the byte's own
            // value: byte 81 is listed as U+0081 at offset 0, length 1.
            QCOMPARE(there.unwritable, (QList<Unwritable>{{0, 1, char32_t(b)}}));
            continue;
        }
        QVERIFY2(there.unwritable.isEmpty(), qPrintable(QString::number(b, 16)));
        QCOMPARE(there.text, *utf8);
        const charset::Converted back = charset::utf8ToWindows1252(*utf8);
        QCOMPARE(back.text, byte);
        QVERIFY(back.unwritable.isEmpty());
        QCOMPARE(back.strays, 0);
        // The oracle has to agree with itself on the way back too.
        QCOMPARE(iconv(*utf8, "UTF-8", "WINDOWS-1252"), std::optional<QByteArray>(byte));
    }
    // Guards the branch above: if iconv failed for another reason, the count would be higher.
    QCOMPARE(refused, 5); // 81, 8D, 8F, 90 and 9D
}

void TestUtf8Conversion::everyDefinedByteAtOnce()
{
    // The other 251 bytes in one string, to catch faults that show only between neighbours. One
    // undefined byte would make iconv refuse the whole string.
    QByteArray defined;
    for (int b = 0; b < 256; ++b) {
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            defined.append(char(b));
    }
    const std::optional<QByteArray> utf8 = iconv(defined, "WINDOWS-1252", "UTF-8");
    QVERIFY(utf8);
    QCOMPARE(charset::windows1252ToUtf8(defined).text, *utf8);
    QCOMPARE(charset::utf8ToWindows1252(*utf8).text, defined);
}

void TestUtf8Conversion::utf8TextsAsIconvWritesThem_data()
{
    QTest::addColumn<QByteArray>("utf8");
    // The literal is split before "e" because a hex escape swallows every hex digit that follows
    // it.
    QTest::newRow("German with dash and quotes")
        << QByteArray("Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xE2\x80\x93 \xE2\x80\x9Cquoted\xE2\x80\x9D\r\n");
    QTest::newRow("euro sign, per mille, trade mark") << QByteArray("\xE2\x82\xAC 5 \xE2\x80\xB0 \xE2\x84\xA2");
    QTest::newRow("no-break space and soft hyphen") << QByteArray("a\xC2\xA0" "b\xC2\xAD" "c");
    // Nine bytes are written out; length 10 takes in the closing NUL, so byte 00 is tested too.
    QTest::newRow("ASCII with control bytes and lone line ends") << QByteArray("a\tb\x01\rc\nd\x7F", 10);
    QTest::newRow("right arrow, no Windows-1252 form") << QByteArray("a \xE2\x86\x92 b");
    QTest::newRow("Japanese") << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    QTest::newRow("emoji of four bytes") << QByteArray("ok \xF0\x9F\x98\x80!");
    // Expected refusals are at offsets 1 and 4, two bytes each.
    QTest::newRow("C1 controls U+0081 and U+0090") << QByteArray("x\xC2\x81y\xC2\x90z");
    QTest::newRow("U+FEFF inside the text") << QByteArray("a\xEF\xBB\xBF" "b");
    // U+0301 is judged apart from the "e" before it and not composed with it.
    QTest::newRow("combining acute after e") << QByteArray("e\xCC\x81 \xC3\xA9");
    QTest::newRow("Latin Extended: S caron, z caron, Y diaeresis, OE")
        << QByteArray("\xC5\xA0\xC5\xBE\xC5\xB8\xC5\x92");
    QTest::newRow("Latin Extended not in Windows-1252: c acute, L stroke") << QByteArray("\xC4\x87\xC5\x81");
    QTest::newRow("Greek and Cyrillic") << QByteArray("\xCE\xB1\xCE\xB2 \xD0\x96");
    QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF");
    // Each line is 5 + 3 + 2 = 10 bytes, so the arrows are at offsets 5, 15 and so on up to 115,
    // and all twelve must be listed.
    QByteArray twelve;
    for (int i = 0; i < 12; ++i)
        twelve += "line \xE2\x86\x92\r\n";
    QTest::newRow("twelve arrows on twelve lines") << twelve;
}

void TestUtf8Conversion::utf8TextsAsIconvWritesThem()
{
    QFETCH(QByteArray, utf8);
    const charset::Converted ours = charset::utf8ToWindows1252(utf8);
    const Expected expected = iconvByCharacter(utf8);
    QCOMPARE(ours.text, expected.text);
    QCOMPARE(ours.unwritable, expected.refused);
    QCOMPARE(ours.strays, 0);
    // Where iconv takes the whole text, the bytes are its bytes.
    const std::optional<QByteArray> whole = iconv(utf8, "UTF-8", "WINDOWS-1252");
    // Ties the oracle built by character to a run over the whole text: iconv takes the text
    // exactly when it refuses none of its characters.
    QCOMPARE(bool(whole), expected.refused.isEmpty());
    if (whole)
        QCOMPARE(ours.text, *whole);
}

void TestUtf8Conversion::theMarkIsLeftOutAndPutBackOnRequest()
{
    const QByteArray text("K\xC3\xB6ln\r\n");
    const QByteArray marked = "\xEF\xBB\xBF" + text;
    // iconv refuses the mark (U+FEFF has no Windows-1252 form); it is left
    // out, and the rest is what iconv writes.
    QVERIFY(!iconv(marked, "UTF-8", "WINDOWS-1252"));
    const charset::Converted plain = charset::utf8ToWindows1252(marked);
    QCOMPARE(plain.text, *iconv(text, "UTF-8", "WINDOWS-1252"));
    QVERIFY(plain.unwritable.isEmpty());
    // The converted text holds no trace of the mark. A caller that wants it back has to remember
    // it and pass true.
    QCOMPARE(charset::windows1252ToUtf8(plain.text).text, text);
    QCOMPARE(charset::windows1252ToUtf8(plain.text, true).text, marked);
}

void TestUtf8Conversion::bytesOutsideUtf8AreKept_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("windows1252"); // utf8ToWindows1252
    QTest::addColumn<int>("strays");
    QTest::addColumn<int>("firstStray");
    QTest::addColumn<QByteArray>("typedAsUtf8"); // windows1252ToUtf8, UTF-8 kept
    // "Köln" in UTF-8, then an "ä" typed as the Windows-1252 byte E4.
    QTest::newRow("a typed a umlaut") << QByteArray("K\xC3\xB6ln \xE4!") << QByteArray("K\xF6ln \xE4!") << 1 << 6
                                      << QByteArray("K\xC3\xB6ln \xC3\xA4!");
    // The stray 80 and the real euro sign both end as byte 80; only the stray count and its offset
    // tell them apart.
    QTest::newRow("a typed euro sign") << QByteArray("\x80 \xE2\x82\xAC") << QByteArray("\x80 \x80") << 1 << 0
                                       << QByteArray("\xE2\x82\xAC \xE2\x82\xAC");
    // E2 and 82 count as two strays, the first at offset 3. Read as Windows-1252 they are U+00E2
    // and U+201A, hence five bytes of UTF-8.
    QTest::newRow("a character cut at the end") << QByteArray("\xC3\xA9 \xE2\x82") << QByteArray("\xE9 \xE2\x82") << 2
                                                << 3 << QByteArray("\xC3\xA9 \xC3\xA2\xE2\x80\x9A");
    // Byte 81 passes through on the way down but has no character on the way up, so there it
    // becomes "?".
    QTest::newRow("an undefined byte typed") << QByteArray("\xC3\xA9\x81") << QByteArray("\xE9\x81") << 1 << 2
                                             << QByteArray("\xC3\xA9?");
}

void TestUtf8Conversion::bytesOutsideUtf8AreKept()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, windows1252);
    QFETCH(int, strays);
    QFETCH(int, firstStray);
    QFETCH(QByteArray, typedAsUtf8);
    const charset::Converted down = charset::utf8ToWindows1252(text);
    QCOMPARE(down.text, windows1252);
    QCOMPARE(down.strays, strays);
    QCOMPARE(down.firstStray, firstStray);
    // Strays are copied as they are, so they are counted but not listed as unwritable.
    QVERIFY(down.unwritable.isEmpty());
    // The third argument keeps valid UTF-8 sequences and converts only the bytes outside them.
    // Without it C3 B6 would be read as two Windows-1252 characters.
    const charset::Converted up = charset::windows1252ToUtf8(text, false, true);
    QCOMPARE(up.text, typedAsUtf8);
    QCOMPARE(up.unwritable.isEmpty(), !text.contains('\x81'));
}

QTEST_GUILESS_MAIN(TestUtf8Conversion)
#include "tst_utf8conversion.moc"
