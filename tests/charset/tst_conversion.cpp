// The DOS <-> Windows commands on real panes: the busy box around the pass
// (of the encoding commands too), the source they take, both panes rewritten.
#include "ContextFixture.h"
#include "app/BusyBox.h"
#include "app/Panes.h"
#include "charset/Conversion.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace quillon;
using testing::ContextFixture;

namespace {
// What the timer found during the pass. The flag seen tells a box that was hidden from a timer
// that never fired.
struct DuringThePass {
    bool boxVisible = false;
    QString caption;
    bool hourglass = false;
    bool seen = false;
};

// Looks at the main window while the command lets pending events run.
void watchThePass(AppContext &ctx, DuringThePass &seen)
{
    // The timer must be set before the command starts and fires once events are processed. It
    // holds references to ctx and seen, so both must live until then.
    QTimer::singleShot(0, ctx.form1, [&ctx, &seen] {
        seen.seen = true;
        seen.boxVisible = busyBox(ctx)->isVisible();
        seen.caption = busyCaption(ctx)->text();
        // overrideCursor() is null when no override is set, so it is tested before its shape is
        // read.
        seen.hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
}
} // namespace

class TstConversion : public QObject {
    Q_OBJECT
private slots:
    void theBusyBoxShowsConvertingDuringThePassOnly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("text");
        // The two DOS rows run on an empty text: the box must appear even when there is nothing to
        // convert. The encoding rows carry a text that their command has to change.
        QTest::newRow("DOS -> Windows") << "Maswin" << QByteArray();
        QTest::newRow("Windows -> DOS") << "Mwindos" << QByteArray();
        QTest::newRow("Encoding -> Windows-1252") << "Mcp1252" << QByteArray("K\xC3\xB6ln");
        QTest::newRow("Encoding -> UTF-8") << "Mutf8" << QByteArray("K\xF6ln");
    }
    void theBusyBoxShowsConvertingDuringThePassOnly()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, text);
        ContextFixture f;
        f.show();
        f.ctx.panes.setText(text);
        // The caption starts with a blank at its end and is checked without one afterwards. The
        // difference shows that the command wrote the caption back and did not merely leave it
        // alone.
        QCOMPARE(busyCaption(f.ctx)->text(), QStringLiteral("Printing text ! "));
        DuringThePass seen;
        watchThePass(f.ctx, seen);
        // The keys must match the command column: value() gives an empty function for an unknown
        // name, and calling that throws.
        const QHash<QString, std::function<void()>> run{
            {QStringLiteral("Maswin"), [&] { convertDosWin(f.ctx); }},
            {QStringLiteral("Mwindos"), [&] { convertWinDos(f.ctx); }},
            {QStringLiteral("Mcp1252"), [&] { convertEncoding(f.ctx, EncodingTo::Windows1252); }},
            {QStringLiteral("Mutf8"), [&] { convertEncoding(f.ctx, EncodingTo::Utf8); }},
        };
        run.value(command)();
        QVERIFY(seen.seen);
        QVERIFY(seen.boxVisible);
        QCOMPARE(seen.caption, QStringLiteral("converting"));
        QVERIFY(seen.hourglass);
        // From here on the traces of the pass must be gone: box hidden, caption reset, no override
        // cursor left and no message shown.
        QVERIFY(!busyBox(f.ctx)->isVisible());
        QCOMPARE(busyCaption(f.ctx)->text(), QStringLiteral("Printing text !"));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(f.host.messages.isEmpty());
        if (text.isEmpty()) {
            QCOMPARE(f.ctx.text2->text(), QByteArray());
            QCOMPARE(f.ctx.wtext->text(), QByteArray());
        } else {
            // Only a change is asked for here; this test does not check which bytes come out.
            QVERIFY(f.ctx.panes.text() != text);
        }
    }

    void bothPanesTakeTheConvertedText_data()
    {
        QTest::addColumn<bool>("toWindows");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("expected");
        // ö goes from F6 to 94 and ß from DF to E1, while ASCII and the line break stay. The next
        // row is the same pair in the other direction.
        QTest::newRow("Windows -> DOS: Größe") << false << QByteArray("Gr\xF6\xDF" "e\r\nx")
                                               << QByteArray("Gr\x94\xE1" "e\r\nx");
        QTest::newRow("DOS -> Windows: Größe") << true << QByteArray("Gr\x94\xE1" "e\r\nx")
                                               << QByteArray("Gr\xF6\xDF" "e\r\nx");
        // The double-line frame characters have no place in Windows-1252, so corners become plus
        // signs and edges become minus signs or bars, one byte for one byte.
        QTest::newRow("DOS -> Windows: box frame")
            << true << QByteArray("\xC9\xCD\xBB\r\n\xBA\xBA\r\n\xC8\xCD\xBC") << QByteArray("+-+\r\n||\r\n+-+");
    }
    void bothPanesTakeTheConvertedText()
    {
        QFETCH(bool, toWindows);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, expected);
        ContextFixture f;
        f.ctx.panes.setText(source);
        // Text and baseline start out equal, so the difference found at the end can only come from
        // the conversion.
        f.ctx.text1.setText(source);
        toWindows ? convertDosWin(f.ctx) : convertWinDos(f.ctx);
        // Both panes are compared only after this call, so the checks hold for the state it
        // leaves.
        f.ctx.panes.syncCovered();
        QCOMPARE(f.ctx.text2->text(), expected);
        QCOMPARE(f.ctx.wtext->text(), expected);
        QCOMPARE(f.ctx.text2->selStart(), 0);
        // The baseline stays, so the converted document counts as changed.
        QCOMPARE(f.ctx.text1.text(), source);
        QVERIFY(differsFromBaseline(f.ctx));
    }

    // The edit goes straight into wtext while Text2 was last given "old". A conversion that read
    // Text2 would bring "old" back instead of turning E4 into 84.
    void theWrappingPanesEditsAreConvertedNotAnOlderText()
    {
        ContextFixture f;
        f.ctx.panes.setText("old");
        toggleWordWrap(f.ctx);
        f.ctx.wtext->setText("new \xE4");
        convertWinDos(f.ctx);
        f.ctx.panes.syncCovered();
        QCOMPARE(f.ctx.wtext->text(), QByteArray("new \x84"));
        QCOMPARE(f.ctx.text2->text(), QByteArray("new \x84"));
    }

    // Both rows put 81 into wtext only. With word wrap on, wtext is the source and 81 becomes FC,
    // ü; with it off, the empty Text2 is the source, so both panes must end up empty.
    void theSourceIsThePaneInFront_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("word wrap: Text2 empty, wtext's text converted") << true << QByteArray("\xFC");
        QTest::newRow("no wrap: Text2 emptied, the older wtext text does not come back") << false << QByteArray();
    }
    void theSourceIsThePaneInFront()
    {
        QFETCH(bool, wrap);
        QFETCH(QByteArray, expected);
        ContextFixture f;
        if (wrap)
            toggleWordWrap(f.ctx);
        f.ctx.wtext->setText("\x81");
        convertDosWin(f.ctx);
        f.ctx.panes.syncCovered();
        QCOMPARE(f.ctx.text2->text(), expected);
        QCOMPARE(f.ctx.wtext->text(), expected);
    }

    void aFullDocumentKeepsItsLengthBothWays()
    {
        ContextFixture f;
        QByteArray doc;
        // Each round adds 14 bytes and a line break, 16 in all. The loop stops at 4063 * 16 =
        // 65008, and truncate() then leaves a last line of 8 bytes without a line break.
        while (doc.size() < 65000)
            doc += QByteArray("\x84\x94\x81\xE1 \xC9\xCD\xBB\xE4\xF6\xFC\xDF\x80\xA0", 14) + "\r\n";
        doc.truncate(65000);
        f.ctx.panes.setText(doc);
        convertDosWin(f.ctx);
        // Equal length after each direction shows that every byte gives exactly one byte, so a
        // full document cannot outgrow the limit.
        QCOMPARE(f.ctx.text2->textLength(), 65000);
        convertWinDos(f.ctx);
        QCOMPARE(f.ctx.text2->textLength(), 65000);
        // Umlauts go there and back; the DOS bytes that read as Windows
        // umlauts at first stand for Greek and mathematical signs and come back blank.
        QVERIFY(f.ctx.text2->text().startsWith("\x84\x94\x81\xE1 +-+    \x80\xA0\r\n"));
    }
};

// The panes and the busy box are widgets, so the tests need a full QApplication.
QTEST_MAIN(TstConversion)
#include "tst_conversion.moc"
