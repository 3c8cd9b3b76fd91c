// The six recent-file entries: adding, reopening and dropping.

#include "DocumentFixture.h"
#include "documents/Documents.h"
#include "documents/RecentFiles.h"

using namespace quillon;
using quillon::testing::DocumentFixture;

namespace {
// Six captions from up to six paths; missing ones are empty entries.
QStringList entries(const QStringList &paths)
{
    // `value(i)` returns an empty string past the end of the list, so callers can pass fewer than
    // six paths and still get six captions.
    QStringList captions;
    for (int i = 0; i < 6; ++i)
        captions << recent::captionFor(i, paths.value(i));
    return captions;
}

// The list from up to six paths, newest first.
RecentList list(const QStringList &paths)
{
    RecentList out;
    for (int i = 0; i < RecentList::kSize; ++i)
        out.paths[size_t(i)] = paths.value(i);
    return out;
}

// Writes the list directly instead of through withFile, so the order and the letter case stay as
// given. The captions are held apart from the list and have to be refreshed, or clicks and checks
// would work on different entries.
void setEntries(DocumentFixture &f, const QStringList &paths)
{
    f.ctx.recentFiles = list(paths);
    showRecentFiles(f.ctx);
}
} // namespace

// Lets a RecentList travel through test columns and QFETCH. It stands outside the namespace
// because the macro specialises a Qt template.
Q_DECLARE_METATYPE(quillon::RecentList)

namespace quillon {
// Failures show the list as the menu would.
char *toString(const RecentList &list)
{
    // QCOMPARE finds this function through the namespace of its argument, so it must stay in the
    // same namespace as RecentList.
    QStringList captions;
    for (int i = 0; i < RecentList::kSize; ++i)
        captions << recent::captionFor(i, list.paths[size_t(i)]);
    // The buffer comes from new[], as Qt Test expects, since it frees the string after printing
    // it.
    return QTest::toString(captions);
}
} // namespace quillon

// The first tests call the list functions directly, with made-up paths that need no files. The
// later ones go through loading, saving and openRecentFile with real files, and check the menu
// captions together with the document, because a click can change either.
class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void captionsCarryNumberAndPath();
    void addingAPath_data();
    void addingAPath();
    void droppingAnEntry_data();
    void droppingAnEntry();

    void loadsAndSavesFillTheMenu();
    void clickReopensAnExistingFile();
    void relativeEntryCountsFromTheCurrentFolder();
    void clickOnAFileThatHasGoneDropsIt_data();
    void clickOnAFileThatHasGoneDropsIt();
    void clickOnAnEmptyEntryDoesNothing();
    void clickOnAFileOverTheLimitKeepsEverything();
};

void TestRecentFiles::captionsCarryNumberAndPath()
{
    // Indexes count from 0 and captions from 1. The ampersand makes the digit the menu's shortcut
    // key.
    QCOMPARE(recent::captionFor(0, QStringLiteral("/a b/c.txt")), QStringLiteral("&1. /a b/c.txt"));
    // An empty entry still carries its number and the space after it.
    QCOMPARE(recent::captionFor(5, {}), QStringLiteral("&6. "));
}

void TestRecentFiles::addingAPath_data()
{
    QTest::addColumn<RecentList>("before");
    QTest::addColumn<QString>("path");
    QTest::addColumn<RecentList>("after");
    QTest::newRow("into an empty list") << list({}) << "/D/A.txt" << list({"/D/A.txt"});
    // The new path keeps its letter case while every path pushed down is lowered, so "/D/A.txt"
    // turns into "/d/a.txt" once it is second.
    QTest::newRow("older paths move down in lower case")
        << list({"/D/A.txt"}) << "/D/B.txt" << list({"/D/B.txt", "/d/a.txt"});
    QTest::newRow("every moved path is lowered")
        << list({"/D/B.TXT", "/Q/Mixed.txt"}) << "/N.Txt" << list({"/N.Txt", "/d/b.txt", "/q/mixed.txt"});
    // The comparison ignores letter case, and a match leaves the list alone: the stored spelling
    // isn't replaced by the new one.
    QTest::newRow("listed in other letter case: unchanged")
        << list({"/x/b.txt", "/d/a.txt"}) << "/D/A.TXT" << list({"/x/b.txt", "/d/a.txt"});
    QTest::newRow("a listed path does not move to the top")
        << list({"/n1", "/n2", "/n3"}) << "/n3" << list({"/n1", "/n2", "/n3"});
    QTest::newRow("a seventh path pushes the sixth out")
        << list({"/p1", "/p2", "/p3", "/p4", "/p5", "/p6"}) << "/P7"
        << list({"/P7", "/p1", "/p2", "/p3", "/p4", "/p5"});
    // A path counts as listed when it occurs anywhere inside an entry, not just when the two are
    // equal. "/d/notes.txt" is part of "/d/notes.txt.bak" and so is not added.
    QTest::newRow("inside a listed path counts as listed")
        << list({"/d/notes.txt.bak"}) << "/d/notes.txt" << list({"/d/notes.txt.bak"});
    // The search runs over the caption and not the bare path: "1. /a.txt" is found inside "&1.
    // /a.txt".
    QTest::newRow("the prefix takes part in the test")
        << list({"/a.txt"}) << "1. /a.txt" << list({"/a.txt"});
    QTest::newRow("an empty path changes nothing") << list({"/a"}) << "" << list({"/a"});
}

void TestRecentFiles::addingAPath()
{
    QFETCH(RecentList, before);
    QFETCH(QString, path);
    QFETCH(RecentList, after);
    QCOMPARE(recent::withFile(before, path), after);
}

void TestRecentFiles::droppingAnEntry_data()
{
    QTest::addColumn<RecentList>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<RecentList>("after");
    // Mixed letter case on purpose: dropping must keep it, whereas adding lowers the paths it
    // moves.
    const RecentList full = list({"/p1", "/P2", "/p3", "/P4", "/p5", "/P6"});
    // Index 2 is "/p3". The three entries after it move up by one and the sixth becomes empty.
    QTest::newRow("third: the rest move up, case kept") << full << 2 << list({"/p1", "/P2", "/P4", "/p5", "/P6"});
    QTest::newRow("first") << full << 0 << list({"/P2", "/p3", "/P4", "/p5", "/P6"});
    QTest::newRow("sixth only empties it") << full << 5 << list({"/p1", "/P2", "/p3", "/P4", "/p5"});
    QTest::newRow("with empty entries below") << list({"/a", "/b"}) << 0 << list({"/b"});
}

void TestRecentFiles::droppingAnEntry()
{
    QFETCH(RecentList, before);
    QFETCH(int, index);
    QFETCH(RecentList, after);
    QCOMPARE(recent::withoutEntry(before, index), after);
}

void TestRecentFiles::loadsAndSavesFillTheMenu()
{
    DocumentFixture f;
    const QString a = f.write(QStringLiteral("A.txt"), "a");
    const QString b = f.write(QStringLiteral("B.txt"), "b");
    f.loadPath(a);
    f.loadPath(b);
    // Loading B pushed A down, which lowered its whole path, temporary folder included. B is on
    // top and keeps its capitals.
    QCOMPARE(f.recentCaptions(), entries({b, a.toLower()}));
    f.loadPath(a); // listed already: stays where it is
    QCOMPARE(f.recentCaptions(), entries({b, a.toLower()}));

    const QString c = f.path(QStringLiteral("C.txt"));
    f.host.fileAnswers << c;
    (void)saveDocumentAs(f.ctx);
    // Save As adds its target just as a load does, so B moves down and is lowered in turn.
    QCOMPARE(f.recentCaptions(), entries({c, b.toLower(), a.toLower()}));
}

void TestRecentFiles::clickReopensAnExistingFile()
{
    DocumentFixture f;
    // Capitals in the path: the entry holds it in lower case once it moved down.
    const QString a = f.write(QStringLiteral("Docs/First.TXT"), "first");
    const QString b = f.write(QStringLiteral("b.txt"), "second");
    f.loadPath(a);
    f.loadPath(b);
    const QStringList before = f.recentCaptions();
    QCOMPARE(before.at(1), QStringLiteral("&2. ") + a.toLower());
    f.type("second, edited");
    // Answering No lets the reopen go on and leaves b.txt with its old text, as checked below.
    f.host.messageAnswers << platform::answer::No;
    openRecentFile(f.ctx, 1);
    QCOMPARE(f.host.messages.size(), 1); // the unsaved-changes prompt
    // The entry holds the lowered path, yet the document gets the true spelling. Where file names
    // are case-sensitive the lowered path names no file, so the real one has to be looked up
    // before the entry is judged gone.
    QCOMPARE(f.ctx.state.filePath, a);
    QCOMPARE(f.text(), QByteArray("first"));
    QVERIFY(!f.changed());
    QCOMPARE(f.read(b), QByteArray("second"));
    // Reopening a listed file doesn't move it to the top.
    QCOMPARE(f.recentCaptions(), before);
}

void TestRecentFiles::relativeEntryCountsFromTheCurrentFolder()
{
    DocumentFixture f;
    const QString cwd = f.path(QStringLiteral("cwd"));
    const QString notes = f.write(QStringLiteral("cwd/notes.txt"), "notes");
    // The base is the host's current directory, which differs here from the one the test process
    // runs in.
    f.host.currentDirectory = cwd;
    f.host.commandLineText = QStringLiteral("started with a file");
    setEntries(f, {QStringLiteral("notes.txt")}); // written by hand into the settings file
    openRecentFile(f.ctx, 0);
    // The relative entry has become a full path before it is stored, and the folder checked next
    // is taken from it.
    QCOMPARE(f.ctx.state.filePath, notes);
    QCOMPARE(f.ctx.state.fileDir, cwd + QDir::separator());
    QCOMPARE(f.text(), QByteArray("notes"));
    // New goes beside the document loaded last: a real folder, never the root.
    newDocument(f.ctx);
    // The name is the stored folder followed by "text1.txt", so an empty folder there would put
    // the new document somewhere else.
    QCOMPARE(f.ctx.state.filePath, cwd + QDir::separator() + QStringLiteral("text1.txt"));
}

void TestRecentFiles::clickOnAFileThatHasGoneDropsIt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("after"); // paths, relative to the temporary folder
    QTest::newRow("third") << 2 << QStringList{"p1", "p2", "p4", "p5", "p6"};
    QTest::newRow("sixth") << 5 << QStringList{"p1", "p2", "p3", "p4", "p5"};
}

void TestRecentFiles::clickOnAFileThatHasGoneDropsIt()
{
    QFETCH(int, index);
    QFETCH(QStringList, after);
    DocumentFixture f;
    const QString current = f.write(QStringLiteral("current.txt"), "current");
    f.loadPath(current);
    f.type("current, edited");
    QStringList paths;
    for (const char *name : {"p1", "p2", "p3", "p4", "p5", "p6"})
        paths << f.path(QLatin1String(name)); // none of them exists
    // Replaces the whole list, so the entry left by loading current.txt is gone and all six paths
    // are missing files.
    setEntries(f, paths);
    openRecentFile(f.ctx, index);
    QStringList expected;
    for (const QString &name : after)
        expected << f.path(name);
    QCOMPARE(f.recentCaptions(), entries(expected));
    // No prompt appears although the document has unsaved edits: the missing file is noticed
    // before the offer to save. It must also be noticed before loading, since a load would take
    // the missing path as a new empty document.
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(f.ctx.state.filePath, current);
    QCOMPARE(f.text(), QByteArray("current, edited"));
}

void TestRecentFiles::clickOnAnEmptyEntryDoesNothing()
{
    DocumentFixture f;
    setEntries(f, {f.path(QStringLiteral("gone"))});
    f.type("typed");
    // Just index 0 is filled, so 3 is an empty entry, while 6 lies one past the last valid index,
    // 5. Neither may reach the unsaved-changes prompt.
    openRecentFile(f.ctx, 3);
    openRecentFile(f.ctx, 6); // no such entry
    // "gone" names no existing file but stays listed, because entries are checked when clicked and
    // not when shown.
    QCOMPARE(f.recentCaptions(), entries({f.path(QStringLiteral("gone"))}));
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(f.text(), QByteArray("typed"));
}

void TestRecentFiles::clickOnAFileOverTheLimitKeepsEverything()
{
    DocumentFixture f;
    const QString small = f.write(QStringLiteral("small.txt"), "small");
    const QString big = f.write(QStringLiteral("big.txt"), QByteArray(65001, 'b'));
    f.loadPath(small);
    // Set after the load so that both entries hold exactly these spellings, with the oversized
    // file at index 1.
    setEntries(f, {small, big});
    openRecentFile(f.ctx, 1);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages[0].text, QStringLiteral("Max. file size = 64 kByte"));
    QCOMPARE(f.ctx.state.filePath, small);
    QCOMPARE(f.text(), QByteArray("small"));
    // The entry stays because the file exists and was merely refused; only a missing file is
    // dropped.
    QCOMPARE(f.recentCaptions(), entries({small, big}));
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
