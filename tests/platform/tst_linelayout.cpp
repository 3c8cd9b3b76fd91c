// Which stretches of a long line go without the shaping step, per face:
// a face that shapes none of the line's pairs lays the stretches between
// marks out unshaped; a short line, one dense with marks, or a face that
// kerns a pair of the line keeps shaping. A wrapped long line in which
// nothing breaks is wrapped at any character, on the screen lines the word
// rule gives it.

#include "platform/ByteView.h"
#include "platform/LineLayout.h"
#include "platform/TextBox.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace quillon::platform;
using Stretches = QList<std::pair<int, int>>;

class TestLineLayout : public QObject {
    Q_OBJECT
private slots:
    void init() { FaceShaping::shared().forget(); } // each row finds out afresh
    void unshapedStretches_data();
    void unshapedStretches();
    void formatsOfAPaneLine_data();
    void formatsOfAPaneLine();
    void wrapsWhereTheWordRuleWraps_data();
    void wrapsWhereTheWordRuleWraps();
};

void TestLineLayout::unshapedStretches_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Stretches>("unshaped");
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(40); // 1,760
    const QString nul(QChar(0));
    QTest::newRow("monospaced, a long line of words")
        << "DejaVu Sans Mono" << words << Stretches{{0, int(words.size())}};
    QTest::newRow("monospaced, two marks split it in three")
        << "DejaVu Sans Mono" << words.left(500) + nul + words.left(700) + nul + words.left(300)
        << Stretches{{0, 500}, {501, 700}, {1202, 300}};
    QTest::newRow("monospaced, a short line stays shaped") << "DejaVu Sans Mono" << words.left(1000) << Stretches{};
    QTest::newRow("monospaced, dense with marks") << "DejaVu Sans Mono" << (words.left(9) + nul).repeated(200)
                                                  << Stretches{};
    QTest::newRow("a face that kerns a pair of the line") << "DejaVu Sans" << QStringLiteral("-T ").repeated(500)
                                                         << Stretches{};
    QTest::newRow("the same face without such a pair") << "DejaVu Sans" << QStringLiteral("ab ").repeated(500)
                                                       << Stretches{{0, 1500}};
}

void TestLineLayout::unshapedStretches()
{
    QFETCH(QString, family);
    QFETCH(QString, line);
    QFETCH(Stretches, unshaped);
    if (!QFontDatabase::families().contains(family))
        QSKIP("the face is not installed");
    const QFont font(family, 10);
    QCOMPARE(FaceShaping::shared().unshapedStretches(line, view::marksIn(line), font, CharTable::Cp1252), unshaped);
    // Asked again, the kept answer is the same.
    QCOMPARE(FaceShaping::shared().unshapedStretches(line, view::marksIn(line), font, CharTable::Cp1252), unshaped);
}

namespace {
// The formats of the pane's first line as (start, length, kind): "room" for a
// mark widened to two cells, "unshaped" for a stretch without the shaping step.
using Kinds = QList<std::tuple<int, int, QString>>;
Kinds formatKinds(const TextBox &box)
{
    Kinds out;
    const qreal cell = QFontMetricsF(box.font()).horizontalAdvance(QLatin1Char('x'));
    for (const auto &range : box.document()->firstBlock().layout()->formats()) {
        const bool room = range.format.fontLetterSpacingType() == QFont::AbsoluteSpacing
                          && range.format.fontLetterSpacing() == cell;
        const bool unshaped = range.format.fontStyleStrategy() & QFont::PreferNoShaping;
        out.append({range.start, range.length, room ? "room" : unshaped ? "unshaped" : "other"});
    }
    return out;
}
} // namespace

void TestLineLayout::formatsOfAPaneLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Kinds>("formats");
    QTest::addColumn<int>("deleted"); // a byte Delete takes afterwards, or -1
    QTest::addColumn<Kinds>("after");
    const QByteArray words = QByteArray("the quick brown fox jumps over the lazy dog ").repeated(40).left(1500);
    QTest::newRow("a short line of letters has none") << QByteArray("abc def\r\nghi") << Kinds{} << -1 << Kinds{};
    QTest::newRow("neighbouring marks share one range")
        << QByteArray("ab\0\x1b cd\x7f", 8) << Kinds{{2, 2, "room"}, {7, 1, "room"}} << 2
        << Kinds{{2, 1, "room"}, {6, 1, "room"}};
    QTest::newRow("the last mark deleted, the line has none") << QByteArray("ab\x1b", 3) << Kinds{{2, 1, "room"}} << 2
                                                          << Kinds{};
    QTest::newRow("a long line: stretches unshaped around a mark")
        << words.left(500) + QByteArray(1, '\0') + words.left(999)
        << Kinds{{0, 500, "unshaped"}, {500, 1, "room"}, {501, 999, "unshaped"}} << 500
        << Kinds{{0, 1499, "unshaped"}};
}

void TestLineLayout::formatsOfAPaneLine()
{
    QFETCH(QByteArray, text);
    QFETCH(Kinds, formats);
    QFETCH(int, deleted);
    QFETCH(Kinds, after);
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono")))
        QSKIP("the face is not installed");
    TextBox box;
    box.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    box.setText(text);
    QCOMPARE(formatKinds(box), formats);
    if (deleted >= 0) {
        box.select(deleted, 1);
        QTest::keyClick(&box, Qt::Key_Delete);
    }
    QCOMPARE(formatKinds(box), after);
    // A change of face widens the marks anew, to the new cell.
    box.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 16));
    QCOMPARE(formatKinds(box), after);
}

namespace {
// Where the screen lines of the pane's first line start, and where the word
// rule of the pane would start them: the same text, formats, face, option
// and width, laid out on its own.
std::pair<QList<int>, QList<int>> lineStarts(const TextBox &box)
{
    const QTextBlock block = box.document()->firstBlock();
    QTextLayout *pane = block.layout();
    QList<int> shown;
    for (int n = 0; n < pane->lineCount(); ++n)
        shown.append(pane->lineAt(n).textStart());
    QTextLayout words(block.text(), box.document()->defaultFont());
    words.setFormats(pane->formats());
    words.setTextOption(box.document()->defaultTextOption());
    QList<int> byWords;
    words.beginLayout();
    for (QTextLine line = words.createLine(); line.isValid(); line = words.createLine()) {
        line.setLineWidth(pane->lineAt(0).width());
        byWords.append(line.textStart());
    }
    words.endLayout();
    return {shown, byWords};
}
} // namespace

void TestLineLayout::wrapsWhereTheWordRuleWraps_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("anywhere"); // laid out at any character
    const QByteArray x(5000, 'x');
    QByteArray base64;
    for (int i = 0; i < 5000; ++i)
        base64 += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+="[i * 7 % 64];
    QTest::newRow("one long word") << x << true;
    QTest::newRow("base64 letters") << base64 << true;
    QTest::newRow("a long word with marks") << x.left(3000) + QByteArray(1, '\0') + "\x1b" + x.left(2000) << true;
    QTest::newRow("words, then a long word") << "some words first " + x << false;
    QTest::newRow("a long line of words") << QByteArray("the quick brown fox jumps ").repeated(200) << false;
    QTest::newRow("a short word") << x.left(900) << false;
}

void TestLineLayout::wrapsWhereTheWordRuleWraps()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, anywhere);
    TextBox box;
    box.setWrap(true);
    box.resize(400, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setText(text);
    QCoreApplication::processEvents();
    const auto option = [&] { return box.document()->firstBlock().layout()->textOption().wrapMode(); };
    const auto [shown, byWords] = lineStarts(box);
    QVERIFY(shown.size() > 1);
    QCOMPARE(shown, byWords);
    QCOMPARE(option() == QTextOption::WrapAnywhere, anywhere);
    // A key in the line lays it out again at once; a narrower pane later.
    box.setSelStart(int(text.size() / 2));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&box, &press);
    const auto [typedShown, typedByWords] = lineStarts(box);
    QCOMPARE(typedShown, typedByWords);
    QCOMPARE(option() == QTextOption::WrapAnywhere, anywhere);
    box.resize(250, 300);
    QCoreApplication::processEvents();
    const auto [narrowShown, narrowByWords] = lineStarts(box);
    QVERIFY(narrowShown.size() > shown.size());
    QCOMPARE(narrowShown, narrowByWords);
    QCOMPARE(option() == QTextOption::WrapAnywhere, anywhere);
    // Back in the pane's option: a line without wrap is one screen line.
    QCOMPARE(box.document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QTEST_MAIN(TestLineLayout)
#include "tst_linelayout.moc"
