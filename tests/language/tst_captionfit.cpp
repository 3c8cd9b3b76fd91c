// Every form of the program's own, in both languages, on its real widgets:
// each caption, button and label fits its control by the font's metrics, and
// no control lies outside what holds it. The controls that had to grow past
// their designed size are listed in the output.
#include "ProgramFixture.h"
#include "app/FitText.h"
#include "appearance/ColorDialog.h"
#include "documents/FilterEditor.h"
#include "language/About.h"
#include "language/Language.h"
#include "platform/System.h"
#include "printing/PrintJob.h"
#include "printing/PrintView.h"
#include "tools/FindPanel.h"
#include "tools/MessageBox.h"
#include "tools/SortBox.h"

#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QTest>

using namespace quillon;

namespace {
// Climbs from the widget to the form and prepends each step, so the path reads from the outside
// in. A widget without an object name appears under its class name: a button x in an unnamed
// QFrame on form f gives "f/QFrame/x".
QString pathOf(const QWidget *w, const QWidget *form)
{
    QStringList names;
    for (const QWidget *p = w; p && p != form; p = p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return form->objectName() + QLatin1Char('/') + names.join(QLatin1Char('/'));
}

// Placed beyond its parent's edge, or inside something that is: out of sight
// by design (a panel cut short, a list kept aside).
bool outOfSight(const QWidget *w, const QWidget *form)
{
    // Tests only the top-left corner, on each level up to the form. A control that starts inside
    // its parent but runs over the edge is therefore still in sight, and inspect() reports it; one
    // that starts at x = parent width counts as away, because the last column inside is width - 1.
    for (; w && w != form; w = w->parentWidget()) {
        if (!w->parentWidget()->rect().contains(w->pos()))
            return true;
    }
    return false;
}

// The lines are ready to print. Only misfits fail a test; grown is mere information.
struct Finding {
    QStringList misfits; // captions wider than their control, controls outside their parent
    QStringList grown;   // controls (and forms) the fitting made wider than designed
};

// Reads the form as it stands, so it must be called once the form is on screen and its fitting is
// done. What was fitted is learnt from dynamic properties on the form and its controls.
Finding inspect(QDialog &form)
{
    Finding f;
    // An absent property gives an invalid variant, so a form without a fitted size is passed over,
    // and so is one whose fitted size equals the designed one.
    if (form.property("quillonFittedSize").isValid()
        && form.property("quillonFittedSize").toSize() != form.property("quillonDesignedSize").toSize()) {
        f.grown << QStringLiteral("%1: %2x%3 -> %4x%5")
                       .arg(form.objectName())
                       .arg(form.property("quillonDesignedSize").toSize().width())
                       .arg(form.property("quillonDesignedSize").toSize().height())
                       .arg(form.width())
                       .arg(form.height());
    }
    // findChildren searches recursively, so controls inside frames and panels are examined too,
    // each against its direct parent.
    for (QWidget *w : form.findChildren<QWidget *>()) {
        const QWidget *parent = w->parentWidget();
        // isVisibleTo() asks whether the control shows when the form does, which leaves out those
        // hidden on purpose. Child windows are skipped because their position is in screen
        // coordinates and can't be compared with the parent's rect.
        if (!w->isVisibleTo(&form) || w->isWindow() || outOfSight(w, &form))
            continue;
        const int need = captionWidthNeeded(w);
        if (need > w->width())
            f.misfits << QStringLiteral("%1 needs %2 px, has %3").arg(pathOf(w, &form)).arg(need).arg(w->width());
        // geometry() is in the parent's coordinates and rect() starts at 0,0, so the two compare
        // directly. A control at x 90, 20 px wide, in a parent 100 px wide ends at 109, beyond the
        // last column 99, and is a misfit.
        if (!parent->rect().contains(w->geometry()))
            f.misfits << QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                             .arg(pathOf(w, &form))
                             .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                             .arg(parent->width()).arg(parent->height());
        if (w->property("quillonFittedPlace").isValid())
            f.grown << QStringLiteral("%1: %2 -> %3 px")
                           .arg(pathOf(w, &form))
                           .arg(w->property("quillonDesignedPlace").toRect().width())
                           .arg(w->width());
    }
    return f;
}
} // namespace

// Every test starts a Program of its own, so language, captions and queued dialog actions don't
// carry over from one to the next.
class TestCaptionFit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with the one of the same name without "_data" and runs that one once
    // per row.
    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
    void theMessageBoxShowsItsWholeTitle();
    void aShorterCaptionGetsTheDesignedPlaceBack();
    void theStatusLabelsHoldFiveDigits();
};

void TestCaptionFit::everyCaptionFitsItsControl_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("language");
    // Nine forms in two languages give 18 rows, tagged like "such find DEU". The names must match
    // the if chain in the test: its last else opens the About form for "about" and would do so for
    // a misspelt name as well.
    for (const char *form :
         {"messbox", "messbox retry", "such", "such find", "sortbox", "setcolor", "filted", "prv", "about"}) {
        for (const char *language : {"ENG", "DEU"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(form), QLatin1String(language))))
                << QString::fromLatin1(form) << QString::fromLatin1(language);
    }
}

void TestCaptionFit::everyCaptionFitsItsControl()
{
    QFETCH(QString, form);
    QFETCH(QString, language);
    testing::Program p;
    p.start();
    AppContext &ctx = p.ctx();
    // relabelInterface() takes the language from the state, so the code has to be set first, and
    // both before the form opens.
    ctx.state.languageCode = language;
    relabelInterface(ctx);
    ctx.text1.setText("a text to act on\r\n");
    ctx.panes.setText("a text to act on\r\n");
    // Printing is directed to a PDF file under the fixture's path, so the print view needs no real
    // printer.
    printing::sharedPrinter(ctx).setOutputFormat(QPrinter::PdfFormat);
    printing::sharedPrinter(ctx).setOutputFileName(p.path(QStringLiteral("out.pdf")));

    Finding found;
    bool shown = false;
    // Has to be queued before the form opens, because shown and found are read as soon as the
    // opening call returns. Both are captured by reference.
    p.host.modalActions.append([&](QDialog &d) {
        // A failing QVERIFY leaves only the lambda, not the test; shown then stays false and the
        // check below stops the test too.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        shown = true;
        found = inspect(d);
        d.reject();
        d.hide();
    });
    // askMessage() gets its prompt and title from the caller, so the test must supply the wording
    // of each language itself.
    const bool english = language == QLatin1String("ENG");
    if (form == QLatin1String("messbox")) {
        // The Replace question, with its check box.
        showReplaceAll(ctx, true);
        (void)askMessage(ctx, english ? QStringLiteral("... replace ?") : QStringLiteral("... ersetzen ?"), 3 + 32,
                         english ? QStringLiteral("Replace ABC by XYZ") : QStringLiteral("Ersetze ABC durch XYZ"));
    } else if (form == QLatin1String("messbox retry")) {
        (void)askMessage(ctx, QStringLiteral("..."), 5 + 48, QStringLiteral("Quillon"));
    } else if (form == QLatin1String("such")) {
        (void)askFindPanel(ctx, PanelMode::Replace);
    } else if (form == QLatin1String("such find")) {
        (void)askFindPanel(ctx, PanelMode::Find);
    } else if (form == QLatin1String("sortbox")) {
        (void)askSortOrder(ctx);
    } else if (form == QLatin1String("setcolor")) {
        colorsCommand(ctx);
    } else if (form == QLatin1String("filted")) {
        filterEditorCommand(ctx);
    } else if (form == QLatin1String("prv")) {
        printing::openPrintView(ctx);
    } else {
        showAbout(ctx);
    }
    // Without this check a form that never opened would pass, since an untouched Finding has no
    // misfits.
    QVERIFY(shown);
    // Logged before the verdict, because a failing QVERIFY2 returns at once and the list would be
    // lost.
    for (const QString &g : std::as_const(found.grown))
        qInfo("grew: %s", qPrintable(g));
    QVERIFY2(found.misfits.isEmpty(), qPrintable(found.misfits.join(QStringLiteral("; "))));
}

// A title wider than the designed box: the box grows so the caption bar
// shows it whole, and its frame no wider than the screen.
void TestCaptionFit::theMessageBoxShowsItsWholeTitle()
{
    testing::Program p;
    p.start();
    AppContext &ctx = p.ctx();
    QList<int> widths;
    QList<int> frameWidths;
    QList<int> needed;
    // One action for each of the three boxes below; entry i of the lists belongs to box i.
    for (int i = 0; i < 3; ++i) {
        p.host.modalActions.append([&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            widths.append(d.width());
            // width() leaves out the window frame, frameGeometry() includes it. The title is
            // checked against the first, the screen limit against the second.
            frameWidths.append(d.frameGeometry().width());
            needed.append(titleWidthNeeded(&d));
            d.reject();
            d.hide();
        });
    }
    // 8 + 60 + 10 = 78 characters, to outgrow the designed width; the 400 W of the second box are
    // meant to reach the screen's limit.
    const QString longTitle = QStringLiteral("Ersetze ") + QString(60, QLatin1Char('A')) + QStringLiteral(" durch XYZ");
    (void)askMessage(ctx, QStringLiteral("... ersetzen ?"), 3 + 32, longTitle);
    (void)askMessage(ctx, QStringLiteral("... ersetzen ?"), 3 + 32, QString(400, QLatin1Char('W')));
    (void)askMessage(ctx, QStringLiteral("... ?"), 4, QStringLiteral("Find:"));
    // Also guards the at() calls below, which need an entry from each box.
    QCOMPARE(widths.size(), 3);
    QVERIFY2(widths.at(0) >= needed.at(0), qPrintable(QStringLiteral("%1 < %2").arg(widths.at(0)).arg(needed.at(0))));
    // 4680 twips at 15 to the pixel make 312 px, the designed width.
    QVERIFY(widths.at(0) > 4680 / 15);
    // As wide as the screen, frame and all.
    QCOMPARE(frameWidths.at(1), ctx.form1->screen()->availableGeometry().width());
    // A short title: the designed width again.
    QCOMPARE(widths.at(2), 4680 / 15);
}

// The colour form in German, then twice in English: what grew for
// "Abbrechen" goes back to the designed place for "Cancel", and a label grown
// on both sides does not wander.
void TestCaptionFit::aShorterCaptionGetsTheDesignedPlaceBack()
{
    testing::Program p;
    p.start();
    AppContext &ctx = p.ctx();
    // What one showing of the form looked like, taken before it closes.
    struct Seen {
        QRect cancel, sample;
        QSize form;
    };
    QList<Seen> seen;
    // German first, so that there is growth to undo. Entry 0 is then German, entries 1 and 2 are
    // English.
    for (const char *language : {"DEU", "ENG", "ENG"}) {
        ctx.state.languageCode = QLatin1String(language);
        relabelInterface(ctx);
        p.host.modalActions.append([&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            seen.append({d.findChild<QWidget *>(QStringLiteral("Ccancel"))->geometry(),
                         d.findChild<QWidget *>(QStringLiteral("text"))->geometry(), d.size()});
            d.reject();
            d.hide();
        });
        colorsCommand(ctx);
    }
    QCOMPARE(seen.size(), 3);
    // At 15 twips to the pixel this is 65x25 px at 96,104.
    const QRect designedCancel = platform::twipsRect(1440, 1560, 975, 375);
    QVERIFY(seen.at(0).cancel.width() > designedCancel.width());
    // The button may grow only to the right and downwards: its top-left corner stays where it was
    // designed.
    QCOMPARE(seen.at(0).cancel.topLeft(), designedCancel.topLeft());
    QCOMPARE(seen.at(1).cancel, designedCancel);
    QCOMPARE(seen.at(1).form, platform::twipsRect(0, 0, 2520, 2475).size());
    // Compares the two English showings with each other: a label placed from its last position
    // instead of its designed one would shift a little each time.
    QCOMPARE(seen.at(2).sample, seen.at(1).sample);
    QCOMPARE(seen.at(2).cancel, designedCancel);
}

void TestCaptionFit::theStatusLabelsHoldFiveDigits()
{
    testing::Program p;
    p.start();
    AppContext &ctx = p.ctx();
    // The texts are set straight on the labels, so no document of that many lines is needed.
    // Digits may differ in width with the font, hence several numbers.
    for (QLabel *l : {ctx.status.line(), ctx.status.column()}) {
        const QString prefix = l == ctx.status.line() ? QStringLiteral("Line:") : QStringLiteral("Row:");
        for (const char *digits : {"60018", "65001", "88888"}) {
            l->setText(prefix + QLatin1String(digits));
            QVERIFY2(captionWidthNeeded(l) <= l->width(), qPrintable(l->text()));
        }
        QVERIFY(ctx.status.box()->rect().contains(l->geometry()));
    }
    // right() is x + width - 1, so labels that touch pass and overlapping ones fail: a line label
    // at 0, 50 px wide, ends at 49, and the column label may start at 50.
    QVERIFY(ctx.status.line()->geometry().right() < ctx.status.column()->x());
    // The status box still lies inside the window.
    const QRect box = ctx.status.box()->geometry(), client = ctx.status.box()->parentWidget()->rect();
    QVERIFY2(client.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(box.x()).arg(box.y())
                                                  .arg(box.width()).arg(box.height()).arg(client.width()).arg(client.height())));
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestCaptionFit)
#include "tst_captionfit.moc"
