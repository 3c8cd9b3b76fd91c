// The program's own forms by keyboard alone, in both languages: Tab reaches
// every control that acts, each shows that it has the focus, and each acts on
// its key. The forms run through the scripted host with real key events.
#include "ContextFixture.h"
#include "appearance/ColorDialog.h"
#include "appearance/Colors.h"
#include "documents/FilterEditor.h"
#include "tools/SortBox.h"

#include <QAbstractButton>
#include <QLabel>

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

using namespace quillon;
using testing::ContextFixture;

namespace {
// The entries hold no spaces, so the expected strings below can join them with one space between.
// With three of them, the second can move both up and down.
const QStringList kFilters{QStringLiteral("A|*.a"), QStringLiteral("B|*.b"), QStringLiteral("C|*.c")};

// Null while no widget of this program has the focus, so callers test it or wait for it first.
QWidget *focused()
{
    return QApplication::focusWidget();
}

QString focusedName()
{
    return focused() ? focused()->objectName() : QString();
}

// The steps send keys straight to the focus widget, so an active window alone is not enough: some
// control must hold the focus as well.
void waitUntilActive(QDialog &d)
{
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d && focused(); }));
}

// A failed check leaves the steps early: the form still closes, so the
// test fails at once instead of waiting for its time-out.
auto closedAtTheEnd(QDialog &d)
{
    // The caller keeps the guard in a named local for the whole of its steps. A guard dropped at
    // once would reject the form before the first key. After steps that closed the form themselves
    // it does nothing.
    return qScopeGuard([&d] {
        if (d.isVisible())
            d.reject();
    });
}

// Tab, as the user presses it, to whatever has the focus.
void pressTab(QDialog &d)
{
    QTest::keyClick(focused() ? focused() : static_cast<QWidget *>(&d), Qt::Key_Tab);
}

// The names Tab visits from the control with the focus, once round.
QStringList tabRound(QDialog &d)
{
    // The starting control comes first in the list and is not repeated at the end. From Picture1
    // in the colours form, five presses give five names: the fifth lands on Picture1 again and
    // ends the round.
    QStringList names{focusedName()};
    // The limit ends the loop when Tab gets caught among controls that leave out the first. The
    // list then holds 31 names, far more than a form's expected round.
    for (int i = 0; i < 30; ++i) {
        pressTab(d);
        if (focusedName() == names.first())
            return names;
        names.append(focusedName());
    }
    return names; // never came round: the comparison shows where it went
}

// The access key of a caption ("A&bbrechen": B), or nothing.
QChar accessKey(const QString &caption)
{
    // Stops one short of the end, since an ampersand in last place has no character after it to be
    // the key.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        // Upper case makes "&b" and "&B" the same key, as they are for the user, so the search for
        // duplicates finds them.
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
        // Steps onto the second ampersand, and the loop then steps past it. Without this, "A&&B"
        // would give B, because the second ampersand would count as a marker.
        ++i; // "&&" shows an ampersand
    }
    return {};
}

// Each control's access key and caption: the buttons', and the labels'
// that lead to a control.
QList<QPair<QChar, QString>> accessKeys(const QWidget &form)
{
    // The search goes through all levels of child widgets, so controls inside group boxes or other
    // containers are found too.
    QList<QPair<QChar, QString>> keys;
    for (const QAbstractButton *button : form.findChildren<QAbstractButton *>())
        keys.append({accessKey(button->text()), button->text()});
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        // An access key in a label works only by passing the focus to its buddy; a label without
        // one is plain text.
        if (label->buddy())
            keys.append({accessKey(label->text()), label->text()});
    }
    // Captions without a key gave a null character. They go here, so the size of the list is the
    // number of controls that carry a key.
    keys.removeIf([](const auto &key) { return key.first.isNull(); });
    return keys;
}

// A form opened over a bare main window in a language; it answers the
// delete question with Yes.
struct Form : ContextFixture {
    // The settings go into the context before the window shows and before a form opens. The two
    // colour numbers differ, so a form that mixed up text and background would be noticed.
    explicit Form(const QString &language)
    {
        ctx.state.languageCode = language;
        ctx.filtlist = kFilters;
        ctx.state.foreColorIndex = 3;
        ctx.state.backColorIndex = 5;
        applyPaneColors(ctx);
        host.messageAnswers = {platform::answer::Yes};
        show();
    }
    void run(const QString &form, std::function<void(QDialog &)> steps)
    {
        // The steps are queued before the command that opens the form, and they have run by the
        // time the command returns. Tests can therefore compare what the steps recorded right
        // after run().
        host.modalActions.append(std::move(steps));
        if (form == QLatin1String("filted"))
            filterEditorCommand(ctx);
        else
            colorsCommand(ctx);
    }
    // What the user can see of the form's state: its values, and whether it
    // is still open (and where the focus is) or how it closed.
    QString shown(QDialog &d) const
    {
        // An open form is asked for its own working values, a closed one is judged by what reached
        // the context. Cancelling the colours thus reads "fore 3 back 5 cancelled" only if the
        // context kept its numbers.
        QString values;
        if (auto *editor = qobject_cast<FilterEditor *>(&d))
            values = (d.isVisible() ? editor->entries() : ctx.filtlist).join(QLatin1Char(' '))
                     + QStringLiteral(" @%1").arg(editor->currentIndex());
        else if (auto *colors = qobject_cast<ColorDialog *>(&d))
            values = d.isVisible() ? QStringLiteral("fore %1 back %2").arg(colors->currentTextIndex()).arg(colors->currentBackIndex())
                                   : QStringLiteral("fore %1 back %2").arg(ctx.state.foreColorIndex).arg(ctx.state.backColorIndex);
        if (d.isVisible())
            return values + QStringLiteral(" open, focus ") + focusedName();
        return values + (d.result() == QDialog::Accepted ? QStringLiteral(" saved") : QStringLiteral(" cancelled"));
    }
};
} // namespace

// Each row builds a Form of its own, so no row sees the entries, colours or focus left by another.
class TstFormKeys : public QObject {
    Q_OBJECT
private slots:
    void tabVisitsEveryControlThatActsOnce_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("round");
        // The order matters: this is the exact sequence of Tab stops, beginning with the control
        // the test focuses first.
        const QStringList filterEditor{"filtlist", "tdesc", "twild", "Csup", "Cadd", "Ckill", "Csok", "Cscancel", "Csdown"};
        const QStringList colors{"Picture1", "Picture2", "Cdef", "Ccancel", "Cok"};
        for (const char *language : {"ENG", "DEU"}) {
            QTest::addRow("%s: filter editor", language) << language << "filted" << filterEditor;
            QTest::addRow("%s: colours", language) << language << "setcolor" << colors;
        }
    }
    void tabVisitsEveryControlThatActsOnce()
    {
        QFETCH(QString, language);
        QFETCH(QString, form);
        QFETCH(QStringList, round);
        Form f(language);
        QStringList visited;
        f.run(form, [&](QDialog &d) {
            const auto closed = closedAtTheEnd(d);
            waitUntilActive(d);
            // Starts the round at the first expected name, wherever the form puts the focus when
            // it opens.
            d.findChild<QWidget *>(round.first())->setFocus(Qt::OtherFocusReason);
            visited = tabRound(d);
            // The form has to close before run() can return.
            QTest::keyClick(focused(), Qt::Key_Escape);
        });
        // Compared outside the steps, because a failed check inside them leaves only the lambda.
        QCOMPARE(visited, round);
    }

    void eachControlHasItsOwnAccessKey_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("keys"); // how many controls carry one
        for (const char *language : {"ENG", "DEU"}) {
            QTest::addRow("%s: sort box", language) << language << "sortbox" << 3;
            QTest::addRow("%s: colours", language) << language << "setcolor" << 5;
        }
    }
    void eachControlHasItsOwnAccessKey()
    {
        QFETCH(QString, language);
        QFETCH(QString, form);
        QFETCH(int, keys);
        Form f(language);
        // The form is only built and searched here, not run. The cast gives both branches one
        // type, as neither form's class derives from the other.
        QWidget *built = form == QLatin1String("sortbox") ? static_cast<QWidget *>(ownForm<SortBox>(f.ctx, form))
                                                         : ownForm<ColorDialog>(f.ctx, form);
        const QList<QPair<QChar, QString>> found = accessKeys(*built);
        // The count comes first: a control that lost its key has dropped out of the list, and the
        // search for duplicates alone would still pass.
        QCOMPARE(found.size(), keys);
        QSet<QChar> seen;
        for (const auto &[key, caption] : found) {
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("%1 on \"%2\" again").arg(key, caption)));
            seen.insert(key);
        }
    }

    void theGermanSortBoxCancelsByItsOwnKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("order"); // what the box answers
        QTest::newRow("Alt+A sorts A to Z") << int(Qt::Key_A) << int(tools::SortOrder::AToZ);
        // -1 stands for no answer, which is how ask() reports a cancelled box.
        QTest::newRow("Alt+B cancels") << int(Qt::Key_B) << -1;
    }
    void theGermanSortBoxCancelsByItsOwnKey()
    {
        QFETCH(int, key);
        QFETCH(int, order);
        Form f(QStringLiteral("DEU"));
        SortBox *box = ownForm<SortBox>(f.ctx, QStringLiteral("sortbox"));
        // Queued before ask(), which runs the box and returns once it has closed.
        f.host.modalActions.append([&](QDialog &d) {
            const auto closed = closedAtTheEnd(d);
            waitUntilActive(d);
            QTest::keyClick(focused(), Qt::Key(key), Qt::AltModifier);
            // An access key presses its button as a click shows, a moment later.
            QVERIFY(QTest::qWaitFor([&d] { return d.isHidden(); }));
        });
        const std::optional<tools::SortOrder> answer = box->ask();
        QCOMPARE(answer ? int(*answer) : -1, order);
        QVERIFY(box->isHidden());
    }

    void eachControlTakesTheFocusShowsItAndActs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed"); // before the key
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        for (const char *language : {"ENG", "DEU"}) {
            // A new entry takes its description from the interface language, so the expected text
            // differs between the two.
            const QString added = QLatin1String(language) == QLatin1String("ENG") ? QStringLiteral("Description|*.")
                                                                                   : QStringLiteral("Beschreibung|*.");
            // The filter editor starts on its second entry.
            QTest::addRow("%s: filter editor: Down in the list selects the next entry", language)
                << language << "filted" << "filtlist" << "" << int(Qt::Key_Down)
                << "A|*.a B|*.b C|*.c @2 open, focus filtlist";
            QTest::addRow("%s: filter editor: Return in the description confirms it", language)
                << language << "filted" << "tdesc" << "Bee" << int(Qt::Key_Return)
                << "A|*.a Bee|*.b C|*.c @1 open, focus twild";
            QTest::addRow("%s: filter editor: Return in the wild cards confirms them", language)
                << language << "filted" << "twild" << "*.bee" << int(Qt::Key_Return)
                << "A|*.a B|*.bee C|*.c @1 open, focus twild";
            // The selection follows the moved entry: B goes from place 1 to 0, and the index with
            // it.
            QTest::addRow("%s: filter editor: Space on up", language)
                << language << "filted" << "Csup" << "" << int(Qt::Key_Space) << "B|*.b A|*.a C|*.c @0 open, focus Csup";
            // The new entry goes to the end, is selected as number 3, and the focus moves to its
            // description, ready for typing.
            QTest::addRow("%s: filter editor: Return on add", language)
                << language << "filted" << "Cadd" << "" << int(Qt::Key_Return)
                << "A|*.a B|*.b C|*.c " + added + " @3 open, focus tdesc";
            QTest::addRow("%s: filter editor: Space on delete, answered Yes", language)
                << language << "filted" << "Ckill" << "" << int(Qt::Key_Space) << "A|*.a C|*.c @0 open, focus Ckill";
            QTest::addRow("%s: filter editor: Return on save", language)
                << language << "filted" << "Csok" << "" << int(Qt::Key_Return) << "A|*.a B|*.b C|*.c @1 saved";
            QTest::addRow("%s: filter editor: Space on cancel", language)
                << language << "filted" << "Cscancel" << "" << int(Qt::Key_Space) << "A|*.a B|*.b C|*.c @1 cancelled";
            QTest::addRow("%s: filter editor: Return on down", language)
                << language << "filted" << "Csdown" << "" << int(Qt::Key_Return)
                << "A|*.a C|*.c B|*.b @2 open, focus Csdown";
            // The colours start as text 3, background 5.
            QTest::addRow("%s: colours: Right in the text palette", language)
                << language << "setcolor" << "Picture1" << "" << int(Qt::Key_Right) << "fore 4 back 5 open, focus Picture1";
            // A row holds four colours, so Down goes from 3 to 7, and Up in the background palette
            // from 5 to 1.
            QTest::addRow("%s: colours: Down in the text palette goes a row", language)
                << language << "setcolor" << "Picture1" << "" << int(Qt::Key_Down) << "fore 7 back 5 open, focus Picture1";
            QTest::addRow("%s: colours: Left in the background palette", language)
                << language << "setcolor" << "Picture2" << "" << int(Qt::Key_Left) << "fore 3 back 4 open, focus Picture2";
            QTest::addRow("%s: colours: Up in the background palette goes a row", language)
                << language << "setcolor" << "Picture2" << "" << int(Qt::Key_Up) << "fore 3 back 1 open, focus Picture2";
            // The default changes the values in the form only, which stays open until it is saved
            // or cancelled.
            QTest::addRow("%s: colours: Space on default", language)
                << language << "setcolor" << "Cdef" << "" << int(Qt::Key_Space) << "fore 16 back 16 open, focus Cdef";
            QTest::addRow("%s: colours: Return on cancel", language)
                << language << "setcolor" << "Ccancel" << "" << int(Qt::Key_Return) << "fore 3 back 5 cancelled";
            QTest::addRow("%s: colours: Return on OK", language)
                << language << "setcolor" << "Cok" << "" << int(Qt::Key_Return) << "fore 3 back 5 saved";
        }
    }
    void eachControlTakesTheFocusShowsItAndActs()
    {
        QFETCH(QString, language);
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        Form f(language);
        QString result;
        QDialog *dialog = nullptr;
        f.run(form, [&](QDialog &d) {
            const auto closed = closedAtTheEnd(d);
            dialog = &d;
            // The middle entry can move both ways and has a neighbour on each side after a delete.
            // The colours need no such step, as they start from the context.
            if (auto *editor = qobject_cast<FilterEditor *>(&d))
                editor->selectEntry(1);
            waitUntilActive(d);
            QWidget *target = d.findChild<QWidget *>(control);
            QVERIFY(target);
            // Nothing has the focus; the first Tab gives it to the first control.
            focused()->clearFocus();
            // Taken after the focus is cleared. If the target had the focus from the start, an
            // earlier picture would already show it and the comparison below would find no
            // difference.
            const QImage withoutFocus = target->grab().toImage();
            // Twelve presses are enough for the nine stops of the longer form, and the loop ends
            // early once the target is reached.
            for (int i = 0; i < 12 && focused() != target; ++i)
                pressTab(d);
            QCOMPARE(focusedName(), control);
            QVERIFY2(target->grab().toImage() != withoutFocus, "the focus does not show");
            if (!typed.isEmpty()) {
                // Selects the old text so that the typed text replaces it: "B" becomes "Bee"
                // wherever the cursor stood.
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(target, typed);
            }
            QTest::keyClick(target, Qt::Key(key));
            // Read before the Escape below, which would turn "open" into "cancelled" and lose the
            // focus.
            result = f.shown(d);
            if (d.isVisible())
                QTest::keyClick(focused() ? focused() : &d, Qt::Key_Escape);
        });
        // Still null if the steps never ran, that is, if the command opened no form.
        QVERIFY(dialog);
        QCOMPARE(result, shown);
        QVERIFY(dialog->isHidden());
    }
};

QTEST_MAIN(TstFormKeys)
#include "tst_formkeys.moc"
