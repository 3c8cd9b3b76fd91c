/*
 * Checks how settings travel from file bytes to program state and back, on three levels: helpers
 * for a single value or line, parseSettings and settingsFileBytes on bytes alone, and readSettings
 * and writeSettings on a context with a file on disk. The last kind fills state, menu entries,
 * recent-file actions and the filter list, and writing collects them again. Word wrap is the odd
 * one: readSettings stores the inverse of the file's value because start-up switches it once, so a
 * test of a whole start has to make that switch itself. A restart is played by a second fixture
 * pointed at the first one's settings path.
 */
#include "TestPaths.h"
#include "ContextFixture.h"
#include "platform/Files.h"
#include "settings/Settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QTest>

using namespace quillon;
using quillon::testing::ContextFixture;

namespace {
// A fixture with the two menu entries the settings file reads and writes.
struct SettingsFixture : ContextFixture {
    SettingsFixture()
    {
        // Reading and writing look these entries up by command, so they must exist before either
        // runs. They have to be checkable, since Qt ignores setChecked on an action that is not.
        for (const Command id : {Command::Toolbar, Command::OnTop, Command::UnixLineEnds}) {
            // The window is the parent and deletes the actions, so the map in the context holds
            // plain pointers.
            auto *a = new QAction(window.get());
            a->setCheckable(true);
            ctx.entries.insert(id, a);
        }
        // The file lies in the fixture's own directory, so a fixture sees another one's settings
        // only after settingsPath has been copied across.
        ctx.state.settingsPath = path(QStringLiteral("squillon.ini"));
    }
    // QVERIFY needs a void function and leaves only this helper when it fails; the calling test
    // runs on and then fails at its own checks.
    void writeFile(const QByteArray &bytes) { QVERIFY(platform::files::writeAll(ctx.state.settingsPath, bytes)); }
    // The marker keeps a file that could not be read apart from one that is empty.
    QByteArray readFile() const { return platform::files::readAll(ctx.state.settingsPath).value_or("<missing>"); }
};

// The last line gets its line end too, as in the files the writer makes, so the result can be
// compared with them byte for byte.
QByteArray crlf(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}
} // namespace

// The tests of single values, of comments and of the pure read call functions directly and need no
// fixture. The others go through a file, so they depend on settingsPath being set, which the
// fixture does.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void numberOfAValue_data();
    void numberOfAValue();
    void truthOfAValue_data();
    void truthOfAValue();
    void numberTextHasBlankOrSignBeforeAndBlankAfter();
    void commentIsCutOnlyFromSecondCharacterAndNotInFilterLines_data();
    void commentIsCutOnlyFromSecondCharacterAndNotInFilterLines();

    void pureReadSuppliesDefaultsAndRanges_data();
    void pureReadSuppliesDefaultsAndRanges();
    void emptyFileGivesGermanDefaults();
    void readerRecognisesKeywordsAnywhereInTheKey();
    void readerIgnoresFileLinesBeyondTheSixth();
    void readerTakesEveryLineEnd_data();
    void readerTakesEveryLineEnd();
    void recentFilePathsKeepTheirSemicolons();
    void linesThatAreNotUtf8AreReadAsCp1252_data();
    void linesThatAreNotUtf8AreReadAsCp1252();
    void writerWritesUtf8();
    void valuesWithLineBreaksCannotAddSettings();
    void colourIndicesOutsideTheRangeMeanSystemColours();
    void writerWritesTheExactFormat();
    void writeThenReadRestoresEverySetting();
    void settingsAreAFixedPointAfterOneWrite_data();
    void settingsAreAFixedPointAfterOneWrite();
    void onTopOrMinimisedWritesThePlacementReadAtStartUp();
    void theWindowsPlaceIsWrittenOnlyWhereTheWindowSystemTellsIt_data();
    void theWindowsPlaceIsWrittenOnlyWhereTheWindowSystemTellsIt();
    void failedWriteIsReported();
};

// The rows pin the order of the steps: blanks go, the longest leading number is taken, it is
// rounded, and the result is held within 16 bits. "1.5.9" is read as 1.5 and then rounds to 2.
void TestSettings::numberOfAValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("plain") << "5685" << 5685;
    QTest::newRow("blanks and tabs around") << " \t7000 \t" << 7000;
    QTest::newRow("negative") << "-60" << -60;
    QTest::newRow("plus sign") << "+12" << 12;
    // Halves go to the even neighbour: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives 4.
    // The usual rounding upwards would turn the first into 3.
    QTest::newRow("half rounds to even: down") << "2.5" << 2;
    QTest::newRow("half rounds to even: up") << "3.5" << 4;
    QTest::newRow("negative half to even") << "-2.5" << -2;
    QTest::newRow("above half rounds up") << "1.51" << 2;
    QTest::newRow("leading number, rest ignored") << "12abc" << 12;
    QTest::newRow("second point stops") << "1.5.9" << 2;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    // Values beyond the range stop at its edge. A plain conversion to 16 bits would wrap 99999 to
    // -31073 and could send the window off the screen.
    QTest::newRow("clamped high") << "99999" << 32767;
    QTest::newRow("clamped low") << "-99999" << -32768;
    QTest::newRow("16-bit edge") << "32767" << 32767;
}

void TestSettings::numberOfAValue()
{
    QFETCH(QString, value);
    QFETCH(int, number);
    // The cast gives both sides the same type, which QCOMPARE demands of its arguments.
    QCOMPARE(int(settingsNumber(value)), number);
}

void TestSettings::truthOfAValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("truth");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("yes any case") << "YeS" << true;
    QTest::newRow("True with blanks") << "  True " << true;
    QTest::newRow("empty is true") << "" << true;
    // The value is looked for within the accepted words and not the other way round, so a fragment
    // such as "es" counts as "yes". "0", "no", "False" and "off" are part of none of them.
    QTest::newRow("a piece of the word: es") << "es" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("no") << "no" << false;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("off") << "off" << false;
}

void TestSettings::truthOfAValue()
{
    QFETCH(QString, value);
    QFETCH(bool, truth);
    QCOMPARE(settingsTruth(value), truth);
}

void TestSettings::numberTextHasBlankOrSignBeforeAndBlankAfter()
{
    // The place in front is kept for the sign, so a number that is not negative starts with a
    // blank. The writer's "Height = 5700 " in writerWritesTheExactFormat shows the same trailing
    // blank.
    QCOMPARE(settingsNumberText(5685), QStringLiteral(" 5685 "));
    QCOMPARE(settingsNumberText(-60), QStringLiteral("-60 "));
    QCOMPARE(settingsNumberText(0), QStringLiteral(" 0 "));
}

void TestSettings::commentIsCutOnlyFromSecondCharacterAndNotInFilterLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("kept");
    // The cut falls on the semicolon itself and the blank before it stays; trimming is left to a
    // later step of the reader.
    QTest::newRow("comment after value") << "Language = ENG ; mine" << "Language = ENG ";
    // The search starts at the second character, so a line that begins with a semicolon is not
    // emptied. The last row shows the other half of the rule: a further semicolon in such a line
    // does cut it.
    QTest::newRow("semicolon first stays") << ";Height = 10" << ";Height = 10";
    QTest::newRow("filter line never cut") << "Filter0 = A (*.a)|*.a;*.b" << "Filter0 = A (*.a)|*.a;*.b";
    QTest::newRow("no semicolon") << "Width = 9600" << "Width = 9600";
    // The key decides, not a "|" somewhere: the writer drops the key's "|".
    QTest::newRow("filter key holding a bar") << "Filter|=a;b" << "Filter|=a;b";
    QTest::newRow("filter line without a bar") << "Filter0 = a;b" << "Filter0 = a;b";
    QTest::newRow("font key holding a bar") << "FontName| = Mono;Bold" << "FontName| = Mono";
    QTest::newRow("bar in another value") << "Language = ENG|x ; mine" << "Language = ENG|x ";
    // Semicolons are legal in file names and part of filter patterns, so lines with either kind of
    // key are kept whole.
    QTest::newRow("recent-file path") << "File 1 = /home/notes;2024.txt" << "File 1 = /home/notes;2024.txt";
    // "Top" is recognised before "Filter", so this is a placement line and loses its comment
    // although the key also contains "Filter".
    QTest::newRow("the first keyword decides") << "Top Filter = 5;x" << "Top Filter = 5";
    // The first semicolon comes before the equals sign, so what precedes it is not a filter key
    // and the cut is made.
    QTest::newRow("semicolon in the key hides the equals sign") << "Foo;Filter = a|b" << "Foo";
    QTest::newRow("leading semicolon, then a comment") << ";Language = ENG;x" << ";Language = ENG";
}

void TestSettings::commentIsCutOnlyFromSecondCharacterAndNotInFilterLines()
{
    QFETCH(QString, line);
    QFETCH(QString, kept);
    QCOMPARE(withoutComment(line), kept);
}

void TestSettings::pureReadSuppliesDefaultsAndRanges_data()
{
    // -1 in "given" stands for a placement line the file does not hold.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("givenHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fore");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("wordWrap");
    QTest::addColumn<QString>("language");
    QTest::newRow("empty") << QByteArray() << 5685 << -1 << 9600 << 16 << 16 << 1 << "DEU";
    // Zero is replaced by the default for use but still reported as given, so the two height
    // columns differ: 5685 and 0. With no line at all the second one is empty.
    QTest::newRow("height 0 is the default, given as 0")
        << QByteArray("Height = 0\r\n") << 5685 << 0 << 9600 << 16 << 16 << 1 << "DEU";
    QTest::newRow("no number is 0") << QByteArray("Height = tall\r\nWidth = x\r\n") << 5685 << 0 << 9600 << 16
                                    << 16 << 1 << "DEU";
    QTest::newRow("negative placement kept") << QByteArray("Height = -60\r\n") << -60 << -60 << 9600 << 16 << 16
                                             << 1 << "DEU";
    // Once one colour has been set, a missing partner counts as 0. Only when neither is given, or
    // both are 0, do both become 16, as the first row and the "both colours 0" row show.
    QTest::newRow("one colour alone") << QByteArray("ForeColor = 3\r\n") << 5685 << -1 << 9600 << 3 << 0 << 1
                                      << "DEU";
    // The limits work on each colour alone: 17 falls back to 16 while the 2 beside it is kept.
    QTest::newRow("colour above the palette") << QByteArray("ForeColor = 17\r\nBackColor = 2\r\n") << 5685 << -1
                                              << 9600 << 16 << 2 << 1 << "DEU";
    QTest::newRow("colour below the palette") << QByteArray("ForeColor = 5\r\nBackColor = -1\r\n") << 5685 << -1
                                              << 9600 << 5 << 16 << 1 << "DEU";
    QTest::newRow("both colours 0") << QByteArray("ForeColor = 0\r\nBackColor = 0\r\n") << 5685 << -1 << 9600 << 16
                                    << 16 << 1 << "DEU";
    // The pure read returns the value as written. The inversion belongs to readSettings, so do not
    // expect it here.
    QTest::newRow("word wrap off as written") << QByteArray("WordWrap = 0\r\n") << 5685 << -1 << 9600 << 16 << 16
                                              << 0 << "DEU";
    // Later lines overwrite earlier ones, so 200 replaces 100, and the language code comes out in
    // capitals whatever the file holds.
    QTest::newRow("the last line wins") << QByteArray("Width = 100\r\nWidth = 200\r\nLanguage = eng\r\n") << 5685
                                        << -1 << 200 << 16 << 16 << 1 << "ENG";
}

void TestSettings::pureReadSuppliesDefaultsAndRanges()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, height);
    QFETCH(int, givenHeight);
    QFETCH(int, width);
    QFETCH(int, fore);
    QFETCH(int, back);
    QFETCH(int, wordWrap);
    QFETCH(QString, language);
    const StoredSettings read = parseSettings(bytes);
    QCOMPARE(int(read.winHeight), height);
    // The optional is flattened to -1 so that it fits an int column. A row with a real height of
    // -1 could not be told from a missing line, so none may be added.
    QCOMPARE(read.givenHeight.has_value() ? int(*read.givenHeight) : -1, givenHeight);
    QCOMPARE(int(read.winWidth), width);
    QCOMPARE(int(read.foreColorIndex), fore);
    QCOMPARE(int(read.backColorIndex), back);
    QCOMPARE(int(read.wordWrap), wordWrap);
    QCOMPARE(read.languageCode, language);
    // None of the inputs holds a filter line, so the default list is expected, in the language
    // just read.
    QCOMPARE(read.filters, defaultFilters(language == QLatin1String("ENG")));
    // What it reads, written and read again, stays.
    QCOMPARE(parseSettings(settingsFileBytes(read)).winHeight, read.winHeight);
    // Defaults are made real by the first write: "Height = 0" reads as 5685, is written as 5685
    // and reads the same again. From then on the bytes no longer change.
    QCOMPARE(settingsFileBytes(parseSettings(settingsFileBytes(read))), settingsFileBytes(read));
}

void TestSettings::emptyFileGivesGermanDefaults()
{
    SettingsFixture f;
    // The file exists but holds nothing, so every value below comes from the defaults.
    f.writeFile({});
    readSettings(f.ctx);
    const AppState &s = f.ctx.state;
    QCOMPARE(s.languageCode, QStringLiteral("DEU"));
    QCOMPARE(int(s.winHeight), 5685);
    QCOMPARE(int(s.winWidth), 9600);
    QCOMPARE(int(s.winTop), 0);
    QCOMPARE(int(s.winLeft), 0);
    QCOMPARE(int(s.foreColorIndex), 16);
    QCOMPARE(int(s.backColorIndex), 16);
    QCOMPARE(int(s.wordWrap), 0); // start-up's single switch turns word wrap on
    QCOMPARE(int(s.toolbarVisible), 0);
    QCOMPARE(f.ctx.filtlist, defaultFilters(false));
    QCOMPARE(f.ctx.filtlist.first(), QStringLiteral("Text- und Ini-Dateien (*.txt,*.ini)|*.txt;*.ini"));
    // Every recent-file action is given its number even without a path. The ampersand marks the
    // digit as the menu's access key, so the first reads "&1. ".
    for (int i = 0; i < 6; ++i)
        QCOMPARE(f.ctx.mrf[i]->text(), QStringLiteral("&%1. ").arg(i + 1));
}

void TestSettings::readerRecognisesKeywordsAnywhereInTheKey()
{
    SettingsFixture f;
    // The lines mix case, leading blanks, a key with a space in it, a comment, a line without an
    // equals sign and an unknown key. The last two must be passed over without disturbing their
    // neighbours.
    f.writeFile(crlf({"[anything]", "height=7000", "  Visible Toolbar = yes", "Language = eng ; comment",
                      "PrintFNameDateTime = 0", "FontName =  Courier new ", "File 1 = C:\\Desktop\\top.txt",
                      "WordWrap = 1", "no equals sign here", "Unknown = 5",
                      "Filter0 = Mine (*.x)|*.x;*.y"}));
    readSettings(f.ctx);
    const AppState &s = f.ctx.state;
    QCOMPARE(int(s.winHeight), 7000);
    // The placement is kept a second time in the norm fields, which writeSettings falls back on
    // while the window is on top or minimised.
    QCOMPARE(int(s.normHeight), 7000);
    QCOMPARE(int(s.toolbarVisible), 1);
    QVERIFY(f.ctx.entries.value(Command::Toolbar)->isChecked());
    QCOMPARE(s.languageCode, QStringLiteral("ENG"));
    QCOMPARE(int(s.printNameDate), 0);
    QCOMPARE(s.fontName, QStringLiteral("Courier new"));
    QCOMPARE(int(s.wordWrap), 0); // stored inverted
    // A recent-file line holding "top" in its value does not move the window.
    QCOMPARE(int(s.winTop), 0);
    QCOMPARE(f.ctx.mrf[0]->text(), QStringLiteral("&1. C:\\Desktop\\top.txt"));
    // A single filter line is enough to replace the whole default list; nothing is merged.
    QCOMPARE(f.ctx.filtlist, QStringList{QStringLiteral("Mine (*.x)|*.x;*.y")});
}

void TestSettings::readerIgnoresFileLinesBeyondTheSixth()
{
    SettingsFixture f;
    QList<QByteArray> lines;
    for (int i = 1; i <= 8; ++i)
        lines << "File" + QByteArray::number(i) + " = /tmp/f" + QByteArray::number(i);
    f.writeFile(crlf(lines));
    readSettings(f.ctx);
    QCOMPARE(f.ctx.mrf[5]->text(), QStringLiteral("&6. /tmp/f6"));
    QCOMPARE(f.ctx.mrf[0]->text(), QStringLiteral("&1. /tmp/f1"));
}

void TestSettings::readerTakesEveryLineEnd_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF, as written") << QByteArray("\r\n");
    QTest::newRow("lone LF, edited by hand on Linux") << QByteArray("\n");
    QTest::newRow("lone CR") << QByteArray("\r");
}

void TestSettings::readerTakesEveryLineEnd()
{
    QFETCH(QByteArray, lineEnd);
    SettingsFixture f;
    // join() sets the line end only between elements, so the empty last element is what gives the
    // final path its own line end.
    f.writeFile(QList<QByteArray>{"[Quillon]", "Height = 7000", "WordWrap = 1", "Language = ENG",
                                  "File1 = /home/a.txt", "File2 = /home/b.txt", ""}
                    .join(lineEnd));
    readSettings(f.ctx);
    QCOMPARE(int(f.ctx.state.winHeight), 7000);
    QCOMPARE(int(f.ctx.state.wordWrap), 0);
    QCOMPARE(f.ctx.state.languageCode, QStringLiteral("ENG"));
    QCOMPARE(f.ctx.mrf[0]->text(), QStringLiteral("&1. /home/a.txt"));
    QCOMPARE(f.ctx.mrf[1]->text(), QStringLiteral("&2. /home/b.txt"));
}

void TestSettings::recentFilePathsKeepTheirSemicolons()
{
    SettingsFixture f;
    // File2 has no blank before the equals sign and one after its value, so it also covers
    // trimming around a path that must otherwise stay as it is.
    f.writeFile(crlf({"File1 = /home/notes;2024.txt", "File2= /home/a;b;c.txt ", "Language = ENG ; mine"}));
    readSettings(f.ctx);
    QCOMPARE(f.ctx.mrf[0]->text(), QStringLiteral("&1. /home/notes;2024.txt"));
    QCOMPARE(f.ctx.mrf[1]->text(), QStringLiteral("&2. /home/a;b;c.txt"));
    QCOMPARE(f.ctx.state.languageCode, QStringLiteral("ENG")); // other lines still lose their comment

    // Written and read again, the entry survives a restart.
    writeSettings(f.ctx);
    // A new fixture plays the restart. Reusing the first one would prove little, since its menu
    // already shows the path.
    SettingsFixture g;
    g.ctx.state.settingsPath = f.ctx.state.settingsPath;
    readSettings(g.ctx);
    QCOMPARE(g.ctx.mrf[0]->text(), QStringLiteral("&1. /home/notes;2024.txt"));
}

void TestSettings::linesThatAreNotUtf8AreReadAsCp1252_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("fontName");
    QTest::newRow("UTF-8, as written") << QByteArray("FontName = Caf\xC3\xA9") << QString::fromUtf8("Café");
    // A lone E9 byte is not valid UTF-8, so the whole line is taken as cp1252, where it is the
    // same letter that UTF-8 writes as C3 A9.
    QTest::newRow("cp1252 from a Windows file") << QByteArray("FontName = Caf\xE9") << QString::fromUtf8("Café");
    // Bytes 80, 84 and 93 are printable signs in cp1252 but control characters in Latin-1, so this
    // row would fail with a Latin-1 fallback.
    QTest::newRow("cp1252 euro sign and quotes") << QByteArray("FontName = \x80 \x84x\x93")
                                                 << QString::fromUtf8("€ „x“");
    QTest::newRow("plain ASCII") << QByteArray("FontName = Courier new") << "Courier new";
}

void TestSettings::linesThatAreNotUtf8AreReadAsCp1252()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, fontName);
    SettingsFixture f;
    // The second line is valid UTF-8 next to a first line that may not be, so a decision made for
    // the whole file would spoil one of them. The literal is split because the "e" would otherwise
    // be read as a further hex digit of the escape.
    f.writeFile(crlf({line, "File1 = /home/gr\xC3\xBC\xC3\x9F" "e.txt"}));
    readSettings(f.ctx);
    QCOMPARE(f.ctx.state.fontName, fontName);
    QCOMPARE(f.ctx.mrf[0]->text(), QString::fromUtf8("&1. /home/grüße.txt")); // each line decides alone
}

void TestSettings::writerWritesUtf8()
{
    SettingsFixture f;
    f.ctx.state.fontName = QString::fromUtf8("Café");
    // The writer takes the paths from recentFiles, not from the menu texts, so setting the path
    // here is enough.
    f.ctx.recentFiles.paths[0] = QString::fromUtf8("/home/grüße €.txt");
    QVERIFY(writeSettings(f.ctx));
    const QByteArray bytes = f.readFile();
    // The line ends on both sides pin the complete line; without them an added blank or a second
    // encoding step might slip through.
    QVERIFY(bytes.contains("\r\nFontName = Caf\xC3\xA9\r\n"));
    QVERIFY(bytes.contains("\r\nFile 1 = /home/gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC.txt\r\n"));
}

void TestSettings::valuesWithLineBreaksCannotAddSettings()
{
    // Linux file names may hold a line break; such a name must not write a
    // second line that the next start reads as a setting of its own.
    SettingsFixture f;
    f.ctx.state.languageCode = QStringLiteral("DEU");
    f.ctx.state.fontName = QStringLiteral("Mono\nLanguage = ENG");
    // The two kinds of value are treated differently. A break in the font name becomes a blank,
    // while a path holding one is written as empty, because a path with altered characters would
    // name another file.
    f.ctx.recentFiles.paths[0] = QStringLiteral("/tmp/a\nLanguage = ENG\r\nWordWrap = 1");
    f.ctx.recentFiles.paths[1] = QStringLiteral("/tmp/kept.txt");
    QVERIFY(writeSettings(f.ctx));
    const QByteArray bytes = f.readFile();
    // The words still occur within the font line, so the check looks for them only at the start of
    // a line, where the reader would take them as a key.
    QVERIFY(!bytes.contains("\nLanguage = ENG"));
    QVERIFY(bytes.contains("\r\nFontName = Mono Language = ENG\r\n"));
    // The emptied entry keeps its slot, so the second path is still number 2 after the next start.
    QVERIFY(bytes.contains("\r\nFile 1 = \r\nFile 2 = /tmp/kept.txt\r\n"));

    SettingsFixture g;
    g.ctx.state.settingsPath = f.ctx.state.settingsPath;
    readSettings(g.ctx);
    QCOMPARE(g.ctx.state.languageCode, QStringLiteral("DEU"));
    QCOMPARE(g.ctx.mrf[1]->text(), QStringLiteral("&2. /tmp/kept.txt"));
}

void TestSettings::colourIndicesOutsideTheRangeMeanSystemColours()
{
    SettingsFixture f;
    // Both ends of the range are tried at once: 20 is above it, -3 below it, and each becomes 16.
    f.writeFile(crlf({"ForeColor = 20", "BackColor = -3"}));
    readSettings(f.ctx);
    QCOMPARE(int(f.ctx.state.foreColorIndex), 16);
    QCOMPARE(int(f.ctx.state.backColorIndex), 16);

    SettingsFixture g;
    // A background of 0 is a real colour here because the other index is not 0. Only the pair 0
    // and 0 is turned into 16 and 16.
    g.writeFile(crlf({"ForeColor = 10", "BackColor = 0"}));
    readSettings(g.ctx);
    QCOMPARE(int(g.ctx.state.foreColorIndex), 10);
    QCOMPARE(int(g.ctx.state.backColorIndex), 0);
}

void TestSettings::writerWritesTheExactFormat()
{
    SettingsFixture f;
    f.window->setGeometry(100, 50, 600, 380); // offscreen: no frame, 15 twips a pixel at 96 DPI
    AppState &s = f.ctx.state;
    s.foreColorIndex = 10;
    s.backColorIndex = 0;
    // The writer stores the value as it stands, so the 1 appears unchanged in the file. Only
    // reading inverts it.
    s.wordWrap = 1;
    s.fontName = QStringLiteral("Terminal");
    s.fontSize = 9;
    s.printNameDate = 1;
    s.languageCode = QStringLiteral("ENG");
    // Two filters give exactly Filter0 and Filter1, numbered from 0, whereas the recent files are
    // numbered from 1 and their empty slots are written as well.
    f.ctx.filtlist = defaultFilters(true).mid(0, 2);
    f.ctx.recentFiles.paths[0] = QStringLiteral("/home/a/letter.txt");
    QVERIFY(writeSettings(f.ctx));
    // The position lines are pixels times 15: 380 gives 5700, 600 gives 9000, 50 gives 750 and 100
    // gives 1500. Numbers carry a trailing blank and texts do not; the print and toolbar flags are
    // words, but the font flags are 0 or 1.
    const QByteArray expected = crlf({
        "[Quillon]", "[Screen Position]", "Height = 5700 ", "Width = 9000 ", "Top = 750 ", "Left = 1500 ",
        "[TextColor]", "ForeColor = 10 ", "BackColor = 0 ", "[WordWrap]", "WordWrap = 1 ", "[Fonts]",
        "FontName = Terminal", "FontSize = 9 ", "FontBold = 0 ", "FontItalic = 0 ", "[PrintOptions]",
        "PrintFNameDateTime = True", "Visible Toolbar = False", "Language = ENG", "[Filters]",
        "Filter0 = Text files, ini files (*.txt,*.ini)|*.txt;*.ini",
        "Filter1 = VBScripts, Registry files (*.vbs,*.reg)|*.vbs;*.reg", "[Recent Files]",
        "File 1 = /home/a/letter.txt", "File 2 = ", "File 3 = ", "File 4 = ", "File 5 = ", "File 6 = "});
    QCOMPARE(f.readFile(), expected);
}

void TestSettings::writeThenReadRestoresEverySetting()
{
    SettingsFixture f;
    // Each of the four numbers is different, so swapped fields would show up. All stay within 16
    // bits in twips, the widest being 700 times 15, or 10500.
    f.window->setGeometry(30, 45, 700, 420);
    AppState &s = f.ctx.state;
    s.foreColorIndex = 14;
    s.backColorIndex = 1;
    s.wordWrap = 0;
    s.fontName = QStringLiteral("Courier new");
    s.fontSize = 12;
    s.fontBold = 1;
    s.fontItalic = 1;
    s.printNameDate = 1;
    s.toolbarVisible = 1;
    s.languageCode = QStringLiteral("ENG");
    s.unixLineEnds = 1;
    // The filters are deliberately out of alphabetical order, so a list that was sorted on the way
    // would not match.
    f.ctx.filtlist = {QStringLiteral("B (*.b)|*.b"), QStringLiteral("A (*.a)|*.a;*.aa")};
    const QString umlautPath = QStringLiteral("/home/jürgen/Grüße.txt");
    f.ctx.recentFiles.paths[0] = umlautPath;
    f.ctx.recentFiles.paths[1] = QStringLiteral("/tmp/b.txt");
    QVERIFY(writeSettings(f.ctx));
    // Written only while on, after the language: files of users who never
    // switch it on keep their lines.
    QVERIFY(f.readFile().contains("Language = ENG\r\nUnixLineEnds = True\r\n[Filters]"));

    SettingsFixture g;
    g.ctx.state.settingsPath = s.settingsPath;
    readSettings(g.ctx);
    const AppState &r = g.ctx.state;
    QCOMPARE(r.winLeft, s.winLeft);
    QCOMPARE(r.winTop, s.winTop);
    QCOMPARE(r.winWidth, s.winWidth);
    QCOMPARE(r.winHeight, s.winHeight);
    QCOMPARE(r.normWidth, s.winWidth);
    // The placement is applied to the window as well as stored. The pixels come back exactly
    // because each is a whole number of twips.
    QCOMPARE(g.window->geometry(), QRect(30, 45, 700, 420));
    QCOMPARE(r.foreColorIndex, s.foreColorIndex);
    QCOMPARE(r.backColorIndex, s.backColorIndex);
    QCOMPARE(int(r.wordWrap), 1); // inverse of the saved 0; start-up switches it back
    QCOMPARE(r.fontName, s.fontName);
    QCOMPARE(r.fontSize, s.fontSize);
    QCOMPARE(r.fontBold, s.fontBold);
    QCOMPARE(r.fontItalic, s.fontItalic);
    QCOMPARE(int(r.printNameDate), 1);
    QCOMPARE(int(r.toolbarVisible), 1);
    QCOMPARE(r.languageCode, QStringLiteral("ENG"));
    QCOMPARE(int(r.unixLineEnds), 1);
    QVERIFY(g.ctx.entries.value(Command::UnixLineEnds)->isChecked());
    QCOMPARE(int(r.reloadUnchanged), 0);
    // Switched on in the file by hand, it is read and written back.
    QVERIFY(platform::files::writeAll(s.settingsPath, f.readFile().replace("[Filters]", "ReloadUnchanged = yes\r\n[Filters]")));
    // This is a second read into the same context, and r refers to its state, so the following
    // checks see the new values.
    readSettings(g.ctx);
    QCOMPARE(int(r.reloadUnchanged), 1);
    QVERIFY(writeSettings(g.ctx));
    QVERIFY(g.readFile().contains("UnixLineEnds = True\r\nReloadUnchanged = True\r\n[Filters]"));
    // By now the file has been read into this context twice. The list still equals the two entries
    // saved, so reading replaces the filters and does not append to them.
    QCOMPARE(g.ctx.filtlist, f.ctx.filtlist);
    QCOMPARE(g.ctx.mrf[0]->text(), QStringLiteral("&1. ") + umlautPath);
    QCOMPARE(g.ctx.mrf[1]->text(), QStringLiteral("&2. /tmp/b.txt"));
    QCOMPARE(g.ctx.mrf[2]->text(), QStringLiteral("&3. "));
}

void TestSettings::settingsAreAFixedPointAfterOneWrite_data()
{
    QTest::addColumn<QString>("input");
    // The directory comes from a macro set by the build. Each file in it becomes a row of its own,
    // so a new sample needs no change in the code.
    const QDir corpus(QString::fromUtf8(QUILLON_SETTINGS_CORPUS));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
    // Without this row a missing corpus would leave an empty table and could pass for a success.
    // It names the directory itself, so the failing read reports where the files were expected.
    if (names.isEmpty())
        QTest::newRow("corpus missing") << corpus.path();
}

void TestSettings::settingsAreAFixedPointAfterOneWrite()
{
    QFETCH(QString, input);
    const std::optional<QByteArray> bytes = platform::files::readAll(input);
    QVERIFY2(bytes.has_value(), qPrintable(input));
    QByteArray file = *bytes;
    // Two starts, each on a fresh window: read, then write at exit.
    QByteArray written[2];
    // The bytes written in the first round are the input of the second, as happens between two
    // runs of the program.
    for (QByteArray &out : written) {
        SettingsFixture f;
        f.writeFile(file);
        readSettings(f.ctx);
        // Reading inverts word wrap, so the switch is needed to return to the file's value: 1 is
        // read as 0 and switched back to 1. Without it the stored value would flip on every round
        // and the two outputs would differ.
        f.ctx.state.wordWrap = f.ctx.state.wordWrap ? 0 : 1; // start-up's single switch
        QVERIFY(writeSettings(f.ctx));
        out = file = f.readFile();
    }
    QVERIFY(written[0].startsWith("[Quillon]\r\n"));
    // Only the two outputs are compared. The first may well differ from the sample, since it drops
    // comments and fills in defaults.
    QCOMPARE(written[1], written[0]);
}

void TestSettings::onTopOrMinimisedWritesThePlacementReadAtStartUp()
{
    SettingsFixture f;
    AppState &s = f.ctx.state;
    // These values match nothing that the window could report, so the file shows clearly which
    // source was written.
    s.normLeft = 111;
    s.normTop = 222;
    s.normWidth = 8000;
    s.normHeight = 5000;
    f.window->setGeometry(10, 10, 300, 200);
    f.ctx.entries.value(Command::OnTop)->setChecked(true);
    QVERIFY(writeSettings(f.ctx));
    QVERIFY(f.readFile().contains("Height = 5000 \r\nWidth = 8000 \r\nTop = 222 \r\nLeft = 111 \r\n"));

    // With the entry off again the live window counts: 200 pixels give 3000, 300 give 4500, and
    // the place 10,10 gives 150 twice.
    f.ctx.entries.value(Command::OnTop)->setChecked(false);
    QVERIFY(writeSettings(f.ctx));
    QVERIFY(f.readFile().contains("Height = 3000 \r\nWidth = 4500 \r\nTop = 150 \r\nLeft = 150 \r\n"));

    f.window->showMinimized();
    // Makes sure that the platform really minimised the window; otherwise the next check would
    // fail for a reason unrelated to the settings.
    QVERIFY(f.window->isMinimized());
    QVERIFY(writeSettings(f.ctx));
    QVERIFY(f.readFile().contains("Height = 5000 \r\nWidth = 8000 \r\nTop = 222 \r\nLeft = 111 \r\n"));
}

void TestSettings::theWindowsPlaceIsWrittenOnlyWhereTheWindowSystemTellsIt_data()
{
    QTest::addColumn<bool>("placeable");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("X11: the window's place and size")
        << true << QByteArray("Height = 3000 \r\nWidth = 4500 \r\nTop = 150 \r\nLeft = 300 \r\n");
    // Height and width follow the resized window, 200 and 300 pixels, but top and left stay at the
    // 750 and 1500 read from the file. Saving a place the window system does not tell would lose
    // the stored one.
    QTest::newRow("native Wayland: the place read, the window's size")
        << false << QByteArray("Height = 3000 \r\nWidth = 4500 \r\nTop = 750 \r\nLeft = 1500 \r\n");
}

void TestSettings::theWindowsPlaceIsWrittenOnlyWhereTheWindowSystemTellsIt()
{
    QFETCH(bool, placeable);
    QFETCH(QByteArray, written);
    SettingsFixture f;
    // Set before the read, so that both reading and writing run under the same window system.
    f.host.windowsPlaceable = placeable;
    f.writeFile(crlf({"[Quillon]", "[Screen Position]", "Height = 5700", "Width = 9000", "Top = 750", "Left = 1500"}));
    readSettings(f.ctx);
    // Moved and resized after the read, so that each of the four values differs from the one in
    // the file and its origin is plain.
    f.window->setGeometry(20, 10, 300, 200);
    QVERIFY(writeSettings(f.ctx));
    QVERIFY2(f.readFile().contains(written), f.readFile().constData());
}

void TestSettings::failedWriteIsReported()
{
    SettingsFixture f;
    // A directory under the settings file's name makes the write impossible without relying on
    // file permissions, which would not stop a test run as root.
    QDir(f.dir.path()).mkdir(QStringLiteral("blocked"));
    f.ctx.state.settingsPath = f.path(QStringLiteral("blocked"));
    QVERIFY(!writeSettings(f.ctx));
    // The directory must survive the failed attempt and not be replaced by a file.
    QVERIFY(QFileInfo(f.ctx.state.settingsPath).isDir());
    // Here the parent directory is absent. The writer is expected to report failure and not to
    // create the path.
    f.ctx.state.settingsPath = f.path(QStringLiteral("missing/squillon.ini"));
    QVERIFY(!writeSettings(f.ctx));
    QVERIFY(!QFileInfo::exists(f.ctx.state.settingsPath));
}

// The fixtures build windows and actions, so the application object made here must exist first.
// The moc include that follows is needed because the test class is declared in this source.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
