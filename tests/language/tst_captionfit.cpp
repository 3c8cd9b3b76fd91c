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
#include "platform/Files.h"
#include "platform/System.h"
#include "printing/PrintJob.h"
#include "printing/PrintView.h"
#include "tools/FindPanel.h"
#include "tools/MessageBox.h"
#include "tools/SortBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <QtMath>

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

// The screenshot's side of a caption: the text as the control draws it, and
// where within the control it is drawn (device pixels of the window's grab).
QString captionOf(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->wordWrap() || l->textFormat() == Qt::RichText || !l->pixmap().isNull() ? QString() : l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    return {};
}

QRect textArea(const QWidget *w)
{
    QStyle *style = w->style();
    const auto buttonArea = [&](QStyle::SubElement element) {
        QStyleOptionButton o;
        o.initFrom(w);
        return style->subElementRect(element, &o, w);
    };
    if (qobject_cast<const QPushButton *>(w))
        return buttonArea(QStyle::SE_PushButtonContents);
    if (qobject_cast<const QCheckBox *>(w))
        return buttonArea(QStyle::SE_CheckBoxContents);
    if (qobject_cast<const QRadioButton *>(w))
        return buttonArea(QStyle::SE_RadioButtonContents);
    if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel;
        return style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    }
    return w->contentsRect();
}

// Dark enough to be a letter's stroke on a light face.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 100;
}

// The columns of image within area (device pixels) that hold ink. A row or
// column dark from end to end is a frame's line, which a fractional scale may
// draw a pixel into the area; letters never fill the whole area.
std::pair<int, int> inkColumns(const QImage &image, const QRect &area)
{
    int first = -1, last = -1;
    const QRect in = area.intersected(image.rect());
    QList<int> rows;
    for (int y = in.top(); y <= in.bottom(); ++y) {
        int dark = 0;
        for (int x = in.left(); x <= in.right(); ++x)
            dark += isInk(image.pixel(x, y)) ? 1 : 0;
        if (dark < in.width())
            rows.append(y);
    }
    for (int x = in.left(); x <= in.right(); ++x) {
        int dark = 0;
        for (int y : std::as_const(rows))
            dark += isInk(image.pixel(x, y)) ? 1 : 0;
        if (dark > 0 && dark < rows.size()) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// How wide the caption's ink is where nothing cuts it: drawn alone, in the
// control's font, at the grab's scale.
int wholeInkWidth(const QWidget *w, const QString &caption, qreal scale)
{
    QFont font = w->font();
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        font = g->font();
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(caption) + 40, metrics.height() * (caption.count(QLatin1Char('\n')) + 1) + 20);
    QImage alone((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    alone.setDevicePixelRatio(scale);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(20, 10), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
    }
    const auto [first, last] = inkColumns(alone, alone.rect());
    return first < 0 ? 0 : last - first + 1;
}

// What the screenshot shows of each caption: whole (as wide as drawn alone),
// and, centred in a frame, clear of that frame.
void inspectShot(const QImage &shot, const QWidget *w, const QWidget *window, QStringList *misfits)
{
    const QString caption = captionOf(w);
    if (caption.isEmpty())
        return;
    // Only dark letters on a light face are told apart from it here.
    const QPalette pal = w->palette();
    if (qGray(pal.color(w->foregroundRole()).rgb()) >= 100 || qGray(pal.color(w->backgroundRole()).rgb()) < 160)
        return;
    const qreal scale = shot.devicePixelRatio();
    const QRect area = textArea(w).translated(w->mapTo(window, QPoint(0, 0)));
    // The device pixels wholly inside the area: at a fractional scale the frame
    // around it takes part of the next pixel.
    const QRect device(QPoint(qCeil(area.left() * scale), qCeil(area.top() * scale)),
                       QPoint(qFloor((area.right() + 1) * scale) - 1, qFloor((area.bottom() + 1) * scale) - 1));
    const auto [first, last] = inkColumns(shot, device);
    const int shown = first < 0 ? 0 : last - first + 1;
    const int whole = wholeInkWidth(w, caption, scale);
    if (shown + qCeil(scale) < whole)
        misfits->append(QStringLiteral("%1: \"%2\" shows %3 of its %4 device pixels")
                            .arg(pathOf(w, window), caption).arg(shown).arg(whole));
    const auto *label = qobject_cast<const QLabel *>(w);
    if (label && label->frameWidth() > 0 && (label->alignment() & Qt::AlignHCenter) && first >= 0) {
        const int clear = qCeil(2 * scale); // two pixels of the face at least between frame and letters
        if (first - device.left() < clear || device.right() - last < clear)
            misfits->append(QStringLiteral("%1: \"%2\" touches its frame (%3 and %4 device pixels free)")
                                .arg(pathOf(w, window), caption).arg(first - device.left()).arg(device.right() - last));
    }
}

// The window's frame within its screen's available area.
void inspectPlace(const QWidget *window, QStringList *misfits)
{
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        misfits->append(QStringLiteral("%1 at %2,%3 %4x%5 outside the screen's %6x%7")
                            .arg(window->objectName())
                            .arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())
                            .arg(area.width()).arg(area.height()));
}

Finding inspect(QDialog &form)
{
    Finding f;
    const QImage shot = form.grab().toImage();
    inspectPlace(&form, &f.misfits);
    if (form.property("quillonFittedSize").isValid()
        && form.property("quillonFittedSize").toSize() != form.property("quillonDesignedSize").toSize()) {
        f.grown << QStringLiteral("%1: %2x%3 -> %4x%5")
                       .arg(form.objectName())
                       .arg(form.property("quillonDesignedSize").toSize().width())
                       .arg(form.property("quillonDesignedSize").toSize().height())
                       .arg(form.width())
                       .arg(form.height());
    }
    for (QWidget *w : form.findChildren<QWidget *>()) {
        const QWidget *parent = w->parentWidget();
        if (!w->isVisibleTo(&form) || w->isWindow() || outOfSight(w, &form))
            continue;
        const int need = captionWidthNeeded(w);
        if (need > w->width())
            f.misfits << QStringLiteral("%1 needs %2 px, has %3").arg(pathOf(w, &form)).arg(need).arg(w->width());
        inspectShot(shot, w, &form, &f.misfits);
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

class TestCaptionFit : public QObject {
    Q_OBJECT
private slots:
    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
    void theMainWindowShowsWholeWithinTheScreen_data();
    void theMainWindowShowsWholeWithinTheScreen();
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

void TestCaptionFit::theMainWindowShowsWholeWithinTheScreen_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("placement"); // as the settings file keeps it, in twips
    const QByteArray designed = "Height = 5685\r\nWidth = 9600\r\nTop = 1440\r\nLeft = 1440\r\n";
    // Stored on a wider screen: past the right and the bottom edge.
    const QByteArray farOut = "Height = 9000\r\nWidth = 14000\r\nTop = 3000\r\nLeft = 6000\r\n";
    for (const char *language : {"ENG", "DEU"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, as designed").arg(QLatin1String(language))))
            << QString::fromLatin1(language) << designed;
        QTest::newRow(qPrintable(QStringLiteral("%1, stored far out").arg(QLatin1String(language))))
            << QString::fromLatin1(language) << farOut;
    }
}

// The screenshot of the main window: within the screen, every menu title on
// the bar (none folded away), every caption of its controls whole.
void TestCaptionFit::theMainWindowShowsWholeWithinTheScreen()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, placement);
    testing::Program p;
    QVERIFY(platform::files::writeAll(p.ini(), "[Quillon]\r\n[Screen Position]\r\n" + placement
                                                   + "Visible Toolbar = True\r\nLanguage = " + language.toLatin1() + "\r\n"));
    p.start();
    QWidget *window = p.ctx().form1;
    QCOMPARE(p.ctx().state.languageCode, language);
    QVERIFY(p.ctx().tbar && p.ctx().tbar->isVisible()); // its buttons too must lie within the window
    QStringList misfits;
    inspectPlace(window, &misfits);
    auto *bar = window->findChild<QMenuBar *>();
    QVERIFY(bar);
    for (QAction *entry : bar->actions()) {
        const QRect place = bar->actionGeometry(entry);
        QString shown = entry->text();
        shown.remove(QLatin1Char('&'));
        if (place.isEmpty() || !bar->rect().contains(place))
            misfits << QStringLiteral("menu %1 is not on the bar").arg(shown);
        else if (bar->fontMetrics().horizontalAdvance(shown) > place.width())
            misfits << QStringLiteral("menu %1 is cut").arg(shown);
    }
    if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button")); more && more->isVisible())
        misfits << QStringLiteral("the menu bar folds entries away");
    const QImage shot = window->grab().toImage();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || w == bar || outOfSight(w, window))
            continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            misfits << QStringLiteral("%1 outside its parent").arg(pathOf(w, window));
        inspectShot(shot, w, window, &misfits);
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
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
    struct Seen {
        QRect cancel, sample;
        QSize form;
    };
    QList<Seen> seen;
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
    const QRect designedCancel = platform::twipsRect(1440, 1560, 975, 375);
    QVERIFY(seen.at(0).cancel.width() > designedCancel.width());
    QCOMPARE(seen.at(0).cancel.topLeft(), designedCancel.topLeft());
    QCOMPARE(seen.at(1).cancel, designedCancel);
    // "Sample Text" with its gaps in the frame is wider than designed too, so
    // the English form keeps only what its sample needs.
    const QSize designedForm = platform::twipsRect(0, 0, 2520, 2475).size();
    QVERIFY(seen.at(1).form.width() < seen.at(0).form.width());
    QVERIFY(seen.at(1).form.width() >= designedForm.width());
    QCOMPARE(seen.at(1).form.height(), designedForm.height());
    QCOMPARE(seen.at(2).form, seen.at(1).form);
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
