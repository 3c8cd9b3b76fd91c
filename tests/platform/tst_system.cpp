/*
 * Checks the platform helpers against the running toolkit: date and time text, twip conversion,
 * paths, event processing, style drawing, font reading, the busy pointer and windows that stay on
 * top. Conversions are measured against the screen's own dots per inch, and the program's style
 * against the Fusion style it wraps, so no stored pictures are needed. The style tests build the
 * wrapper with programStyle(), take its baseStyle() and draw the same thing with both. Where equal
 * pictures would prove too little, icon loads or threads are counted instead.
 */
#include "platform/BakedIcons.h"
#include "platform/FontPreload.h"
#include "platform/ProgramStyle.h"
#include "platform/System.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>
#include <utility>
#include <QDir>
#include <QFontDatabase>
#include <QScreen>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QWindow>

using namespace quillon::platform;

// The tests share the application: its override cursors, event queue and thread pool. Each test
// should leave these as it found them, since a leftover cursor or a hold on events would upset a
// later one.
class TestSystem : public QObject {
    Q_OBJECT
private slots:
    void dateAndTime_data();
    void dateAndTime();
    void oneInchIsTheScreensDotsPerInch();
    void pixelsSurviveTheTripThroughTwips();
    void twipsSurviveTheTripThroughPixelsToWithinHalfAPixel();
    void trailingSeparator_data();
    void trailingSeparator();
    void pendingEventsRun();
    void pendingEventsWaitWhileHeld();
    void picturesFromRawPixels_data();
    void picturesFromRawPixels();
    void deferredStyleIconsDrawLikeTheStylesOwn_data();
    void deferredStyleIconsDrawLikeTheStylesOwn();
    void deferredStyleIconsLoadOnlyWhenDrawn();
    void scrollBarsDrawLikeTheStylesOwn_data();
    void scrollBarsDrawLikeTheStylesOwn();
    void longScrollBarsDrawLikeTheStylesOwnAtEveryPlace();
    void longScrollBarsStartNoThread();
    void fontConfigurationIsReadAhead();
    void busyPointerLastsAsLongAsItsObject();
    void staysOnTopKeepsTheNativeWindow();
    void staysOnTopBeforeTheWindowExists();
};

void TestSystem::dateAndTime_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // March 7 tells the two orders apart: month first gives 03-07, day first would give 07-03.
    QTest::newRow("single digits get a leading zero")
        << QDateTime(QDate(2001, 3, 7), QTime(9, 5, 3)) << "03-07-2001" << "09:05:03";
    QTest::newRow("last second of a year")
        << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)) << "12-31-1999" << "23:59:59";
    QTest::newRow("midnight, 24-hour clock")
        << QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0)) << "02-29-2024" << "00:00:00";
    QTest::newRow("afternoon is not 12-hour")
        << QDateTime(QDate(2030, 10, 10), QTime(13, 7, 0)) << "10-10-2030" << "13:07:00";
}

void TestSystem::dateAndTime()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QCOMPARE(dateText(when), date);
    QCOMPARE(timeText(when), time);
}

void TestSystem::oneInchIsTheScreensDotsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // 1440 twips make an inch, so at 96 dots per inch this gives 96 pixels.
    QCOMPARE(twipsToPixelsX(1440), qRound(screen->logicalDotsPerInchX()));
    QCOMPARE(twipsToPixelsY(1440), qRound(screen->logicalDotsPerInchY()));
    // Ten inches must be rounded once, at the end. At 96.4 dots per inch that gives 964, while ten
    // rounded inches would give 960.
    QCOMPARE(twipsToPixelsX(14400), qRound(10 * screen->logicalDotsPerInchX()));
    QCOMPARE(twipsToPixelsX(0), 0);
    QCOMPARE(pixelsToTwipsX(0), 0);
    const int inchX = qRound(screen->logicalDotsPerInchX());
    const int inchY = qRound(screen->logicalDotsPerInchY());
    // The arguments are left, top, width and height. At 96 dots per inch the result is 96, 192,
    // 48, 96.
    QCOMPARE(twipsRect(1440, 2880, 720, 1440), QRect(inchX, 2 * inchY, inchX / 2, inchY));
    QCOMPARE(twipsRect(0, 0, -300, -15).size(), QSize(0, 0)); // a negative size is no size
}

void TestSystem::pixelsSurviveTheTripThroughTwips()
{
    // The trip is exact because a twip is much finer than a pixel: at 96 dots per inch a pixel is
    // 15 twips, so rounding to a whole twip cannot move the result to another pixel. There 3000
    // pixels are 45000 twips, more than a signed 16-bit number holds.
    for (int px = -3000; px <= 3000; ++px) {
        QCOMPARE(twipsToPixelsX(pixelsToTwipsX(px)), px);
        QCOMPARE(twipsToPixelsY(pixelsToTwipsY(px)), px);
        // Negative positions (a window left of the screen) mirror positive ones.
        QCOMPARE(pixelsToTwipsX(-px), -pixelsToTwipsX(px));
    }
}

void TestSystem::twipsSurviveTheTripThroughPixelsToWithinHalfAPixel()
{
    const double twipsPerPixelX = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const double twipsPerPixelY = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // At 15 twips to the pixel, a step of 7 shares no factor with it, so the values fall on every
    // offset within a pixel.
    for (int tw = -20000; tw <= 20000; tw += 7) {
        // Rounding to a whole pixel loses up to half a pixel, and rounding back to a whole twip
        // needs the extra 1. At 96 dots per inch, 7 twips become pixel 0 and return as 0: off by
        // 7, within 8.5.
        QVERIFY(std::abs(pixelsToTwipsX(twipsToPixelsX(tw)) - tw) <= twipsPerPixelX / 2 + 1);
        QVERIFY(std::abs(pixelsToTwipsY(twipsToPixelsY(tw)) - tw) <= twipsPerPixelY / 2 + 1);
        // A larger measure must not land on a smaller pixel, or edges laid out in twips could
        // change places.
        QVERIFY(twipsToPixelsX(tw) <= twipsToPixelsX(tw + 7));
    }
}

void TestSystem::trailingSeparator_data()
{
    // Expected values are built with the system's own separator, so the rows hold where that is a
    // backslash too.
    const QString sep = QDir::separator();
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("expected");
    QTest::newRow("appended") << QDir::toNativeSeparators("/opt/quillon")
                              << QDir::toNativeSeparators("/opt/quillon") + sep;
    QTest::newRow("already there") << QDir::toNativeSeparators("/opt/quillon/")
                                   << QDir::toNativeSeparators("/opt/quillon/");
    QTest::newRow("blank in the name") << QDir::toNativeSeparators("/home/a b")
                                       << QDir::toNativeSeparators("/home/a b") + sep;
    // The root already ends in a separator and must not get a second one.
    QTest::newRow("root") << QString(sep) << QString(sep);
    QTest::newRow("forward slashes become native") << QStringLiteral("/opt/q")
                                                   << QDir::toNativeSeparators("/opt/q/");
    QTest::newRow("empty stays empty, not the root") << QString() << QString();
}

void TestSystem::trailingSeparator()
{
    QFETCH(QString, dir);
    QFETCH(QString, expected);
    QCOMPARE(withTrailingSeparator(dir), expected);
}

void TestSystem::pendingEventsRun()
{
    int ran = 0;
    // A posted call and a zero timer reach the event loop by different ways. Neither may run
    // before the loop does, and a single processPendingEvents() must run both.
    QMetaObject::invokeMethod(this, [&ran] { ++ran; }, Qt::QueuedConnection);
    QTimer::singleShot(0, this, [&ran] { ++ran; });
    QCOMPARE(ran, 0);
    processPendingEvents();
    QCOMPARE(ran, 2);
}

void TestSystem::pendingEventsWaitWhileHeld()
{
    int ran = 0;
    {
        // Holds nest. Events are asked for under two holds, then under one, then under none, and
        // the posted call must wait in the queue until the last of these instead of being dropped.
        const PendingEventsHold outer;
        {
            const PendingEventsHold inner;
            QMetaObject::invokeMethod(this, [&ran] { ++ran; }, Qt::QueuedConnection);
            processPendingEvents();
        }
        processPendingEvents(); // the outer hold still stands
        QCOMPARE(ran, 0);
    }
    processPendingEvents();
    QCOMPARE(ran, 1);
}

void TestSystem::picturesFromRawPixels_data()
{
    QTest::addColumn<QByteArray>("pixels");
    QTest::addColumn<int>("side");
    QTest::newRow("nothing") << QByteArray() << 0;
    // A pixel takes four bytes, so 15 bytes are three pixels and a rest. The 12 bytes of the next
    // row are whole pixels but fill no square.
    QTest::newRow("a broken pixel") << QByteArray(15, 'x') << 0;
    QTest::newRow("three pixels: no square") << QByteArray(12, 'x') << 0;
    QByteArray fourPixels;
    // The bytes are appended in the machine's own order, which is how QImage keeps 32-bit pixels.
    // No colour part exceeds its alpha, as premultiplied pixels require.
    for (const quint32 argb : {0xff102030u, 0x80402010u, 0x00000000u, 0xffffffffu})
        fourPixels.append(reinterpret_cast<const char *>(&argb), 4);
    QTest::newRow("two by two") << fourPixels << 2;
}

void TestSystem::picturesFromRawPixels()
{
    QFETCH(QByteArray, pixels);
    QFETCH(int, side);
    const QImage image = squareImageFromPixels(pixels);
    QCOMPARE(image.width(), side);
    QCOMPARE(image.height(), side);
    // An empty image has no pixels to compare.
    if (side == 0)
        return;
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // A row of two pixels is 8 bytes and needs no padding, so the image's memory can be compared
    // with the input as one block.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())), pixels);
}

void TestSystem::deferredStyleIconsDrawLikeTheStylesOwn_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("menu bar overflow arrow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("reload") << int(QStyle::SP_BrowserReload);
    QTest::newRow("message box warning") << int(QStyle::SP_MessageBoxWarning);
}

void TestSystem::deferredStyleIconsDrawLikeTheStylesOwn()
{
    QFETCH(int, which);
    const std::unique_ptr<QStyle> style(programStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // The cast relies on programStyle() returning a QProxyStyle. The base it wraps is the Fusion
    // style made above, which serves as the reference.
    const QStyle *base = static_cast<QProxyStyle *>(style.get())->baseStyle();
    const auto pixmap = QStyle::StandardPixmap(which);
    const QIcon deferred = style->standardIcon(pixmap);
    QVERIFY(!deferred.isNull());
    const QIcon own = base->standardIcon(pixmap);
    for (const int side : {16, 32}) {
        // Layout asks for the size before anything is drawn, so a deferred icon must give the same
        // answer as the real one.
        QCOMPARE(deferred.actualSize(QSize(side, side)), own.actualSize(QSize(side, side)));
        QCOMPARE(deferred.pixmap(side).toImage(), own.pixmap(side).toImage());
    }
}

namespace {
// A style that counts the standard icons it is asked to load.
class CountingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Mutable because standardIcon() is const. This style sits beneath the program's style, so it
    // counts the requests that get through to the base.
    mutable int loads = 0;
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        ++loads;
        return QProxyStyle::standardIcon(which, option, widget);
    }
};
} // namespace

void TestSystem::deferredStyleIconsLoadOnlyWhenDrawn()
{
    // The wrapper takes this style over, so the plain pointer is for reading the count and is good
    // while the wrapper lives.
    auto *counting = new CountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> style(programStyle(counting));
    // Asked for without option or widget, which is the case that is deferred.
    const QIcon arrow = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QVERIFY(!arrow.isNull()); // a button asks this while it is laid out
    QCOMPARE(counting->loads, 0);
    QVERIFY(!arrow.pixmap(16).isNull());
    QCOMPARE(counting->loads, 1);
    QVERIFY(!arrow.pixmap(32).isNull());
    QCOMPARE(counting->loads, 1); // loaded once, then kept
    QStyleOption option;
    // An option on the stack may be gone by the time an icon is drawn. Nothing is drawn here, yet
    // the count rises from 1 to 2.
    style->standardIcon(QStyle::SP_BrowserReload, &option);
    QCOMPARE(counting->loads, 2); // with an option: at once
}

void TestSystem::scrollBarsDrawLikeTheStylesOwn_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("value"); // of 0 to 1,000
    QTest::addColumn<double>("pressedAt"); // where along the bar the mouse is held, 0 to 1; none below 0
    QTest::addColumn<QPoint>("origin"); // where the bar lies on the picture
    // The first rows sit on the band limits: exactly one band, then a last band of a single row
    // after one and after two full ones.
    QTest::newRow("one band") << true << kScrollBarBandRows << 500 << -1.0 << QPoint();
    QTest::newRow("one row more than a band") << true << kScrollBarBandRows + 1 << 500 << -1.0 << QPoint();
    QTest::newRow("two bands and one row") << true << 2 * kScrollBarBandRows + 1 << 0 << -1.0 << QPoint();
    QTest::newRow("a pane's, at the top") << true << 283 << 0 << -1.0 << QPoint();
    // An origin away from zero shows up bands that are placed from the picture's corner instead of
    // the bar's.
    QTest::newRow("a pane's, at the end") << true << 283 << 1000 << -1.0 << QPoint(5, 37);
    QTest::newRow("slider across a band's edge, pressed") << true << 300 << 200 << 0.22 << QPoint(3, 1);
    QTest::newRow("down arrow pressed") << true << 300 << 900 << 0.99 << QPoint();
    QTest::newRow("tall") << true << 1500 << 333 << -1.0 << QPoint(0, 11);
    QTest::newRow("horizontal") << false << 600 << 500 << -1.0 << QPoint(2, 2);
    QTest::newRow("horizontal, slider pressed") << false << 584 << 300 << 0.33 << QPoint(0, 9);
    QTest::newRow("horizontal, right arrow pressed") << false << 584 << 1000 << 0.99 << QPoint();
}

namespace {
// A scroll bar of 0 to 1,000 drawn by a style, as its widget draws it.
struct DrawnBar {
    QScrollBar bar;
    QPoint origin;

    DrawnBar(Qt::Orientation orientation, int length, int value, QStyle *base)
        : bar(orientation)
    {
        bar.setRange(0, 1000);
        // A page of 20 against a range of 1,000 keeps the slider short, with a stretch of groove
        // beside it.
        bar.setPageStep(20);
        bar.setValue(value);
        const int thickness = base->pixelMetric(QStyle::PM_ScrollBarExtent);
        bar.resize(orientation == Qt::Vertical ? QSize(thickness, length) : QSize(length, thickness));
        // A widget does not own the style it is given, so the style must outlive the bar. The
        // tests therefore declare it first.
        bar.setStyle(base);
    }
    // On the window's format, over a background the bar does not paint over.
    QImage drawnBy(QStyle *style)
    {
        // The margin of 8 by 40 leaves room for the origins in the table, the largest being 5, 37.
        QImage image(bar.size() + QSize(8, 40), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(12, 200, 90));
        // Without a style the bare background comes back, against which a test can see that the
        // bar painted something.
        if (style) {
            bar.setStyle(style);
            bar.render(&image, origin);
        }
        return image;
    }
};
} // namespace

void TestSystem::scrollBarsDrawLikeTheStylesOwn()
{
    QFETCH(bool, vertical);
    QFETCH(int, length);
    QFETCH(int, value);
    QFETCH(double, pressedAt);
    QFETCH(QPoint, origin);
    const std::unique_ptr<QStyle> style(programStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QStyle *base = static_cast<QProxyStyle *>(style.get())->baseStyle();
    DrawnBar drawn(vertical ? Qt::Vertical : Qt::Horizontal, length, value, base);
    drawn.origin = origin;
    const QSize size = drawn.bar.size();
    // The middle of the bar's thickness, at a share of its length: 0.22 of 300 is row 66, and 0.99
    // is row 297, three from the end. With -1 the point goes unused.
    const QPoint at = vertical ? QPoint(size.width() / 2, int(length * pressedAt)) : QPoint(int(length * pressedAt), size.height() / 2);
    if (pressedAt >= 0)
        QTest::mousePress(&drawn.bar, Qt::LeftButton, {}, at);
    // Both drawings are made while the button is held, and no event loop runs between them, so a
    // pressed arrow cannot move the value from one to the other.
    const QImage banded = drawn.drawnBy(style.get());
    QVERIFY(banded != drawn.drawnBy(nullptr)); // the bar is there to compare
    QCOMPARE(banded, drawn.drawnBy(base));
    if (pressedAt >= 0)
        QTest::mouseRelease(&drawn.bar, Qt::LeftButton, {}, at);
}

void TestSystem::longScrollBarsDrawLikeTheStylesOwnAtEveryPlace()
{
    const std::unique_ptr<QStyle> style(programStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QStyle *base = static_cast<QProxyStyle *>(style.get())->baseStyle();
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        for (const int length : {100, 190, 283, 411, 584}) {
            // Steps of 13 give 77 values, the last being 988, for each orientation and length: 770
            // comparisons. The far end at 1,000 is in the table of the test before.
            for (int value = 0; value <= 1000; value += 13) {
                DrawnBar drawn(orientation, length, value, base);
                if (drawn.drawnBy(style.get()) != drawn.drawnBy(base))
                    QFAIL(qPrintable(QStringLiteral("%1, %2 pixels long, at %3 of 1,000")
                                         .arg(orientation == Qt::Vertical ? "vertical" : "horizontal")
                                         .arg(length)
                                         .arg(value)));
            }
        }
    }
}

void TestSystem::longScrollBarsStartNoThread()
{
    // The pictures alone would be the same if the bars were drawn whole: the
    // point is that the toolkit's fill threads never start.
    const QDir threads(QStringLiteral("/proc/self/task"));
    // Linux shows one folder here for each thread of the process, so counting folders counts
    // threads.
    if (!threads.exists())
        QSKIP("this system does not list a process's threads");
    const auto threadCount = [&threads] { return threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    const std::unique_ptr<QStyle> style(programStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QStyle *base = static_cast<QProxyStyle *>(style.get())->baseStyle();
    // The threads of earlier drawing end; others may still be ending.
    QThreadPool::globalInstance()->waitForDone();
    qsizetype before = threadCount();
    // Looks again every 20 milliseconds, for about a second at most, until two counts in a row
    // agree.
    for (int look = 0; look < 50; ++look) {
        QTest::qWait(20);
        // After this line "before" holds the new count and "now" the earlier one. With 9 and then
        // 7 threads the loop goes on; with 7 and 7 it stops, and 7 is the count to compare with.
        const qsizetype now = std::exchange(before, threadCount());
        if (now == before)
            break;
    }
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        DrawnBar drawn(orientation, 411, 500, base);
        drawn.drawnBy(style.get());
    }
    // Fewer is allowed, as a thread that was counted may still end in the meantime.
    QVERIFY(threadCount() <= before);
    // The count does see them: the style's own drawing of a tall bar starts some.
    DrawnBar drawn(Qt::Vertical, 411, 500, base);
    drawn.drawnBy(base);
    // Pool threads stay for a while after their work is done, so they can still be counted once
    // the drawing has returned.
    QVERIFY(threadCount() > before);
    QThreadPool::globalInstance()->waitForDone();
}

void TestSystem::fontConfigurationIsReadAhead()
{
#if defined(Q_OS_LINUX)
    {
        // awaitReading() is static, so it can be called without the object at hand. It is called
        // twice while the object lives and once after its end, and must return each time.
        FontPreload fonts;
        QVERIFY(fonts.started()); // the toolkit finds its fonts through fontconfig here
        FontPreload::awaitReading();
        FontPreload::awaitReading(); // a second wait has nothing to wait for
        QVERIFY(!QFontDatabase::families().isEmpty());
    }
    FontPreload::awaitReading(); // none left to wait for
    FontPreload unwaited; // ending without a wait still waits for the reading
    QVERIFY(unwaited.started());
#else
    QSKIP("the toolkit finds its fonts without fontconfig here");
#endif
}

void TestSystem::busyPointerLastsAsLongAsItsObject()
{
    // A cursor left by an earlier test would make the checks below pass for the wrong reason.
    QVERIFY(!QApplication::overrideCursor());
    {
        BusyPointer outer;
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // Override cursors form a stack, so each object must take off just its own entry. If
            // the inner one cleared the stack, the check after its block would fail.
            BusyPointer inner;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Also guards the next line, which follows the pointer.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QApplication::overrideCursor());
}

void TestSystem::staysOnTopKeepsTheNativeWindow()
{
    QWidget window;
    window.resize(200, 100);
    window.move(40, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The handle and id are kept because QWidget::setWindowFlags() hides a window and can replace
    // its native one. Unchanged values, with the window still visible in its place, show that
    // setStaysOnTop() went another way.
    QWindow *handle = window.windowHandle();
    const WId id = window.winId();
    const QPoint pos = window.pos();

    setStaysOnTop(&window, true);
    QCOMPARE(window.windowHandle(), handle);
    QCOMPARE(window.winId(), id);
    // Read from the native window's object, where the hint has to arrive to have any effect.
    QVERIFY(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), pos);

    setStaysOnTop(&window, false);
    QCOMPARE(window.winId(), id);
    QVERIFY(!handle->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());

    setStaysOnTop(nullptr, true); // nothing to do, no crash
}

void TestSystem::staysOnTopBeforeTheWindowExists()
{
    QWidget window;
    // Before the first show there is no native window to set the hint on, so it has to go into the
    // widget's own flags.
    QVERIFY(!window.windowHandle());
    setStaysOnTop(&window, true);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Setting the hint must not show the window early.
    QVERIFY(!window.isVisible());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The native window made by show() takes the hint over from the widget.
    QVERIFY(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

// Widgets, cursors and screens need a full QApplication, which this macro creates before the tests
// run.
QTEST_MAIN(TestSystem)
#include "tst_system.moc"
