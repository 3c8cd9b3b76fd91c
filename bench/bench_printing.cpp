// Printing on the largest document: the print view's layout and counting,
// and the print job to a PDF file. Run: build/quillon_bench --benchmark_filter=print
#include "ContextFixture.h"
#include "app/Panes.h"
#include "platform/TextBox.h"
#include "printing/PrintJob.h"
#include "printing/PrintView.h"

#include <QPrinter>
#include <benchmark/benchmark.h>

using namespace quillon;

namespace {
// 1,000 lines of 63 bytes and CR LF, with a tab and ä, ß and €: 65,000 bytes.
QByteArray printedDocument()
{
    const QByteArray line = QByteArray(63, 'p').replace(30, 4, "\t\xE4\xDF\x80");
    return QByteArray(line + "\r\n").repeated(1000);
}

struct PrintBench : testing::ContextFixture {
    PrintBench()
    {
        ctx.text2->setFont(QFont(QStringLiteral("Courier new"), 10));
        ctx.text1.setText(printedDocument());
        ctx.panes.setText(printedDocument());
        QPrinter &printer = printing::sharedPrinter(ctx);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(QStringLiteral("bench.pdf")));
    }
};

void printViewLayoutOfTheLargestDocument(benchmark::State &state)
{
    PrintBench f;
    auto *view = ownForm<printing::PrintView>(f.ctx, QStringLiteral("prv"));
    for (auto _ : state)
        view->layoutPreview();
}
BENCHMARK(printViewLayoutOfTheLargestDocument)->Unit(benchmark::kMillisecond);

void printJobOfTheLargestDocumentToPdf(benchmark::State &state)
{
    PrintBench f;
    for (auto _ : state) {
        f.host.printerAnswers = {true};
        benchmark::DoNotOptimize(printing::printDocument(f.ctx));
    }
}
BENCHMARK(printJobOfTheLargestDocumentToPdf)->Unit(benchmark::kMillisecond);
} // namespace
