// Sort Lines: the line split and the order as tables, sortbox with real keys,
// and the command on the text in the editor.

#include "DocumentFixture.h"
#include "app/Caret.h"
#include "platform/System.h"
#include "shell/MainWindow.h"
#include "tools/Sort.h"
#include "tools/SortBox.h"
#include "platform/Files.h"
#include "tools/SortLines.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <random>

using namespace quillon;
using quillon::testing::DocumentFixture;
using quillon::testing::ScriptedHost;
using tools::SortOrder;

// Lets the enum travel in a QVariant, which is how addColumn and QFETCH hand it from a table to
// its test. It must stand outside any namespace.
Q_DECLARE_METATYPE(SortOrder)

namespace {
using Lines = QList<QByteArray>;

// Waits until the form is the active window with the focus inside, then sends one key.
void pressOn(QDialog &d, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // On a failure QVERIFY leaves only this helper, without sending the key. The focus is needed
    // because the key goes to the focused control and not to the form.
    QVERIFY(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d && d.focusWidget(); }));
    // The focus is looked up afresh on each call, so a key sent after a Tab reaches the control
    // the Tab moved to.
    QTest::keyClick(d.focusWidget(), Qt::Key(key), mods);
}

// Answers sortbox with one key, as a user would.
std::function<void(QDialog &)> answerWithKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Captured by value, because the action runs later, when the box is open and this function has
    // long returned.
    return [key, mods](QDialog &d) { pressOn(d, key, mods); };
}

// Holds the awkward cases together: an empty line, two lines that differ only in case, and a last
// line without an end. Sorting gives that last line a CR LF, so 28 bytes become 30.
const QByteArray kFruit = "pear\r\nApple\r\nbanana\r\n\r\napple";
const QByteArray kFruitAToZ = "\r\nApple\r\napple\r\nbanana\r\npear\r\n";
// The two apples change places as well. A descending sort that kept equal lines in their order
// would leave Apple first.
const QByteArray kFruitZToA = "pear\r\nbanana\r\napple\r\nApple\r\n\r\n";
} // namespace

class TestSort : public QObject {
    Q_OBJECT
private slots:
    void linesEndAtCrLfOrALoneCr_data();
    void linesEndAtCrLfOrALoneCr();
    void orderIgnoresCaseAndPutsEmptyLinesFirst_data();
    void orderIgnoresCaseAndPutsEmptyLinesFirst();
    void everyLineComesBackOnceAndZToAIsTheExactReverse();
    void cLocaleOrdersByTheCaseFoldedCharacters();

    void sortboxLooksAsDesignedInBothLanguages_data();
    void sortboxLooksAsDesignedInBothLanguages();
    void sortboxKeysAndButtons_data();
    void sortboxKeysAndButtons();

    void sortWorksOnTheTextInTheEditor_data();
    void sortWorksOnTheTextInTheEditor();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void sortNeverWritesTheFileOrBesideIt_data();
    void sortNeverWritesTheFileOrBesideIt();
    void sortThatWouldPassTheSizeLimitIsRefused();
    void f9SortsAndEscapeThenAsksToSave();
};

void TestSort::linesEndAtCrLfOrALoneCr_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Lines>("lines");
    QTest::newRow("empty text: no lines") << QByteArray() << Lines{};
    QTest::newRow("one line without an end") << QByteArray("abc") << Lines{"abc"};
    QTest::newRow("CR LF ends a line") << QByteArray("a\r\nb") << Lines{"a", "b"};
    QTest::newRow("a lone CR ends a line") << QByteArray("a\rb") << Lines{"a", "b"};
    QTest::newRow("a lone LF stays in its line") << QByteArray("a\nb\r\nc") << Lines{"a\nb", "c"};
    QTest::newRow("only a lone LF: one line") << QByteArray("\n") << Lines{"\n"};
    // A line end closes its line and does not start another, so there is no third, empty line
    // here.
    QTest::newRow("a final CR LF makes no empty line") << QByteArray("a\r\nb\r\n") << Lines{"a", "b"};
    QTest::newRow("a final lone CR makes no empty line") << QByteArray("a\r") << Lines{"a"};
    QTest::newRow("empty lines are lines") << QByteArray("\r\n\r\nx") << Lines{"", "", "x"};
    // The first CR is followed by another CR, so it ends "a" by itself. The second one forms a CR
    // LF with the LF and ends an empty line.
    QTest::newRow("CR then CR LF: an empty line between") << QByteArray("a\r\r\nb") << Lines{"a", "", "b"};
    // Only CR followed by LF is a pair. In the opposite order the LF is content of the first line.
    QTest::newRow("LF CR: the LF stays, the CR ends the line") << QByteArray("a\n\rb") << Lines{"a\n", "b"};
}

void TestSort::linesEndAtCrLfOrALoneCr()
{
    QFETCH(QByteArray, text);
    QFETCH(Lines, lines);
    QCOMPARE(platform::files::splitLines(text), lines);
}

void TestSort::orderIgnoresCaseAndPutsEmptyLinesFirst_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<SortOrder>("order");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("sorted");
    QTest::newRow("fruit A-Z: empty, Apple and apple as they came, banana, pear")
        << "en_US" << SortOrder::AToZ << kFruit << kFruitAToZ;
    // Sorted downwards, equal lines come in the reverse of their order in the text, so apple
    // stands before Apple.
    QTest::newRow("fruit Z-A: the exact reverse") << "en_US" << SortOrder::ZToA << kFruit << kFruitZToA;
    QTest::newRow("equal lines keep their order: apple before Apple")
        << "en_US" << SortOrder::AToZ << QByteArray("b\r\napple\r\nApple") << QByteArray("apple\r\nApple\r\nb\r\n");
    // There are two lines here, "b\nx" and "a", so the x must move together with the b before it.
    QTest::newRow("a lone LF travels with its line")
        << "en_US" << SortOrder::AToZ << QByteArray("b\nx\r\na") << QByteArray("a\r\nb\nx\r\n");
    QTest::newRow("a lone CR becomes CR LF")
        << "en_US" << SortOrder::AToZ << QByteArray("b\ra") << QByteArray("a\r\nb\r\n");
    // A collation may give a control character no weight and call the two lines equal. Their order
    // in the text would then put the control byte first, which the row forbids.
    QTest::newRow("an empty line before a line of one control byte")
        << "en_US" << SortOrder::AToZ << QByteArray("\x01\r\n\r\nb") << QByteArray("\r\n\x01\r\nb\r\n");
    // \xC4 = Ä, \xE4 = ä in cp1252: the German collation puts them beside A.
    QTest::newRow("German: Äpfel between Apfel and Birne")
        << "de_DE" << SortOrder::AToZ << QByteArray("Birne\r\n\xC4pfel\r\nApfel")
        << QByteArray("Apfel\r\n\xC4pfel\r\nBirne\r\n");
    // The ä counts like an a, so the second letter decides, r before s. By byte value 0xE4 would
    // come after the z of zebra.
    QTest::newRow("German: lower-case ä beside upper-case A")
        << "de_DE" << SortOrder::AToZ << QByteArray("zebra\r\n\xE4rger\r\nAst")
        << QByteArray("\xE4rger\r\nAst\r\nzebra\r\n");
    // Equal lines stay as they came, A before a and b before B, which shows that the order within
    // a pair is not decided by case.
    QTest::newRow("C locale: still without regard to case")
        << "C" << SortOrder::AToZ << QByteArray("b\r\nA\r\na\r\nB") << QByteArray("A\r\na\r\nb\r\nB\r\n");
    QTest::newRow("C locale Z-A: the exact reverse")
        << "C" << SortOrder::ZToA << QByteArray("b\r\nA\r\na\r\nB") << QByteArray("B\r\nb\r\na\r\nA\r\n");
    // The CR LF is added after lines, and an empty text has none, so nothing is added.
    QTest::newRow("empty text stays empty") << "en_US" << SortOrder::AToZ << QByteArray() << QByteArray();
}

void TestSort::orderIgnoresCaseAndPutsEmptyLinesFirst()
{
    QFETCH(QString, locale);
    QFETCH(SortOrder, order);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, sorted);
    QCOMPARE(tools::sortText(text, order, QLocale(locale)), sorted);
}

void TestSort::everyLineComesBackOnceAndZToAIsTheExactReverse()
{
    // The fixed seed gives the same 200 texts on every run, so a failure can be repeated.
    QRandomGenerator random(20061207);
    // Few different bytes make repeated lines, lines equal but for case, and every mix of CR and
    // LF likely even in short texts.
    const char alphabet[] = "aAbB\xE4\xC4 \r\n\x80";
    for (int round = 0; round < 200; ++round) {
        QByteArray text;
        // bounded(60) yields 0 to 59, so empty texts can occur too.
        const int length = random.bounded(60);
        // sizeof counts the zero that ends the string. One less leaves the 10 bytes listed, so no
        // zero byte gets into a text.
        for (int i = 0; i < length; ++i)
            text.append(alphabet[random.bounded(int(sizeof alphabet) - 1)]);
        const Lines lines = platform::files::splitLines(text);
        const QLocale locale(round % 2 ? QStringLiteral("de_DE") : QStringLiteral("C"));
        Lines up = tools::sortedLines(lines, SortOrder::AToZ, locale);
        Lines down = tools::sortedLines(lines, SortOrder::ZToA, locale);
        // Turned round in place, the Z-A result must match A-Z line for line, equal lines
        // included.
        std::reverse(down.begin(), down.end());
        QCOMPARE(down, up);
        // Plain byte order makes both copies comparable. If they agree, no line was lost, doubled
        // or altered, whatever the locale did with the order.
        Lines a = lines, b = up;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QCOMPARE(b, a);
        const qsizetype empties = std::count(up.cbegin(), up.cend(), QByteArray());
        // If the first lines, as many as there are empty ones, are all empty, none can stand
        // further down. Without empty lines the range is empty and the check holds.
        QVERIFY(std::all_of(up.cbegin(), up.cbegin() + empties, [](const QByteArray &l) { return l.isEmpty(); }));
    }
}

// The C locale's order against the plain definition: each line decoded and
// case-folded as a whole, compared character by character. Every byte but the
// line ends, alone, beside a letter of each case, and behind four letters.
void TestSort::cLocaleOrdersByTheCaseFoldedCharacters()
{
    Lines lines;
    for (int b = 0; b < 256; ++b) {
        // A CR inside a line would cut it in two when the joined text is split again for the
        // sortText check below.
        if (b == '\r' || b == '\n')
            continue;
        const char c = char(b);
        // Some of these are equal on purpose: for the byte 'a', "aa" comes up twice and "Aa"
        // differs from it only in case. With seven lines for each of 254 bytes the list has 1778
        // lines.
        lines << QByteArray(1, c) << QByteArray(1, c) + 'a' << QByteArray("A") + c << QByteArray(2, c);
        // Alike in their first four characters, the rest decides.
        lines << QByteArray("same") + c + 'z' << QByteArray("SAmE") + c << QByteArray("sam") + c + "e";
    }
    // Without the shuffle the lines would come in byte order, and a sort that does little could
    // pass. The seed is fixed, so the order repeats from run to run.
    std::shuffle(lines.begin(), lines.end(), std::mt19937(20270104));
    Lines expected = lines;
    // A stable sort, since equal lines must keep the shuffled order just as sortedLines keeps it.
    // Decoding matters too: the byte 0x80 is the euro sign U+20AC and so comes after every Latin-1
    // letter, although its value is lower than theirs.
    std::stable_sort(expected.begin(), expected.end(), [](const QByteArray &a, const QByteArray &b) {
        return platform::cp1252::decode(a).toCaseFolded() < platform::cp1252::decode(b).toCaseFolded();
    });
    QCOMPARE(tools::sortedLines(lines, SortOrder::AToZ, QLocale::c()), expected);
    // Joined without an end after the last line, which the sorted text must then have.
    QByteArray text = lines.join("\r\n");
    QCOMPARE(tools::sortText(text, SortOrder::AToZ, QLocale::c()), expected.join("\r\n") + "\r\n");
}

void TestSort::sortboxLooksAsDesignedInBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("English") << "ENG" << "Sort lines" << "&Cancel";
    QTest::newRow("German") << "DEU" << "Zeilen sortieren" << "A&bbrechen";
}

void TestSort::sortboxLooksAsDesignedInBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, cancel);
    DocumentFixture f;
    // The window must be on screen first, because the place of the box is measured from it below.
    f.show();
    f.ctx.state.languageCode = language;
    QString seenTitle, seenCancel;
    QWidget *focused = nullptr;
    QPoint offset;
    QColor background;
    QList<QRect> buttons;
    // The action has to be queued before sortCommand is called, since that call returns only after
    // the box has been answered. What can be seen only while the box is open is copied out here
    // and compared afterwards.
    f.host.modalActions.append([&](QDialog &d) {
        QVERIFY(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d && d.focusWidget(); }));
        seenTitle = d.windowTitle();
        // The cast relies on sortbox being the form that was opened, which the check of modalForms
        // after the call confirms.
        auto &box = static_cast<SortBox &>(d);
        seenCancel = box.button(2)->text();
        focused = d.focusWidget();
        offset = d.pos() - f.window->pos();
        background = d.palette().color(QPalette::Window);
        for (int i = 0; i < 3; ++i)
            buttons.append(box.button(i)->geometry());
        // Button 2 is Cancel. Pressing it ends the box and lets sortCommand return.
        box.button(2)->click();
    });
    sortCommand(f.ctx);
    QCOMPARE(f.host.modalForms, QList<QString>{QStringLiteral("sortbox")});
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenCancel, cancel);
    // The box is hidden and not destroyed, so it can still be found by name and the focused
    // pointer noted earlier still points to a live button.
    auto *box = qobject_cast<SortBox *>(f.ctx.forms.value(QStringLiteral("sortbox")));
    QVERIFY(box);
    QVERIFY(box->isHidden());
    QCOMPARE(focused, box->button(0));
    QCOMPARE(box->button(0)->text(), QStringLiteral("&A >>> Z"));
    QCOMPARE(box->button(1)->text(), QStringLiteral("&Z >>> A"));
    // A twip is 1/1440 inch, so at 96 dots per inch the 4320 come to 288 pixels and the 120 to 8.
    // Converting here keeps the check independent of the resolution.
    QCOMPARE(offset, QPoint(platform::twipsToPixelsX(4320), platform::twipsToPixelsY(120)));
    QCOMPARE(background, QColor(128, 128, 128));
    // The buttons are 1320 apart and 1215 wide, which leaves 105 between them and the same to the
    // right edge: 3360 + 1215 + 105 = 4680.
    const int lefts[] = {720, 2040, 3360};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons.at(i), QRect(platform::twipsToPixelsX(lefts[i]), platform::twipsToPixelsY(180),
                                      platform::twipsToPixelsX(1215), platform::twipsToPixelsY(375)));
    }
    QCOMPARE(box->size(), QSize(platform::twipsToPixelsX(4680), platform::twipsToPixelsY(795)));
}

void TestSort::sortboxKeysAndButtons_data()
{
    QTest::addColumn<QList<int>>("keys"); // pressed in turn on the focused control
    QTest::addColumn<int>("modifier");
    QTest::addColumn<QByteArray>("result");
    const int none = Qt::NoModifier;
    QTest::newRow("Enter presses the focused A >>> Z") << QList<int>{Qt::Key_Return} << none << kFruitAToZ;
    QTest::newRow("space presses the focused A >>> Z") << QList<int>{Qt::Key_Space} << none << kFruitAToZ;
    // N is not marked as an access key in the captions, so the box has to handle this key itself,
    // and without Alt.
    QTest::newRow("N presses Z >>> A") << QList<int>{Qt::Key_N} << none << kFruitZToA;
    QTest::newRow("Tab then Enter presses Z >>> A") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << none << kFruitZToA;
    QTest::newRow("Alt+Z is the access key of Z >>> A") << QList<int>{Qt::Key_Z} << int(Qt::AltModifier) << kFruitZToA;
    // The text must come back as loaded, still without a CR LF at its end.
    QTest::newRow("Alt+C is Cancel") << QList<int>{Qt::Key_C} << int(Qt::AltModifier) << kFruit;
    // A QDialog closes on Escape by default, so the box has to swallow that key. Enter afterwards
    // shows that the focus has not moved either.
    QTest::newRow("Escape and F3 do nothing; then Enter on A >>> Z")
        << QList<int>{Qt::Key_Escape, Qt::Key_F3, Qt::Key_Return} << none << kFruitAToZ;
}

void TestSort::sortboxKeysAndButtons()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, modifier);
    QFETCH(QByteArray, result);
    DocumentFixture f;
    f.show();
    f.load(QStringLiteral("fruit.txt"), kFruit);
    // Only the last key may close the box. The flag turns false if an earlier one did, even when
    // the final text happens to be right.
    bool openAfterEachKeyButTheLast = true;
    f.host.modalActions.append([&](QDialog &d) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            pressOn(d, keys.at(i), Qt::KeyboardModifiers(modifier));
            if (i + 1 < keys.size())
                openAfterEachKeyButTheLast = openAfterEachKeyButTheLast && d.isVisible();
        }
    });
    sortCommand(f.ctx);
    QVERIFY(openAfterEachKeyButTheLast);
    QCOMPARE(f.text(), result);
    QVERIFY(f.ctx.forms.value(QStringLiteral("sortbox"))->isHidden());
}

void TestSort::sortWorksOnTheTextInTheEditor_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::newRow("without word wrap") << false;
    QTest::newRow("with word wrap") << true;
}

void TestSort::sortWorksOnTheTextInTheEditor()
{
    QFETCH(bool, wrap);
    DocumentFixture f;
    f.show();
    // The file holds a word that is not in the fruit list, so a sort that read from disk would
    // show up in the result.
    const QString path = f.load(QStringLiteral("fruit.txt"), "zucchini");
    if (wrap)
        toggleWordWrap(f.ctx);
    // Edits not yet saved are part of what is sorted.
    f.type(kFruit);
    f.ctx.panes.front()->setSelStart(9);
    updateCaretStatus(f.ctx);
    f.host.modalActions.append(answerWithKey(Qt::Key_Return));
    sortCommand(f.ctx);
    QCOMPARE(f.text(), kFruitAToZ);
    QCOMPARE(f.ctx.panes.front()->selStart(), 0);
    QCOMPARE(f.ctx.status.line()->text(), QStringLiteral("Line: 1"));
    QCOMPARE(f.ctx.status.column()->text(), QStringLiteral("Row: 1"));
    // The baseline stays the file as loaded: the document counts as changed.
    QCOMPARE(f.ctx.text1.text(), QByteArray("zucchini"));
    QVERIFY(f.changed());
    // The covered pane is not promised to be current right after the sort. It must be brought into
    // step before both panes are compared.
    f.ctx.panes.syncCovered();
    QCOMPARE(f.ctx.text2->text(), kFruitAToZ); // both panes once they are in step
    QCOMPARE(f.ctx.wtext->text(), kFruitAToZ);
    QCOMPARE(f.ctx.state.filePath, path);
    QCOMPARE(DocumentFixture::read(path), QByteArray("zucchini"));
    QVERIFY(f.host.messages.isEmpty());
}

void TestSort::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("byTheWindowManager");
    QTest::newRow("the Cancel button") << false;
    QTest::newRow("the box closed by the window manager") << true;
}

void TestSort::cancelChangesNothing()
{
    QFETCH(bool, byTheWindowManager);
    DocumentFixture f;
    f.show();
    f.load(QStringLiteral("fruit.txt"), kFruit);
    // Position 6 is the start of the second line, so a caret sent back to the beginning would
    // change both the position and the status text.
    f.ctx.panes.front()->setSelStart(6);
    updateCaretStatus(f.ctx);
    const QString line = f.ctx.status.line()->text();
    f.host.modalActions.append([byTheWindowManager](QDialog &d) {
        // Being visible is enough here, because the box is closed by direct calls and no key needs
        // the focus.
        QVERIFY(QTest::qWaitFor([&d] { return d.isVisible(); }));
        if (byTheWindowManager)
            d.close();
        else
            static_cast<SortBox &>(d).button(2)->click();
    });
    sortCommand(f.ctx);
    QCOMPARE(f.text(), kFruit);
    QVERIFY(!f.changed());
    QCOMPARE(f.ctx.panes.front()->selStart(), 6);
    QCOMPARE(f.ctx.status.line()->text(), line);
}

void TestSort::sortNeverWritesTheFileOrBesideIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a document of its own") << "fruit.txt";
    QTest::newRow("a document named sorttext.txt sorts like any other") << "sorttext.txt";
    QTest::newRow("the scratch document, never written") << "text1.txt";
}

void TestSort::sortNeverWritesTheFileOrBesideIt()
{
    QFETCH(QString, name);
    DocumentFixture f;
    f.show();
    const QString folder = f.path(QStringLiteral("docs"));
    const QString path = f.load(QStringLiteral("docs/") + name, kFruit);
    const QFileInfo before(path);
    // Listed after loading and before the sort, so a file the sort leaves in the folder shows as
    // an extra name.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    f.host.modalActions.append(answerWithKey(Qt::Key_N));
    sortCommand(f.ctx);
    QCOMPARE(f.text(), kFruitZToA);
    QCOMPARE(DocumentFixture::read(path), kFruit);
    QCOMPARE(QFileInfo(path).lastModified(), before.lastModified());
    // Compares names only. The content of the document itself is covered by reading it back above.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    QCOMPARE(f.host.saveRequests.size(), 0);
    QVERIFY(f.changed());
}

void TestSort::sortThatWouldPassTheSizeLimitIsRefused()
{
    // Lines of "line" and a last line of a's without a line end, `total` bytes long.
    const auto document = [](qsizetype total) {
        // Six-byte lines are added until at least 64990 bytes are reached, which happens at 10832
        // lines or 64992 bytes. The a's fill the rest: 7 of them for 64999 and 6 for 64998. The
        // total must therefore not be below 64992.
        QByteArray text;
        while (text.size() < 64990)
            text.append("line\r\n");
        return text + QByteArray(total - text.size(), 'a');
    };
    DocumentFixture f;
    f.show();
    // 64,999 bytes: sorted, with CR LF after the last line, they would be 65,001.
    const QByteArray over = document(64999);
    f.load(QStringLiteral("big.txt"), over);
    // The order is still chosen in the box, and the refusal comes after that choice.
    f.host.modalActions.append(answerWithKey(Qt::Key_Return));
    sortCommand(f.ctx);
    // A refused sort must leave the text whole, neither cut to the limit nor partly sorted.
    QCOMPARE(f.text(), over);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages.at(0).text, QStringLiteral("Max. file size = 64 kByte"));
    QCOMPARE(f.host.messages.at(0).style, platform::mb::OkOnly | platform::mb::Critical);

    // 64,998 bytes come back as exactly 65,000: the sort goes ahead.
    f.type(document(64998));
    f.host.modalActions.append(answerWithKey(Qt::Key_Return));
    sortCommand(f.ctx);
    // 64998 bytes plus the CR LF after the a's make 65000, so the limit itself is still allowed.
    QCOMPARE(f.text().size(), 65000);
    QVERIFY(f.text().startsWith("aaaaaa\r\nline\r\n"));
    // Still the one message from the first attempt, so the second sort raised none.
    QCOMPARE(f.host.messages.size(), 1);
}

void TestSort::f9SortsAndEscapeThenAsksToSave()
{
    // Declared before the window, so the folder is removed only after the window has been
    // destroyed.
    QTemporaryDir dir;
    ScriptedHost host;
    host.currentDirectory = QDir::toNativeSeparators(dir.path());
    MainWindow w(host);
    int ended = 0;
    // Counts instead of ending the process, which would take the test down with it, and lets the
    // end be checked.
    w.context().endProcess = [&ended] { ++ended; };
    AppContext &ctx = w.context();
    // Set because the message compared at the end is the English one.
    ctx.state.languageCode = QStringLiteral("ENG");
    ctx.state.settingsPath = dir.filePath(QStringLiteral("squillon.ini"));
    const QString path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("fruit.txt")));
    QVERIFY(platform::files::writeAll(path, kFruit));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    (void)loadDocument(ctx, path);
    // With the caret at the very end the typed "!" joins the last line, making it "apple!".
    ctx.panes.front()->setSelStart(ctx.panes.front()->textLength());
    QTest::keyClicks(ctx.panes.front(), "!");
    const QByteArray typed = ctx.panes.front()->text();
    QCOMPARE(typed, kFruit + "!");

    // Queued before F9 is pressed, because the box may open and want its answer while the key is
    // still being handled.
    host.modalActions.append(answerWithKey(Qt::Key_Return));
    QTest::keyClick(ctx.panes.front(), Qt::Key_F9);
    // QTRY_COMPARE keeps the event loop running until the text matches or time runs out, so the
    // sort need not be finished when keyClick returns. "apple!" follows "Apple" because it is the
    // same word with one character more.
    QTRY_COMPARE(ctx.panes.front()->text(), QByteArray("\r\nApple\r\napple!\r\nbanana\r\npear\r\n"));
    QCOMPARE(host.modalForms.size(), 1);
    QCOMPARE(DocumentFixture::read(path), kFruit);

    // The second sort starts from the result of the first, not from the file, and must give its
    // exact reverse with the "!" still in place.
    host.modalActions.append(answerWithKey(Qt::Key_N));
    QTest::keyClick(ctx.panes.front(), Qt::Key_F9);
    QTRY_COMPARE(ctx.panes.front()->text(), QByteArray("pear\r\nbanana\r\napple!\r\nApple\r\n\r\n"));

    // The answer has to be waiting before Escape, since the question is asked while that key is
    // handled. No means the program ends without saving, so the file is still as first written.
    host.messageAnswers.append(platform::answer::No);
    QTest::keyClick(ctx.panes.front(), Qt::Key_Escape);
    QCOMPARE(host.messages.size(), 1);
    QVERIFY(host.messages.at(0).text.startsWith(QStringLiteral("File has changed")));
    QCOMPARE(ended, 1);
    QCOMPARE(DocumentFixture::read(path), kFruit);
}

QTEST_MAIN(TestSort)
#include "tst_sort.moc"
