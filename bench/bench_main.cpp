// Speed of the everyday paths on the largest document the editor takes:
// 65,000 bytes in 1,000 CR LF lines. Run: build/quillon_bench
#include "ContextFixture.h"
#include "TestPaths.h"
#include "app/Caret.h"
#include "shell/MainWindow.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "appearance/Fonts.h"
#include "charset/Conversion.h"
#include "shell/Startup.h"
#include "documents/DiskChanges.h"
#include "documents/Documents.h"
#include "language/VersionLabel.h"
#include "platform/Files.h"
#include "platform/ProgramStyle.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillon;

namespace {
QByteArray largestDocument()
{
    QByteArray doc;
    const QByteArray line = QByteArray(63, 'x').replace(10, 1, "\t").replace(20, 3, "\xE4\xDF\x80");
    for (int i = 0; i < 1000; ++i)
        doc += line + "\r\n";
    return doc; // 65 * 1000 = 65,000 bytes
}

void caretStatusAtTheEnd(benchmark::State &state)
{
    testing::ContextFixture f;
    f.ctx.panes.setText(largestDocument());
    f.ctx.text2->setSelStart(f.ctx.text2->textLength());
    for (auto _ : state)
        updateCaretStatus(f.ctx);
}
BENCHMARK(caretStatusAtTheEnd)->Unit(benchmark::kMicrosecond);

void setTextThenText(benchmark::State &state)
{
    platform::TextBox box;
    const QByteArray doc = largestDocument();
    for (auto _ : state) {
        box.setText(doc);
        benchmark::DoNotOptimize(box.text());
    }
}
BENCHMARK(setTextThenText)->Unit(benchmark::kMillisecond);

// The wrapping pane must lay out every line to know its height.
void setTextOnTheWrappingPane(benchmark::State &state)
{
    testing::ContextFixture f;
    f.show();
    const QByteArray doc = largestDocument();
    for (auto _ : state) {
        f.ctx.wtext->setText(doc);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(setTextOnTheWrappingPane)->Unit(benchmark::kMillisecond);

void enterInTheMiddle(benchmark::State &state)
{
    testing::ContextFixture f;
    f.ctx.text2->setText(largestDocument());
    for (auto _ : state) {
        state.PauseTiming();
        f.ctx.text2->setSelStart(32500);
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(f.ctx.text2, &press);
        QApplication::sendEvent(f.ctx.text2, &release); // the status update runs on key up
    }
}
BENCHMARK(enterInTheMiddle)->Unit(benchmark::kMicrosecond);

// A typed letter in the middle of the text until the pane has painted it,
// in the pane in front with word wrap off and on: doc 0 is 1,000 CR LF lines
// (65,000 bytes), doc 1 is 1,000 lines that end with a lone LF (64,000 bytes),
// which the pane shows as one line with marks, doc 2 one line of 64,990 bytes,
// doc 3 the text of doc 1 under the view of lone LFs as line ends. The
// panes show the face the program starts with.
void keyToRepaint(benchmark::State &state)
{
    testing::ContextFixture f;
    f.show();
    QByteArray doc;
    const QByteArray line = QByteArray(63, 'x').replace(10, 1, "\t");
    switch (state.range(0)) {
    case 0:
        doc = (line + "\r\n").repeated(1000);
        break;
    case 1:
    case 3:
        doc = (line + "\n").repeated(1000);
        break;
    default:
        doc = QByteArray(64990, 'x');
        break;
    }
    if (state.range(1) != 0)
        toggleWordWrap(f.ctx);
    setUnixLineEnds(f.ctx, state.range(0) == 3);
    platform::TextBox *pane = f.ctx.panes.front();
    for (platform::TextBox *each : {f.ctx.text2, f.ctx.wtext})
        each->setFont(startingPaneFont());
    f.ctx.panes.setText(doc);
    syncPaneFocus(f.ctx);
    QCoreApplication::processEvents();
    pane->setSelStart(int(doc.size() / 2));
    pane->viewport()->repaint();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(pane, &press);
        pane->viewport()->repaint();
        state.PauseTiming();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(pane, &release);
        pane->undo(); // the same text for every round
        pane->viewport()->repaint();
        state.ResumeTiming();
    }
}
// One paint of a pane full of text: 50 lines of 80 letters, or of 80 marks
// (NUL, ESC, lone CR and the undefined 0x81 in turn), two cells wide each.
void paintOfAScreenFull(benchmark::State &state)
{
    testing::ContextFixture f;
    f.show();
    f.ctx.text2->resize(1280, 1000);
    const QByteArray letters = state.range(0) != 0 ? QByteArray("\0\x1b\r\x81", 4) : QByteArray("abcd");
    const QByteArray doc = (letters.repeated(20) + "\r\n").repeated(50);
    f.ctx.panes.setText(doc);
    QCoreApplication::processEvents();
    for (auto _ : state)
        f.ctx.text2->viewport()->repaint();
}
BENCHMARK(paintOfAScreenFull)->Arg(0)->Arg(1)->ArgNames({"marks"})->Unit(benchmark::kMillisecond);

BENCHMARK(keyToRepaint)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"doc", "wrap"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The whole Open command, the dialog answered by the host.
void openCommandOnTheLargestFile(benchmark::State &state)
{
    testing::ContextFixture f;
    const QString path = f.path(QStringLiteral("big.txt"));
    platform::files::writeAll(path, largestDocument());
    for (auto _ : state) {
        f.host.fileAnswers.append(path);
        openCommand(f.ctx);
    }
}
BENCHMARK(openCommandOnTheLargestFile)->Unit(benchmark::kMillisecond);

// The look at the document's file when the window becomes active and before
// a save, 65,000 bytes. Arg 0: the file is as it was left (its stamp alone);
// 1: only its times changed (a touch), so its bytes are read and compared.
void lookAtTheLargestFile(benchmark::State &state)
{
    testing::ContextFixture f;
    const QString path = f.path(QStringLiteral("big.txt"));
    platform::files::writeAll(path, largestDocument());
    (void)loadDocument(f.ctx, path);
    const QByteArray name = QFile::encodeName(path);
    time_t seconds = time(nullptr);
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            ++seconds;
            const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
            if (::utimensat(AT_FDCWD, name.constData(), times, 0) != 0)
                state.SkipWithError("cannot touch the file");
            state.ResumeTiming();
        }
        if (lookAtDisk(f.ctx).change != DiskChange::None)
            state.SkipWithError("the file looked changed");
    }
}
BENCHMARK(lookAtTheLargestFile)->Arg(0)->Arg(1)->ArgNames({"touched"})->Unit(benchmark::kMicrosecond);

// A plain save of a changed document, synced. Arg 0: replaced by a rename
// (the file and its folder synced); 1: a file with a second hard link,
// rewritten in place behind a synced backup in the state folder.
void saveOfTheLargestFile(benchmark::State &state)
{
    testing::ContextFixture f;
    f.ctx.state.filePath = f.path(QStringLiteral("big.txt"));
    f.host.stateDirectory = f.path(QStringLiteral("state"));
    f.ctx.panes.setText(largestDocument());
    if (state.range(0) == 1) {
        platform::files::writeAll(f.ctx.state.filePath, "old");
        if (::link(QFile::encodeName(f.ctx.state.filePath).constData(),
                      QFile::encodeName(f.path(QStringLiteral("twin.txt"))).constData()) != 0)
            state.SkipWithError("no hard link here");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(saveDocument(f.ctx));
}
BENCHMARK(saveOfTheLargestFile)->Arg(0)->Arg(1)->ArgNames({"inPlace"})->Unit(benchmark::kMillisecond);

void utf16ToNarrowOf65000Characters(benchmark::State &state)
{
    const QByteArray units = narrowToUtf16(largestDocument()).mid(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(utf16ToNarrow(units));
}
BENCHMARK(utf16ToNarrowOf65000Characters)->Unit(benchmark::kMicrosecond);

void narrowToUtf16Of65000Characters(benchmark::State &state)
{
    const QByteArray text = largestDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(narrowToUtf16(text));
}
BENCHMARK(narrowToUtf16Of65000Characters)->Unit(benchmark::kMicrosecond);
// Start-up in process: settings file present, a 64,000-byte file named on the
// command line, until the window is laid out and the events have run.
void startUpWithALargeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.txt"));
    platform::files::writeAll(doc, largestDocument().left(64000));
    platform::files::writeAll(dir.filePath(QStringLiteral("squillon.ini")),
                              "Visible Toolbar = True\r\nLanguage = ENG\r\nWordWrap = 0 \r\n");
    for (auto _ : state) {
        testing::ScriptedHost host;
        host.programDirectory = dir.path();
        host.currentDirectory = dir.path();
        host.commandLineText = doc;
        MainWindow window(host);
        window.context().endProcess = [] {};
        runStartup(window.context());
        QCoreApplication::processEvents();
    }
}
BENCHMARK(startUpWithALargeFile)->Unit(benchmark::kMillisecond);

// The about box's version label, read back from this build's program file
// (with its debugging information, tens of megabytes). The box also opens at
// a first start.
void versionLabelOfTheProgramFile(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readVersionLabel(QStringLiteral(QUILLON_EXE)));
}
BENCHMARK(versionLabelOfTheProgramFile)->Unit(benchmark::kMillisecond);

// DOS -> Windows and back on the largest document, both panes refilled and
// the busy box drawn: one frame (16 ms) is the budget for each.
void conversionWithThePanes(benchmark::State &state)
{
    testing::ContextFixture f;
    f.show();
    // 1,000 lines, each with every byte from 128 up in turn.
    QByteArray doc;
    for (int i = 0; doc.size() < 65000; ++i) {
        QByteArray line(63, 'x');
        for (int j = 0; j < 63; j += 2)
            line[j] = static_cast<char>(128 + (i * 32 + j / 2) % 128);
        doc += line + "\r\n";
    }
    f.ctx.panes.setText(doc);
    const bool toWindows = state.range(0) == 0;
    for (auto _ : state) {
        toWindows ? convertDosWin(f.ctx) : convertWinDos(f.ctx);
        QCoreApplication::processEvents(); // the panes paint
    }
}
BENCHMARK(conversionWithThePanes)->Arg(0)->Arg(1)->ArgNames({"toDos"})->Unit(benchmark::kMillisecond);

// Edit > Line Ends -> Unix and back on the largest document (1,000 CR LF
// lines, then 1,000 lone-LF lines), the pane in front refilled and painted.
void lineEndsWithThePanes(benchmark::State &state)
{
    testing::ContextFixture f;
    f.show();
    const QByteArray doc = largestDocument();
    const bool toUnix = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        f.ctx.panes.setText(toUnix ? doc : QByteArray(doc).replace("\r\n", "\n"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        convertLineEnds(f.ctx, toUnix ? LineEndsTo::Unix : LineEndsTo::Windows);
        QCoreApplication::processEvents();
    }
    if (f.ctx.panes.text().contains("\r\n") == toUnix)
        state.SkipWithError("the line ends were not rewritten");
}
BENCHMARK(lineEndsWithThePanes)->Arg(0)->Arg(1)->ArgNames({"toUnix"})->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quillon::platform::useProgramStyle(); // as the program runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
