// Every way the program writes a file, through every way a write can fail:
// the file on disk keeps its bytes and its mode, no temporary file is left
// behind, and the failure is told exactly once.

#include "ProgramFixture.h"
#include "app/Panes.h"
#include "documents/Documents.h"
#include "language/About.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/TextBox.h"

#include <QAbstractButton>
#include <cerrno>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace quillon;
using platform::files::FaultPlan;
using quillon::testing::Program;

namespace {
// Save and SaveAs are started by the user and leave the program running when they fail. Settings
// and Template go through the exit sequence, which ends the program even though the write failed.
enum class WritePath { Save, SaveAs, Settings, Template };
// The faults are made in three ways: MissingFolder and PathIsFolder by changing the disk, PartWay
// and the two Full faults by a failing step in the plan, and the two ReadOnly faults by the plan's
// readOnly list.
enum class Fault { PartWay, MissingFolder, PathIsFolder, FullOnWrite, FullOnFlush, ReadOnlyFile, ReadOnlyFolder };

// What stands at a path: enough to tell that nothing changed there.
struct OnDisk {
    bool exists = false;
    bool folder = false;
    QByteArray bytes;
    // Stays -1 where nothing stands at the path and on systems other than Unix, so two such looks
    // still compare equal.
    int mode = -1;
    QStringList inside; // a folder's entries, hidden ones included

    // Being defaulted, it compares every field, so a field added later is checked as well.
    bool operator==(const OnDisk &) const = default;
};

// Hidden and system entries are asked for because a temporary file may have a name starting with a
// dot. Sorting by name makes two lists comparable.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// A missing path gives the default values, so a file that was absent before must still be absent
// afterwards.
OnDisk look(const QString &path)
{
    OnDisk d;
    const QFileInfo info(path);
    d.exists = info.exists();
    d.folder = info.isDir();
    if (d.folder)
        d.inside = entries(path);
    else if (d.exists)
        d.bytes = platform::files::readAll(path).value_or("<unreadable>");
#ifdef Q_OS_UNIX
    struct stat st {};
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky,
    // so 0100640 becomes 0640.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        d.mode = int(st.st_mode & 07777);
#endif
    return d;
}

// The mode is set after writing, since a new file gets its mode from the umask: with 022 it would
// usually be 0644 and not the 0640 asked for.
void put(const QString &path, const QByteArray &bytes, int mode)
{
    QVERIFY(platform::files::writeAll(path, bytes));
#ifdef Q_OS_UNIX
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
#else
    Q_UNUSED(mode);
#endif
}

// The length must be given because the constructor would otherwise stop at the NUL, and it has to
// follow any change of the text: 11 bytes up to the lone LF, the NUL, then "end" and CR LF make
// 17. The literal is split after \xDF because the following "e" would be read as another hex
// digit.
QByteArray oldBytes(const char *what)
{
    // High bytes, a lone LF and a NUL: the old file must survive byte for byte.
    return QByteArray(what) + QByteArray("\r\nGr\xF6\xDF" "e \x80 \n\0end\r\n", 17);
}

const char *name(WritePath p)
{
    switch (p) {
    case WritePath::Save: return "save";
    case WritePath::SaveAs: return "save as";
    case WritePath::Settings: return "settings at exit";
    case WritePath::Template: return "template copy at first start";
    }
    return "";
}

const char *name(Fault f)
{
    switch (f) {
    case Fault::PartWay: return "a write fails part-way";
    case Fault::MissingFolder: return "the folder is missing";
    case Fault::PathIsFolder: return "a folder stands at the path";
    case Fault::FullOnWrite: return "the device is full while writing";
    case Fault::FullOnFlush: return "the device is full at the flush";
    case Fault::ReadOnlyFile: return "the file is read-only";
    case Fault::ReadOnlyFolder: return "the folder is read-only and the file is gone";
    }
    return "";
}

// The reason the save message gives for each fault.
QString reason(Fault f)
{
    switch (f) {
    case Fault::PartWay: return QStringLiteral("Input/output error");
    case Fault::MissingFolder: return QStringLiteral("Its folder does not exist.");
    case Fault::PathIsFolder: return QStringLiteral("A folder of that name stands there.");
    case Fault::FullOnWrite:
    case Fault::FullOnFlush: return QStringLiteral("No space left on device");
    case Fault::ReadOnlyFile: return QStringLiteral("The file is read-only.");
    case Fault::ReadOnlyFolder: return QStringLiteral("Its folder is read-only.");
    }
    return {};
}
} // namespace

class TestFaultTable : public QObject {
    Q_OBJECT
private slots:
    void failedWriteKeepsTheOldFileAndIsToldOnce_data();
    void failedWriteKeepsTheOldFileAndIsToldOnce();
};

void TestFaultTable::failedWriteKeepsTheOldFileAndIsToldOnce_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("fault");
    // Four ways of writing times seven faults gives 28 rows.
    for (WritePath p : {WritePath::Save, WritePath::SaveAs, WritePath::Settings, WritePath::Template}) {
        for (Fault f : {Fault::PartWay, Fault::MissingFolder, Fault::PathIsFolder, Fault::FullOnWrite,
                        Fault::FullOnFlush, Fault::ReadOnlyFile, Fault::ReadOnlyFolder})
            QTest::addRow("%s: %s", name(p), name(f)) << int(p) << int(f);
    }
}

void TestFaultTable::failedWriteKeepsTheOldFileAndIsToldOnce()
{
    QFETCH(int, path);
    QFETCH(int, fault);
    const auto writePath = WritePath(path);
    const auto what = Fault(fault);
    // Divides the expectations at the end: document writes keep the text and the program, the
    // other two end the program.
    const bool document = writePath == WritePath::Save || writePath == WritePath::SaveAs;

    Program p;
    QVERIFY(platform::files::writeAll(p.ini(), "[Quillon]\r\nLanguage = ENG\r\n"));
    // The German template has to stand beside the settings file before the start, as the template
    // case chooses German in the dialog.
    QVERIFY(platform::files::writeAll(p.path(QStringLiteral("squillon.DEU")),
                                      "[Quillon]\r\nLanguage = DEU\r\nHeight = 7000 \r\n"));
    const QString docs = p.path(QStringLiteral("docs"));
    QVERIFY(QDir().mkpath(docs));
    const QString letter = p.path(QStringLiteral("docs/letter.txt"));
    // The letter is written before the start because the program loads it from the command line.
    put(letter, oldBytes("the letter"), 0640);
    p.host.commandLineText = letter;
    p.start();
    AppContext &ctx = p.ctx();

    QString target;
    switch (writePath) {
    case WritePath::Save: target = letter; break;
    case WritePath::SaveAs:
        target = p.path(QStringLiteral("docs/other.txt"));
        put(target, oldBytes("the other file"), 0640);
        p.host.fileAnswers << target; // the user confirmed replacing it
        break;
    case WritePath::Settings:
        // The settings path is moved into docs after the start, so that a fault applied to that
        // folder hits this write too, while the start itself still reads the intact file.
        target = p.path(QStringLiteral("docs/squillon.ini"));
        put(target, "[Quillon]\r\nHeight = 7000 \r\nLanguage = ENG\r\n; by hand\r\n", 0640);
        ctx.state.settingsPath = target;
        ctx.state.fontName = QStringLiteral("Courier new"); // the new file would differ
        break;
    case WritePath::Template:
        target = p.path(QStringLiteral("docs/squillon.ini"));
        put(target, QByteArray(), 0640); // a first start: the settings file is empty
        ctx.state.settingsPath = target;
        break;
    }
    // Only document writes need a changed text. In the other cases the text stays unchanged, so
    // the exit has no reason to ask about saving and the single message can only be the failure.
    if (document)
        QTest::keyClicks(ctx.panes.front(), QStringLiteral("typed "));
    const QByteArray typed = ctx.panes.front()->text();
    if (document)
        QVERIFY(ctx.text1.text() != typed);

    FaultPlan plan;
    switch (what) {
    case Fault::PartWay:
        plan.failAt = FaultPlan::Step::Write;
        // Three bytes are let through before the error, so a write made straight into the target
        // would show up as a damaged file.
        plan.bytesBeforeFailure = 3;
        plan.systemError = EIO;
        break;
    case Fault::MissingFolder:
        // This takes the letter and the target with it, so the looks below record that nothing is
        // there, and the failed write must not create the folder again.
        QVERIFY(QDir(docs).removeRecursively());
        break;
    case Fault::PathIsFolder:
        QVERIFY(QFile::remove(target));
        QVERIFY(QDir().mkpath(target));
        // The file inside shows up in the folder's entries, so a save that cleared or replaced the
        // folder would be noticed.
        QVERIFY(platform::files::writeAll(target + QStringLiteral("/inside.txt"), "inside"));
        break;
    case Fault::FullOnWrite:
        plan.failAt = FaultPlan::Step::Write;
        plan.systemError = ENOSPC;
        break;
    case Fault::FullOnFlush:
        plan.failAt = FaultPlan::Step::Sync;
        plan.systemError = ENOSPC;
        break;
    case Fault::ReadOnlyFile:
        // The old bytes are read before put() writes them back, so only the mode changes. The plan
        // names the file as well, because mode bits alone do not stop a root user.
        put(target, look(target).bytes, 0444);
        plan.readOnly << target;
        break;
    case Fault::ReadOnlyFolder:
        // A file that stands there is rewritten in place: only a new one fails.
        QVERIFY(QFile::remove(target));
        plan.readOnly << docs;
        break;
    }
    // The looks come after the fault is set up, since that itself changes the disk, and before the
    // write.
    const OnDisk before = look(target);
    const OnDisk folderBefore = look(docs);
    const OnDisk letterBefore = look(letter);
    // Drops whatever the start may have said, so that the count below covers the write alone.
    p.host.messages.clear();

    {
        // The inner block ends the fault scope before the disk is looked at again, so the checks
        // do not run under the plan.
        platform::files::FaultScope faults(plan);
        switch (writePath) {
        case WritePath::Save: QCOMPARE(saveDocument(ctx), SaveOutcome::Failed); break;
        case WritePath::SaveAs: QCOMPARE(saveDocumentAs(ctx), SaveOutcome::Failed); break;
        // Settings that cannot be written must not keep the user in the program, so the exit still
        // counts as Ended.
        case WritePath::Settings: QVERIFY(runExitSequence(ctx) == ExitOutcome::Ended); break;
        case WritePath::Template:
            // Queued before the dialog opens, as showFirstRunAbout() returns only once it is
            // closed. The empty queue checked afterwards proves that the dialog was shown.
            p.host.modalActions << [](QDialog &d) {
                QVERIFY(QTest::qWaitForWindowActive(&d));
                auto *deutsch = d.findChild<QAbstractButton *>(QStringLiteral("Clan(0)"));
                QVERIFY(deutsch);
                deutsch->click();
            };
            showFirstRunAbout(ctx);
            QVERIFY(p.host.modalActions.isEmpty());
            QCOMPARE(ctx.state.languageCode, QStringLiteral("DEU")); // the choice holds for this run
            // The exit runs after the failed template copy too. The single message expected below
            // covers both steps, so the exit must not tell the failure a second time.
            QVERIFY(runExitSequence(ctx) == ExitOutcome::Ended);
            break;
        }
    }

    QCOMPARE(look(target), before);
    // Comparing the folder's entries and mode catches a leftover under any name, without knowing
    // how temporary files are called.
    QCOMPARE(look(docs), folderBefore); // no temporary file left behind
    QCOMPARE(look(letter), letterBefore);
    QCOMPARE(p.host.messages.size(), 1);
    const auto &message = p.host.messages.first();
    QVERIFY2(message.text.contains(target), qPrintable(message.text));
    if (document) {
        QCOMPARE(message.style, platform::mb::OkOnly | platform::mb::Critical);
        QVERIFY2(message.text.startsWith(QStringLiteral("The file could not be saved:")), qPrintable(message.text));
        QVERIFY2(message.text.contains(reason(what)), qPrintable(message.text));
        QCOMPARE(ctx.panes.front()->text(), typed);
        QVERIFY(ctx.text1.text() != typed); // still counts as changed
        // After a failed save as, the document still belongs to the letter and has not taken the
        // new name.
        QCOMPARE(ctx.state.filePath, letter);
        QCOMPARE(p.ended, 0);
    } else {
        QCOMPARE(message.style, platform::mb::OkOnly | platform::mb::Exclamation);
        // The template case expects German because the language chosen in the dialog already holds
        // when the failure is told; the settings case stays with the English set at the start.
        const QString said = writePath == WritePath::Template
            ? QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:")
            : QStringLiteral("The settings could not be saved:");
        QVERIFY2(message.text.startsWith(said), qPrintable(message.text));
        QCOMPARE(p.ended, 1);
    }
}

QTEST_MAIN(TestFaultTable)
#include "tst_faulttable.moc"
