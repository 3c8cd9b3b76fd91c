// Which stretches of a long line go without the shaping step, per face:
// a face that shapes none of the line's pairs lays the stretches between
// marks out unshaped; a short line, one dense with marks, or a face that
// kerns a pair of the line keeps shaping.

#include "platform/ByteView.h"
#include "platform/LineLayout.h"

#include <QFontDatabase>
#include <QTest>

using namespace quillon::platform;
using Stretches = QList<std::pair<int, int>>;

class TestLineLayout : public QObject {
    Q_OBJECT
private slots:
    void init() { FaceShaping::shared().forget(); } // each row finds out afresh
    void unshapedStretches_data();
    void unshapedStretches();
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

QTEST_MAIN(TestLineLayout)
#include "tst_linelayout.moc"
