// Speed of sort lines and of the clipboard transfer on the largest document:
// 5,000 lines of 13 bytes each (CR LF included), 65,000 bytes.
#include "ContextFixture.h"
#include "app/Panes.h"
#include "platform/QtHost.h"
#include "platform/TextBox.h"
#include "tools/Clipboard.h"
#include "tools/Sort.h"

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace quillon;

namespace {
// Words of mixed case in random order, so the collation has work to do.
QByteArray fiveThousandLines()
{
    QRandomGenerator random(65000);
    QByteArray doc;
    for (int i = 0; i < 5000; ++i) {
        QByteArray line(11, ' ');
        for (char &c : line)
            c = char((random.bounded(2) ? 'a' : 'A') + random.bounded(26));
        doc += line + "\r\n";
    }
    return doc;
}

// From the answer in sortbox until the sorted text is painted: the sort,
// both panes filled, the caret status, and the repaint.
void sortFiveThousandLinesWithRepaint(benchmark::State &state)
{
    testing::ContextFixture f;
    f.show();
    const QByteArray doc = fiveThousandLines();
    for (auto _ : state) {
        state.PauseTiming();
        f.ctx.panes.setText(doc);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        sortLinesInEditor(f.ctx, tools::SortOrder::AToZ);
        f.ctx.panes.front()->viewport()->repaint();
    }
}
BENCHMARK(sortFiveThousandLinesWithRepaint)->Unit(benchmark::kMillisecond);

// The pure order alone: split, collation keys, stable sort, join.
void sortTextOfFiveThousandLines(benchmark::State &state)
{
    const QByteArray doc = fiveThousandLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::sortText(doc, tools::SortOrder::AToZ));
}
BENCHMARK(sortTextOfFiveThousandLines)->Unit(benchmark::kMillisecond);

// F7 on the system clipboard of the platform.
void sendSixtyFiveThousandBytesToTheClipboard(benchmark::State &state)
{
    testing::ContextFixture f;
    platform::QtHost host({});
    f.ctx.host = &host;
    f.show();
    f.ctx.panes.setText(fiveThousandLines());
    for (auto _ : state) {
        sendTextToClipboard(f.ctx);
        benchmark::DoNotOptimize(QGuiApplication::clipboard()->text());
    }
}
BENCHMARK(sendSixtyFiveThousandBytesToTheClipboard)->Unit(benchmark::kMillisecond);

// F8 into an empty editor, until the text is painted.
void getSixtyFiveThousandBytesFromTheClipboard(benchmark::State &state)
{
    testing::ContextFixture f;
    platform::QtHost host({});
    f.ctx.host = &host;
    f.show();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(fiveThousandLines()));
    for (auto _ : state) {
        state.PauseTiming();
        f.ctx.panes.setText({});
        QCoreApplication::processEvents();
        state.ResumeTiming();
        getTextFromClipboard(f.ctx);
        f.ctx.panes.front()->viewport()->repaint();
    }
}
BENCHMARK(getSixtyFiveThousandBytesFromTheClipboard)->Unit(benchmark::kMillisecond);
} // namespace
