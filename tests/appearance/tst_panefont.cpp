// The editor font of both panes follows the font fields of AppState.

#include "ContextFixture.h"
#include "appearance/Colors.h"
#include "platform/TextBox.h"

#include <QTest>

using namespace quillon;
using quillon::testing::ContextFixture;

// Each row gives both panes a known font directly, writes the settings, and calls applyPaneFont()
// once. Neither the dialog nor the menu command takes part.
class TestPaneFont : public QObject {
    Q_OBJECT
private slots:
    void bothPanesTakeTheWholeFont_data();
    void bothPanesTakeTheWholeFont();
};

void TestPaneFont::bothPanesTakeTheWholeFont_data()
{
    QTest::addColumn<bool>("boldBefore");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bold");
    QTest::addColumn<int>("italic");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<int>("shownSize");
    // Starts from bold and italic, so the flags of 0 have to clear both styles actively and not
    // just leave them unset.
    QTest::newRow("Terminal after a bold italic font is neither") << true << "Terminal" << 11 << 0 << 0 << "Terminal" << 11;
    QTest::newRow("bold and italic switched on") << false << "Courier new" << 12 << 1 << 1 << "Courier new" << 12;
    // The flags are 16-bit integers, not booleans: -1 and 2 both have to count as on, so testing
    // for 1 would be wrong.
    QTest::newRow("any nonzero flag counts") << false << "Fixedsys" << 9 << -1 << 2 << "Fixedsys" << 9;
    QTest::newRow("empty name and zero size keep the face, not the styles")
        << true << "" << 0 << 0 << 0 << "Fixedsys" << 9;
}

void TestPaneFont::bothPanesTakeTheWholeFont()
{
    QFETCH(bool, boldBefore);
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, bold);
    QFETCH(int, italic);
    QFETCH(QString, shownName);
    QFETCH(int, shownSize);
    ContextFixture f;
    // The starting font is Fixedsys 9, which the last row expects to keep: an empty name and a
    // size of 0 do not overwrite family and size.
    QFont before(QStringLiteral("Fixedsys"), 9);
    before.setBold(boldBefore);
    before.setItalic(boldBefore);
    for (platform::TextBox *pane : {f.ctx.text2, f.ctx.wtext})
        pane->setFont(before);
    f.ctx.state.fontName = name;
    f.ctx.state.fontSize = int16_t(size);
    f.ctx.state.fontBold = int16_t(bold);
    f.ctx.state.fontItalic = int16_t(italic);
    // Called once all four fields are set, since it takes the font as a whole from the state.
    applyPaneFont(f.ctx);
    for (platform::TextBox *pane : {f.ctx.text2, f.ctx.wtext}) {
        QCOMPARE(pane->font().family(), shownName);
        QCOMPARE(pane->font().pointSize(), shownSize);
        QCOMPARE(pane->font().bold(), bold != 0);
        QCOMPARE(pane->font().italic(), italic != 0);
    }
}

QTEST_MAIN(TestPaneFont)
#include "tst_panefont.moc"
