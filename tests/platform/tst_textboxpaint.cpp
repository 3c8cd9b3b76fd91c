// A long line with word wrap off draws only the stretch the pane shows; the
// picture must be the one the toolkit paints when it draws the line whole:
// letters, tabs, marks, a face that shapes, the lines around it, any place
// the pane is scrolled to.

#include "platform/TextBox.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTest>

using namespace quillon::platform;

class TestTextBoxPaint : public QObject {
    Q_OBJECT
private slots:
    void stretchLooksLikeTheWholeLine_data();
    void stretchLooksLikeTheWholeLine();
};

void TestTextBoxPaint::stretchLooksLikeTheWholeLine_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("scrolled"); // the horizontal scroll bar's share of its range
    QTest::addColumn<int>("selected");    // bytes selected from the middle of the text

    const QByteArray words = QByteArray("abc\tdefgh ijk lmnop ").repeated(200);          // 4,000 bytes
    const QByteArray marked = QByteArray("text\x01\x1b more\r text\x81\xff\n x\t").repeated(150); // lone CR, lone LF
    const QByteArray kerning = QByteArray("AVATAR To WAVE Ty \xc4V ").repeated(150);
    const QByteArray around = QByteArray("short line\r\n").repeated(3) + words + "\r\n" + marked + "\r\nend";
    for (double at : {0.0, 0.37, 1.0}) {
        const QByteArray where = QByteArray::number(at);
        QTest::newRow("letters and tabs at " + where) << "DejaVu Sans Mono" << words << at << 0;
        QTest::newRow("marks among the letters at " + where) << "DejaVu Sans Mono" << marked << at << 0;
        QTest::newRow("a face that kerns at " + where) << "DejaVu Sans" << kerning << at << 0;
        QTest::newRow("lines around two long ones at " + where) << "DejaVu Sans Mono" << around << at << 0;
    }
    QTest::newRow("a selection in the line") << "DejaVu Sans Mono" << words << 0.5 << 3000;
}

void TestTextBoxPaint::stretchLooksLikeTheWholeLine()
{
    QFETCH(QString, family);
    QFETCH(QByteArray, text);
    QFETCH(double, scrolled);
    QFETCH(int, selected);
    if (!QFontDatabase::families().contains(family))
        QSKIP("the face is not installed");

    TextBox box;
    box.setFont(QFont(family, 11));
    box.resize(420, 220);
    box.setText(text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (selected > 0)
        box.select(int(text.size() / 2) - selected / 2, selected);
    QScrollBar *bar = box.horizontalScrollBar();
    bar->setValue(int(scrolled * bar->maximum()));
    QVERIFY(bar->maximum() > 10 * box.viewport()->width()); // the line is long indeed

    box.setDrawsVisibleStretch(false);
    const QImage whole = box.viewport()->grab().toImage();
    box.setDrawsVisibleStretch(true);
    const QImage stretch = box.viewport()->grab().toImage();
    QCOMPARE(stretch, whole);
}

QTEST_MAIN(TestTextBoxPaint)
#include "tst_textboxpaint.moc"
