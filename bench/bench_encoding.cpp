// Speed of the encoding's classification and of the two conversions on the
// largest document: 65,000 bytes of German in 1,000 lines.
#include "ContextFixture.h"
#include "app/Encoding.h"
#include "app/Panes.h"
#include "charset/Conversion.h"
#include "charset/Utf8Conversion.h"
#include "platform/SizeLimit.h"
#include "platform/TextBox.h"
#include "platform/TextEncoding.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace quillon;

namespace {
// Lines of UTF-8 with umlauts, sharp s, dashes and quotes, cut to `size` bytes.
QByteArray germanUtf8(qsizetype size)
{
    const QByteArray line("Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xE2\x80\x93 \xE2\x80\x9Cquoted\xE2\x80\x9D, "
                          "\xC3\xA4rger \xE2\x82\xAC\r\n");
    QByteArray doc;
    while (doc.size() < size)
        doc += line;
    doc.truncate(size); // cut inside a character, as at the size limit: still UTF-8
    return doc;
}

// Classifying a 65,000-byte text as a load does: every byte looked at, the
// answer UTF-8.
void classifySixtyFiveThousandBytesOfUtf8(benchmark::State &state)
{
    const QByteArray doc = germanUtf8(platform::kMaxDocumentBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::encoding::classify(doc));
}
BENCHMARK(classifySixtyFiveThousandBytesOfUtf8)->Unit(benchmark::kMicrosecond);

// The same text in Windows-1252 with its one stray byte at the end: the
// whole walk too before the answer.
void classifySixtyFiveThousandBytesEndingInAStray(benchmark::State &state)
{
    QByteArray doc = germanUtf8(platform::kMaxDocumentBytes - 2) + "\xE4x";
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::encoding::classify(doc));
}
BENCHMARK(classifySixtyFiveThousandBytesEndingInAStray)->Unit(benchmark::kMicrosecond);

void rewriteSixtyFiveThousandBytesOfUtf8AsWindows1252(benchmark::State &state)
{
    const QByteArray doc = germanUtf8(platform::kMaxDocumentBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(charset::utf8ToWindows1252(doc));
}
BENCHMARK(rewriteSixtyFiveThousandBytesOfUtf8AsWindows1252)->Unit(benchmark::kMicrosecond);

// The Windows-1252 text that grows to 65,000 bytes in UTF-8.
QByteArray largestWindows1252()
{
    const QByteArray doc = charset::utf8ToWindows1252(germanUtf8(platform::kMaxDocumentBytes - 3)).text;
    return doc;
}

void rewriteWindows1252AsSixtyFiveThousandBytesOfUtf8(benchmark::State &state)
{
    const QByteArray doc = largestWindows1252();
    for (auto _ : state)
        benchmark::DoNotOptimize(charset::windows1252ToUtf8(doc));
}
BENCHMARK(rewriteWindows1252AsSixtyFiveThousandBytesOfUtf8)->Unit(benchmark::kMicrosecond);

// The whole command, from the menu entry to the text painted: the busy box
// drawn, the pass, the text replaced as one undo step, classified anew.
void convertCommand(benchmark::State &state, const QByteArray &doc, EncodingTo to)
{
    testing::ContextFixture f;
    f.show();
    watchEncoding(f.ctx);
    for (auto _ : state) {
        state.PauseTiming();
        f.ctx.panes.setText(doc);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        convertEncoding(f.ctx, to);
        f.ctx.panes.front()->viewport()->repaint();
    }
    if (f.ctx.panes.text() == doc || !f.host.messages.isEmpty())
        state.SkipWithError("nothing was converted");
}

void encodingToWindows1252Command(benchmark::State &state)
{
    convertCommand(state, germanUtf8(platform::kMaxDocumentBytes), EncodingTo::Windows1252);
}
BENCHMARK(encodingToWindows1252Command)->Unit(benchmark::kMillisecond);

void encodingToUtf8Command(benchmark::State &state)
{
    convertCommand(state, largestWindows1252(), EncodingTo::Utf8);
}
BENCHMARK(encodingToUtf8Command)->Unit(benchmark::kMillisecond);
} // namespace
