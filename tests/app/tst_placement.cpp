// Whole on any screen: the main window's stored placement and every form
// over it, for screens of several sizes at several scale factors, end within
// the screen's available area, moved the least way and cut only where larger.
#include "app/Placement.h"

#include <QTest>

using namespace quillon;

namespace {
// The stored placement is in twips; Qt's logical pixels keep 96 DPI at any
// scale factor, so 15 twips make a pixel and only the screen gets smaller.
constexpr int kTwipsPerPixel = 15;

struct Screen {
    QSize physical;
    int panel = 0; // a bar along the bottom, in physical pixels
};

// The available area in logical pixels, as Qt gives it under QT_SCALE_FACTOR.
QRect availableArea(const Screen &screen, double scale)
{
    return {0, 0, int(screen.physical.width() / scale), int((screen.physical.height() - screen.panel) / scale)};
}

QRect frameOf(const QRect &place, const QMargins &frame)
{
    return {place.topLeft(), place.size().grownBy(frame)};
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What every placement must give, checked without repeating the rule: within
// the area; unchanged where it fitted; as large as it was, or where it was
// larger, as large as the area allows; and moved only as far as needed, so a
// moved frame touches the edge on the side it came from.
void verifyKeptWhole(const QRect &wanted, const QMargins &margins, const QRect &area, const QRect &got)
{
    const QRect was = frameOf(wanted, margins);
    const QRect now = frameOf(got, margins);
    const QByteArray what = (describe(wanted) + QStringLiteral(" -> ") + describe(got) + QStringLiteral(" in ")
                             + describe(area)).toUtf8();
    QVERIFY2(area.contains(now), what);
    if (area.contains(was))
        QVERIFY2(got == wanted, what);
    QVERIFY2(now.width() == std::min(was.width(), area.width()), what);
    QVERIFY2(now.height() == std::min(was.height(), area.height()), what);
    if (now.x() > was.x())
        QVERIFY2(now.left() == area.left(), what);
    if (now.x() < was.x())
        QVERIFY2(now.right() == area.right() || now.width() == area.width(), what);
    if (now.y() > was.y())
        QVERIFY2(now.top() == area.top(), what);
    if (now.y() < was.y())
        QVERIFY2(now.bottom() == area.bottom() || now.height() == area.height(), what);
}

// A form centred over the main window, as the forms place themselves.
QRect centredOver(const QRect &main, const QSize &form)
{
    return {main.center().x() - form.width() / 2, main.center().y() - form.height() / 2, form.width(),
            form.height()};
}
} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void storedPlacementAndFormsEndWithinTheScreen_data();
    void storedPlacementAndFormsEndWithinTheScreen();
    void theScreenHoldingMostOfTheWindowTakesIt_data();
    void theScreenHoldingMostOfTheWindowTakesIt();
};

void TestPlacement::storedPlacementAndFormsEndWithinTheScreen_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QRect>("stored"); // left, top, width, height in twips

    const QList<std::pair<const char *, Screen>> screens{
        {"1280 x 1024", {{1280, 1024}, 0}},
        {"1920 x 1080 with a panel", {{1920, 1080}, 40}},
        {"1024 x 768", {{1024, 768}, 0}},
        {"800 x 600 with a panel", {{800, 600}, 30}},
    };
    const QList<double> scales{1.0, 1.5, 2.0};
    const QList<std::pair<const char *, QRect>> placements{
        {"the default place", {0, 0, 9600, 5685}},
        {"a wide window at the left", {750, 600, 15000, 9000}},
        {"past the right edge", {16000, 1500, 9600, 5685}},
        {"below the bottom", {600, 14000, 9600, 5685}},
        {"above and left of the screen", {-3000, -2000, 9600, 5685}},
        {"a maximised window's place kept", {-60, -60, 19320, 15480}},
        {"on a second screen to the right", {30000, 600, 9600, 5685}},
        {"larger than any screen", {-500, 0, 32000, 20000}},
    };
    const QList<std::pair<const char *, QMargins>> frames{
        {"no window manager", {}},
        {"caption bar and borders", {4, 28, 4, 4}},
    };
    for (const auto &[screenName, screen] : screens) {
        for (double scale : scales) {
            for (const auto &[placeName, twips] : placements) {
                for (const auto &[frameName, margins] : frames) {
                    const QRect stored(twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel,
                                       twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel);
                    QTest::addRow("%s at %.1f: %s, %s", screenName, scale, placeName, frameName)
                        << availableArea(screen, scale) << margins << stored;
                }
            }
        }
    }
}

void TestPlacement::storedPlacementAndFormsEndWithinTheScreen()
{
    QFETCH(QRect, area);
    QFETCH(QMargins, margins);
    QFETCH(QRect, stored);

    const QRect main = placeWithin(stored, margins, area);
    verifyKeptWhole(stored, margins, area, main);
    // The forms centre themselves over the main window where it now is,
    // then are kept on the screen: a small box, the print view, and a form
    // larger than the smaller screens.
    for (const QSize form : {QSize(3600 / kTwipsPerPixel, 1800 / kTwipsPerPixel),
                             QSize(7245 / kTwipsPerPixel, 5520 / kTwipsPerPixel), QSize(1100, 820)}) {
        const QRect centred = centredOver(frameOf(main, margins), form);
        verifyKeptWhole(centred, margins, area, placeWithin(centred, margins, area));
    }
}

void TestPlacement::theScreenHoldingMostOfTheWindowTakesIt_data()
{
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("chosen"); // index into areas

    const QRect primary(0, 0, 1280, 1024);
    const QRect right(1280, 0, 1920, 1080);
    QTest::newRow("on the primary screen") << QList<QRect>{primary, right} << QRect(100, 100, 640, 380) << 0;
    QTest::newRow("on the second screen") << QList<QRect>{primary, right} << QRect(2000, 100, 640, 380) << 1;
    QTest::newRow("across both, mostly on the second")
        << QList<QRect>{primary, right} << QRect(1180, 100, 640, 380) << 1;
    QTest::newRow("across both, mostly on the primary")
        << QList<QRect>{primary, right} << QRect(900, 100, 640, 380) << 0;
    QTest::newRow("the second screen taken away: the primary")
        << QList<QRect>{primary} << QRect(2000, 100, 640, 380) << 0;
    QTest::newRow("on no screen at all: the primary, listed first")
        << QList<QRect>{right, primary} << QRect(-5000, -5000, 640, 380) << 0;
}

void TestPlacement::theScreenHoldingMostOfTheWindowTakesIt()
{
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, frame);
    QFETCH(int, chosen);
    QCOMPARE(areaFor(frame, areas), areas.at(chosen));
}

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
