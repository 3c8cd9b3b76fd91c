// The filter editor filted on its real controls, driven through the scripted
// host with real keys and clicks; the wild-card rule as a table.
#include "ContextFixture.h"
#include "documents/Documents.h"
#include "documents/FilterEditor.h"
#include "documents/FilterList.h"
#include "platform/Files.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace quillon;
using testing::ContextFixture;

namespace {
// Drives the filter editor dialog through its child widgets and checks what reaches the context's
// filter list. A dialog test builds an Editor, and its run() queues a lambda of clicks and keys on
// the scripted host, opens the dialog by its command and hands back the form. The lambda copies
// what it must know about the open dialog into locals, and the comparisons follow after run(). The
// first two tables test the plain functions for wild cards and entry splitting with no dialog at
// all. These four entries are the default list, and expected results refer to them by index.
const QStringList kFour{
    QStringLiteral("Text files, ini files (*.txt,*.ini)|*.txt;*.ini"),
    QStringLiteral("VBScripts, Registry files (*.vbs,*.reg)|*.vbs;*.reg"),
    QStringLiteral("HTML files, batch files (*.html,*.bat)|*.htm*;*.bat"),
    QStringLiteral("All files (*.*)|*.*"),
};

// The lookup needs both the object name and the type T to match and returns null otherwise, so a
// caller that uses the result at once relies on the dialog keeping both.
template <typename T>
T *child(QDialog &d, const char *name)
{
    return d.findChild<T *>(QLatin1String(name));
}

// QVERIFY returns from the function it stands in, which is why this helper is void. A failure ends
// only the helper: the calling lambda goes on with its next step.
void click(QDialog &d, const char *name)
{
    auto *b = child<QToolButton>(d, name);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// visualItemRect gives viewport coordinates, and a list takes its mouse events on the viewport, so
// the click goes there and not to the list widget. The row must exist and be in view.
void clickRow(QDialog &d, int row)
{
    auto *list = child<QListWidget>(d, "filtlist");
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

// Types into a box as the user does, then Enter.
void typeAndEnter(QDialog &d, const char *box, const QString &text)
{
    auto *edit = child<QLineEdit>(d, box);
    // QApplication::focusWidget() follows the active window, so a test that asks where Enter moved
    // the focus needs the dialog to be active first.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
    edit->setFocus();
    // Selecting all lets the first key replace the old text. An empty text would send no key and
    // leave the old text in place.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Pastes into a box over all its text, then Enter: a paste may bring blanks,
// tabs and line breaks that typing cannot.
void pasteAndEnter(QDialog &d, const char *box, const QString &text)
{
    auto *edit = child<QLineEdit>(d, box);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
    edit->setFocus();
    edit->selectAll();
    // The clipboard belongs to the whole application, so it is filled right before the paste that
    // uses it.
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
    // Shows that the box itself took the tabs and line breaks unchanged; whatever differs in the
    // stored entry later was done when the entry was confirmed or saved.
    QCOMPARE(edit->text(), text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The pointer moving over a control.
void moveOver(QWidget *w, QPoint local)
{
    // No button is held, so this is a plain hover. The event is sent directly to the widget,
    // without a search for a child at that point, and is handled before sendEvent returns, so the
    // hint can be read on the next line.
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// The list goes into the context before any dialog opens. Language, settings path and scripted
// answers are set by the test between this constructor and run(), so that the dialog finds them
// when it opens.
struct Editor : ContextFixture {
    explicit Editor(QStringList list = kFour)
    {
        ctx.filtlist = std::move(list);
        show();
    }
    // The steps are queued before the command, because they must run while the dialog is open;
    // when the command returns, the locals they fill are ready. The form is then taken from the
    // context's table under its key, so its labels and entries can still be read after closing.
    // One Editor may run more than once, with the list left by the run before.
    FilterEditor *run(std::function<void(QDialog &)> steps)
    {
        host.modalActions.append(std::move(steps));
        filterEditorCommand(ctx);
        return qobject_cast<FilterEditor *>(ctx.forms.value(QStringLiteral("filted")));
    }
};
} // namespace

// A slot with a _data partner runs once for each row of that table. Those that open the dialog
// build a new Editor in the body, so no row sees a list changed by another.
class TstFilterEditor : public QObject {
    Q_OBJECT
private slots:
    void wildCardRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("the first comma becomes a semicolon") << "*.txt,*.ini" << "*.txt;*.ini";
        // Changing just the first comma would give *.a;*.b,*.c, which still holds a comma, so the
        // whole input is refused instead of being stored half converted.
        QTest::newRow("two commas are refused") << "*.a,*.b,*.c" << "";
        QTest::newRow("*.* is refused") << "*.*" << "";
        // The default list holds this very pattern in its third entry. Entries that come from the
        // list can thus hold wild cards that the box would not accept.
        QTest::newRow("*.htm*;*.bat is refused") << "*.htm*;*.bat" << "";
        // This is also the wild card that Add gives a new entry, so pressing Enter on it unchanged
        // has to pass.
        QTest::newRow("*. is accepted") << "*." << "*.";
        QTest::newRow("three patterns with semicolons") << "*.a;*.b;*.c" << "*.a;*.b;*.c";
        QTest::newRow("an empty box is refused") << "" << "";
    }
    void wildCardRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const std::optional<QString> result = documents::confirmedWildCards(typed);
        // A refusal comes back without a value; value_or turns it into the empty string that the
        // table uses for refused rows.
        QCOMPARE(result.value_or(QString()), stored);
    }

    void entriesSplitAtTheFirstBar_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("wildCards");
        QTest::newRow("description and wild cards") << "Text (*.txt)|*.txt" << "Text (*.txt)" << "*.txt";
        QTest::newRow("a second bar stays with the wild cards") << "A|B|*.x" << "A" << "B|*.x";
        // Such an entry still opens in the editor, with an empty wild-card box, and gains its bar
        // when the list is saved.
        QTest::newRow("no bar: all description") << "hand-edited" << "hand-edited" << "";
    }
    void entriesSplitAtTheFirstBar()
    {
        QFETCH(QString, entry);
        QFETCH(QString, description);
        QFETCH(QString, wildCards);
        const documents::FilterEntry parts = documents::splitFilterEntry(entry);
        QCOMPARE(parts.description, description);
        QCOMPARE(parts.wildCards, wildCards);
    }

    void enterConfirmsTheBoxesAndSaveKeepsTheOrder()
    {
        Editor f;
        bool focusMovedOn = false;
        QString boxAfterEnter;
        f.run([&](QDialog &d) {
            // Row 1 is the VBScripts entry. Enter in the description box confirms it and hands the
            // focus to the wild-card box; Enter there stores *.vbs;*.js while the box goes on
            // showing the comma.
            clickRow(d, 1);
            typeAndEnter(d, "tdesc", QStringLiteral("Scripts"));
            // Read while the dialog is open, since saving closes it and the focus goes elsewhere.
            focusMovedOn = QApplication::focusWidget() == child<QLineEdit>(d, "twild");
            typeAndEnter(d, "twild", QStringLiteral("*.vbs,*.js"));
            boxAfterEnter = child<QLineEdit>(d, "twild")->text();
            // The selection travels with the entry: from 1 to 2, then to 3, while entries 2 and 3
            // of the default list each move up one place. The third click has nowhere to go.
            click(d, "Csdown");
            click(d, "Csdown");
            click(d, "Csdown"); // at the bottom: nothing
            clickRow(d, 0);
            click(d, "Csup");   // at the top: nothing
            click(d, "Csok");
        });
        QVERIFY(focusMovedOn);
        QCOMPARE(boxAfterEnter, QStringLiteral("*.vbs,*.js")); // the box keeps the text as typed
        QCOMPARE(f.ctx.filtlist, (QStringList{kFour[0], kFour[2], kFour[3], QStringLiteral("Scripts|*.vbs;*.js")}));
        QVERIFY(f.host.messages.isEmpty());

        // The open dialog offers the entries in the editor's order.
        openCommand(f.ctx);
        // An entry already has a bar between description and wild cards, so joining entries with
        // bars gives the alternating list a file dialog expects: four entries become eight parts.
        QCOMPARE(f.host.openRequests.last().filter, f.ctx.filtlist.join(QLatin1Char('|')));
    }

    void saveStoresWhatTheNextStartReads_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("wildCards");
        QTest::newRow("blanks before the description") << "   lead (*.z)" << "*.z";
        QTest::newRow("blanks after the wild cards") << "lead (*.z)" << "*.z ";
        // The blanks around the bar lie inside the entry and must stay; just those before "lead"
        // and after "*.y" may go.
        QTest::newRow("blanks at both ends and beside the bar") << "  lead (*.z) " << "  *.z;*.y  ";
        // With its leading blanks cut, this entry can shrink to |*.z, a bar with no description
        // before it, and must still come back from the settings file as the same entry.
        QTest::newRow("a blank description") << "   " << "*.z";
        QTest::newRow("tabs at the ends") << "\tlead (*.z)" << "*.z\t";
        // CR and LF count as one blank each, so the expected source text is " lead  (*.z)|*.z "
        // with two blanks in the middle.
        QTest::newRow("line breaks") << "\nlead\r\n(*.z)" << "*.z\n";
        QTest::newRow("no blanks") << "lead (*.z)" << "*.z";
    }
    void saveStoresWhatTheNextStartReads()
    {
        QFETCH(QString, description);
        QFETCH(QString, wildCards);
        Editor f;
        // Points the settings at a file under the fixture's own path before anything is written.
        f.ctx.state.settingsPath = f.path(QStringLiteral("squillon.ini"));
        f.run([&](QDialog &d) {
            // Add appends an entry and makes it the current one, so both pastes edit the fifth
            // entry and leave the default four alone.
            click(d, "Cadd");
            pasteAndEnter(d, "tdesc", description);
            pasteAndEnter(d, "twild", wildCards);
            click(d, "Csok");
        });
        // Blanks, tabs or a line break after the wild cards are no ground for refusing them.
        QVERIFY(f.host.messages.isEmpty());
        QCOMPARE(f.ctx.filtlist.size(), 5);
        // The entry as pasted, line breaks as blanks, trimmed at its two ends only.
        const QString pasted = QString(description + QLatin1Char('|') + wildCards)
                                   .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                   .replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString stored = f.ctx.filtlist.last();
        // The stored entry must be one unbroken piece of the pasted text. Together with the
        // comparison below, which finds nothing but blanks and tabs missing, this means that
        // characters were dropped from the two ends and nowhere else.
        QVERIFY2(pasted.contains(stored), qPrintable(stored));
        // Line breaks need no place here, as they were turned into blanks above.
        const QRegularExpression blanks(QStringLiteral("[ \t]"));
        QCOMPARE(QString(stored).remove(blanks), QString(pasted).remove(blanks));
        QVERIFY(writeSettings(f.ctx));

        // The next start reads the very list this session uses.
        Editor next(QStringList{});
        next.ctx.state.settingsPath = f.ctx.state.settingsPath;
        readSettings(next.ctx);
        // If saving kept a blank that reading drops, this session and the next would hold
        // different lists; the editor therefore has to store the form that survives the file.
        QCOMPARE(next.ctx.filtlist, f.ctx.filtlist);
    }

    // The scripted answer decides what becomes of the refused text: Retry leaves *.* in the box,
    // Cancel clears it.
    void refusedWildCards_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("boxAfter");
        QTest::newRow("English, Retry selects the text")
            << "ENG" << int(platform::answer::Retry) << "Input wild card as *.xxx, separate by semi colon ';'" << "*.*";
        QTest::newRow("German, Cancel empties the box")
            << "DEU" << int(platform::answer::Cancel) << "Eingabe Platzhalter als *.xxx, trennen mit Semikolon ';'"
            << "";
    }
    void refusedWildCards()
    {
        QFETCH(QString, language);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QString, boxAfter);
        Editor f;
        f.ctx.state.languageCode = language;
        // Queued before run(), because the message appears while the steps are typing.
        f.host.messageAnswers = {answer};
        QString box;
        QString selected;
        f.run([&](QDialog &d) {
            // No row is clicked first, so this edits the entry the dialog opens with.
            typeAndEnter(d, "twild", QStringLiteral("*.*"));
            box = child<QLineEdit>(d, "twild")->text();
            selected = child<QLineEdit>(d, "twild")->selectedText();
            // Saving after the refusal shows that neither the refused text nor the cleared box
            // reaches the list.
            click(d, "Csok");
        });
        QCOMPARE(f.host.messages.size(), 1);
        QCOMPARE(f.host.messages.first().text, message);
        QCOMPARE(f.host.messages.first().style, platform::mb::RetryCancel | platform::mb::Exclamation);
        QCOMPARE(f.host.messages.first().title, QStringLiteral("Quillon"));
        QCOMPARE(box, boxAfter);
        // One column serves both answers: after Retry the whole *.* is selected, so the next key
        // replaces it, and after Cancel box and selection are both empty.
        QCOMPARE(selected, boxAfter);
        QCOMPARE(f.ctx.filtlist, kFour); // the entry keeps its wild cards
    }

    void deleteAsksThenSelectsTheFirst_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("left");
        // The question breaks its line with a lone CR, so the expected text is built with that
        // character and not with a line feed.
        const QString cr(QChar(13));
        // Names the entry by its description alone; the part after the bar, *.htm*;*.bat, does not
        // appear.
        QTest::newRow("English, Yes deletes") << "ENG" << int(platform::answer::Yes)
            << "Delete 'HTML files, batch files (*.html,*.bat)'?" + cr + "... are you sure?" << 3;
        QTest::newRow("German, No keeps it") << "DEU" << int(platform::answer::No)
            << "'HTML files, batch files (*.html,*.bat)' löschen?" + cr + "... sind Sie sicher?" << 4;
    }
    void deleteAsksThenSelectsTheFirst()
    {
        QFETCH(QString, language);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, left);
        Editor f;
        f.ctx.state.languageCode = language;
        f.host.messageAnswers = {answer};
        int current = -1;
        QString description;
        FilterEditor *editor = f.run([&](QDialog &d) {
            clickRow(d, 2);
            click(d, "Ckill");
            // Taken before the save, as the point is which entry is current right after the
            // answer.
            current = qobject_cast<FilterEditor *>(&d)->currentIndex();
            description = child<QLineEdit>(d, "tdesc")->text();
            click(d, "Csok");
        });
        QCOMPARE(f.host.messages.size(), 1);
        QCOMPARE(f.host.messages.first().text, question);
        // No is the default button, so a stray Enter keeps the entry.
        QCOMPARE(f.host.messages.first().style,
                 platform::mb::YesNo | platform::mb::Question | platform::mb::DefaultButton2);
        QCOMPARE(f.ctx.filtlist.size(), left);
        // After saving, the form's own entries and the context's list must be equal, whichever
        // answer was given.
        QCOMPARE(editor->entries(), f.ctx.filtlist);
        // The number of entries left tells the cases apart. After Yes, three remain and the
        // selection goes to index 0, not to a neighbour of the deleted row; after No it stays on
        // 2.
        QCOMPARE(current, left == 3 ? 0 : 2);
        QCOMPARE(description, left == 3 ? QStringLiteral("Text files, ini files (*.txt,*.ini)")
                                        : QStringLiteral("HTML files, batch files (*.html,*.bat)"));
    }

    void theLastEntryCannotBeDeleted()
    {
        Editor f({QStringLiteral("All files (*.*)|*.*")});
        bool killEnabled = true;
        f.run([&](QDialog &d) {
            killEnabled = child<QToolButton>(d, "Ckill")->isEnabled();
            // Calls the method directly, because the disabled button gives no way to reach it. The
            // method must hold the rule by itself, returning without a question and with the entry
            // in place.
            qobject_cast<FilterEditor *>(&d)->deleteEntry();
            click(d, "Csok");
        });
        QVERIFY(!killEnabled);
        QVERIFY(f.host.messages.isEmpty());
        QCOMPARE(f.ctx.filtlist, QStringList{QStringLiteral("All files (*.*)|*.*")});
    }

    void addGivesADescriptionToOverwrite()
    {
        Editor f;
        f.ctx.state.languageCode = QStringLiteral("DEU");
        QString selected;
        bool focused = false;
        f.run([&](QDialog &d) {
            click(d, "Cadd");
            selected = child<QLineEdit>(d, "tdesc")->selectedText();
            // The dialog's own focus child is asked for, which is known even when its window is
            // not the active one, so no wait is needed.
            focused = d.focusWidget() == child<QLineEdit>(d, "tdesc");
            // Unlike typeAndEnter, nothing is selected here first. "Logs" replaces "Beschreibung"
            // just because Add left that text selected; otherwise the two would be mixed.
            QTest::keyClicks(child<QLineEdit>(d, "tdesc"), QStringLiteral("Logs"));
            QTest::keyClick(child<QLineEdit>(d, "tdesc"), Qt::Key_Return);
            click(d, "Csok");
        });
        QCOMPARE(selected, QStringLiteral("Beschreibung"));
        QVERIFY(focused);
        // The wild-card box was never confirmed, so the entry keeps the *. it was created with.
        QCOMPARE(f.ctx.filtlist.last(), QStringLiteral("Logs|*."));
        QCOMPARE(f.ctx.filtlist.size(), 5);
    }

    void enterInTheDescriptionLeavesTheWildCardsToOverwrite()
    {
        Editor f;
        QString selected;
        bool focused = false;
        f.run([&](QDialog &d) {
            click(d, "Cadd");
            QTest::keyClicks(child<QLineEdit>(d, "tdesc"), QStringLiteral("Logs"));
            QTest::keyClick(child<QLineEdit>(d, "tdesc"), Qt::Key_Return);
            // Read before the next keys, which replace the selection.
            selected = child<QLineEdit>(d, "twild")->selectedText();
            focused = d.focusWidget() == child<QLineEdit>(d, "twild");
            // Typed where the focus is, as the user types.
            QTest::keyClicks(d.focusWidget(), QStringLiteral("*.log"));
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            click(d, "Csok");
        });
        // The *. given by Add is selected when the focus arrives, so typing *.log replaces it
        // whole instead of adding to it.
        QCOMPARE(selected, QStringLiteral("*."));
        QVERIFY(focused);
        QCOMPARE(f.ctx.filtlist.last(), QStringLiteral("Logs|*.log"));
    }

    void cancelDiscardsAndTheNextOpeningStartsFromTheList()
    {
        Editor f;
        f.run([](QDialog &d) {
            // Adding and moving up changes both the length and the order of the editor's working
            // copy: the new entry goes from index 4 to 3. Cancel has to drop both changes.
            click(d, "Cadd");
            click(d, "Csup");
            click(d, "Cscancel");
        });
        QCOMPARE(f.ctx.filtlist, kFour);
        QStringList shown;
        f.run([&](QDialog &d) {
            // Read at once after the second opening. It shows whether the editor fills itself from
            // the context's list again or still holds the five entries of the cancelled run.
            shown = qobject_cast<FilterEditor *>(&d)->entries();
            d.close(); // the close box is Cancel too
        });
        QCOMPARE(shown, kFour);
        QCOMPARE(f.ctx.filtlist, kFour);
    }

    void anEntryWithoutABarShowsAsADescription()
    {
        Editor f({QStringLiteral("hand-edited"), kFour[3]});
        QString description, wildCards;
        f.run([&](QDialog &d) {
            description = child<QLineEdit>(d, "tdesc")->text();
            wildCards = child<QLineEdit>(d, "twild")->text();
            click(d, "Csok");
        });
        QCOMPARE(description, QStringLiteral("hand-edited"));
        QCOMPARE(wildCards, QString());
        // Saving writes the entry back with a bar, even though nothing was edited. No Enter was
        // pressed in the empty wild-card box, so the rule that refuses an empty box did not come
        // into play.
        QCOMPARE(f.ctx.filtlist.first(), QStringLiteral("hand-edited|"));
    }

    // The control column holds an object name, empty for the dialog's own surface. A text box has
    // two hints, one while it holds text and one while it is empty, which is what the emptyBox
    // column selects.
    void theHintLineNamesTheControlUnderThePointer_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("emptyBox");
        QTest::addColumn<QString>("hint");
        QTest::newRow("English, list") << "ENG" << "filtlist" << false << "Click on entry to edit";
        QTest::newRow("German, list") << "DEU" << "filtlist" << false << "Zum Bearbeiten auf den Eintrag klicken";
        QTest::newRow("English, description holding text") << "ENG" << "tdesc" << false
                                                            << "Edit entry, press <ENTER> to confirm";
        QTest::newRow("German, wild cards holding text") << "DEU" << "twild" << false
                                                         << "Eintrag bearbeiten, <Eingabetaste>";
        QTest::newRow("English, empty description") << "ENG" << "tdesc" << true
            << "keyin a description, (wild card), <ENTER> to confirm";
        QTest::newRow("German, empty description") << "DEU" << "tdesc" << true
            << "Beschreibung und (Platzhalter) eingeben, <Eingabetaste>";
        QTest::newRow("English, empty wild cards") << "ENG" << "twild" << true
            << "keyin as '*.xxx', separate by ';' <ENTER> to confirm";
        QTest::newRow("German, empty wild cards") << "DEU" << "twild" << true
            << "als '*.xxx' eingeben, mit ';' trennen, <Eingabetaste>";
        QTest::newRow("English, add") << "ENG" << "Cadd" << false << "Add new filter";
        QTest::newRow("German, add") << "DEU" << "Cadd" << false << "Neuen Filter hinzufügen";
        QTest::newRow("English, delete") << "ENG" << "Ckill" << false << "Delete filter";
        QTest::newRow("German, delete") << "DEU" << "Ckill" << false << "Filter entfernen";
        QTest::newRow("English, up") << "ENG" << "Csup" << false << "Move filter up";
        QTest::newRow("German, up") << "DEU" << "Csup" << false << "Filter nach oben verschieben";
        QTest::newRow("English, down") << "ENG" << "Csdown" << false << "Move filter down";
        QTest::newRow("German, down") << "DEU" << "Csdown" << false << "Filter nach unten verschieben";
        QTest::newRow("English, save") << "ENG" << "Csok" << false << "Exit and save";
        QTest::newRow("German, save") << "DEU" << "Csok" << false << "Beenden mit Speichern";
        QTest::newRow("English, cancel") << "ENG" << "Cscancel" << false << "Cancel";
        QTest::newRow("German, cancel") << "DEU" << "Cscancel" << false << "Abbrechen";
        QTest::newRow("English, free area") << "ENG" << "" << false << "";
    }
    void theHintLineNamesTheControlUnderThePointer()
    {
        QFETCH(QString, language);
        QFETCH(QString, control);
        QFETCH(bool, emptyBox);
        QFETCH(QString, hint);
        Editor f;
        f.ctx.state.languageCode = language;
        QString shown, afterLabel;
        f.run([&](QDialog &d) {
            if (emptyBox)
                child<QLineEdit>(d, qPrintable(control))->clear();
            QWidget *target = control.isEmpty() ? &d : child<QWidget>(d, qPrintable(control));
            // The pointer is really over the list's viewport, which gets the mouse events, so the
            // move is sent there.
            if (auto *list = qobject_cast<QListWidget *>(target))
                target = list->viewport();
            moveOver(target, QPoint(5, 5));
            shown = child<QLabel>(d, "tip")->text();
            // Labels have no hint of their own. Passing over one must not wipe the last hint, or
            // it would vanish on the way between two controls.
            moveOver(child<QWidget>(d, "ldesc"), QPoint(3, 3)); // a label leaves it
            afterLabel = child<QLabel>(d, "tip")->text();
            // Leaves by Cancel, so a box that was cleared for the test does not matter to the
            // list.
            click(d, "Cscancel");
        });
        QCOMPARE(shown, hint);
        QCOMPARE(afterLabel, hint);
    }

    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions");
        // Captions are compared exactly, including the blank at the end of the English window
        // title.
        QTest::newRow("English") << "ENG" << QStringList{"Edit file filters ", "File open filters", "Description",
                                                         "Wild card"};
        QTest::newRow("German") << "DEU" << QStringList{"Datei-Filter bearbeiten", "Filter zum Datei öffnen",
                                                        "Beschreibung", "Platzhalter"};
    }
    void captionsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, captions);
        Editor f;
        f.ctx.state.languageCode = language;
        // The texts are read after the dialog has closed, from the form that run() returns. The
        // order in the list below must match the table: title, list label, description label,
        // wild-card label.
        FilterEditor *e = f.run([](QDialog &d) { click(d, "Cscancel"); });
        const QStringList shown{e->windowTitle(), e->findChild<QLabel *>(QStringLiteral("Lliste"))->text(),
                                e->findChild<QLabel *>(QStringLiteral("ldesc"))->text(),
                                e->findChild<QLabel *>(QStringLiteral("lwild"))->text()};
        QCOMPARE(shown, captions);
    }
};

// Supplies a main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstFilterEditor)
#include "tst_filtereditor.moc"
