// The frame-gated pump: pending events run at most once per 16 ms, by an
// injected clock.
#include "platform/FramePump.h"

#include <QTest>
#include <QTimer>
#include <functional>

using quillon::platform::FramePump;

namespace {
// Runs a step for each posted event it receives.
class Step : public QObject {
public:
    std::function<void()> step;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            step();
        return QObject::event(e);
    }
};

// Counts the posted events it receives.
class Counter : public QObject {
public:
    int posted = 0;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            ++posted;
        return QObject::event(e);
    }
};

} // namespace

class TestFramePump : public QObject {
    Q_OBJECT
private slots:
    void runsPendingEventsOncePerFrame_data();
    void runsPendingEventsOncePerFrame();
    void flushRunsThemAtOnce();
    void anExpensiveFrameSpacesOutTheNext_data();
    void anExpensiveFrameSpacesOutTheNext();
};

void TestFramePump::runsPendingEventsOncePerFrame_data()
{
    QTest::addColumn<QList<qint64>>("clock");
    QTest::addColumn<QList<bool>>("ran");
    QTest::newRow("the first call always runs them")
        << QList<qint64>{1000} << QList<bool>{true};
    QTest::newRow("calls within one frame run them once")
        << QList<qint64>{0, 5, 10, 15} << QList<bool>{true, false, false, false};
    QTest::newRow("a frame later they run again")
        << QList<qint64>{0, 15, 16, 31, 32} << QList<bool>{true, false, true, false, true};
    QTest::newRow("a long step: every call runs them")
        << QList<qint64>{0, 40, 80} << QList<bool>{true, true, true};
}

void TestFramePump::runsPendingEventsOncePerFrame()
{
    QFETCH(QList<qint64>, clock);
    QFETCH(QList<bool>, ran);
    qint64 now = 0;
    FramePump pump([&now] { return now; });
    Counter counter;
    for (qsizetype i = 0; i < clock.size(); ++i) {
        now = clock[i];
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        const int before = counter.posted;
        QCOMPARE(pump.due(), ran[i]); // asking runs nothing
        QCOMPARE(counter.posted, before);
        QCOMPARE(pump.pump(), ran[i]);
        // What ran took every event posted so far; what did not left them waiting.
        QCOMPARE(counter.posted > before, ran[i]);
    }
}

void TestFramePump::flushRunsThemAtOnce()
{
    qint64 now = 0;
    FramePump pump([&now] { return now; });
    Counter counter;
    pump.pump();
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    QVERIFY(!pump.pump());
    QCOMPARE(counter.posted, 0);
    pump.flush();
    QCOMPARE(counter.posted, 1);
}

void TestFramePump::anExpensiveFrameSpacesOutTheNext_data()
{
    QTest::addColumn<qint64>("beforePump"); // what the caller does for the frame after due()
    QTest::addColumn<qint64>("inPump");     // what the pending events take
    QTest::addColumn<qint64>("nextFrame");  // from the frame's end
    QTest::newRow("a cheap frame: one frame's time") << qint64(0) << qint64(2) << qint64(16);
    QTest::newRow("painting takes 40 ms: twice that") << qint64(0) << qint64(40) << qint64(80);
    QTest::newRow("laying out before the pump counts too") << qint64(30) << qint64(5) << qint64(70);
}

// A frame that lays out a very long line must not leave the loop only the
// time between frames: the next frame waits twice as long as this one took.
void TestFramePump::anExpensiveFrameSpacesOutTheNext()
{
    QFETCH(qint64, beforePump);
    QFETCH(qint64, inPump);
    QFETCH(qint64, nextFrame);
    qint64 now = 1000;
    FramePump pump([&now] { return now; });
    Step painting;
    painting.step = [&] { now += inPump; };
    QCoreApplication::postEvent(&painting, new QEvent(QEvent::User));
    QVERIFY(pump.due());
    now += beforePump;
    QVERIFY(pump.pump());
    const qint64 end = now;
    now = end + nextFrame - 1;
    QVERIFY(!pump.due());
    QVERIFY(!pump.pump());
    now = end + nextFrame;
    QVERIFY(pump.due());
}

QTEST_MAIN(TestFramePump)
#include "tst_framepump.moc"
