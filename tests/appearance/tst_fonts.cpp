// Editor fonts on real panes, the font dialog through the scripted host, the
// character map looked up on a private PATH, and the two halves of Cfont.
#include "ContextFixture.h"
#include "appearance/Colors.h"
#include "appearance/Fonts.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>

using namespace quillon;
using testing::ContextFixture;

namespace {
// Checks the panes and the stored settings together, so that what is shown and what would be saved
// cannot drift apart. The stored flags must be exactly 1 or 0. A failed comparison ends this
// helper alone, not the calling test.
void verifyPanes(const AppContext &ctx, const QString &family, int size, bool bold, bool italic)
{
    for (const platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
        QCOMPARE(pane->font().family(), family);
        QCOMPARE(pane->font().pointSize(), size);
        QCOMPARE(pane->font().bold(), bold);
        QCOMPARE(pane->font().italic(), italic);
    }
    QCOMPARE(ctx.state.fontName, family);
    QCOMPARE(int(ctx.state.fontSize), size);
    QCOMPARE(int(ctx.state.fontBold), bold ? 1 : 0);
    QCOMPARE(int(ctx.state.fontItalic), italic ? 1 : 0);
}

// The panes show the font as the settings name it.
void showFont(AppContext &ctx, const QString &name, int size, bool bold, bool italic)
{
    ctx.state.fontName = name;
    ctx.state.fontSize = static_cast<int16_t>(size);
    ctx.state.fontBold = bold ? 1 : 0;
    ctx.state.fontItalic = italic ? 1 : 0;
    // Comes last because it takes the font from the four fields just written; called earlier it
    // would show the previous font.
    applyPaneFont(ctx);
}

// The size is set as a floating-point value so that halves such as 10.5 reach the rounding under
// test; the integer setter could not carry them.
QFont font(const QString &family, double points, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A folder holding the named programs, made the only folder on PATH.
class PrivatePath {
public:
    // The old PATH is saved in the initialiser list, before the body replaces the variable.
    // Objects of this class must not overlap in a way that restores them out of order, since each
    // one puts back what it found.
    explicit PrivatePath(const QStringList &programs)
        : m_saved(qgetenv("PATH"))
    {
        for (const QString &name : programs) {
            QFile file(m_dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            // A one-line script with the execute bits set is enough for a search of PATH to accept
            // the file as a program.
            file.write("#!/bin/sh\n");
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        }
        // The whole variable is replaced, not extended, so a character map installed on the test
        // machine cannot be found and change the result.
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    // Restoring happens in the destructor so that a test left early by a failed QVERIFY also gets
    // its PATH back. The body runs before the members go, so PATH no longer names the folder when
    // m_dir removes it.
    ~PrivatePath() { qputenv("PATH", m_saved); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};
} // namespace

// Each test works on a fresh ContextFixture. Dialog results are queued in host.fontAnswers, where
// an empty optional means the user cancelled, and the fonts a dialog was opened with are collected
// in host.fontRequests. fontCommand() takes 0 and 1 for the fixed fonts and 2 for the dialog.
class TstFonts : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the substitutions are in place before any
    // pane gets a font.
    void initTestCase() { registerFontSubstitutions(); }

    // Halves go to the even neighbour, so 10.5 becomes 10 while 11.5 becomes 12. Ordinary rounding
    // away from zero would give 11 for the first, which is why qRound() would not pass these rows.
    void sizesRoundHalfToEven_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("rounded");
        QTest::newRow("10.5 goes down to the even 10") << 10.5 << 10;
        QTest::newRow("11.5 goes up to the even 12") << 11.5 << 12;
        QTest::newRow("12.5 goes down to 12") << 12.5 << 12;
        QTest::newRow("9.4 goes down") << 9.4 << 9;
        QTest::newRow("9.6 goes up") << 9.6 << 10;
        QTest::newRow("a whole size stays") << 11.0 << 11;
    }
    void sizesRoundHalfToEven()
    {
        QFETCH(double, points);
        QFETCH(int, rounded);
        QCOMPARE(roundedFontSize(points), rounded);
    }

    void theFixedChoicesSwitchBoldAndItalicOff_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::newRow("System font: Fixedsys 9") << 0 << QStringLiteral("Fixedsys") << 9;
        QTest::newRow("Terminal (DOS) font: Terminal 11") << 1 << QStringLiteral("Terminal") << 11;
    }
    void theFixedChoicesSwitchBoldAndItalicOff()
    {
        QFETCH(int, index);
        QFETCH(QString, family);
        QFETCH(int, size);
        ContextFixture f;
        // The panes start out bold and italic through a dialog choice, confirmed by the first
        // verifyPanes(). Without that, styles that are off at the end would prove nothing about
        // switching them off.
        f.host.fontAnswers = {font(QStringLiteral("Courier new"), 14, true, true)};
        fontCommand(f.ctx, 2);
        verifyPanes(f.ctx, QStringLiteral("Courier new"), 14, true, true);
        fontCommand(f.ctx, index);
        verifyPanes(f.ctx, family, size, false, false);
    }

    void theDosFontShowsTheDosCharacterSet()
    {
        ContextFixture f;
        // The literal is split before the e because a hex escape takes in every hex digit that
        // follows; unsplit, \xE1e would be one oversized escape.
        const QByteArray dosFile("Gr\x94\xE1" "e \x84\r\n\xC9\xCD\xBB");
        f.ctx.text2->setText(dosFile);
        f.ctx.wtext->setText(dosFile);
        fontCommand(f.ctx, 1);
        for (const platform::TextBox *pane : {f.ctx.text2, f.ctx.wtext}) {
            QCOMPARE(pane->charTable(), platform::CharTable::Cp437);
            // The same bytes read as code page 437: 0x94 is ö, 0xE1 is ß, 0x84 is ä, and C9 CD BB
            // is the top of a double frame. The document holds CR LF as one line break, hence the
            // single \n here.
            QCOMPARE(pane->toPlainText(), QString::fromUtf8("Größe ä\n╔═╗"));
            QCOMPARE(pane->text(), dosFile); // saved unchanged
        }
        // Any other font shows Windows characters again, the bytes untouched.
        f.host.fontAnswers = {font(QStringLiteral("Courier new"), 10)};
        fontCommand(f.ctx, 2);
        QCOMPARE(f.ctx.text2->charTable(), platform::CharTable::Cp1252);
        QCOMPARE(f.ctx.text2->text(), dosFile);
        // Back to the DOS font first, so that leaving it through the other fixed choice, index 0,
        // is tested too and not just leaving it through the dialog.
        fontCommand(f.ctx, 1);
        fontCommand(f.ctx, 0);
        QCOMPARE(f.ctx.wtext->charTable(), platform::CharTable::Cp1252);
        QCOMPARE(f.ctx.wtext->text(), dosFile);
    }

    // Covers the ways a stored name can relate to the face on screen: two names with a registered
    // substitute, one meant to be installed, and one for which Qt has to fall back to some other
    // family.
    void theDialogStartsOnTheFaceThePanesShow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("Fixedsys, shown through its substitute") << "Fixedsys" << 9 << false << false;
        QTest::newRow("Terminal, the DOS font, shown through its substitute") << "Terminal" << 11 << false << false;
        QTest::newRow("an installed family, bold") << "DejaVu Serif" << 12 << true << false;
        QTest::newRow("a family not installed, italic") << "Nowhere Grotesk" << 10 << false << true;
    }
    void theDialogStartsOnTheFaceThePanesShow()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        ContextFixture f;
        showFont(f.ctx, name, size, bold, italic);
        // QFontInfo tells which font was really matched, while font().family() merely repeats the
        // name asked for. For a substituted or missing family the two differ, and the dialog must
        // be given the matched one.
        const QFontInfo shown(f.ctx.text2->font());
        // The dialog is answered with a cancel; all that matters is the request it leaves behind.
        f.host.fontAnswers = {std::nullopt};
        fontCommand(f.ctx, 2);
        QCOMPARE(f.host.fontRequests.size(), 1);
        const QFont offered = f.host.fontRequests.first();
        QCOMPARE(offered.family(), shown.family());
        // The size is compared with the setting and not with the matched face, as a substitute may
        // come in other sizes.
        QCOMPARE(offered.pointSize(), size);
        QCOMPARE(offered.bold(), shown.bold());
        QCOMPARE(offered.italic(), shown.italic());
        // The dialog selects only what the font database lists.
        QVERIFY2(QFontDatabase::families().contains(offered.family()), qPrintable(offered.family()));
        // A listed family is not enough: the style name must also be among that family's styles,
        // or the dialog would have no style entry to select.
        QVERIFY2(QFontDatabase::styles(offered.family()).contains(QFontDatabase::styleString(offered)),
                 qPrintable(QFontDatabase::styleString(offered)));
    }

    // Shares the rows of the previous test, since every kind of stored name must also survive an
    // unchanged OK.
    void okWithoutAChangeChangesNothing_data() { theDialogStartsOnTheFaceThePanesShow_data(); }
    void okWithoutAChangeChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        ContextFixture f;
        showFont(f.ctx, name, size, bold, italic);
        // Remembered before any dialog opens, because the table depends on the font: Terminal goes
        // with code page 437 and must still do so after the OK.
        const platform::CharTable table = f.ctx.text2->charTable();
        // The user's OK hands back what the dialog was filled with.
        f.host.fontAnswers = {std::nullopt};
        // A first, cancelled opening finds out what the dialog is filled with; the second opening
        // returns precisely that font.
        fontCommand(f.ctx, 2);
        f.host.fontAnswers = {f.host.fontRequests.first()};
        fontCommand(f.ctx, 2);
        QCOMPARE(f.host.fontRequests.size(), 2);
        // The name must be the stored one, although the dialog handed back the matched family.
        // Taking over that family would replace Terminal by its substitute in the settings.
        verifyPanes(f.ctx, name, size, bold, italic);
        QCOMPARE(f.ctx.wtext->charTable(), table);
    }

    // Here the answer does differ from the offer, but in size alone. The family is still the one
    // shown for Terminal, so the stored name stays Terminal, the size becomes 14 and the DOS
    // characters remain.
    void anotherSizeOfTheShownFaceKeepsTheName()
    {
        ContextFixture f;
        fontCommand(f.ctx, 1);
        f.host.fontAnswers = {std::nullopt};
        fontCommand(f.ctx, 2);
        // A copy of the recorded request, so that enlarging it leaves the host's record as it was.
        QFont bigger = f.host.fontRequests.first();
        bigger.setPointSize(14);
        f.host.fontAnswers = {bigger};
        fontCommand(f.ctx, 2);
        verifyPanes(f.ctx, QStringLiteral("Terminal"), 14, false, false);
        QCOMPARE(f.ctx.text2->charTable(), platform::CharTable::Cp437);
    }

    // The size is rounded half to even and capped: 10.5 is stored as 10, 11.5 as 12, and 96 as 72.
    // Bold and italic are taken over independently of each other.
    void theDialogsChoiceGoesToBothPanesRounded_data()
    {
        QTest::addColumn<QFont>("chosen");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("10.5 points bold") << font(QStringLiteral("Courier new"), 10.5, true) << 10 << true << false;
        QTest::newRow("11.5 points italic") << font(QStringLiteral("Courier new"), 11.5, false, true) << 12 << false
                                            << true;
        QTest::newRow("above 72 points stays at 72") << font(QStringLiteral("Courier new"), 96) << 72 << false
                                                     << false;
    }
    void theDialogsChoiceGoesToBothPanesRounded()
    {
        QFETCH(QFont, chosen);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        ContextFixture f;
        f.host.fontAnswers = {chosen};
        fontCommand(f.ctx, 2);
        verifyPanes(f.ctx, QStringLiteral("Courier new"), size, bold, italic);
    }

    void aCancelledDialogLeavesTheFontAsItWas()
    {
        ContextFixture f;
        // Answers are used up in order: the first call accepts 13 points bold italic, the second
        // is cancelled. The distinctive first font makes a fall back to some default visible.
        f.host.fontAnswers = {font(QStringLiteral("Courier new"), 13, true, true), std::nullopt};
        fontCommand(f.ctx, 2);
        fontCommand(f.ctx, 2);
        QCOMPARE(f.host.fontRequests.size(), 2);
        verifyPanes(f.ctx, QStringLiteral("Courier new"), 13, true, true);
    }

    void theDialogHidesTheToolbarStrip()
    {
        ContextFixture f;
        // Declared after the fixture, so it is destroyed first and takes itself off its parent.
        // The other way round the window would try to delete a widget that lives on the stack.
        QWidget strip(f.window->centralWidget());
        f.ctx.tbar = &strip;
        f.show();
        strip.show();
        fontCommand(f.ctx, 2);
        // isHidden() reports the strip's own state. isVisible() would be false as well if just the
        // parent were hidden, and so would prove less.
        QVERIFY(strip.isHidden());
    }

    // The order of preference is gucharmap, kcharselect, charmap. A program that is found but does
    // not start counts like a missing one: in the last row kcharselect is on PATH, fails, and
    // charmap gets its turn.
    void theFirstCharacterMapOnThePathStarts_data()
    {
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QString>("started");
        QTest::newRow("gucharmap before the others")
            << QStringList{"gucharmap", "kcharselect", "charmap"} << QStringList{} << "gucharmap";
        QTest::newRow("kcharselect when gucharmap is missing")
            << QStringList{"kcharselect", "charmap"} << QStringList{} << "kcharselect";
        QTest::newRow("charmap when the first found fails to start")
            << QStringList{"kcharselect", "charmap"} << QStringList{"kcharselect"} << "charmap";
    }
    void theFirstCharacterMapOnThePathStarts()
    {
        QFETCH(QStringList, onPath);
        QFETCH(QStringList, failing);
        QFETCH(QString, started);
        ContextFixture f;
        PrivatePath path(onPath);
        f.host.failingPrograms = failing;
        QVERIFY(startCharacterMap(f.ctx));
        // The last start is compared, by its full path in the private folder and not by the bare
        // name, and it must carry no arguments. No message may appear, even when an earlier
        // candidate failed.
        QCOMPARE(f.host.started.last().first, path.path(started));
        QCOMPARE(f.host.started.last().second, QStringList());
        QVERIFY(f.host.messages.isEmpty());
    }

    // Two ways to end with nothing: no candidate on PATH at all, or the one present refusing to
    // start. Both give the same single message, in the language of the settings.
    void withoutACharacterMapAMessageSaysSo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QString>("text");
        QTest::newRow("English, none on the path") << "ENG" << QStringList{}
            << "No character map could be started (gucharmap, kcharselect or charmap).";
        QTest::newRow("German, the one found fails") << "DEU" << QStringList{"charmap"}
            << "Es konnte keine Zeichentabelle gestartet werden (gucharmap, kcharselect oder charmap).";
    }
    void withoutACharacterMapAMessageSaysSo()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, onPath);
        QFETCH(QString, text);
        ContextFixture f;
        f.ctx.state.languageCode = language;
        PrivatePath path(onPath);
        // Set for both rows; in the English one it has no effect, as charmap is not on the path
        // there.
        f.host.failingPrograms = {QStringLiteral("charmap")};
        QVERIFY(!startCharacterMap(f.ctx));
        QCOMPARE(f.host.messages.size(), 1);
        QCOMPARE(f.host.messages.first().text, text);
        QCOMPARE(f.host.messages.first().style, platform::mb::OkOnly | platform::mb::Exclamation);
        QCOMPARE(f.host.messages.first().title, QStringLiteral("Quillon"));
    }

    // The button is 600 twips high, so the halves meet at 300: 60 lies in the upper half and 450
    // in the lower. At 15 twips to the pixel that is a height of 40 pixels with releases at 4 and
    // 30.
    void theFontButtonActsByTheHalfReleasedOn_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("yTwips");
        QTest::addColumn<bool>("charmap");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("left button, upper half: character map") << int(Qt::LeftButton) << 60 << true << false;
        QTest::newRow("left button, lower half: font dialog") << int(Qt::LeftButton) << 450 << false << true;
        QTest::newRow("right button, upper half: neither") << int(Qt::RightButton) << 60 << false << false;
        QTest::newRow("right button, lower half: neither") << int(Qt::RightButton) << 450 << false << false;
    }
    void theFontButtonActsByTheHalfReleasedOn()
    {
        QFETCH(int, button);
        QFETCH(int, yTwips);
        QFETCH(bool, charmap);
        QFETCH(bool, dialog);
        ContextFixture f;
        // One program on the path is enough for a start to be recorded when the upper half is hit;
        // without it that row could not succeed.
        PrivatePath path({QStringLiteral("charmap")});
        // Like the strip above, a child on the stack that has to be declared after the fixture so
        // that it goes before its parent window.
        QToolButton cfont(f.window->centralWidget());
        cfont.setGeometry(0, 0, platform::twipsToPixelsX(600), platform::twipsToPixelsY(600));
        // connectFontButton() is given nothing but the context, so the button has to be registered
        // there before the call.
        f.ctx.buttons.insert(Command::FontButton, &cfont);
        connectFontButton(f.ctx);
        f.show();
        f.host.fontAnswers = {std::nullopt};
        const QPoint at(10, platform::twipsToPixelsY(yTwips));
        // Press and release are sent separately, both at the same point, as the action depends on
        // where the button is let go.
        QTest::mousePress(&cfont, Qt::MouseButton(button), {}, at);
        QTest::mouseRelease(&cfont, Qt::MouseButton(button), {}, at);
        // Both counts are checked in every row, so doing the right thing and the other one as well
        // would fail too.
        QCOMPARE(f.host.started.size(), charmap ? 1 : 0);
        QCOMPARE(f.host.fontRequests.size(), dialog ? 1 : 0);
    }
};

QTEST_MAIN(TstFonts)
#include "tst_fonts.moc"
