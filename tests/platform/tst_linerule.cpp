// The line rule as one table: the lines, their count and starts, and the line
// and column of every offset, under both kinds; a text handed in two pieces
// counts as the whole, wherever it is cut.
#include "platform/LineRule.h"

#include <QTest>

using namespace quillon::platform;

Q_DECLARE_METATYPE(quillon::platform::LineRule)

namespace {
using Lines = QList<QByteArray>;
using Offsets = QList<qsizetype>;
} // namespace

class TestLineRule : public QObject {
    Q_OBJECT
private slots:
    void walksTheLines_data();
    void walksTheLines();
    void piecesCountAsTheWhole_data() { walksTheLines_data(); }
    void piecesCountAsTheWhole();
    void countsCrLfAndLoneLf_data();
    void countsCrLfAndLoneLf();
};

// lineAt and columnAt hold the position of every offset from 0 to the end.
void TestLineRule::walksTheLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LineRule>("rule");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Offsets>("starts");
    QTest::addColumn<Offsets>("lineAt");
    QTest::addColumn<Offsets>("columnAt");

    // Without a lone LF both kinds read a text alike.
    for (const LineRule rule : {LineRule::Document, LineRule::AlsoLoneLf}) {
        const char *kind = rule == LineRule::Document ? "document" : "also lone LF";
        QTest::addRow("%s: empty", kind) << QByteArray() << rule << Lines{} << Offsets{} << Offsets{0} << Offsets{0};
        QTest::addRow("%s: a lone CR ends a line", kind)
            << QByteArray("a\rb") << rule << Lines{"a", "b"} << Offsets{0, 2} << Offsets{0, 0, 1, 1}
            << Offsets{0, 1, 0, 1};
        // Between the second CR and its LF the caret is on the last line already.
        QTest::addRow("%s: CR CR LF, an empty line between", kind)
            << QByteArray("a\r\r\nb") << rule << Lines{"a", "", "b"} << Offsets{0, 2, 4} << Offsets{0, 0, 1, 2, 2, 2}
            << Offsets{0, 1, 0, 0, 0, 1};
        // The offset behind a final line end stands on a line of its own, which the lines do not hold.
        QTest::addRow("%s: a final line end makes no empty line", kind)
            << QByteArray("ab\r\n") << rule << Lines{"ab"} << Offsets{0} << Offsets{0, 0, 0, 1, 1}
            << Offsets{0, 1, 2, 0, 0};
        QTest::addRow("%s: NUL and high bytes are text", kind)
            << QByteArray("\0\x80\r\xFF", 4) << rule << Lines{QByteArray("\0\x80", 2), "\xFF"} << Offsets{0, 3}
            << Offsets{0, 0, 0, 1, 1} << Offsets{0, 1, 2, 0, 1};
    }

    QTest::newRow("document: LF CR, the LF stays in its line")
        << QByteArray("a\n\rb") << LineRule(LineRule::Document) << Lines{"a\n", "b"} << Offsets{0, 3}
        << Offsets{0, 0, 0, 1, 1} << Offsets{0, 1, 2, 0, 1};
    QTest::newRow("also lone LF: LF CR, two line ends")
        << QByteArray("a\n\rb") << LineRule(LineRule::AlsoLoneLf) << Lines{"a", "", "b"} << Offsets{0, 2, 3}
        << Offsets{0, 0, 1, 2, 2} << Offsets{0, 1, 0, 0, 1};
    QTest::newRow("document: LF only, one line")
        << QByteArray("a\nb\n") << LineRule(LineRule::Document) << Lines{"a\nb\n"} << Offsets{0}
        << Offsets{0, 0, 0, 0, 0} << Offsets{0, 1, 2, 3, 4};
    QTest::newRow("also lone LF: LF only")
        << QByteArray("a\nb\n") << LineRule(LineRule::AlsoLoneLf) << Lines{"a", "b"} << Offsets{0, 2}
        << Offsets{0, 0, 1, 1, 2} << Offsets{0, 1, 0, 1, 0};
    QTest::newRow("document: mixed")
        << QByteArray("a\r\nb\nc\rd") << LineRule(LineRule::Document) << Lines{"a", "b\nc", "d"} << Offsets{0, 3, 7}
        << Offsets{0, 0, 1, 1, 1, 1, 1, 2, 2} << Offsets{0, 1, 0, 0, 1, 2, 3, 0, 1};
    QTest::newRow("also lone LF: mixed")
        << QByteArray("a\r\nb\nc\rd") << LineRule(LineRule::AlsoLoneLf) << Lines{"a", "b", "c", "d"}
        << Offsets{0, 3, 5, 7} << Offsets{0, 0, 1, 1, 1, 2, 2, 3, 3} << Offsets{0, 1, 0, 0, 1, 0, 1, 0, 1};
}

void TestLineRule::walksTheLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(LineRule, rule);
    QFETCH(Lines, lines);
    QFETCH(Offsets, starts);
    QFETCH(Offsets, lineAt);
    QFETCH(Offsets, columnAt);

    QCOMPARE(rule.split(bytes), lines);
    QCOMPARE(rule.lineCount(bytes), lines.size());

    Offsets foundStarts;
    for (qsizetype index = 0; index <= bytes.size(); ++index) {
        const std::optional<qsizetype> start = rule.lineStart(bytes, index);
        if (!start)
            break;
        foundStarts.append(*start);
    }
    QCOMPARE(foundStarts, starts);
    QVERIFY(!rule.lineStart(bytes, -1));

    Offsets foundLines, foundColumns;
    for (qsizetype offset = 0; offset <= bytes.size(); ++offset) {
        const LineRule::Position at = rule.positionAt(bytes, offset);
        foundLines.append(at.line);
        foundColumns.append(at.column);
    }
    QCOMPARE(foundLines, lineAt);
    QCOMPARE(foundColumns, columnAt);
}

// A CR at the end of one piece and an LF at the start of the next are one line end.
void TestLineRule::piecesCountAsTheWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(LineRule, rule);
    QFETCH(Offsets, lineAt);
    QFETCH(Offsets, columnAt);
    const QByteArrayView whole(bytes);
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        LineCounter counter(rule);
        counter.feed(whole.first(cut));
        QCOMPARE(counter.lineEnds(), lineAt.at(cut));
        const QByteArrayView open = counter.feed(whole.sliced(cut));
        QCOMPARE(counter.lineEnds(), lineAt.last());
        // The second piece's bytes in the line left open: all of them, unless that line began in it.
        QCOMPARE(open.size(), qMin(columnAt.last(), whole.size() - cut));
    }
}

void TestLineRule::countsCrLfAndLoneLf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("crLf");
    QTest::addColumn<qsizetype>("loneLf");
    QTest::newRow("CR CR LF: one CR LF") << QByteArray("\r\r\n") << qsizetype(1) << qsizetype(0);
    QTest::newRow("LF CR: one lone LF") << QByteArray("\n\r") << qsizetype(0) << qsizetype(1);
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\n") << qsizetype(1) << qsizetype(2);
}

void TestLineRule::countsCrLfAndLoneLf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, crLf);
    QFETCH(qsizetype, loneLf);
    const LineEndCount count = countLineEnds(bytes);
    QCOMPARE(count.crLf, crLf);
    QCOMPARE(count.loneLf, loneLf);
}

QTEST_MAIN(TestLineRule)
#include "tst_linerule.moc"
