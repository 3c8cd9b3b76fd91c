// The recovery copy against typing: one key press in the middle of a large
// document, to the window idle and painted, with the copy of the text being
// written on the writer's thread at the same moment, and with no copy at all.
// Wall clock: the writer's thread competes for the same two cores.
#include "ContextFixture.h"
#include "app/Panes.h"
#include "documents/Recovery.h"
#include "platform/RecoveryStore.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

using namespace quillon;

namespace {
// 60,000 bytes in 1,000 lines: room for the keys typed before it is set again.
QByteArray largeDocument()
{
    QByteArray doc;
    for (int i = 0; i < 1000; ++i)
        doc += QByteArray(58, 'y') + "\r\n";
    return doc;
}

void pressKey(platform::TextBox *pane)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(pane, &press);
    QApplication::sendEvent(pane, &release);
    QCoreApplication::processEvents(); // the repaint
}

// Arg 0: no copy is kept; 1: the copy is handed to the writer just before the key.
void keyWhileTheCopyIsWritten(benchmark::State &state)
{
    const bool writing = state.range(0) == 1;
    testing::ContextFixture f;
    f.show();
    f.ctx.panes.setText(largeDocument());
    f.ctx.text1.setText(largeDocument());
    RecoveryKeeper keeper(f.ctx, f.path(QStringLiteral("state")));
    keeper.setIntervals(3600000, 3600000); // only writeDue below writes
    if (writing && !keeper.start())
        state.SkipWithError("no state folder");
    platform::TextBox *pane = f.ctx.panes.front();
    pane->setFocus();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        if (pane->textLength() > 64000) {
            pane->setText(largeDocument());
            QCoreApplication::processEvents();
        }
        pane->setSelStart(30000);
        if (writing) {
            keeper.store().wait();
            keeper.writeDue(); // reads the text here; the write runs on the writer's thread
        }
        state.ResumeTiming();
        pressKey(pane);
    }
    keeper.store().wait();
}
BENCHMARK(keyWhileTheCopyIsWritten)->Arg(0)->Arg(1)->ArgNames({"copy"})->UseRealTime()->Unit(benchmark::kMicrosecond);

// What the timer does on the interface thread: take the text, compare, queue.
void copyHandedToTheWriter(benchmark::State &state)
{
    testing::ContextFixture f;
    f.ctx.panes.setText(largeDocument() + "changed");
    f.ctx.text1.setText(largeDocument());
    RecoveryKeeper keeper(f.ctx, f.path(QStringLiteral("state")));
    if (!keeper.start())
        state.SkipWithError("no state folder");
    for (auto _ : state) {
        keeper.writeDue();
        state.PauseTiming();
        keeper.store().wait();
        state.ResumeTiming();
    }
}
BENCHMARK(copyHandedToTheWriter)->Unit(benchmark::kMicrosecond);

// The write itself (temporary file, fsync, rename), as the interface would
// wait for it were it done there.
void copyWrittenAtOnce(benchmark::State &state)
{
    testing::ContextFixture f;
    platform::recovery::Store store(f.path(QStringLiteral("state")));
    if (!store.open())
        state.SkipWithError("no state folder");
    const platform::recovery::Copy copy{largeDocument(), f.path(QStringLiteral("doc.txt")), QDateTime::currentDateTimeUtc(), std::nullopt};
    for (auto _ : state)
        benchmark::DoNotOptimize(store.writeNow(copy));
    store.end();
}
BENCHMARK(copyWrittenAtOnce)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
