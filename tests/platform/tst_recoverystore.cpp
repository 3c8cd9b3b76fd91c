/*
 * Exercises the recovery store on real temporary folders: copies are encoded, written, left behind
 * and found again through another store. An abandoned copy comes from leaveCopy(), whose Store
 * goes out of scope without end(); a fresh Store then looks for it with orphans(). write() and
 * remove() hand their work to a writer thread, so the tests call wait() before they look at the
 * disk, while writeNow() returns its result at once. Damage, rival owners and failing writes are
 * judged by what the folder holds afterwards.
 */
#include "platform/RecoveryStore.h"

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace quillon::platform;
using recovery::Copy;
using recovery::Store;

namespace {
// Holds NUL, CR, LF and bytes that are not valid UTF-8, so a step that treats the text as a string
// or as lines will show. The counter is an int because a char could not reach 256.
QByteArray everyByte()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    return b;
}

// The minute is the one part of the time that varies, so it decides which copy is newer. The 123
// milliseconds catch an encoding that drops them. The last field is nullopt, no base recorded,
// which differs from the empty Base that stands for "there was no file".
Copy copyOf(const QByteArray &text, const QString &path = {}, int minute = 0)
{
    return {text, path, QDateTime(QDate(2026, 5, 4), QTime(10, minute, 7, 123), Qt::UTC), std::nullopt};
}

// A file that cannot be read gives a marker instead of an empty array, so a missing file cannot
// pass for an empty one in a comparison.
QByteArray get(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // In a helper these macros return from the helper alone: the failure is recorded, but the
    // calling test goes on.
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Gives the permission bits without the file type. A failed stat gives 0, which matches neither
// 0600 nor 0700, so a missing file fails the check.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A store whose program ended without a normal end: its copy stays, its lock is let go.
QString leaveCopy(const QString &folder, const Copy &copy)
{
    // Going out of scope without end() is what leaves the copy behind. An empty result means that
    // opening or writing failed, so callers check for it first.
    Store gone(folder);
    if (!gone.open() || !gone.writeNow(copy))
        return {};
    return gone.copyFile();
}
} // namespace

// QtTest runs the private slots in this order, and a slot ending in _data fills the table for the
// test it is named after. No data members are shared, and folderDefaults() puts the environment
// back, so no test leans on an earlier one.
class TestRecoveryStore : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void storeWritesPrivately();
    void damagedCopiesArePassedOver_data();
    void damagedCopiesArePassedOver();
    void fileAgainstItsBase_data();
    void fileAgainstItsBase();
    void twoOwners();
    void orphansNewestFirstAndClaimed();
    void leftLockFilesGo();
    void folderDefaults();
    void unusableFolder();
    void failedWriteKeepsPreviousCopy_data();
    void failedWriteKeepsPreviousCopy();
    void laterWorkReplacesWorkNotBegun();
};

void TestRecoveryStore::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("path");
    QTest::newRow("every byte") << everyByte() + everyByte() << QStringLiteral("/tmp/a b/x.txt");
    QTest::newRow("NUL only") << QByteArray(5, '\0') << QString();
    // The path holds a line break, which must not split the header when the path is written there.
    QTest::newRow("lone CR, lone LF") << QByteArray("a\rb\nc\r\n\n\r") << QStringLiteral("/t/line\nbreak.txt");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("/t/empty.txt");
    QTest::newRow("65,000 bytes") << QByteArray(65000, '\x9f') << QStringLiteral("/t/big.txt");
    // The text starts like a header of its own, yet must come back as text. The %41 in the path
    // must return as those three characters, not as the letter A.
    QTest::newRow("header look-alike") << QByteArray("Quillon recovery copy 1\nlength: 3\n\nabc")
                                       << QStringLiteral("/t/%41 ü.txt");
    // copyOf() sets no base, so a decoder that read on past the header would take this first line
    // of text for the base line.
    QTest::newRow("base line look-alike") << QByteArray("base: none\n\nx") << QStringLiteral("/t/b.txt");
}

void TestRecoveryStore::roundTrip()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, path);
    Copy copy = copyOf(text, path);
    QCOMPARE(recovery::decode(recovery::encode(copy)), copy);
    // With the file it was based on: a file that stood there, and none.
    files::Stamp stamp{true, 2049, 1234567, 65000, 1767225600123456789, 1767225600987654321};
    // The loop ends with the empty Base still set, so the trip through the disk below is made with
    // "no file stood there".
    for (const recovery::Base &base : {recovery::baseOf(stamp, text), recovery::Base{}}) {
        copy.base = base;
        QCOMPARE(recovery::decode(recovery::encode(copy)), copy);
    }

    QTemporaryDir dir;
    const QString file = leaveCopy(dir.path(), copy);
    QVERIFY(!file.isEmpty());
    // This store is not opened: orphans() works without that, and no lock of its own is left to
    // spoil the check for an empty folder.
    Store next(dir.path());
    const QList<recovery::Orphan> found = next.orphans();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].copy.text, text);
    QCOMPARE(found[0].copy.path, path);
    QCOMPARE(found[0].copy.written, copy.written);
    QCOMPARE(found[0].copy.base, copy.base);
    Store::discard(found[0]);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestRecoveryStore::storeWritesPrivately()
{
    QTemporaryDir dir;
    // Neither level exists yet, so open() has to make both.
    const QString folder = dir.filePath(QStringLiteral("state/quillon"));
    Store store(folder);
    QVERIFY(store.open());
    QCOMPARE(modeOf(folder), mode_t(0700));
    store.write(copyOf("one"));
    store.wait();
    QCOMPARE(modeOf(store.copyFile()), mode_t(0600));
    store.write(copyOf("two"));
    store.wait();
    QCOMPARE(recovery::decode(get(store.copyFile()))->text, QByteArray("two"));
    // Checked again after the second write, since a write that puts a new file in the old one's
    // place brings that file's mode with it.
    QCOMPARE(modeOf(store.copyFile()), mode_t(0600));
    store.remove();
    store.wait();
    QVERIFY(!QFile::exists(store.copyFile()));
    store.write(copyOf("three"));
    // There is no wait() before this, so end() must also settle a write that may still be queued,
    // then leave neither copy nor lock.
    store.end();
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestRecoveryStore::damagedCopiesArePassedOver_data()
{
    // The number picks the case in the switch of the test.
    QTest::addColumn<int>("damage");
    QTest::newRow("cut short") << 0;
    QTest::newRow("longer than said") << 1;
    QTest::newRow("wrong header") << 2;
    QTest::newRow("bad date") << 3;
    QTest::newRow("empty file") << 4;
    QTest::newRow("a folder in its place") << 5;
    QTest::newRow("a base line cut short") << 6;
    QTest::newRow("a base hash that is no hash") << 7;
}

void TestRecoveryStore::damagedCopiesArePassedOver()
{
    QFETCH(int, damage);
    QTemporaryDir dir;
    // The good copy is a minute older than the bad one, so the search has to get past a newer
    // damaged file and still offer this one.
    const QString good = leaveCopy(dir.path(), copyOf("kept", {}, 1));
    Copy damaged = copyOf("0123456789", QStringLiteral("/t/x.txt"), 2);
    // These numbers and the hash of "abc", which begins with ba, form the base line that cases 6
    // and 7 edit.
    damaged.base = recovery::baseOf({true, 1, 2, 3, 4, 5}, "abc");
    const QString bad = leaveCopy(dir.path(), damaged);
    QVERIFY(!good.isEmpty() && !bad.isEmpty());
    const QByteArray whole = get(bad);
    // The name must be free before case 5 can make a folder there.
    QVERIFY(QFile::remove(bad));
    switch (damage) {
    // The text is ten bytes long: here seven are left, in the next case there are eleven, and the
    // length in the header still says ten.
    case 0: put(bad, whole.chopped(3)); break;
    case 1: put(bad, whole + "x"); break;
    // replace() changes its array in place, hence the copy of the const original. Were a pattern
    // not found, the file would stay whole and the count of 1 below would fail.
    case 2: put(bad, QByteArray(whole).replace("copy 1", "copy 9")); break;
    case 3: put(bad, QByteArray(whole).replace("2026-05-04", "2026-99-04")); break;
    case 4: put(bad, {}); break;
    case 5: QVERIFY(QDir().mkdir(bad)); break;
    case 6: put(bad, QByteArray(whole).replace("base: 1 2 3 4 5 ", "base: 1 2 3 4 ")); break;
    case 7: put(bad, QByteArray(whole).replace("base: 1 2 3 4 5 ba", "base: 1 2 3 4 5 zz")); break;
    }
    Store next(dir.path());
    const QList<recovery::Orphan> found = next.orphans();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].copy.text, QByteArray("kept"));
    QVERIFY(QFileInfo::exists(bad)); // left for a person to look at
}

void TestRecoveryStore::fileAgainstItsBase_data()
{
    QTest::addColumn<QString>("outside");
    QTest::addColumn<int>("since");
    QTest::newRow("as it was") << "" << int(recovery::SinceBase::Same);
    // A new time, mode or inode with the same bytes still counts as Same, so a differing stamp
    // cannot settle the answer by itself.
    QTest::newRow("touched") << "touch" << int(recovery::SinceBase::Same);
    QTest::newRow("mode changed") << "chmod" << int(recovery::SinceBase::Same);
    QTest::newRow("the same bytes renamed over it") << "same bytes" << int(recovery::SinceBase::Same);
    QTest::newRow("rewritten, same size") << "same size" << int(recovery::SinceBase::Changed);
    QTest::newRow("grown") << "grow" << int(recovery::SinceBase::Changed);
    QTest::newRow("deleted") << "delete" << int(recovery::SinceBase::Gone);
    QTest::newRow("a folder in its place") << "folder" << int(recovery::SinceBase::Gone);
    QTest::newRow("no file then, none now") << "none" << int(recovery::SinceBase::Same);
    QTest::newRow("no file then, one now") << "appears" << int(recovery::SinceBase::Changed);
}

void TestRecoveryStore::fileAgainstItsBase()
{
    QFETCH(QString, outside);
    QFETCH(int, since);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("letter.txt"));
    const QByteArray bytes("base\r\nbytes");
    if (outside != QLatin1String("none") && outside != QLatin1String("appears"))
        put(file, bytes);
    // For "none" and "appears" no file was made, so the stamp says that none exists, although the
    // bytes are passed in all the same.
    const recovery::Base base = recovery::baseOf(files::stampOf(file), bytes);
    // A hash is kept just when a file stood there. That is why "appears" counts as Changed even
    // though the new file holds the very bytes given here.
    QCOMPARE(base.stamp.exists, !base.sha256.isEmpty());
    const QString aside = dir.filePath(QStringLiteral("aside"));
    if (outside == QLatin1String("touch")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
    } else if (outside == QLatin1String("chmod")) {
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0);
    } else if (outside == QLatin1String("same bytes")) {
        put(aside, bytes);
        // The plain rename() replaces an existing file in one step, where QFile::rename() would
        // refuse to. The path then leads to another inode.
        QVERIFY(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(file).constData()) == 0);
    } else if (outside == QLatin1String("same size")) {
        // The size stays at eleven bytes, so the size cannot give the change away.
        put(file, QByteArray(bytes).replace("base", "BASE"));
    } else if (outside == QLatin1String("grow")) {
        put(file, bytes + "!");
    } else if (outside == QLatin1String("delete")) {
        QVERIFY(QFile::remove(file));
    } else if (outside == QLatin1String("folder")) {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    } else if (outside == QLatin1String("appears")) {
        put(file, bytes);
    }
    QCOMPARE(int(recovery::compareWithBase(file, base)), since);
}

void TestRecoveryStore::twoOwners()
{
    QTemporaryDir dir;
    Store first(dir.path());
    Store second(dir.path());
    QVERIFY(first.open());
    QVERIFY(second.open());
    QVERIFY(first.copyFile() != second.copyFile());
    QVERIFY(first.writeNow(copyOf("first")));
    QVERIFY(second.writeNow(copyOf("second")));
    // Both run: neither copy is anyone's to offer, and a look does not remove them.
    QVERIFY(first.orphans().isEmpty());
    QVERIFY(second.orphans().isEmpty());
    Store third(dir.path());
    QVERIFY(third.orphans().isEmpty());
    // remove() takes the copy but keeps the lock, as this store is still open; end() on the other
    // store takes both.
    second.remove();
    second.wait();
    QCOMPARE(recovery::decode(get(first.copyFile()))->text, QByteArray("first"));
    first.end();
    QVERIFY(QFileInfo::exists(second.copyFile()) == false);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // second's lock file
}

void TestRecoveryStore::orphansNewestFirstAndClaimed()
{
    QTemporaryDir dir;
    // Written in the order of minutes 3, 9, 1 and expected as 9, 3, 1, so neither the order of
    // writing nor its reverse would pass.
    QVERIFY(!leaveCopy(dir.path(), copyOf("older", {}, 3)).isEmpty());
    QVERIFY(!leaveCopy(dir.path(), copyOf("newest", QStringLiteral("/n.txt"), 9)).isEmpty());
    QVERIFY(!leaveCopy(dir.path(), copyOf("oldest", {}, 1)).isEmpty());
    Store one(dir.path());
    QVERIFY(one.open());
    QList<recovery::Orphan> found = one.orphans();
    QCOMPARE(found.size(), 3);
    QCOMPARE(found[0].copy.text, QByteArray("newest"));
    QCOMPARE(found[1].copy.text, QByteArray("older"));
    QCOMPARE(found[2].copy.text, QByteArray("oldest"));
    // While one program holds them, a second starting now does not see them.
    Store other(dir.path());
    QVERIFY(other.orphans().isEmpty());
    // The claim lasts as long as the list entries do. Dropping them without discard() lets the
    // copies be found again.
    found.clear();
    QCOMPARE(other.orphans().size(), 3);
}

void TestRecoveryStore::leftLockFilesGo()
{
    QTemporaryDir dir;
    {
        Store died(dir.path());
        QVERIFY(died.open()); // never wrote a copy
        // Stands for a write stopped halfway: the copy's name with a suffix, next to the lock
        // file.
        put(died.copyFile() + QStringLiteral(".Ab12Cd"), "half a write");
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    Store next(dir.path());
    // The look itself clears both leftovers, since no running store holds them.
    QVERIFY(next.orphans().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestRecoveryStore::folderDefaults()
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    QCOMPARE(recovery::defaultFolder(), QStringLiteral("/somewhere/state/quillon"));
    qputenv("XDG_STATE_HOME", "relative/state");
    QCOMPARE(recovery::defaultFolder(), QDir::homePath() + QStringLiteral("/.local/state/quillon"));
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(recovery::defaultFolder(), QDir::homePath() + QStringLiteral("/.local/state/quillon"));
    // If the variable was unset at the start, the qunsetenv() above has already restored that
    // state.
    if (!saved.isNull())
        qputenv("XDG_STATE_HOME", saved);
}

void TestRecoveryStore::unusableFolder()
{
    QTemporaryDir dir;
    // An ordinary file where a folder is needed makes open() fail for every user, which
    // permissions alone would not do for root.
    put(dir.filePath(QStringLiteral("file")), "x");
    Store store(dir.filePath(QStringLiteral("file/quillon")));
    QString error;
    QVERIFY(!store.open(&error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!store.isOpen());
    store.write(copyOf("lost")); // nothing to do, nothing breaks
    store.wait();
    QVERIFY(!store.writeNow(copyOf("lost")));
    QVERIFY(store.orphans().isEmpty());
}

void TestRecoveryStore::failedWriteKeepsPreviousCopy_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::addColumn<int>("systemError"); // what the failure reports, for the caller to word
    QTest::newRow("full disk while writing") << int(files::FaultPlan::Step::Write) << false << ENOSPC;
    QTest::newRow("full disk at the flush") << int(files::FaultPlan::Step::Sync) << false << ENOSPC;
    QTest::newRow("no temporary file") << int(files::FaultPlan::Step::Open) << false << ENOSPC;
    // No step fails here. The refusal comes from the read-only list and reports EACCES, even
    // though the plan's own error is ENOSPC.
    QTest::newRow("read-only folder") << int(files::FaultPlan::Step::None) << true << EACCES;
}

void TestRecoveryStore::failedWriteKeepsPreviousCopy()
{
    QFETCH(int, step);
    QFETCH(bool, folderReadOnly);
    QFETCH(int, systemError);
    QTemporaryDir dir;
    Store store(dir.path());
    QVERIFY(store.open());
    const QByteArray before = recovery::encode(copyOf("before"));
    QVERIFY(store.writeNow(copyOf("before")));
    QSignalSpy failures(&store, &Store::writeFailed);
    {
        files::FaultPlan plan;
        plan.failAt = files::FaultPlan::Step(step);
        // The failing write stops after 10 of its many bytes, so there is a partial temporary file
        // to clear away.
        plan.bytesBeforeFailure = 10;
        plan.systemError = ENOSPC;
        if (folderReadOnly)
            plan.readOnly = {dir.path()};
        // The faults last until the closing brace. wait() stands inside it, so the failing write
        // is over before they are lifted.
        const files::FaultScope faults(plan);
        store.write(copyOf(QByteArray(65000, 'n'))); // on the writer's thread, with this thread's faults
        store.wait();
    }
    // Runs the event loop while waiting, so a signal delivered after wait() has returned still
    // counts.
    QTRY_COMPARE(failures.size(), 1);
    QVERIFY(!failures[0][0].toString().isEmpty());
    QCOMPARE(failures[0][1].toInt(), systemError);
    QCOMPARE(get(store.copyFile()), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // the copy and the lock: no temporary file left
    store.write(copyOf("after"));
    store.wait();
    QCOMPARE(recovery::decode(get(store.copyFile()))->text, QByteArray("after"));
    // Still one: the same store recovered, and the good write reported nothing.
    QCOMPARE(failures.size(), 1);
}

void TestRecoveryStore::laterWorkReplacesWorkNotBegun()
{
    QTemporaryDir dir;
    Store store(dir.path());
    QVERIFY(store.open());
    // Some of these may have begun before the next arrives, so the test relies on the final state
    // alone and not on how many were written.
    for (int i = 0; i < 50; ++i)
        store.write(copyOf(QByteArray::number(i)));
    store.remove();
    store.wait();
    QVERIFY(!QFile::exists(store.copyFile())); // the removal came last and is last
    for (int i = 0; i < 50; ++i)
        store.write(copyOf(QByteArray::number(i)));
    store.wait();
    QCOMPARE(recovery::decode(get(store.copyFile()))->text, QByteArray("49"));
}

// Needs no display: a QCoreApplication is enough for the event loop used here.
QTEST_GUILESS_MAIN(TestRecoveryStore)
#include "tst_recoverystore.moc"
