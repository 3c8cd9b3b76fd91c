// The frame-gated pump: pending events run at most once per 16 ms, by an
// injected clock.
#include "platform/FramePump.h"

#include <QTest>
#include <QTimer>

using quillon::platform::FramePump;

namespace {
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

QTEST_MAIN(TestFramePump)
#include "tst_framepump.moc"
