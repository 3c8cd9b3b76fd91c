// What the pane leaves out of a paint must not show.
// - A long line with word wrap off draws only the stretch the pane shows; the
//   picture must be the one the toolkit paints when it draws the line whole:
//   letters, tabs, marks, a face that shapes, the lines around it, any place
//   the pane is scrolled to.
// - A focus change repaints the caret, not the frame and the scroll bars,
//   where the style's frame looks the same either way.

#include "platform/ProgramStyle.h"
#include "platform/TextBox.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace quillon::platform;

class TestTextBoxPaint : public QObject {
    Q_OBJECT
private slots:
    void stretchLooksLikeTheWholeLine_data();
    void stretchLooksLikeTheWholeLine();
    void focusChangeRepaintsOnlyTheCaret_data();
    void focusChangeRepaintsOnlyTheCaret();
};

namespace {
// The areas painted in the widgets it watches, each in the window's coordinates.
class PaintLog : public QObject {
public:
    explicit PaintLog(const QList<QWidget *> &watched)
    {
        for (QWidget *w : watched)
            w->installEventFilter(this);
    }
    QMap<QWidget *, QRegion> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(watched);
            painted[w] += static_cast<QPaintEvent *>(event)->region().translated(w->mapTo(w->window(), QPoint()));
        }
        return false;
    }
};
} // namespace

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

void TestTextBoxPaint::focusChangeRepaintsOnlyTheCaret_data()
{
    QTest::addColumn<bool>("programStyle");
    QTest::addColumn<bool>("framePainted");
    QTest::newRow("the program's style") << true << false;
    QTest::newRow("the toolkit's own style alone") << false << true;
}

void TestTextBoxPaint::focusChangeRepaintsOnlyTheCaret()
{
    QFETCH(bool, programStyle);
    QFETCH(bool, framePainted);
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> style(programStyle ? quillon::platform::programStyle(fusion) : fusion);

    QWidget window;
    auto *other = new QLineEdit(&window);
    auto *box = new TextBox(&window);
    auto *column = new QVBoxLayout(&window);
    column->addWidget(other);
    column->addWidget(box);
    for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(box->verticalScrollBar()),
                       static_cast<QWidget *>(box->horizontalScrollBar())})
        w->setStyle(style.get());
    box->setText(QByteArray("a line of words that is longer than the pane is wide, by far\r\n").repeated(60));
    window.resize(360, 260);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QTest::qWait(20);

    for (const bool toBox : {true, false}) {
        PaintLog log({box, box->viewport(), box->verticalScrollBar(), box->horizontalScrollBar()});
        (toBox ? static_cast<QWidget *>(box) : other)->setFocus();
        QTRY_VERIFY(box->hasFocus() == toBox);
        QTest::qWait(20);
        const bool frame = log.painted.contains(box) || log.painted.contains(box->verticalScrollBar())
                           || log.painted.contains(box->horizontalScrollBar());
        QCOMPARE(frame, framePainted);
        // The caret's line, no more: the rest of the text stays as it was.
        const QRect caret = box->cursorRect().translated(box->viewport()->mapTo(&window, QPoint()));
        const QRegion text = log.painted.value(box->viewport());
        QVERIFY(text.intersects(caret)); // the caret shows, or goes
        if (!framePainted)
            QVERIFY(text.boundingRect().height() <= 2 * caret.height());

        // What the window shows is what a full repaint draws; with the focus,
        // but for the caret's blink.
        QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QImage full = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), full.size());
        if (toBox) {
            for (QImage *picture : {&shown, &full})
                QPainter(picture).fillRect(caret.adjusted(-2, -2, 2, 2), Qt::magenta);
        }
        QCOMPARE(shown, full);
    }
}

QTEST_MAIN(TestTextBoxPaint)
#include "tst_textboxpaint.moc"
