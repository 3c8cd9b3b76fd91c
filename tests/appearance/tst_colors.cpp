// The colour dialog setcolor on real panes, driven by real clicks and keys
// through the scripted host; the F/B key rules as a table.
#include "ContextFixture.h"
#include "appearance/ColorDialog.h"
#include "appearance/Colors.h"
#include "platform/TextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

using namespace quillon;
using testing::ContextFixture;

namespace {
// Looks a button up by object name among the dialog's descendants. A missing one gives a warning
// and null. click() tolerates that null, but the places that use the result directly, such as
// setFocus() and text(), need the name to exist.
QAbstractButton *control(QDialog &dialog, const QString &name)
{
    auto *b = dialog.findChild<QAbstractButton *>(name);
    if (!b)
        qWarning("no control %s", qPrintable(name));
    return b;
}

// Sends a real left click to the middle of the button. If the name is not found the step is
// skipped after the warning, so the mistake shows up in the comparisons that follow.
void click(QDialog &dialog, const QString &name)
{
    if (QAbstractButton *b = control(dialog, name))
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// A key as the user presses it: to whatever control has the focus.
void press(QDialog &dialog, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    // Key events need a focus widget, and that is known only once the window system has activated
    // the dialog, hence the wait. On a timeout QVERIFY fails the test but returns from this helper
    // alone; the caller's remaining steps still run.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
    // With no focused control the key goes to the dialog itself, so the key press is not lost.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
    QTest::keyClick(target, key, mods);
}

QColor textColorShown(const AppContext &ctx) { return ctx.text2->foreColor(); }
QColor backColorShown(const AppContext &ctx) { return ctx.text2->backColor(); }

// Both panes must show what the two indices stand for, so a change that reaches one pane alone
// fails here. A failed comparison leaves this helper, not the calling test.
void verifyPanesShow(const AppContext &ctx, int fore, int back)
{
    for (const platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
        QCOMPARE(pane->foreColor(), textColorOf(fore));
        QCOMPARE(pane->backColor(), backColorOf(back));
    }
}

// A context whose settings and panes agree from the start. The indices are stored first because
// applyPaneColors() gets nothing but the context to work from; the window is shown last, already
// in its colours. Each test builds its own, so no colour carries over from one test to the next.
struct Colors : ContextFixture {
    Colors(int fore, int back)
    {
        ctx.state.foreColorIndex = static_cast<int16_t>(fore);
        ctx.state.backColorIndex = static_cast<int16_t>(back);
        applyPaneColors(ctx);
        show();
    }
    // Runs the dialog once with the user's steps; returns it for a look.
    ColorDialog *run(std::function<void(QDialog &)> steps)
    {
        // The steps must be queued before the command runs: they act on the dialog while
        // colorsCommand() is still inside its modal call. They have to end by closing the dialog,
        // with a button or Escape.
        host.modalActions.append(std::move(steps));
        colorsCommand(ctx);
        // The closed dialog stays registered under its form name, which lets a caller read its
        // captions afterwards. The cast yields null if no such form is there or it has another
        // type.
        return qobject_cast<ColorDialog *>(ctx.forms.value(QStringLiteral("setcolor")));
    }
};
} // namespace

class TstColors : public QObject {
    Q_OBJECT
private slots:
    // Text colours cycle through 0 to 15 and background colours through 0 to 7. Index 16, the
    // system colour, lies outside both cycles: a step forward from it enters at 0, a step back
    // enters at the top end, 15 for text and 7 for background.
    void keysStepAndWrap_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("next");
        // The steps travel through the table as int, the column's type, and are cast back to
        // ColorStep in the test.
        const int f = int(ColorStep::NextText), sf = int(ColorStep::PreviousText);
        const int b = int(ColorStep::NextBack), sb = int(ColorStep::PreviousBack);
        QTest::newRow("F: 3 to 4") << 3 << f << 4;
        QTest::newRow("F: after 15 comes 0") << 15 << f << 0;
        QTest::newRow("F: from the system colour 16 to 0") << 16 << f << 0;
        QTest::newRow("Shift+F: 4 to 3") << 4 << sf << 3;
        QTest::newRow("Shift+F: before 0 comes 15") << 0 << sf << 15;
        QTest::newRow("Shift+F: from 16 to 15") << 16 << sf << 15;
        QTest::newRow("B: 5 to 6") << 5 << b << 6;
        QTest::newRow("B: after 7 comes 0") << 7 << b << 0;
        QTest::newRow("B: from 16 to 0") << 16 << b << 0;
        QTest::newRow("Shift+B: 6 to 5") << 6 << sb << 5;
        QTest::newRow("Shift+B: from 0 to 7") << 0 << sb << 7;
        QTest::newRow("Shift+B: from 16 to 7") << 16 << sb << 7;
    }
    void keysStepAndWrap()
    {
        QFETCH(int, current);
        QFETCH(int, step);
        QFETCH(int, next);
        QCOMPARE(steppedColorIndex(current, ColorStep(step)), next);
    }

    // OK without any pick must write back the indices it was opened with, here 10 and 0, and the
    // form must have been run modally exactly once.
    void okAtOnceKeepsBothIndices()
    {
        Colors f(10, 0);
        f.run([](QDialog &d) { click(d, QStringLiteral("Cok")); });
        QCOMPARE(f.host.modalForms, QList<QString>{QStringLiteral("setcolor")});
        QCOMPARE(int(f.ctx.state.foreColorIndex), 10);
        QCOMPARE(int(f.ctx.state.backColorIndex), 0);
        verifyPanesShow(f.ctx, 10, 0);
    }

    void aPickShowsAtOnceAndCancelPutsItBack()
    {
        Colors f(10, 0);
        // What is seen while the dialog is open is stored in locals and compared after run(). A
        // failing QCOMPARE inside the lambda would return before the Ccancel click and so leave
        // the dialog without its closing step.
        bool shownWhileOpen = false;
        QColor sampleWhileOpen;
        f.run([&](QDialog &d) {
            click(d, QStringLiteral("fc(12)"));
            // Index 12 is compared with a literal pure red instead of textColorOf(12), so an error
            // in the colour table itself would show too.
            shownWhileOpen = textColorShown(f.ctx) == QColor(255, 0, 0) && f.ctx.wtext->foreColor() == QColor(255, 0, 0);
            sampleWhileOpen = d.findChild<QLabel *>(QStringLiteral("text"))->palette().color(QPalette::WindowText);
            click(d, QStringLiteral("Ccancel"));
        });
        QVERIFY(shownWhileOpen);
        QCOMPARE(sampleWhileOpen, QColor(255, 0, 0));
        // The setting is checked apart from the panes: restoring the colour on screen while
        // keeping index 12 in the state would also be wrong.
        QCOMPARE(int(f.ctx.state.foreColorIndex), 10);
        verifyPanesShow(f.ctx, 10, 0);
    }

    // Escape takes the same way out as Ccancel. The picked background 4 must be gone from the
    // settings and from both panes, which return to 0.
    void escapeCancelsToo()
    {
        Colors f(10, 0);
        f.run([](QDialog &d) {
            click(d, QStringLiteral("bc(4)"));
            press(d, Qt::Key_Escape);
        });
        QCOMPARE(int(f.ctx.state.backColorIndex), 0);
        verifyPanesShow(f.ctx, 10, 0);
    }

    // Three clicks build on each other within one opening: Cdef sets the background to 16, fc(14)
    // then replaces the text colour alone, and Cok stores the pair 14 and 16.
    void defaultThenYellowTextThenOk()
    {
        Colors f(10, 0);
        f.run([](QDialog &d) {
            click(d, QStringLiteral("Cdef"));
            click(d, QStringLiteral("fc(14)"));
            click(d, QStringLiteral("Cok"));
        });
        QCOMPARE(int(f.ctx.state.foreColorIndex), 14);
        QCOMPARE(int(f.ctx.state.backColorIndex), 16);
        QCOMPARE(textColorShown(f.ctx), QColor(255, 255, 0));
        // Background 16 has no fixed colour. It is whatever the application palette uses as its
        // active Base, so the expectation is read from the palette at run time.
        QCOMPARE(backColorShown(f.ctx), QApplication::palette().color(QPalette::Active, QPalette::Base));
        verifyPanesShow(f.ctx, 14, 16);
    }

    void theKeysActAsClicksWhateverHasTheFocus()
    {
        Colors f(3, 5);
        QList<int> backs;
        QColor sample;
        f.run([&](QDialog &d) {
            auto *dialog = qobject_cast<ColorDialog *>(&d);
            // The focus is put on a button on purpose: the letter keys must reach the colour
            // handling from there as well, not just when the dialog itself receives them.
            control(d, QStringLiteral("Cok"))->setFocus();
            for (int i = 0; i < 4; ++i) {
                press(d, Qt::Key_B);
                // The index is noted after each press, so the wrap is visible: from 5 the four
                // presses give 6, 7, 0 and 1.
                backs.append(dialog->currentBackIndex());
            }
            press(d, Qt::Key_F, Qt::ShiftModifier);
            press(d, Qt::Key_B, Qt::ControlModifier); // another modifier: nothing
            // The sample's background is read after Ctrl+B. Had that key counted as a step, the
            // colour would be that of index 2 and not of index 1.
            sample = d.findChild<QLabel *>(QStringLiteral("text"))->palette().color(QPalette::Window);
            click(d, QStringLiteral("Cok"));
        });
        QCOMPARE(backs, (QList<int>{6, 7, 0, 1}));
        QCOMPARE(sample, paletteColor(1));
        // Text started at 3 and Shift+F took one step back, hence 2.
        QCOMPARE(int(f.ctx.state.foreColorIndex), 2);
        QCOMPARE(int(f.ctx.state.backColorIndex), 1);
        verifyPanesShow(f.ctx, 2, 1);
    }

    // The same context opens the dialog twice. The 9 picked and cancelled the first time must not
    // linger in the dialog: the second opening has to begin at the stored 3, from which F leads to
    // 4.
    void eachOpeningStartsFromTheSettings()
    {
        Colors f(3, 5);
        f.run([](QDialog &d) {
            click(d, QStringLiteral("fc(9)"));
            click(d, QStringLiteral("Ccancel"));
        });
        int foreAtOpening = -1;
        f.run([&](QDialog &d) {
            // Read before the first key, as the F press below already moves the index on.
            foreAtOpening = qobject_cast<ColorDialog *>(&d)->currentTextIndex();
            press(d, Qt::Key_F);
            click(d, QStringLiteral("Cok"));
        });
        QCOMPARE(foreAtOpening, 3);
        QCOMPARE(int(f.ctx.state.foreColorIndex), 4);
    }

    // The ampersands belong to the expected texts: text() returns a caption with its mnemonic
    // marker, so a changed shortcut letter fails as well.
    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << "ENG" << QStringList{"Text Colors", "&Fore Color", "&Back Color", "Sample Text",
                                                         "&Default", "&Cancel", "&OK"};
        QTest::newRow("German") << "DEU" << QStringList{"Textfarben", "&Vordergrund", "&Hintergrund", "Text Ansicht",
                                                        "&Windows", "&Abbrechen", "&OK"};
    }
    void captionsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, captions);
        Colors f(3, 5);
        // The language has to be in the state before run(), because the captions are read from the
        // dialog that this one run opens.
        f.ctx.state.languageCode = language;
        ColorDialog *d = f.run([](QDialog &d) { click(d, QStringLiteral("Cok")); });
        // Stops here if the dialog is missing; the lookups below would otherwise go through a null
        // pointer.
        QVERIFY(d);
        const QStringList shown{d->windowTitle(),
                                d->findChild<QLabel *>(QStringLiteral("Label1(0)"))->text(),
                                d->findChild<QLabel *>(QStringLiteral("Label1(1)"))->text(),
                                d->findChild<QLabel *>(QStringLiteral("text"))->text(),
                                control(*d, QStringLiteral("Cdef"))->text(),
                                control(*d, QStringLiteral("Ccancel"))->text(),
                                control(*d, QStringLiteral("Cok"))->text()};
        QCOMPARE(shown, captions);
        // Closing hides the dialog and does not delete it, which is also why its labels could
        // still be read above.
        QVERIFY(d->isHidden());
    }
};

QTEST_MAIN(TstColors)
#include "tst_colors.moc"
