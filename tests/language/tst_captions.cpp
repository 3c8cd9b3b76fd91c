/*
 * Switches the interface between English and German and checks that every kind of text follows:
 * menu captions, a dialog with its own table, screen-reader names and Qt's own words. A test
 * typically builds a Program, puts a code into its state, has the interface relabelled and reads
 * the texts back from the live widgets. The language code belongs to each Program, but the caption
 * and screen-reader tables are registered without one, so they carry over from one test to the
 * next. A dialog must stand in the context's forms under its table's name before captions can be
 * applied to it.
 */
#include "TestPaths.h"
#include "ProgramFixture.h"
#include "ScriptedHost.h"
#include "shell/MainWindow.h"
#include "language/Captions.h"
#include "language/Language.h"
#include "platform/TextBox.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace quillon;
using quillon::testing::ScriptedHost;

namespace {
struct Program : testing::Program {
    // Entries are searched before menu titles. An unknown name gives a text such as "<no Mnew>",
    // so a comparison fails with the name in its message instead of dereferencing null.
    QString caption(const QString &name) const
    {
        if (QAction *entry = window->entry(name))
            return entry->text();
        QMenu *title = window->menuTitle(name);
        return title ? title->title() : QStringLiteral("<no %1>").arg(name);
    }
    // The code has to be in the state before relabelInterface runs, since that call is given
    // nothing but the context.
    void relabel(const char *code)
    {
        ctx().state.languageCode = QLatin1String(code);
        relabelInterface(ctx());
    }
};

// Every entry and title of the menu bar, by name.
QList<QAction *> menuTree(QMenuBar *bar)
{
    QList<QAction *> out;
    // A std::function rather than auto, because the lambda calls itself for submenus at any depth.
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            // Separators have no caption to translate, and the name check made on this list would
            // fail on them.
            if (a->isSeparator())
                continue;
            out.append(a);
            if (a->menu())
                walk(a->menu()->actions());
        }
    };
    walk(bar->actions());
    return out;
}

// A title is known by its QMenu's object name, an entry by its own, the two kinds of name that
// caption() can look up.
QString nameOf(QAction *a)
{
    return a->menu() ? a->menu()->objectName() : a->objectName();
}

// One access key: a single '&' before a letter ("&&" shows one ampersand).
int accessKeys(const QString &caption)
{
    int keys = 0;
    // Stopping one short of the end keeps caption[i + 1] in range: an empty text gives 0, and a
    // '&' at the very end is not counted.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&'))
                ++keys;
            // Steps over the character after the '&' too, so the second half of "&&" is not taken
            // for a new key. In "&&&File" the pair at 0 and 1 is skipped and the '&' at 2 counts,
            // giving 1.
            ++i;
        }
    }
    return keys;
}

// A dialog of a later feature with its own table, kept beside its own code.
constexpr CaptionRow kSampleCaptions[] = {
    {"", "Sample Dialog", "Beispieldialog"},
    {"heading", "&Colours", "&Farben"},
    {"ok", "&Cancel", "&Abbrechen"},
    {"frame", "Document", "Dokument"},
    {"act", "&Apply", "&Anwenden"},
};

// Its screen-reader texts: a name for the window, a description for a button.
constexpr ScreenReaderRow kSampleSpoken[] = {
    {.control = "", .englishName = "Sample", .germanName = "Beispiel"},
    {.control = "ok", .englishDescription = "Closes the sample", .germanDescription = "Schließt das Beispiel"},
};

// Every text starts as "design", which is in neither language, so a control that the table did not
// reach shows up in the comparison. The object names match the first column of kSampleCaptions,
// whose row with the empty name is the window title. The parent owns the dialog.
QDialog *buildSampleDialog(QWidget *parent)
{
    auto *d = new QDialog(parent);
    d->setObjectName(QStringLiteral("sample"));
    (new QLabel(QStringLiteral("design"), d))->setObjectName(QStringLiteral("heading"));
    (new QPushButton(QStringLiteral("design"), d))->setObjectName(QStringLiteral("ok"));
    (new QGroupBox(QStringLiteral("design"), d))->setObjectName(QStringLiteral("frame"));
    (new QAction(QStringLiteral("design"), d))->setObjectName(QStringLiteral("act"));
    return d;
}

// Lists the captions in the order of the table's rows. The lookups are not checked for null, so d
// must come from buildSampleDialog.
QStringList sampleCaptions(QDialog *d)
{
    return {d->windowTitle(), d->findChild<QLabel *>(QStringLiteral("heading"))->text(),
            d->findChild<QPushButton *>(QStringLiteral("ok"))->text(),
            d->findChild<QGroupBox *>(QStringLiteral("frame"))->title(),
            d->findChild<QAction *>(QStringLiteral("act"))->text()};
}
} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void menuTreeFollowsTheLanguage_data();
    void menuTreeFollowsTheLanguage();
    void everyOtherEntryOfTheMenuTreeHasBothLanguages();
    void fixedAndDataCaptionsStay();
    void onlyEngGivesEnglish_data();
    void onlyEngGivesEnglish();
    void languageMenuSwitchesAtOnce_data();
    void languageMenuSwitchesAtOnce();
    void laterDialogIsCoveredByItsOwnTable();
    void screenReaderTextsFollowTheLanguage();
    void qtsOwnTextsFollowTheInterfaceLanguage();
};

void TestCaptions::menuTreeFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    // One caption a line, parted by tabs: object name, English, German. Empty lines and those
    // starting with '#' are skipped.
    QFile file(QStringLiteral(QUILLON_LANGUAGE_TEST_DATA "/menu-captions.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    int rows = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n'));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList row = line.split(QLatin1Char('\t'));
        QCOMPARE(row.size(), 3);
        QTest::newRow(qPrintable(row[0])) << row[0] << row[1] << row[2];
        ++rows;
    }
    // A data file cut short would otherwise pass quietly with fewer rows.
    QVERIFY(rows > 30);
}

void TestCaptions::menuTreeFollowsTheLanguage()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, german);
    Program p;
    // Whatever language the program starts in, the later two calls are real changes, one in each
    // direction.
    p.relabel("DEU");
    QCOMPARE(p.caption(name), german);
    p.relabel("ENG");
    QCOMPARE(p.caption(name), english);
    p.relabel("DEU");
    QCOMPARE(p.caption(name), german);
}

void TestCaptions::everyOtherEntryOfTheMenuTreeHasBothLanguages()
{
    // Whatever the main window adds to its menus gets a caption in each
    // language, unless it is one of the texts that read the same in both.
    const QStringList same = {"Mscript(3)", "Mlang(0)", "Mlang(1)", "Maswin", "Mwindos",
                              "mrf(0)", "mrf(1)", "mrf(2)", "mrf(3)", "mrf(4)", "mrf(5)"};
    Program p;
    p.relabel("ENG");
    // Keyed by name, to be compared once the same actions carry German texts. The tree is gathered
    // only once, so relabelling has to change the actions in place.
    QHash<QString, QString> english;
    const QList<QAction *> tree = menuTree(p.window->menuBar());
    // 37 translated entries and the 11 fixed ones, so at least 48. An incomplete walk would leave
    // entries unchecked.
    QVERIFY(tree.size() >= 37 + same.size());
    for (QAction *a : tree)
        english.insert(nameOf(a), a->text());
    p.relabel("DEU");
    for (QAction *a : tree) {
        const QString name = nameOf(a);
        QVERIFY2(!name.isEmpty(), qPrintable(a->text()));
        if (same.contains(name)) {
            QCOMPARE(a->text(), english.value(name));
            continue;
        }
        // An entry missing from the caption tables would keep one text in both languages and be
        // caught here.
        QVERIFY2(a->text() != english.value(name), qPrintable(name + QLatin1String(": ") + a->text()));
        QVERIFY2(accessKeys(a->text()) == 1, qPrintable(name + QLatin1String(": ") + a->text()));
        QVERIFY2(accessKeys(english.value(name)) == 1, qPrintable(name + QLatin1String(": ") + english.value(name)));
    }
}

void TestCaptions::fixedAndDataCaptionsStay()
{
    Program p;
    // Fills the first recent-file slot before the captions are noted, so that a text made from
    // data is among those that must not change.
    p.ctx().recentFiles.paths[0] = QStringLiteral("/home/anna/letter.txt");
    showRecentFiles(p.ctx());
    const QStringList names = {"Mscript(3)", "Mlang(0)", "Mlang(1)", "Maswin", "Mwindos", "mrf(0)", "mrf(5)"};
    QStringList before;
    for (const QString &name : names)
        before << p.caption(name);
    const QString title = p.window->windowTitle();
    for (const char *code : {"DEU", "ENG", "DEU"}) {
        p.relabel(code);
        QStringList after;
        for (const QString &name : names)
            after << p.caption(name);
        QCOMPARE(after, before);
        QCOMPARE(p.window->windowTitle(), title);
    }
    // Positions in names: 1 is Mlang(0), 5 is mrf(0). Without these two checks, names that were
    // not found would compare equal as the same "<no ...>" text each time.
    QCOMPARE(before.at(1), QStringLiteral("&Deutsch"));
    QCOMPARE(before.at(5), QStringLiteral("&1. /home/anna/letter.txt"));
}

// Only the exact code "ENG" gives English. Another case, a trailing blank, an unknown code or an
// empty one all give German.
void TestCaptions::onlyEngGivesEnglish_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("mnew");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("ENG") << "ENG" << "&New File" << "&Cancel";
    QTest::newRow("DEU") << "DEU" << "&Neue Datei" << "&Abbrechen";
    QTest::newRow("lower-case eng") << "eng" << "&Neue Datei" << "&Abbrechen";
    QTest::newRow("ENG with a blank") << "ENG " << "&Neue Datei" << "&Abbrechen";
    QTest::newRow("other code") << "FRA" << "&Neue Datei" << "&Abbrechen";
    QTest::newRow("empty") << "" << "&Neue Datei" << "&Abbrechen";
}

void TestCaptions::onlyEngGivesEnglish()
{
    QFETCH(QString, code);
    QFETCH(QString, mnew);
    QFETCH(QString, cancel);
    Program p;
    // Start from the opposite language, so that the result cannot be left over.
    p.relabel(mnew.startsWith(QLatin1String("&New")) ? "DEU" : "ENG");
    p.ctx().state.languageCode = code;
    relabelInterface(p.ctx());
    QCOMPARE(p.caption(QStringLiteral("Mnew")), mnew);
    // This caption comes from the state alone, not from a widget, and has to obey the same rule.
    QCOMPARE(cancelCaption(p.ctx().state), cancel);
}

void TestCaptions::languageMenuSwitchesAtOnce_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("menfile");
    QTest::addColumn<QString>("minfo");
    QTest::newRow("Mlang(0) Deutsch") << 0 << "DEU" << "&Datei" << "&Info";
    QTest::newRow("Mlang(1) English") << 1 << "ENG" << "&File" << "&About ...";
}

void TestCaptions::languageMenuSwitchesAtOnce()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    QFETCH(QString, menfile);
    QFETCH(QString, minfo);
    Program p;
    // Starts in the other language, so the captions checked below can only come from the switch.
    p.relabel(index == 0 ? "ENG" : "DEU");
    // No relabelling follows here: chooseLanguage must both store the code and renew the captions.
    chooseLanguage(p.ctx(), index);
    QCOMPARE(p.ctx().state.languageCode, code);
    QCOMPARE(p.caption(QStringLiteral("menfile")), menfile);
    QCOMPARE(p.caption(QStringLiteral("Minfo")), minfo);
}

void TestCaptions::laterDialogIsCoveredByItsOwnTable()
{
    registerCaptions("sample", kSampleCaptions);
    Program p;
    // Not built yet: relabelling passes it over.
    p.relabel("ENG");

    // Built later: it takes the current language from its table.
    QDialog *d = buildSampleDialog(p.window.get());
    // The key must equal the name the table was registered under. The relabelling above ran before
    // the dialog existed, so its captions have to be applied once by hand.
    p.ctx().forms.insert(QStringLiteral("sample"), d);
    applyCaptions(p.ctx(), QStringLiteral("sample"));
    QCOMPARE(sampleCaptions(d), QStringList({"Sample Dialog", "&Colours", "&Cancel", "Document", "&Apply"}));

    // From then on every change of language covers it.
    chooseLanguage(p.ctx(), 0);
    QCOMPARE(sampleCaptions(d), QStringList({"Beispieldialog", "&Farben", "&Abbrechen", "Dokument", "&Anwenden"}));
    QCOMPARE(p.caption(QStringLiteral("Mnew")), QStringLiteral("&Neue Datei"));
    chooseLanguage(p.ctx(), 1);
    QCOMPARE(sampleCaptions(d), QStringList({"Sample Dialog", "&Colours", "&Cancel", "Document", "&Apply"}));

    // Registering the same window again replaces its table instead of adding one.
    const qsizetype tables = captionTables().size();
    // Static, so the rows outlive this function, as their registration does.
    static constexpr CaptionRow kRevised[] = {{"heading", "&Colors", "&Farbe"}};
    registerCaptions("sample", kRevised);
    QCOMPARE(captionTables().size(), tables);
    relabelInterface(p.ctx());
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("heading"))->text(), QStringLiteral("&Colors"));
}

// The panes and the status row, which have no captions, and a later dialog's
// own screen-reader texts are named in the interface language; the status
// row is announced as one.
void TestCaptions::screenReaderTextsFollowTheLanguage()
{
    // Registers the full table again, because the test before this one leaves "sample" with a
    // single row for the heading, and the button's caption is checked below.
    registerCaptions("sample", kSampleCaptions);
    registerScreenReaderTexts("sample", kSampleSpoken);
    Program p;
    QWidget *status = p.ctx().status.box();
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(status);
    QVERIFY(row);
    QCOMPARE(row->role(), QAccessible::StatusBar);
    p.relabel("ENG");
    QDialog *d = buildSampleDialog(p.window.get());
    p.ctx().forms.insert(QStringLiteral("sample"), d);
    applyCaptions(p.ctx(), QStringLiteral("sample"));
    QPushButton *ok = d->findChild<QPushButton *>(QStringLiteral("ok"));
    // English is already set, so the first round checks the texts given at the start and the next
    // two a change each way.
    for (const bool english : {true, false, true}) {
        chooseLanguage(p.ctx(), english ? 1 : 0); // Mlang(1) English, Mlang(0) Deutsch
        for (QWidget *pane : {static_cast<QWidget *>(p.ctx().text2), static_cast<QWidget *>(p.ctx().wtext)})
            QCOMPARE(pane->accessibleName(), english ? QStringLiteral("Text editor") : QStringLiteral("Texteditor"));
        QCOMPARE(status->accessibleName(), english ? QStringLiteral("Status row") : QStringLiteral("Statuszeile"));
        // Asks the interface obtained before any switch, so a screen reader that holds on to it
        // hears the new name.
        QCOMPARE(row->text(QAccessible::Name), status->accessibleName());
        QCOMPARE(d->accessibleName(), english ? QStringLiteral("Sample") : QStringLiteral("Beispiel"));
        QCOMPARE(ok->accessibleDescription(),
                 english ? QStringLiteral("Closes the sample") : QStringLiteral("Schließt das Beispiel"));
        // The caption stays what its own table makes it.
        QCOMPARE(ok->text(), english ? QStringLiteral("&Cancel") : QStringLiteral("&Abbrechen"));
    }
}

// The shortcut names in the menus and the standard message box's buttons
// speak the interface language, whatever the system's is.
void TestCaptions::qtsOwnTextsFollowTheInterfaceLanguage()
{
    Program p;
    QAction *date = p.window->entry(QStringLiteral("Mdate(0)"));
    QVERIFY(date);
    // Builds a new box on each call, so its button texts are those in force at that moment. The
    // box is never shown.
    const auto buttons = [] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Quillon"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text()};
    };
    for (const char *code : {"DEU", "ENG", "DEU", "ENG"}) {
        p.relabel(code);
        // Compares the characters; == on two char pointers would compare addresses.
        const bool english = qstrcmp(code, "ENG") == 0;
        // NativeText is the translated form, as menus show it. PortableText would read "Ctrl+D" in
        // both languages.
        QCOMPARE(date->shortcut().toString(QKeySequence::NativeText),
                 english ? QStringLiteral("Ctrl+D") : QStringLiteral("Strg+D"));
        QCOMPARE(buttons(), english ? QStringList({"&Yes", "&No"}) : QStringList({"&Ja", "&Nein"}));
    }
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
