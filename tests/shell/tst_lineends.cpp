// Files whose lines end in a lone LF, with the Unix line-end view off (every
// count as before: a lone LF is a character of its line) and on (a lone LF
// ends a line wherever lines are counted), through the real window: what the
// pane shows, the caret status, go to line, sort, the print count, Enter, the
// two line-end conversions and the status row. Files on disk keep their bytes.
#include "ProgramFixture.h"
#include "app/Caret.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "platform/Files.h"
#include "platform/TextBox.h"
#include "printing/PageLayout.h"
#include "tools/GoToLine.h"
#include "tools/Sort.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using namespace quillon;

namespace {
struct Program : testing::Program {
    platform::TextBox *front() { return ctx().panes.front(); }
    // Starts with `file` opened and the view as given.
    void open(const QByteArray &file, bool view, const QByteArray &language = "ENG")
    {
        QByteArray ini = "[Quillon]\r\nWordWrap = 0 \r\nLanguage = " + language + "\r\n";
        if (view)
            ini += "UnixLineEnds = True\r\n";
        startWithFile(ini, doc(), file);
    }
    QString doc() const { return path(QStringLiteral("doc.txt")); }
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(front(), Qt::Key(key), mods); }
    QByteArray saved()
    {
        const QString to = path(QStringLiteral("saved.txt"));
        host.fileAnswers = {to};
        window->entry(QStringLiteral("Msave"))->trigger();
        return platform::files::readAll(to).value_or("<not saved>");
    }
};
} // namespace

class TestLineEnds : public QObject {
    Q_OBJECT
private slots:
    void eachDocumentUnderEitherView_data();
    void eachDocumentUnderEitherView();
    void switchingTheViewChangesNoByte_data();
    void switchingTheViewChangesNoByte();
    void lineEndsConvertAsOneUndoStep_data();
    void lineEndsConvertAsOneUndoStep();
    void convertingPastTheLimitChangesNothing();
    void theStatusWordSpeaksTheInterfaceLanguage_data();
    void theStatusWordSpeaksTheInterfaceLanguage();
    void aCrLfInTheViewIsOneLineEnd_data();
    void aCrLfInTheViewIsOneLineEnd();
};

void TestLineEnds::eachDocumentUnderEitherView_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("view");
    QTest::addColumn<int>("shownLines");
    QTest::addColumn<int>("offset");     // the caret placed here shows
    QTest::addColumn<int>("caretLine");  // this line
    QTest::addColumn<int>("caretColumn"); // and column
    QTest::addColumn<int>("lineThree");  // where go to 3 puts the caret (0: not there)
    QTest::addColumn<QByteArray>("sorted");
    QTest::addColumn<int>("printed");    // the print view's line count
    QTest::addColumn<QByteArray>("enter"); // what Enter at the end adds
    QTest::addColumn<QString>("status"); // the status row's word ("" hidden)

    const QByteArray lf("cc\nbb\naa");
    QTest::newRow("LF only, view off") << lf << false << 1 << 4 << 1 << 5 << 0 << QByteArray("cc\nbb\naa\r\n") << 1
                                       << QByteArray("\r\n") << "LF";
    QTest::newRow("LF only, view on") << lf << true << 3 << 4 << 2 << 2 << 6 << QByteArray("aa\nbb\ncc\n") << 3
                                      << QByteArray("\n") << "LF";
    const QByteArray crlf("cc\r\nbb\r\naa");
    for (bool view : {false, true}) {
        QTest::addRow("CR LF only, view %s", view ? "on" : "off")
            << crlf << view << 3 << 5 << 2 << 2 << 8 << QByteArray("aa\r\nbb\r\ncc\r\n") << 3 << QByteArray("\r\n")
            << "";
    }
    const QByteArray mixed("cc\nbb\r\naa");
    QTest::newRow("mixed, view off") << mixed << false << 2 << 4 << 1 << 5 << 0 << QByteArray("aa\r\ncc\nbb\r\n") << 2
                                     << QByteArray("\r\n") << "mixed";
    QTest::newRow("mixed, view on") << mixed << true << 3 << 4 << 2 << 2 << 7 << QByteArray("aa\r\nbb\r\ncc\r\n") << 3
                                    << QByteArray("\r\n") << "mixed";
    for (bool view : {false, true}) {
        QTest::addRow("lone CR, view %s", view ? "on" : "off")
            << QByteArray("cc\rbb\raa") << view << 1 << 4 << 2 << 2 << 6 << QByteArray("aa\r\nbb\r\ncc\r\n") << 3
            << QByteArray("\r\n") << "";
        QTest::addRow("empty, view %s", view ? "on" : "off")
            << QByteArray() << view << 1 << 0 << 1 << 1 << 0 << QByteArray() << 1 << QByteArray("\r\n") << "";
    }
    const QByteArray trailing("b\na\n");
    QTest::newRow("trailing LF, view off") << trailing << false << 1 << 2 << 1 << 3 << 0 << QByteArray("b\na\n\r\n")
                                           << 1 << QByteArray("\r\n") << "LF";
    QTest::newRow("trailing LF, view on") << trailing << true << 3 << 2 << 2 << 1 << 0 << QByteArray("a\nb\n") << 3
                                          << QByteArray("\n") << "LF";
}

void TestLineEnds::eachDocumentUnderEitherView()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, view);
    QFETCH(int, shownLines);
    QFETCH(int, offset);
    QFETCH(int, caretLine);
    QFETCH(int, caretColumn);
    QFETCH(int, lineThree);
    QFETCH(QByteArray, sorted);
    QFETCH(int, printed);
    QFETCH(QByteArray, enter);
    QFETCH(QString, status);
    Program p;
    p.open(file, view);
    QCOMPARE(p.window->entry(QStringLiteral("Munix"))->isChecked(), view);
    QCOMPARE(p.front()->text(), file);
    QCOMPARE(p.front()->document()->blockCount(), shownLines);
    // A lone LF shown as a line end shows no mark.
    QCOMPARE(p.front()->document()->toRawText().contains(QChar(platform::view::kLoneLf)),
             !view && file.contains('\n') && status != QString());
    QCOMPARE(p.ctx().status.lineEnds()->isVisible(), !status.isEmpty());
    if (!status.isEmpty())
        QCOMPARE(p.ctx().status.lineEnds()->text(), status);

    p.front()->setSelStart(offset);
    updateCaretStatus(p.ctx());
    QCOMPARE(p.ctx().state.caretLine, caretLine);
    QCOMPARE(p.ctx().state.caretColumn, caretColumn);

    const QByteArray text = p.front()->text();
    const auto target = lineTarget(text, 3, lineRule(p.ctx()));
    QCOMPARE(target ? target->start : 0, lineThree);
    QCOMPARE(printing::countPages(text, 60, lineRule(p.ctx())).lines, printed);

    // Saved as it was opened, and with Enter at the end as the document's line ends say.
    QCOMPARE(p.saved(), file);
    p.key(Qt::Key_End, Qt::ControlModifier);
    p.key(Qt::Key_Return);
    QTest::keyClicks(p.front(), QStringLiteral("x"));
    QCOMPARE(p.saved(), file + enter + "x");
    QVERIFY(p.front()->document()->isUndoAvailable());
    p.key(Qt::Key_Z, Qt::ControlModifier);
    p.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p.front()->text(), file);

    sortLinesInEditor(p.ctx(), tools::SortOrder::AToZ);
    QCOMPARE(p.saved(), sorted);
}

void TestLineEnds::switchingTheViewChangesNoByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("LF only") << QByteArray("one\ntwo\n\nthree");
    QTest::newRow("mixed, with a lone CR") << QByteArray("one\r\ntwo\n\rthree\r");
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo");
}

void TestLineEnds::switchingTheViewChangesNoByte()
{
    QFETCH(QByteArray, file);
    Program p;
    p.open(file, false);
    for (int i = 0; i < 2; ++i) {
        // The selection stays on its bytes across the switch.
        p.front()->setSelStart(6);
        p.front()->setSelLength(3);
        const QByteArray selected = p.front()->selText();
        p.window->entry(QStringLiteral("Munix"))->trigger();
        QCOMPARE(p.ctx().state.unixLineEnds, i == 0 ? 1 : 0);
        // Shown with lone LFs as line ends exactly while the view is on and the text holds one.
        QCOMPARE(p.front()->breaks() == platform::TextBox::Breaks::Lf,
                 i == 0 && platform::files::countLineEnds(file).loneLf > 0);
        QCOMPARE(p.front()->text(), file);
        QCOMPARE(p.front()->selStart(), 6);
        QCOMPARE(p.front()->selText(), selected);
        QVERIFY(!differsFromBaseline(p.ctx()));
        // F6 brings up the other pane, which shows the text the same way.
        p.key(Qt::Key_F6);
        QCOMPARE(p.front()->text(), file);
        QCOMPARE(p.front()->breaks(), p.ctx().panes.covered()->breaks());
    }
    // A click on the status row's word switches the view too.
    if (p.ctx().status.lineEnds()->isVisible()) {
        QTest::mouseClick(p.ctx().status.lineEnds(), Qt::LeftButton);
        QCOMPARE(p.ctx().state.unixLineEnds, 1);
        QCOMPARE(p.front()->breaks(), platform::TextBox::Breaks::Lf);
    }
    // The document counts as unchanged: New asks nothing, and the file stays.
    p.window->entry(QStringLiteral("Mnew"))->trigger();
    QVERIFY(p.host.messages.isEmpty());
    QCOMPARE(platform::files::readAll(p.doc()).value_or("?"), file);
}

void TestLineEnds::lineEndsConvertAsOneUndoStep_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("view");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("converted");
    QTest::addColumn<QString>("status");
    const QByteArray mixed("a\nb\r\nc\rd\n\n");
    for (bool view : {false, true}) {
        QTest::addRow("to Windows, view %d", view) << mixed << view << "Mcrlf"
                                                   << QByteArray("a\r\nb\r\nc\rd\r\n\r\n") << "CR LF";
        QTest::addRow("to Unix, view %d", view) << mixed << view << "Mlf" << QByteArray("a\nb\nc\rd\n\n") << "LF";
        QTest::addRow("CR LF to Unix, view %d", view) << QByteArray("a\r\n\r\nb") << view << "Mlf"
                                                      << QByteArray("a\n\nb") << "LF";
        QTest::addRow("LF to Windows, view %d", view) << QByteArray("a\nb\n\nc") << view << "Mcrlf"
                                                      << QByteArray("a\r\nb\r\n\r\nc") << "CR LF";
        QTest::addRow("CR CR LF to Unix, view %d", view) << QByteArray("a\r\r\nb\rc\n") << view << "Mlf"
                                                         << QByteArray("a\nb\rc\n") << "LF";
    }
}

void TestLineEnds::lineEndsConvertAsOneUndoStep()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, view);
    QFETCH(QString, entry);
    QFETCH(QByteArray, converted);
    QFETCH(QString, status);
    Program p;
    p.open(file, view);
    p.window->entry(entry)->trigger();
    QCOMPARE(p.front()->text(), converted);
    QCOMPARE(p.front()->selStart(), 0);
    QVERIFY(p.ctx().status.lineEnds()->isVisible());
    QCOMPARE(p.ctx().status.lineEnds()->text(), status);
    QVERIFY(differsFromBaseline(p.ctx()));
    QCOMPARE(p.saved(), converted);
    p.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p.front()->text(), file);
    // The caret status counts the lines the pane shows, however it shows them
    // now (a lone CR, shown as a mark, ends a line in every count).
    if (!file.contains('\r')) {
        p.key(Qt::Key_End, Qt::ControlModifier);
        updateCaretStatus(p.ctx());
        QCOMPARE(p.ctx().state.caretLine, p.front()->textCursor().blockNumber() + 1);
    }
    p.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(p.front()->text(), converted);
}

void TestLineEnds::convertingPastTheLimitChangesNothing()
{
    // 64,990 bytes with 20 lone LFs: CR LF line ends would make 65,010.
    QByteArray file;
    for (int i = 0; i < 20; ++i)
        file += QByteArray(3248, 'x') + '\n';
    file += QByteArray(64990 - file.size(), 'y');
    Program p;
    p.open(file, true);
    p.window->entry(QStringLiteral("Mcrlf"))->trigger();
    QCOMPARE(p.host.messages.size(), 1);
    QVERIFY(p.host.messages.first().text.contains(QStringLiteral("64 kByte")));
    QCOMPARE(p.front()->text(), file);
    QVERIFY(!p.front()->document()->isUndoAvailable());
    QCOMPARE(p.ctx().status.lineEnds()->text(), QStringLiteral("LF"));
    // The other way shrinks nothing here and is no change at all.
    p.window->entry(QStringLiteral("Mlf"))->trigger();
    QCOMPARE(p.front()->text(), file);
    QVERIFY(!differsFromBaseline(p.ctx()));
}

// In a file of both kinds under the view, a CR LF shows as a CR mark at the
// end of its line. The keys treat it as the line end it is: the caret stops
// before the CR, steps over both, and Backspace or Delete take both.
void TestLineEnds::theStatusWordSpeaksTheInterfaceLanguage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("switched"); // after Language > the other one
    QTest::newRow("English, both kinds") << QByteArray("a\nb\r\n") << QByteArray("ENG") << "mixed" << "gemischt";
    QTest::newRow("German, both kinds") << QByteArray("a\nb\r\n") << QByteArray("DEU") << "gemischt" << "mixed";
    QTest::newRow("German, lone LFs only") << QByteArray("a\nb\n") << QByteArray("DEU") << "LF" << "LF";
}

void TestLineEnds::theStatusWordSpeaksTheInterfaceLanguage()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, language);
    QFETCH(QString, word);
    QFETCH(QString, switched);
    Program p;
    p.open(file, false, language);
    QVERIFY(p.ctx().status.lineEnds()->isVisible());
    QCOMPARE(p.ctx().status.lineEnds()->text(), word);
    p.window->entry(language == "ENG" ? QStringLiteral("Mlang(0)") : QStringLiteral("Mlang(1)"))->trigger();
    QVERIFY(p.ctx().status.lineEnds()->isVisible());
    QCOMPARE(p.ctx().status.lineEnds()->text(), switched);
    QCOMPARE(p.front()->text(), file);
}

void TestLineEnds::aCrLfInTheViewIsOneLineEnd_data()
{
    QTest::addColumn<QByteArray>("keys"); // E End, D Down, R Right, L Left, B Backspace, X Delete, N Enter, I Insert
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("caret");
    QTest::newRow("typed at the line's end") << QByteArray("E!") << QByteArray("one!\r\ntwo\nthree") << 4;
    QTest::newRow("Enter at the line's end") << QByteArray("EN") << QByteArray("one\r\n\r\ntwo\nthree") << 5;
    QTest::newRow("Backspace at the next line's start") << QByteArray("DB") << QByteArray("onetwo\nthree") << 3;
    QTest::newRow("Delete at the line's end") << QByteArray("EX") << QByteArray("onetwo\nthree") << 3;
    QTest::newRow("Right over the line end") << QByteArray("ER") << QByteArray("one\r\ntwo\nthree") << 5;
    QTest::newRow("Left over the line end") << QByteArray("DL") << QByteArray("one\r\ntwo\nthree") << 3;
    QTest::newRow("overwrite at a CR LF inserts") << QByteArray("IE!") << QByteArray("one!\r\ntwo\nthree") << 4;
    QTest::newRow("overwrite at a lone LF inserts") << QByteArray("IDE!") << QByteArray("one\r\ntwo!\nthree") << 9;
    QTest::newRow("overwrite of a letter") << QByteArray("I!") << QByteArray("!ne\r\ntwo\nthree") << 1;
}

void TestLineEnds::aCrLfInTheViewIsOneLineEnd()
{
    QFETCH(QByteArray, keys);
    QFETCH(QByteArray, result);
    QFETCH(int, caret);
    Program p;
    p.open("one\r\ntwo\nthree", true);
    QCOMPARE(p.front()->breaks(), platform::TextBox::Breaks::Lf);
    const QHash<char, int> named{{'E', Qt::Key_End},       {'D', Qt::Key_Down},   {'R', Qt::Key_Right},
                                 {'L', Qt::Key_Left},      {'B', Qt::Key_Backspace}, {'X', Qt::Key_Delete},
                                 {'N', Qt::Key_Return},    {'I', Qt::Key_Insert}};
    for (const char k : keys) {
        if (named.contains(k))
            p.key(named.value(k));
        else
            QTest::keyClicks(p.front(), QString(QLatin1Char(k)));
    }
    QCOMPARE(p.front()->text(), result);
    QCOMPARE(p.front()->selStart(), caret);
    p.key(Qt::Key_Up); // a key up shows the caret status
    updateCaretStatus(p.ctx());
    QCOMPARE(p.ctx().state.caretLine, p.front()->textCursor().blockNumber() + 1);
}

QTEST_MAIN(TestLineEnds)
#include "tst_lineends.moc"
