/*
 * Drives the about box through its ordinary and its first-run form and checks what it shows, how
 * it closes and what a language choice leaves in the settings file. The box is modal, so each test
 * queues the user's part with AboutFixture::user before it calls showAbout or showFirstRunAbout;
 * the host runs those steps while the box is open, and most checks follow once the call has
 * returned. State lives in the fixture's context, above all the settings path, the language code
 * and the kept box under the name info. The box outlives a close by its own button, so several
 * tests open it twice to see what was kept.
 */
#include "TestPaths.h"
#include "ContextFixture.h"
#include "language/About.h"
#include "language/Language.h"
#include "language/VersionLabel.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

using namespace quillon;
using quillon::testing::ContextFixture;

namespace {
const QString kTemplates = QStringLiteral(QUILLON_RUNTIME_DIR);

struct AboutFixture : ContextFixture {
    AboutFixture()
    {
        ctx.state.settingsPath = path(QStringLiteral("squillon.ini"));
        // Starts the settings as an existing but empty file, so a test can tell that nothing was
        // copied into it.
        platform::files::touch(ctx.state.settingsPath);
        // Moves the main window to a fixed place, so the check on centring does not depend on
        // where the window system put it.
        window->move(200, 150);
    }
    // The program file beside the settings: one of the fixture files.
    void programFile(const char *fixture)
    {
        const QString target = path(programFileName());
        // Clears away the file of an earlier call, so a test can swap the program file halfway
        // through.
        platform::files::remove(target);
        // A failed QVERIFY in a helper marks the test as failed but returns only from the helper;
        // the calling test runs on.
        QVERIFY(platform::files::copy(QStringLiteral(QUILLON_LANGUAGE_TEST_DATA "/") + QLatin1String(fixture), target));
    }
    void templates()
    {
        for (const char *code : {"DEU", "ENG"}) {
            const QString name = QStringLiteral("squillon.") + QLatin1String(code);
            QVERIFY(platform::files::copy(kTemplates + QLatin1Char('/') + name, path(name)));
        }
    }
    // The user's part while the box is shown: run once the box is active; a
    // box the steps leave open is closed and counted.
    void user(std::function<void(QDialog &)> steps)
    {
        // The steps are copied into the action because it runs later, when the box opens, and by
        // then this function has returned. Each opening needs its own queued action.
        host.modalActions.append([this, steps](QDialog &d) {
            // Focus and key presses depend on the box being the active window. If it does not
            // become active, that is counted and the steps run all the same.
            if (!QTest::qWaitForWindowActive(&d))
                ++notActive;
            steps(d);
            if (d.isVisible()) {
                ++leftOpen;
                // Ends the modal call; without it, a box that the steps failed to close would keep
                // showAbout from returning and the test would hang.
                d.done(QDialog::Rejected);
            }
        });
    }
    // Null when the box has not been built or has been thrown away, which is how tests tell a
    // discarded box from a hidden one.
    QDialog *box() const { return qobject_cast<QDialog *>(ctx.forms.value(QStringLiteral("info"))); }
    QByteArray settings() const { return platform::files::readAll(ctx.state.settingsPath).value_or("<missing>"); }

    int notActive = 0;
    int leftOpen = 0;
};

// Finds a child by object name and type. A wrong name or type gives null, and the warning puts the
// name in the log before a caller uses the pointer.
template <typename T = QWidget>
T *control(QDialog &d, const char *name)
{
    T *c = d.findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

QString text(QDialog &d, const char *name)
{
    QLabel *l = control<QLabel>(d, name);
    return l ? l->text() : QStringLiteral("<none>");
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A copy of what the box showed while it was open. The checks run after the box has closed, when
// visibility and focus have changed and the box itself may be gone.
struct Seen {
    QString title, titel, version, cpr, web, mail;
    bool closeVisible = false, closeFocused = false, panelVisible = false;
    int heightTwips = 0;
    QPoint centreOffset;
};

Seen look(QDialog &d, const QWidget *main)
{
    Seen s;
    s.title = d.windowTitle();
    s.titel = text(d, "titel");
    s.version = text(d, "version");
    s.cpr = text(d, "cpr");
    s.web = text(d, "lmail(1)");
    s.mail = text(d, "lmail(0)");
    s.closeVisible = control(d, "Cweiter")->isVisible();
    s.closeFocused = control(d, "Cweiter")->hasFocus();
    s.panelVisible = control(d, "Picture3")->isVisible();
    s.heightTwips = d.property("heightTwips").toInt();
    // Measured between the two frame centres, so (0,0) means exactly centred over the main window.
    s.centreOffset = d.frameGeometry().center() - main->frameGeometry().center();
    return s;
}
} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void showsTitleVersionAndMaker();
    void closeButtonKeys_data();
    void closeButtonKeys();
    void programFileIsReadOnlyUntilTheBoxIsDiscarded();
    void missingProgramFileLeavesTheLabelEmpty();
    void linksAndMakerPageGoThroughTheHost_data();
    void linksAndMakerPageGoThroughTheHost();
    void firstRunStateHasNoCloseButtonAndDeadLinks();
    void languageChoiceCopiesTheTemplate_data();
    void languageChoiceCopiesTheTemplate();
    void missingTemplateStillGivesTheChosenLanguage_data();
    void missingTemplateStillGivesTheChosenLanguage();
    void templateIsLookedUpBesideTheProgramThenInTheDataFolder_data();
    void templateIsLookedUpBesideTheProgramThenInTheDataFolder();
    void boxFollowsAlwaysOnTop_data();
    void boxFollowsAlwaysOnTop();
};

void TestAboutBox::initTestCase()
{
    // Keeps the data-folder lookup away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
}

// Runs before each test and each of its data rows, so a template that one row put into the data
// folder is not found by the next.
void TestAboutBox::init()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quillon"))
        .removeRecursively();
}

void TestAboutBox::showsTitleVersionAndMaker()
{
    AboutFixture f;
    f.programFile("version-1.09.0004.bin");
    Seen seen;
    f.user([&](QDialog &d) {
        seen = look(d, f.window.get());
        click(control(d, "Cweiter"));
    });
    showAbout(f.ctx);
    QCOMPARE(f.host.modalForms, QList<QString>({"info"}));
    // Both counters only ever go up, so a sum of 0 means that both are 0.
    QCOMPARE(f.notActive + f.leftOpen, 0);
    QCOMPARE(seen.title, QStringLiteral("Programminfo"));
    QCOMPARE(seen.titel, QStringLiteral("Quillon"));
    // The fixture version 1.09.0004 has to read V1.904, and 2.05.0107 reads V2.507 in a later
    // test: the middle part loses its leading zero and the last part keeps two digits.
    QCOMPARE(seen.version, QStringLiteral("V1.904"));
    QCOMPARE(seen.cpr, QStringLiteral("FREEWARE by"));
    QCOMPARE(seen.web, makerWebAddress());
    QCOMPARE(seen.mail, makerMailLink());
    QVERIFY(seen.mail.startsWith(QLatin1String("mailto:")));
    QVERIFY(seen.closeVisible);
    QVERIFY(seen.closeFocused);
    QVERIFY(!seen.panelVisible);
    // The ordinary height; the first-run form with the language panel has 5055.
    QCOMPARE(seen.heightTwips, 3510);
    // Centred before it is shown, when its frame is not known yet: within a frame's width.
    QVERIFY2(qAbs(seen.centreOffset.x()) <= 4 && qAbs(seen.centreOffset.y()) <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(seen.centreOffset.x()).arg(seen.centreOffset.y())));
    QCOMPARE(f.ctx.state.versionLabel, QStringLiteral("V1.904"));
    // Closing with its own button hides it and keeps it for the next opening.
    QVERIFY(f.box());
    QVERIFY(!f.box()->isVisible());
}

void TestAboutBox::closeButtonKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("a letter") << int(Qt::Key_X) << false;
}

// The key goes to whichever widget has the focus, as it would for a user, after waiting for the
// close button to get it. The letter has to leave the box open, so in that row the fixture closes
// it and leftOpen becomes 1.
void TestAboutBox::closeButtonKeys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    AboutFixture f;
    bool focused = false;
    f.user([&](QDialog &d) {
        focused = QTest::qWaitFor([&] { return control(d, "Cweiter")->hasFocus(); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    });
    showAbout(f.ctx);
    QVERIFY(focused);
    QCOMPARE(f.leftOpen, closes ? 0 : 1);
    QVERIFY(f.box()); // hidden, not thrown away
}

// Opens the box three times. The first reads V1.904; the program file is then replaced, but the
// second opening reuses the hidden box and still shows V1.904. Closing that one by its frame
// discards it, so the third opening builds a new box and reads V2.507.
void TestAboutBox::programFileIsReadOnlyUntilTheBoxIsDiscarded()
{
    AboutFixture f;
    f.programFile("version-1.09.0004.bin");
    QStringList versions;
    auto closeWith = [&](bool frame) {
        // frame is captured by value because closeWith has returned by the time the steps run;
        // versions belongs to the test and is still there, so a reference will do.
        f.user([&versions, frame](QDialog &d) {
            versions << text(d, "version");
            if (frame)
                d.close(); // the window frame's close box
            else
                click(control(d, "Cweiter"));
        });
    };
    closeWith(false);
    showAbout(f.ctx);
    f.programFile("version-2.05.0107.bin");
    closeWith(true);
    showAbout(f.ctx);
    QVERIFY(!f.box()); // thrown away
    closeWith(false);
    showAbout(f.ctx);
    QCOMPARE(versions, QStringList({"V1.904", "V1.904", "V2.507"}));
    QCOMPARE(f.leftOpen, 0);
}

void TestAboutBox::missingProgramFileLeavesTheLabelEmpty()
{
    AboutFixture f;
    QStringList versions;
    // The program file appears only after the first opening. The second one shows the kept box,
    // whose label was filled with nothing, so the version stays empty.
    for (int i = 0; i < 2; ++i) {
        f.user([&](QDialog &d) {
            versions << text(d, "version");
            click(control(d, "Cweiter"));
        });
        showAbout(f.ctx);
        f.programFile("version-1.09.0004.bin"); // too late: the box is filled
    }
    QCOMPARE(versions, QStringList({"", ""}));
    QVERIFY(f.ctx.state.versionLabel.isEmpty());
}

void TestAboutBox::linksAndMakerPageGoThroughTheHost_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("web page lmail(1)") << "lmail(1)";
    QTest::newRow("mail lmail(0)") << "lmail(0)";
    QTest::newRow("Minet") << "";
}

void TestAboutBox::linksAndMakerPageGoThroughTheHost()
{
    QFETCH(QString, link);
    AboutFixture f;
    // The empty link is the row for the maker page, which is opened directly without any about
    // box.
    if (link.isEmpty()) {
        openMakerPage(f.ctx);
        QCOMPARE(f.host.opened, QStringList({makerWebAddress()}));
        QVERIFY(makerWebAddress().startsWith(QLatin1String("http")));
        return;
    }
    QString caption;
    f.user([&](QDialog &d) {
        QLabel *l = control<QLabel>(d, qPrintable(link));
        // The address expected from the host is the label's own text, read before the click, so
        // the test holds whatever the label says.
        caption = l->text();
        click(l);
        QVERIFY(d.isVisible()); // a link leaves the box open
        click(control(d, "Cweiter"));
    });
    showAbout(f.ctx);
    QCOMPARE(f.host.opened, QStringList({caption}));
    QCOMPARE(f.leftOpen, 0);
}

void TestAboutBox::firstRunStateHasNoCloseButtonAndDeadLinks()
{
    AboutFixture f;
    f.templates();
    Seen seen;
    bool openAfterEscape = false;
    f.user([&](QDialog &d) {
        seen = look(d, f.window.get());
        click(control(d, "lmail(1)"));
        click(control(d, "lmail(0)"));
        // With the close button hidden there may be no focused widget, so the key then goes to the
        // box itself.
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &d, Qt::Key_Escape);
        openAfterEscape = d.isVisible();
        // Escape has no effect in this form, so the frame is the way out without choosing. The
        // templates are in place, so empty settings afterwards show that copying waits for a
        // choice.
        d.close(); // the frame: no choice
    });
    showFirstRunAbout(f.ctx);
    QCOMPARE(seen.heightTwips, 5055);
    QVERIFY(seen.panelVisible);
    QVERIFY(!seen.closeVisible);
    QVERIFY(openAfterEscape);
    QVERIFY(f.host.opened.isEmpty());
    QCOMPARE(f.settings(), QByteArray()); // nothing copied
    QCOMPARE(f.leftOpen, 0);

    // The next opening is an ordinary about box again.
    f.user([&](QDialog &d) {
        seen = look(d, f.window.get());
        click(control(d, "Cweiter"));
    });
    showAbout(f.ctx);
    QCOMPARE(seen.heightTwips, 3510);
    QVERIFY(seen.closeVisible);
    QVERIFY(!seen.panelVisible);
}

void TestAboutBox::languageChoiceCopiesTheTemplate_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("code");
    // Index 0 stands for German and 1 for English, and the picture beside each choice works like
    // the choice itself.
    QTest::newRow("Clan(0) Deutsch") << "Clan(0)" << "DEU";
    QTest::newRow("Clan(1) English") << "Clan(1)" << "ENG";
    QTest::newRow("picture on Clan(0)") << "Picture4(0)" << "DEU";
    QTest::newRow("picture on Clan(1)") << "Picture4(1)" << "ENG";
}

void TestAboutBox::languageChoiceCopiesTheTemplate()
{
    QFETCH(QString, target);
    QFETCH(QString, code);
    AboutFixture f;
    f.templates();
    // Neither of the two codes, so a choice that did not set the language would be noticed.
    f.ctx.state.languageCode = QStringLiteral("XXX");
    f.user([&](QDialog &d) { click(control(d, qPrintable(target))); });
    showFirstRunAbout(f.ctx);
    QCOMPARE(f.leftOpen, 0);
    QCOMPARE(f.ctx.state.languageCode, code);
    // The settings become a byte-for-byte copy of the chosen template in place of the empty file.
    QCOMPARE(f.settings(), platform::files::readAll(f.path(QStringLiteral("squillon.") + code)).value());
    QVERIFY(f.box());
    // Checked before the next opening: the kept box has already gone back to its ordinary height.
    QCOMPARE(f.box()->property("heightTwips").toInt(), 3510);

    // Same run, next opening: close button and working links.
    Seen seen;
    f.user([&](QDialog &d) {
        seen = look(d, f.window.get());
        click(control(d, "lmail(1)"));
        click(control(d, "Cweiter"));
    });
    showAbout(f.ctx);
    QVERIFY(seen.closeVisible);
    QVERIFY(seen.closeFocused);
    QVERIFY(!seen.panelVisible);
    QCOMPARE(f.host.opened, QStringList({makerWebAddress()}));
}

void TestAboutBox::missingTemplateStillGivesTheChosenLanguage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::newRow("Deutsch") << 0 << "DEU";
    QTest::newRow("English") << 1 << "ENG";
}

void TestAboutBox::missingTemplateStillGivesTheChosenLanguage()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    AboutFixture f;
    // Starts with the other language, so the expected code cannot simply be left over. No
    // templates are copied for this test.
    f.ctx.state.languageCode = index == 0 ? QStringLiteral("ENG") : QStringLiteral("DEU");
    f.user([&](QDialog &d) { click(control(d, qPrintable(QStringLiteral("Clan(%1)").arg(index)))); });
    showFirstRunAbout(f.ctx);
    QCOMPARE(f.leftOpen, 0);
    QVERIFY(f.settings().size() > 0); // no first-run box at the next start
    // Reads the written file back as a later start would. Filters and width then have to be the
    // defaults, with defaultFilters taking true for English, which is index 1.
    readSettings(f.ctx);
    QCOMPARE(f.ctx.state.languageCode, code);
    QCOMPARE(f.ctx.filtlist, defaultFilters(index == 1));
    QCOMPARE(int(f.ctx.state.winWidth), 9600);
}

void TestAboutBox::templateIsLookedUpBesideTheProgramThenInTheDataFolder_data()
{
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("inDataFolder");
    QTest::addColumn<QString>("found");
    QTest::newRow("beside the program") << true << false << "beside";
    QTest::newRow("in the data folder") << false << true << "data";
    QTest::newRow("both: beside wins") << true << true << "beside";
    QTest::newRow("neither") << false << false << "";
}

// The comment at the end of each template tells which of the two was used. The lookup is checked
// first by path, and the installation then by the marker that arrives in the settings.
void TestAboutBox::templateIsLookedUpBesideTheProgramThenInTheDataFolder()
{
    QFETCH(bool, beside);
    QFETCH(bool, inDataFolder);
    QFETCH(QString, found);
    AboutFixture f;
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/quillon");
    // Made in every row, so the rows without a data template test an existing folder that lacks
    // the file.
    QVERIFY(QDir().mkpath(dataDir));
    const QString besidePath = f.path(QStringLiteral("squillon.ENG"));
    const QString dataPath = dataDir + QStringLiteral("/squillon.ENG");
    if (beside)
        QVERIFY(platform::files::writeAll(besidePath, "[Quillon]\r\nLanguage = ENG\r\n; beside\r\n"));
    if (inDataFolder)
        QVERIFY(platform::files::writeAll(dataPath, "[Quillon]\r\nLanguage = ENG\r\n; data\r\n"));
    const QString result = findLanguageTemplate(f.ctx.state.appDir, QStringLiteral("ENG"));
    const QString expected = found == QLatin1String("beside") ? besidePath
        : found == QLatin1String("data")                       ? dataPath
                                                               : QString();
    // cleanPath evens out doubled separators before the comparison and leaves an empty result
    // empty.
    QCOMPARE(QDir::cleanPath(result), QDir::cleanPath(expected));
    QVERIFY(findLanguageTemplate(f.ctx.state.appDir, QStringLiteral("DEU")).isEmpty());

    // Succeeds even when no template is found; the settings are then just the section line and the
    // language line.
    QVERIFY(installLanguageTemplate(f.ctx, 1));
    if (!found.isEmpty())
        QVERIFY(f.settings().endsWith("; " + found.toLatin1() + "\r\n"));
    else
        QCOMPARE(f.settings(), QByteArray("[Quillon]\r\nLanguage = ENG\r\n"));
}

void TestAboutBox::boxFollowsAlwaysOnTop_data()
{
    QTest::addColumn<int>("alwaysOnTop");
    QTest::newRow("on top") << 1;
    QTest::newRow("normal") << 0;
}

void TestAboutBox::boxFollowsAlwaysOnTop()
{
    QFETCH(int, alwaysOnTop);
    AboutFixture f;
    f.ctx.state.alwaysOnTop = int16_t(alwaysOnTop);
    // Starts as the opposite of the expected value, so the test fails if the steps never run.
    bool onTop = !alwaysOnTop;
    f.user([&](QDialog &d) {
        // Read while the box is open, because the native window behind windowHandle has been
        // created by then.
        onTop = d.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        click(control(d, "Cweiter"));
    });
    showAbout(f.ctx);
    QCOMPARE(onTop, alwaysOnTop == 1);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
