// Find, Replace All and Go To on the largest document: 65,000 bytes in 1,000
// CR LF lines, 10,000 one-letter hits. Timed from the command to the window
// idle (every hit selected in turn, pending events run and the window painted
// once per 16 ms frame, as in the program), wall clock.
#include "ContextFixture.h"
#include "ProgramFixture.h"
#include "ScriptedQuestions.h"
#include "app/Panes.h"
#include "platform/Files.h"
#include "platform/TextBox.h"
#include "tools/Find.h"
#include "tools/FindPanel.h"
#include "tools/GoToLine.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace quillon;

namespace {
// Ten a's in each 63-byte line: 10,000 hits.
QByteArray documentWithTenThousandHits()
{
    QByteArray line;
    for (int i = 0; i < 10; ++i)
        line += "a-----";
    line += "xyz\r\n"; // 60 + 5
    QByteArray doc;
    for (int i = 0; i < 1000; ++i)
        doc += line;
    return doc; // 65,000 bytes
}

// The same 10,000 hits in 1,000 lines of 45 bytes: replaced by three letters
// each, the text grows to exactly the 65,000-byte limit.
QByteArray documentThatGrowsToTheLimit()
{
    QByteArray line;
    for (int i = 0; i < 10; ++i)
        line += "a---";
    line += "xyz\r\n"; // 40 + 5
    return line.repeated(1000); // 45,000 bytes
}

struct ToolBench : testing::ContextFixture {
    ToolBench()
    {
        show();
        QCoreApplication::processEvents();
    }
    // The panel answers at once: the text typed and Enter.
    void panelTypes(const QString &text)
    {
        host.modalActions.append([text](QDialog &d) {
            auto &p = static_cast<FindPanel &>(d);
            p.findBox()->clear();
            QTest::keyClicks(p.findBox(), text);
            QTest::keyClick(p.findBox(), Qt::Key_Return);
        });
    }
    void panelTypes(const QString &text, const QString &replacement)
    {
        host.modalActions.append([text, replacement](QDialog &d) {
            auto &p = static_cast<FindPanel &>(d);
            p.findBox()->clear();
            p.replaceBox()->clear();
            QTest::keyClicks(p.findBox(), text);
            QTest::keyClick(p.findBox(), Qt::Key_Return);
            QTest::keyClicks(p.replaceBox(), replacement);
            QTest::keyClick(p.replaceBox(), Qt::Key_Return);
        });
    }
};

// Yes at every question until the last of the 10,000 hits is selected.
void findTheLastOf10000Hits(benchmark::State &state)
{
    ToolBench f;
    f.ctx.panes.setText(documentWithTenThousandHits());
    int questions = 0;
    testing::answerQuestions(f.host, [&questions](const QString &, int, const QString &) {
        ++questions;
        return MessageAnswer{platform::answer::Yes};
    });
    for (auto _ : state) {
        questions = 0;
        f.panelTypes(QStringLiteral("a"));
        findCommand(f.ctx);
        QCoreApplication::processEvents();
    }
    if (questions != 10000 || f.ctx.text2->selStart() != 999 * 65 + 54)
        state.SkipWithError("did not reach the last hit");
}
BENCHMARK(findTheLastOf10000Hits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Replace All of every "a" in doc by the replacement, "&Replace All" ticked at
// the first question, timed from the command to the window idle.
void timeReplaceAll(benchmark::State &state, ToolBench &f, const QByteArray &doc, const QString &replacement)
{
    f.ctx.text1.setText(doc);
    testing::answerQuestions(f.host, [](const QString &, int, const QString &) {
        return MessageAnswer{platform::answer::Yes, true};
    });
    for (auto _ : state) {
        state.PauseTiming();
        f.ctx.panes.setText(doc);
        QCoreApplication::processEvents();
        f.panelTypes(QStringLiteral("a"), replacement);
        state.ResumeTiming();
        replaceCommand(f.ctx);
        QCoreApplication::processEvents();
    }
}

// 10,000 a's become xyz.
void replaceAll10000HitsByThreeLetters(benchmark::State &state)
{
    ToolBench f;
    timeReplaceAll(state, f, documentThatGrowsToTheLimit(), QStringLiteral("xyz"));
    if (f.ctx.text2->textLength() != 65000)
        state.SkipWithError("not every hit was replaced");
}
BENCHMARK(replaceAll10000HitsByThreeLetters)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Replace All of 60,000 one-letter hits by one letter with word wrap on: in
// one 60,000-byte line, and the same hits in 600 lines of 100 letters. The
// frames must not cost more the longer the line they lay out is.
void replaceAll60000Hits(benchmark::State &state)
{
    ToolBench f;
    toggleWordWrap(f.ctx);
    const int lines = int(state.range(0));
    QByteArray line(60000 / lines, 'a');
    if (lines > 1)
        line += "\r\n";
    const QByteArray doc = line.repeated(lines);
    const qsizetype hits = doc.count('a');
    timeReplaceAll(state, f, doc, QStringLiteral("b"));
    if (f.ctx.panes.text().count('b') != hits)
        state.SkipWithError("not every hit was replaced");
    state.counters["hits"] = double(hits);
}
BENCHMARK(replaceAll60000Hits)->Arg(1)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Line 999 of 1,000, painted.
void goToLine999Of1000(benchmark::State &state)
{
    ToolBench f;
    f.ctx.panes.setText(documentWithTenThousandHits());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        f.ctx.text2->setSelStart(0);
        QCoreApplication::processEvents();
        f.panelTypes(QStringLiteral("999"));
        state.ResumeTiming();
        goToLineCommand(f.ctx);
        QCoreApplication::processEvents();
    }
    if (f.ctx.text2->selStart() != 998 * 65)
        state.SkipWithError("line 999 was not selected");
}
BENCHMARK(goToLine999Of1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Line 999 of 1,000 from the key: F5 to the main window of the whole program,
// the panel shown, 999 and Enter typed into it, the panel closed, and the
// window painted.
void goToLine999FromTheKey(benchmark::State &state)
{
    testing::Program p;
    const QString doc = p.path(QStringLiteral("doc.txt"));
    platform::files::writeAll(doc, documentWithTenThousandHits());
    p.host.commandLineText = doc;
    p.start();
    QCoreApplication::processEvents();
    platform::TextBox *pane = p.ctx().panes.front();
    for (auto _ : state) {
        state.PauseTiming();
        pane->setSelStart(0);
        QCoreApplication::processEvents();
        p.host.modalActions.append([](QDialog &d) {
            auto &panel = static_cast<FindPanel &>(d);
            panel.findBox()->clear();
            QTest::keyClicks(panel.findBox(), QStringLiteral("999"));
            QTest::keyClick(panel.findBox(), Qt::Key_Return);
        });
        state.ResumeTiming();
        QTest::keyClick(p.window.get(), Qt::Key_F5);
        QCoreApplication::processEvents();
    }
    if (pane->selStart() != 998 * 65 || !p.host.modalActions.isEmpty())
        state.SkipWithError("line 999 was not selected");
}
BENCHMARK(goToLine999FromTheKey)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
