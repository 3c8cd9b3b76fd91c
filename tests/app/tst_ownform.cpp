// The base of the program's own forms: registration, captions when built,
// topmost on activation, hidden not destroyed, typed results, and the pause
// that takes the main window out of the topmost band.
#include "ContextFixture.h"
#include "app/OwnForm.h"
#include "app/Panes.h"
#include "platform/System.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace quillon;
using quillon::testing::ContextFixture;

namespace {
// A small own form that answers the number on its button.
class NumberForm : public OwnFormWithResult<int> {
    Q_OBJECT
public:
    // The name equals the key the tests pass to ownForm, so the checks on objectName, ctx.forms
    // and the recorded captions all look for one string.
    explicit NumberForm(AppContext &ctx)
        : OwnFormWithResult(ctx, QStringLiteral("numbers"))
    {
        entry = new QLineEdit(this);
        entry->setObjectName(QStringLiteral("entry"));
        button = new QPushButton(QStringLiteral("&Seven"), this);
        button->setObjectName(QStringLiteral("seven"));
        button->move(0, 40);
        // finish(7) sets what ask() returns. Seven differs from 0, the answer of a form closed
        // without its button, so the two endings can be told apart.
        connect(button, &QPushButton::clicked, this, [this] { finish(7); });
        resize(200, 80);
    }
    int activations = 0;
    QLineEdit *entry = nullptr;
    QPushButton *button = nullptr;

protected:
    void activated() override { ++activations; }
};

// Lives outside the test class because recordCaptions is a plain function with no object to write
// to. init() empties it, so entries from an earlier test are not counted.
QStringList appliedCaptions;
void recordCaptions(AppContext &, const QString &window)
{
    appliedCaptions.append(window);
}

// Reads the flag from the native window, not from the widget. A widget that has not been given a
// native window yet has a null handle and counts as not on top.
bool staysOnTop(QWidget *w)
{
    return w->windowHandle() && (w->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}
} // namespace

class TestOwnForm : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before each test function, and again before each row of a table.
    void init() { appliedCaptions.clear(); }

    void isBuiltOnceRegisteredAndCaptionedWhenBuilt();
    void closingHidesTheFormAndKeepsItsControls();
    void answersItsTypedResultAndStartsEmptyEachTime();
    void topmostOnActivationFollowsAlwaysOnTop_data();
    void topmostOnActivationFollowsAlwaysOnTop();
    void centredOverTheMainWindow();
    void keptWithinTheScreenAndCutOnlyWhereLarger_data();
    void keptWithinTheScreenAndCutOnlyWhereLarger();
    void discardedFormIsBuiltAnew();
    void topmostPauseTakesTheMainWindowOutAndBack_data();
    void topmostPauseTakesTheMainWindowOutAndBack();
};

void TestOwnForm::isBuiltOnceRegisteredAndCaptionedWhenBuilt()
{
    ContextFixture f;
    // Must be set before the first ownForm call, since the form gets its captions while it is
    // being built.
    setCaptionApplier(&recordCaptions);
    NumberForm *first = ownForm<NumberForm>(f.ctx, QStringLiteral("numbers"));
    NumberForm *again = ownForm<NumberForm>(f.ctx, QStringLiteral("numbers"));
    // Taken out before the checks: a failing QCOMPARE returns at once and would leave the recorder
    // in place for the following tests.
    setCaptionApplier(nullptr);

    QCOMPARE(again, first);
    QCOMPARE(f.ctx.forms.value(QStringLiteral("numbers")), first);
    QCOMPARE(first->objectName(), QStringLiteral("numbers"));
    QCOMPARE(first->parentWidget(), f.window.get());
    QCOMPARE(appliedCaptions, QStringList{QStringLiteral("numbers")}); // once, when built
}

void TestOwnForm::closingHidesTheFormAndKeepsItsControls()
{
    ContextFixture f;
    f.show();
    NumberForm *form = ownForm<NumberForm>(f.ctx, QStringLiteral("numbers"));
    // Carries the finding out of the action. ownDialogVisible is true only while the form is up,
    // and by the time ask() returns it must be false again.
    bool visibleWhileUp = false;
    f.host.modalActions.append([&](QDialog &d) {
        QVERIFY(QTest::qWaitForWindowActive(&d));
        visibleWhileUp = ownDialogVisible(f.ctx);
        QTest::keyClicks(form->entry, QStringLiteral("kept"));
        d.close(); // the window frame's close, not the form's own button
    });

    // No finish() ran, so the answer is the empty int, 0.
    QCOMPARE(form->ask(), 0);
    QVERIFY(visibleWhileUp);
    QVERIFY(!ownDialogVisible(f.ctx));
    QVERIFY(form->isHidden());
    // The same pointer and the typed text together show that closing hid the form and did not
    // rebuild it.
    QCOMPARE(ownForm<NumberForm>(f.ctx, QStringLiteral("numbers")), form);
    QCOMPARE(form->entry->text(), QStringLiteral("kept"));
}

// Queues one action for each ask(), used in order: the first clicks the button and yields 7, the
// second presses Escape and must yield 0. A result left over from the first run would show up as a
// second 7.
void TestOwnForm::answersItsTypedResultAndStartsEmptyEachTime()
{
    ContextFixture f;
    f.show();
    NumberForm *form = ownForm<NumberForm>(f.ctx, QStringLiteral("numbers"));
    f.host.modalActions.append([&](QDialog &d) {
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(form->button, Qt::LeftButton);
    });
    f.host.modalActions.append([&](QDialog &d) {
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(&d, Qt::Key_Escape);
    });

    QCOMPARE(form->ask(), 7);
    QCOMPARE(form->ask(), 0); // Escape: the earlier answer is not given again
    QCOMPARE(f.host.modalForms, (QList<QString>{QStringLiteral("numbers"), QStringLiteral("numbers")}));
    // A lower bound, as the window system may activate a form more than once during a single run.
    QVERIFY(form->activations >= 2);
}

void TestOwnForm::topmostOnActivationFollowsAlwaysOnTop_data()
{
    QTest::addColumn<int>("alwaysOnTop");
    QTest::newRow("always on top: the form is topmost") << 1;
    QTest::newRow("not on top: the form is not") << 0;
}

void TestOwnForm::topmostOnActivationFollowsAlwaysOnTop()
{
    QFETCH(int, alwaysOnTop);
    ContextFixture f;
    f.show();
    f.ctx.state.alwaysOnTop = int16_t(alwaysOnTop);
    NumberForm *form = ownForm<NumberForm>(f.ctx, QStringLiteral("numbers"));
    // Starts as the opposite of what is expected, so the comparison fails if the action never
    // runs. With alwaysOnTop 1 it starts false and must become true.
    bool onTop = !alwaysOnTop;
    f.host.modalActions.append([&](QDialog &d) {
        QVERIFY(QTest::qWaitForWindowActive(&d));
        onTop = staysOnTop(&d);
        d.close();
    });
    form->ask();
    QCOMPARE(onTop, alwaysOnTop == 1);
}

void TestOwnForm::centredOverTheMainWindow()
{
    ContextFixture f;
    f.window->move(120, 90);
    f.show();
    NumberForm *form = ownForm<NumberForm>(f.ctx, QStringLiteral("numbers"));
    // Starts well outside the 4 pixels allowed below, so an action that never ran cannot pass for
    // a centred form.
    QPoint offset(99, 99);
    f.host.modalActions.append([&](QDialog &d) {
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        offset = d.frameGeometry().center() - f.window->frameGeometry().center();
        d.close();
    });
    // Placement comes before ask(), which does not return until the form has been closed.
    form->centerOverMain();
    form->ask();
    // Placed before it is shown, while its frame is still unknown: a few pixels off at most.
    QVERIFY2(qAbs(offset.x()) <= 4 && qAbs(offset.y()) <= 4, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestOwnForm::keptWithinTheScreenAndCutOnlyWhereLarger_data()
{
    // The main window's place and the form's fixed size, as parts of the
    // screen's available area (offscreen: no frame).
    QTest::addColumn<QPointF>("mainAt");
    QTest::addColumn<QSizeF>("formSize");
    QTest::newRow("main window past the right edge: the form comes back") << QPointF(0.9, 0.2) << QSizeF(0.3, 0.2);
    QTest::newRow("main window above and left of the screen") << QPointF(-0.7, -0.6) << QSizeF(0.3, 0.2);
    QTest::newRow("a form wider than the screen: as wide as the screen") << QPointF(0.1, 0.1) << QSizeF(1.4, 0.5);
    QTest::newRow("a form larger than the screen: the screen's size") << QPointF(0.1, 0.1) << QSizeF(1.5, 1.3);
}

void TestOwnForm::keptWithinTheScreenAndCutOnlyWhereLarger()
{
    QFETCH(QPointF, mainAt);
    QFETCH(QSizeF, formSize);
    ContextFixture f;
    // Places and sizes are fractions of this area, so the rows hold on a screen of another size.
    // On an 800 pixel wide area the first row puts the main window at 720 with width 400, centre
    // 920. A form 240 wide centred there would span 800 to 1040, wholly past the edge, and has to
    // be moved back.
    const QRect area = f.window->screen()->availableGeometry();
    f.window->resize(area.width() / 2, area.height() / 2);
    f.window->move(area.x() + int(mainAt.x() * area.width()), area.y() + int(mainAt.y() * area.height()));
    f.show();
    NumberForm *form = ownForm<NumberForm>(f.ctx, QStringLiteral("numbers"));
    const QSize whole(int(formSize.width() * area.width()), int(formSize.height() * area.height()));
    // A fixed size means equal minimum and maximum. Cutting the form has to change both, which the
    // last check confirms.
    form->setFixedSize(whole);
    // Filled by the actions and checked after both runs, because the form's geometry is wanted as
    // it was while shown.
    QList<std::pair<QRect, QSize>> shown; // the frame, and the form's own size inside it
    for (int i = 0; i < 2; ++i) {
        f.host.modalActions.append([&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            shown.append({d.frameGeometry(), d.size()});
            d.close();
        });
    }
    // Twice: a form cut once is cut the same way again, not smaller.
    for (int i = 0; i < 2; ++i) {
        form->centerOverMain();
        form->ask();
    }
    QCOMPARE(shown.size(), 2);
    for (const auto &[frame, size] : shown) {
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        // What the window frame adds around the form; zero where there is no frame. The frame must
        // be the wanted size plus this, cut to the area. For example, on 800 x 600 without a
        // frame, a form of 1.4 by 0.5 wants 1120 x 300 and must end as 800 x 300.
        const QSize margins = frame.size() - size;
        QCOMPARE(frame.size(), (whole + margins).boundedTo(area.size()));
    }
    QCOMPARE(form->minimumSize(), form->maximumSize()); // still a form of fixed size
}

void TestOwnForm::discardedFormIsBuiltAnew()
{
    ContextFixture f;
    NumberForm *form = ownForm<NumberForm>(f.ctx, QStringLiteral("numbers"));
    form->entry->setText(QStringLiteral("old"));
    form->discard();
    // The entry has to be gone at once, or the next ownForm call would hand back the discarded
    // form.
    QVERIFY(!f.ctx.forms.contains(QStringLiteral("numbers")));
    NumberForm *fresh = ownForm<NumberForm>(f.ctx, QStringLiteral("numbers"));
    // Compares the content and not the pointers, since a new object may be given the address of a
    // deleted one.
    QCOMPARE(fresh->entry->text(), QString());
}

void TestOwnForm::topmostPauseTakesTheMainWindowOutAndBack_data()
{
    QTest::addColumn<int>("alwaysOnTop");
    QTest::newRow("on top: out while the form is up, back after") << 1;
    QTest::newRow("not on top: never put into the band") << 0;
}

void TestOwnForm::topmostPauseTakesTheMainWindowOutAndBack()
{
    QFETCH(int, alwaysOnTop);
    ContextFixture f;
    f.show();
    f.ctx.state.alwaysOnTop = int16_t(alwaysOnTop);
    // The state was written directly, without the button or menu entry, so the window's own flag
    // is brought into line by hand before the pause begins.
    platform::setStaysOnTop(f.window.get(), alwaysOnTop == 1);
    bool during = true;
    {
        // The pause lasts as long as this object: creating it takes the window out of the band,
        // and the end of the block puts it back.
        TopmostPause pause(f.ctx);
        during = staysOnTop(f.window.get());
    }
    QVERIFY(!during);
    // For the row with 0 the window must still be out of the band, so ending the pause may not
    // simply switch the flag on.
    QCOMPARE(staysOnTop(f.window.get()), alwaysOnTop == 1);
}

QTEST_MAIN(TestOwnForm)
#include "tst_ownform.moc"
