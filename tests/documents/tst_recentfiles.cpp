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
    QStringList captions;
    for (int i = 0; i < 6; ++i)
        captions << recent::captionFor(i, paths.value(i));
    return captions;
}

void setEntries(DocumentFixture &f, const QStringList &captions)
{
    for (int i = 0; i < 6; ++i)
        f.ctx.mrf[size_t(i)]->setText(captions.at(i));
}
} // namespace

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
    QCOMPARE(recent::captionFor(0, QStringLiteral("/a b/c.txt")), QStringLiteral("&1. /a b/c.txt"));
    QCOMPARE(recent::captionFor(5, {}), QStringLiteral("&6. "));
    QCOMPARE(recent::pathOf(QStringLiteral("&3. /x/&y.txt")), QStringLiteral("/x/&y.txt"));
    QCOMPARE(recent::pathOf(QStringLiteral("&4. ")), QString());
}

void TestRecentFiles::addingAPath_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("into an empty list") << entries({}) << "/D/A.txt" << entries({"/D/A.txt"});
    QTest::newRow("older paths move down in lower case")
        << entries({"/D/A.txt"}) << "/D/B.txt" << entries({"/D/B.txt", "/d/a.txt"});
    QTest::newRow("every moved path is lowered")
        << entries({"/D/B.TXT", "/Q/Mixed.txt"}) << "/N.Txt" << entries({"/N.Txt", "/d/b.txt", "/q/mixed.txt"});
    QTest::newRow("listed in other letter case: unchanged")
        << entries({"/x/b.txt", "/d/a.txt"}) << "/D/A.TXT" << entries({"/x/b.txt", "/d/a.txt"});
    QTest::newRow("a listed path does not move to the top")
        << entries({"/n1", "/n2", "/n3"}) << "/n3" << entries({"/n1", "/n2", "/n3"});
    QTest::newRow("a seventh path pushes the sixth out")
        << entries({"/p1", "/p2", "/p3", "/p4", "/p5", "/p6"}) << "/P7"
        << entries({"/P7", "/p1", "/p2", "/p3", "/p4", "/p5"});
    QTest::newRow("inside a listed path counts as listed")
        << entries({"/d/notes.txt.bak"}) << "/d/notes.txt" << entries({"/d/notes.txt.bak"});
    QTest::newRow("the prefix takes part in the test")
        << entries({"/a.txt"}) << "1. /a.txt" << entries({"/a.txt"});
    QTest::newRow("an empty path changes nothing") << entries({"/a"}) << "" << entries({"/a"});
}

void TestRecentFiles::addingAPath()
{
    QFETCH(QStringList, before);
    QFETCH(QString, path);
    QFETCH(QStringList, after);
    QCOMPARE(recent::withFile(before, path), after);
}

void TestRecentFiles::droppingAnEntry_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("after");
    const QStringList full = entries({"/p1", "/P2", "/p3", "/P4", "/p5", "/P6"});
    QTest::newRow("third: the rest move up, case kept") << full << 2 << entries({"/p1", "/P2", "/P4", "/p5", "/P6"});
    QTest::newRow("first") << full << 0 << entries({"/P2", "/p3", "/P4", "/p5", "/P6"});
    QTest::newRow("sixth only empties it") << full << 5 << entries({"/p1", "/P2", "/p3", "/P4", "/p5"});
    QTest::newRow("with empty entries below") << entries({"/a", "/b"}) << 0 << entries({"/b"});
}

void TestRecentFiles::droppingAnEntry()
{
    QFETCH(QStringList, before);
    QFETCH(int, index);
    QFETCH(QStringList, after);
    QCOMPARE(recent::withoutEntry(before, index), after);
}

void TestRecentFiles::loadsAndSavesFillTheMenu()
{
    DocumentFixture f;
    const QString a = f.write(QStringLiteral("A.txt"), "a");
    const QString b = f.write(QStringLiteral("B.txt"), "b");
    f.loadPath(a);
    f.loadPath(b);
    QCOMPARE(f.recentCaptions(), entries({b, a.toLower()}));
    f.loadPath(a); // listed already: stays where it is
    QCOMPARE(f.recentCaptions(), entries({b, a.toLower()}));

    const QString c = f.path(QStringLiteral("C.txt"));
    f.host.fileAnswers << c;
    (void)saveDocumentAs(f.ctx);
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
    f.host.messageAnswers << platform::answer::No;
    openRecentFile(f.ctx, 1);
    QCOMPARE(f.host.messages.size(), 1); // the unsaved-changes prompt
    QCOMPARE(f.ctx.state.filePath, a);
    QCOMPARE(f.text(), QByteArray("first"));
    QVERIFY(!f.changed());
    QCOMPARE(f.read(b), QByteArray("second"));
    QCOMPARE(f.recentCaptions(), before);
}

void TestRecentFiles::relativeEntryCountsFromTheCurrentFolder()
{
    DocumentFixture f;
    const QString cwd = f.path(QStringLiteral("cwd"));
    const QString notes = f.write(QStringLiteral("cwd/notes.txt"), "notes");
    f.host.currentDirectory = cwd;
    f.host.commandLineText = QStringLiteral("started with a file");
    setEntries(f, entries({QStringLiteral("notes.txt")})); // written by hand into the settings file
    openRecentFile(f.ctx, 0);
    QCOMPARE(f.ctx.state.filePath, notes);
    QCOMPARE(f.ctx.state.fileDir, cwd + QDir::separator());
    QCOMPARE(f.text(), QByteArray("notes"));
    // New goes beside the document loaded last: a real folder, never the root.
    newDocument(f.ctx);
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
    setEntries(f, entries(paths));
    openRecentFile(f.ctx, index);
    QStringList expected;
    for (const QString &name : after)
        expected << f.path(name);
    QCOMPARE(f.recentCaptions(), entries(expected));
    QVERIFY(f.host.messages.isEmpty());
    QCOMPARE(f.ctx.state.filePath, current);
    QCOMPARE(f.text(), QByteArray("current, edited"));
}

void TestRecentFiles::clickOnAnEmptyEntryDoesNothing()
{
    DocumentFixture f;
    setEntries(f, entries({f.path(QStringLiteral("gone"))}));
    f.type("typed");
    openRecentFile(f.ctx, 3);
    openRecentFile(f.ctx, 6); // no such entry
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
    setEntries(f, entries({small, big}));
    openRecentFile(f.ctx, 1);
    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.host.messages[0].text, QStringLiteral("Max. file size = 64 kByte"));
    QCOMPARE(f.ctx.state.filePath, small);
    QCOMPARE(f.text(), QByteArray("small"));
    QCOMPARE(f.recentCaptions(), entries({small, big}));
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
