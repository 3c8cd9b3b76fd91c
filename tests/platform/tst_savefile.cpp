// A save keeps the file what it was. Rows: the kind of file saved, whether
// its folder may be written, what it carries besides its bytes, and faults of
// the disk; the file system after the save is the oracle. The test runs as
// root in CI: an owner that cannot be given, attributes that cannot be set
// and a folder that cannot be written come from the disk seam, and the last
// test saves as an unprivileged user in a child process.

#include "platform/Disk.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using namespace quillon::platform;
using files::FaultPlan;
using files::InPlaceReason;
using files::SaveWay;

namespace {
enum class Kind { Regular, Symlink, SymlinkElsewhere, LinkChain, Dangling, HardLink };
// What the file carries besides its bytes. The last two values describe the same files as
// OtherOwner and UserAttribute, but with the disk seam refusing the call that would copy that
// trait to a new file.
enum class Extra { None, Setgid, Acl, UserAttribute, OtherOwner, OwnerNotGiven, AttributesNotSettable };

const char *name(Kind k)
{
    switch (k) {
    case Kind::Regular: return "regular";
    case Kind::Symlink: return "symlink";
    case Kind::SymlinkElsewhere: return "relative symlink into another folder";
    case Kind::LinkChain: return "chain of two symlinks";
    case Kind::Dangling: return "dangling symlink";
    case Kind::HardLink: return "two hard links";
    }
    // Reached just by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a new enumerator without a label.
    return "";
}

const char *name(Extra e)
{
    switch (e) {
    case Extra::None: return "plain";
    case Extra::Setgid: return "mode 2775";
    case Extra::Acl: return "an ACL";
    case Extra::UserAttribute: return "a user. attribute";
    case Extra::OtherOwner: return "another owner";
    case Extra::OwnerNotGiven: return "an owner this user cannot give";
    case Extra::AttributesNotSettable: return "attributes this user cannot set";
    }
    return "";
}

QByteArray oldBytes()
{
    // The literal is split so that the letter e does not run into the hex escape before it. The
    // length must be given because of the inner zero byte: 17 bytes are written out and the 18th
    // is the literal's closing zero.
    return QByteArray("old\r\nGr\xF6\xDF" "e \x80\n\0end", 18);
}

QByteArray newBytes()
{
    // 15 bytes, zero and lone carriage return included, repeated 300 times make 4500 bytes. A save
    // that cut at a zero or converted line ends would show up in the comparison.
    return QByteArray("new text\r\n\xE4\xF6\xFC\0\r", 15).repeated(300);
}

QByteArray fsName(const QString &path)
{
    return QFile::encodeName(path);
}

#ifdef Q_OS_UNIX
// Reads the extended attributes by name, following symlinks. On Linux an ACL is listed among them
// too, so comparing two of these maps also covers the ACL rows.
QMap<QByteArray, QByteArray> attributes(const QString &path)
{
    QMap<QByteArray, QByteArray> out;
    char names[4096];
    // A failure, such as a list longer than the buffer, gives -1 and is read as no attributes at
    // all.
    const ssize_t n = ::listxattr(fsName(path).constData(), names, sizeof names);
    // The names come back to back, each closed by a zero byte, so the split leaves an empty piece
    // at the end that the loop has to skip.
    for (const QByteArray &a : QByteArray(names, n > 0 ? n : 0).split('\0')) {
        if (a.isEmpty())
            continue;
        char value[4096];
        const ssize_t v = ::getxattr(fsName(path).constData(), a.constData(), value, sizeof value);
        // A value that cannot be read, or does not fit, still enters the map with its name and
        // empty bytes, so a lost attribute differs from an empty one.
        out.insert(a, QByteArray(value, v > 0 ? v : 0));
    }
    return out;
}

// What a save must keep of a name and the file behind it.
struct OnDisk {
    // These two fields describe the name itself; those from exists on describe the file at the end
    // of the links. For a dangling link isLink is true while exists stays false and the rest keep
    // their defaults.
    bool isLink = false;
    QByteArray linkText;
    bool exists = false;
    QByteArray bytes;
    quint64 inode = 0;
    quint64 links = 0;
    int mode = 0;
    unsigned uid = 0;
    unsigned gid = 0;
    QMap<QByteArray, QByteArray> attributes;
};

// Takes a snapshot with plain system calls and QFile rather than through files::save, so that the
// result of a save is judged independently of it.
OnDisk look(const QString &path)
{
    OnDisk d;
    struct stat ls {};
    // lstat looks at the link, where the stat further down follows it; both are needed to tell a
    // kept link from a link that was replaced by a regular file.
    if (::lstat(fsName(path).constData(), &ls) == 0 && S_ISLNK(ls.st_mode)) {
        d.isLink = true;
        char to[4096];
        const ssize_t n = ::readlink(fsName(path).constData(), to, sizeof to);
        // readlink writes no closing zero, so its return value is the length to use.
        d.linkText = QByteArray(to, n > 0 ? n : 0);
    }
    struct stat st {};
    if (::stat(fsName(path).constData(), &st) != 0)
        return d;
    d.exists = true;
    QFile f(path);
    // The marker text differs from both test contents, so a file that cannot be opened fails the
    // comparison instead of passing as empty.
    d.bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>";
    d.inode = st.st_ino;
    d.links = st.st_nlink;
    // The mask keeps setuid, setgid and sticky along with the nine permission bits and drops the
    // file type; 02775 therefore compares as 02775, not 0775.
    d.mode = int(st.st_mode & 07777);
    d.uid = st.st_uid;
    d.gid = st.st_gid;
    d.attributes = attributes(path);
    return d;
}

QStringList entries(const QString &folder)
{
    // Hidden shows temporary files whose names start with a dot, and System shows symlinks that
    // lead nowhere. Without them leftovers and dangling links would be missed. Sorting by name
    // makes two lists comparable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

unsigned nobody()
{
    const passwd *pw = ::getpwnam("nobody");
    // The fallback serves systems whose user database lacks the name. chown takes any number, so
    // the id needs no account behind it.
    return pw ? pw->pw_uid : 65534;
}

unsigned nogroup()
{
    const group *gr = ::getgrnam("nogroup");
    return gr ? gr->gr_gid : 65534;
}

// Turns the way into words so that a failed QCOMPARE prints "replace" and "in place" instead of
// two numbers.
QString wayName(SaveWay w)
{
    switch (w) {
    case SaveWay::None: return QStringLiteral("none");
    case SaveWay::NewFile: return QStringLiteral("new file");
    case SaveWay::Replace: return QStringLiteral("replace");
    case SaveWay::InPlace: return QStringLiteral("in place");
    }
    return {};
}
#endif
} // namespace

class TestSaveFile : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and again before each data row, so each row
    // starts with empty docs, other and state folders.
    void init();
    void saveKeepsTheFile_data();
    void saveKeepsTheFile();
    void faultLeavesTheOldFile_data();
    void faultLeavesTheOldFile();
    void backupStaysWhenTheOldBytesCannotGoBack();
    void unsyncedFolderIsAFailure();
    void ownerOnlyFileIsNeverWider();
    void longNameSaves();
    void linkLoopFails();
    void unprivilegedUserSavesInPlace_data();
    void unprivilegedUserSavesInPlace();

private:
    // Assigning a new folder in init destroys the previous object, which removes the previous
    // row's tree.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString backups() const { return path(QStringLiteral("state")); }
    void put(const QString &name, const QByteArray &bytes);
    // Saves docs/doc.txt, with the backups in their folder, while the plan's faults hold.
    files::SaveResult saveDocUnder(const FaultPlan &plan) const
    {
        files::SaveOptions options;
        options.backupFolder = backups();
        // Declared before the save and destroyed after its result is made, so the plan covers the
        // whole call and ends with it.
        const files::FaultScope faults(plan);
        return files::save(path(QStringLiteral("docs/doc.txt")), newBytes(), options);
    }
};

void TestSaveFile::init()
{
#ifndef Q_OS_UNIX
    QSKIP("links, owners and attributes are those of a Unix file system");
#endif
    // On the build's own disk, whose file system keeps attributes (a tmpfs may
    // not), where other users may pass; else in the temporary folder.
    QString base = QDir::currentPath();
#ifdef Q_OS_UNIX
    // Walks from the current folder up to, but not including, the root. One folder without the
    // execute bit for others is enough to fall back, because an unprivileged user could not pass
    // through it. The walk uses its own copy of the path, so changing base does not disturb it.
    for (QString p = base; p != QStringLiteral("/"); p = QFileInfo(p).absolutePath()) {
        struct stat st {};
        if (::stat(fsName(p).constData(), &st) != 0 || !(st.st_mode & 01))
            base = QDir::tempPath();
    }
#endif
    m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/savefile-XXXXXX"));
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(path(QStringLiteral("docs"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("other"))));
    QVERIFY(QDir().mkpath(backups()));
}

void TestSaveFile::put(const QString &name, const QByteArray &bytes)
{
    QFile f(path(name));
    // A failing check in this helper returns from the helper alone: the failure is recorded, yet
    // the calling test runs on.
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(name));
    // The bytes may still sit in QFile's buffer here; the destructor at the end of the function
    // flushes them, so callers see the full file.
    QCOMPARE(f.write(bytes), bytes.size());
}

// Builds the expected outcome of each combination: five kinds with a file behind them, times two
// folder states, times seven extras, give 70 rows, and the dangling link adds 2.
void TestSaveFile::saveKeepsTheFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("why");
    for (Kind k : {Kind::Regular, Kind::Symlink, Kind::SymlinkElsewhere, Kind::LinkChain, Kind::Dangling,
                   Kind::HardLink}) {
        for (bool writable : {true, false}) {
            for (Extra e : {Extra::None, Extra::Setgid, Extra::Acl, Extra::UserAttribute, Extra::OtherOwner,
                            Extra::OwnerNotGiven, Extra::AttributesNotSettable}) {
                if (k == Kind::Dangling && e != Extra::None)
                    continue; // nothing stands there to carry anything
                // Replace is expected unless something forbids it. Setgid, ACL, user attribute and
                // another owner thus still expect a new file in a writable folder, and the save
                // has to carry them over to it.
                SaveWay way = SaveWay::Replace;
                InPlaceReason why = InPlaceReason::None;
                // The order of these branches is the order in which reasons win when several
                // apply. Two hard links in a read-only folder with an owner that cannot be given
                // must report HardLinks, and one name in that folder must report Folder.
                if (k == Kind::Dangling)
                    way = writable ? SaveWay::NewFile : SaveWay::None; // no new file in a folder that takes none
                else if (k == Kind::HardLink)
                    why = InPlaceReason::HardLinks;
                else if (!writable)
                    why = InPlaceReason::Folder;
                else if (e == Extra::OwnerNotGiven)
                    why = InPlaceReason::Owner;
                else if (e == Extra::AttributesNotSettable)
                    why = InPlaceReason::Attributes;
                // A reason and InPlace go together. The dangling rows set no reason, so their
                // NewFile or None is left alone.
                if (why != InPlaceReason::None)
                    way = SaveWay::InPlace;
                // The enums travel as int, matching the column types exactly, and are cast back in
                // the test.
                QTest::addRow("%s, %s folder, %s", name(k), writable ? "writable" : "read-only", name(e))
                    << int(k) << writable << int(e) << int(way) << int(why);
            }
        }
    }
}

// Builds the row's file and links, adds the extra, takes snapshots, saves under the fault plan,
// and then compares with the snapshots. The snapshots must come after the last change made by the
// setup, or the setup itself would look like damage done by the save.
void TestSaveFile::saveKeepsTheFile()
{
#ifdef Q_OS_UNIX
    QFETCH(int, kind);
    QFETCH(bool, folderWritable);
    QFETCH(int, extra);
    QFETCH(int, way);
    QFETCH(int, why);
    const auto k = Kind(kind);
    const auto e = Extra(extra);
    if (::geteuid() != 0 && (e == Extra::OtherOwner || e == Extra::OwnerNotGiven))
        QSKIP("giving a file to another user needs root");

    // The name saved, the file that takes the bytes, and its folder.
    QString saved = QStringLiteral("docs/doc.txt");
    // saved is handed to the save, while target is where the bytes must land. They are the same
    // for a regular file or hard link, and differ for each kind of symlink.
    QString target = saved;
    switch (k) {
    case Kind::Regular:
    case Kind::HardLink: break;
    case Kind::Symlink:
    case Kind::Dangling: saved = QStringLiteral("docs/link.txt"); break;
    case Kind::SymlinkElsewhere:
        saved = QStringLiteral("docs/link.txt");
        target = QStringLiteral("other/doc.txt");
        break;
    case Kind::LinkChain: saved = QStringLiteral("docs/first.txt"); break;
    }
    if (k != Kind::Dangling)
        put(target, oldBytes());
    // The folder of the target, not of the link: for SymlinkElsewhere this is other, so a
    // read-only row closes other and leaves docs writable.
    const QString folder = QFileInfo(path(target)).absolutePath();
    // Takes the link's name first and its text second, the reverse of symlink(). The text is
    // stored as given and is resolved from the link's own folder, which is why "../other/doc.txt"
    // leads out of docs.
    const auto link = [&](const char *from, const char *to) {
        QCOMPARE(::symlink(to, fsName(path(QString::fromLatin1(from))).constData()), 0);
    };
    switch (k) {
    case Kind::Symlink:
    case Kind::Dangling: link("docs/link.txt", "doc.txt"); break;
    case Kind::SymlinkElsewhere: link("docs/link.txt", "../other/doc.txt"); break;
    case Kind::LinkChain:
        link("docs/first.txt", "second.txt");
        link("docs/second.txt", "doc.txt");
        break;
    case Kind::HardLink:
        // Gives the same inode a second name, so its link count becomes 2 and replacing one name
        // would split the pair.
        QCOMPARE(::link(fsName(path(target)).constData(), fsName(path(QStringLiteral("docs/twin.txt"))).constData()), 0);
        break;
    default: break;
    }
    const QByteArray t = fsName(path(target));
    FaultPlan plan;
    // The folder's real mode stays as it is; the refusal comes from the seam, because root would
    // pass a mode check.
    if (!folderWritable)
        plan.readOnly << folder;
    switch (e) {
    case Extra::None: break;
    case Extra::Setgid: QCOMPARE(::chmod(t.constData(), 02775), 0); break;
    case Extra::Acl: {
        // setfacl is an outside program. A program that cannot be started gives a negative code
        // and a refused ACL a positive one, so any nonzero result skips the row.
        const int rc = QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-m"),
                                         QStringLiteral("u:nobody:rw"), path(target)});
        if (rc != 0)
            QSKIP("no ACL here (setfacl missing or the file system keeps none)");
        break;
    }
    case Extra::UserAttribute:
    case Extra::AttributesNotSettable:
        // Both rows need a real attribute on the file: one to show that it is copied, the other to
        // give the refusal something to refuse.
        if (::setxattr(t.constData(), "user.origin", "kept", 4, 0) != 0)
            QSKIP("this file system keeps no user attributes");
        plan.mayNotSetAttributes = e == Extra::AttributesNotSettable;
        break;
    case Extra::OtherOwner:
    case Extra::OwnerNotGiven:
        // The owner is changed for real in both rows; only the flag below decides whether the save
        // may do the same to a new file.
        QCOMPARE(::chown(t.constData(), nobody(), nogroup()), 0);
        QCOMPARE(::chmod(t.constData(), 0664), 0);
        plan.mayNotGiveOwner = e == Extra::OwnerNotGiven;
        break;
    }
    // Two views are kept because they answer different questions: whether the name is still the
    // same link, and whether the file behind it kept its traits.
    const OnDisk nameBefore = look(path(saved));
    const OnDisk before = look(path(target));
    const QStringList docsBefore = entries(path(QStringLiteral("docs")));
    const QStringList otherBefore = entries(path(QStringLiteral("other")));

    files::SaveOptions options;
    options.backupFolder = backups();
    files::SaveResult result;
    {
        const files::FaultScope faults(plan);
        result = files::save(path(saved), newBytes(), options);
    }

    QCOMPARE(wayName(result.way), wayName(SaveWay(way)));
    QCOMPARE(int(result.why), why);
    const OnDisk name = look(path(saved));
    QCOMPARE(name.isLink, nameBefore.isLink);
    QCOMPARE(name.linkText, nameBefore.linkText);
    // Holds for each outcome here: a backup made for writing in place must be gone once the save
    // has succeeded, and a refused save must leave none.
    QCOMPARE(entries(backups()), QStringList());
    // The dangling link into a read-only folder: nothing may be created, and the link must remain
    // as it was.
    if (SaveWay(way) == SaveWay::None) {
        QVERIFY(!result.saved);
        QCOMPARE(result.error, QStringLiteral("Permission denied"));
        QVERIFY(!look(path(target)).exists);
        QCOMPARE(entries(path(QStringLiteral("docs"))), docsBefore);
        return;
    }
    QVERIFY2(result.saved, qPrintable(result.error));
    // Canonical paths resolve links and spelling, so the check accepts any path to the right file.
    // It comes after the saved check because the canonical path of a file that does not exist is
    // empty.
    QCOMPARE(QFileInfo(result.target).canonicalFilePath(), QFileInfo(path(target)).canonicalFilePath());
    const OnDisk after = look(path(target));
    QCOMPARE(after.bytes, newBytes());
    // No earlier file exists to compare with, so the new one is checked by itself: a single name,
    // owned by the user who saved.
    if (k == Kind::Dangling) {
        QVERIFY(after.exists);
        QCOMPARE(after.links, quint64(1));
        QCOMPARE(after.uid, unsigned(::geteuid()));
    } else {
        // The inode tells the ways apart: writing in place keeps it, a replacement brings another.
        // The check works in both directions, so a save that reports one way and does the other
        // fails.
        QCOMPARE(after.inode == before.inode, SaveWay(way) == SaveWay::InPlace);
        QCOMPARE(after.links, before.links);
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.uid, before.uid);
        QCOMPARE(after.gid, before.gid);
        // Compares the whole map, so an attribute that was lost, changed or added fails the row.
        QCOMPARE(after.attributes, before.attributes);
    }
    // The second name must show the new text as well; after a replacement it would still hold the
    // old bytes.
    if (k == Kind::HardLink)
        QCOMPARE(look(path(QStringLiteral("docs/twin.txt"))).bytes, newBytes());
    // No temporary file stays behind; a dangling link's target is the one new name.
    QStringList docsAfter = entries(path(QStringLiteral("docs")));
    // For a dangling link docs held link.txt alone and now also holds doc.txt; taking that one out
    // must give the old list again.
    if (k == Kind::Dangling)
        docsAfter.removeOne(QStringLiteral("doc.txt"));
    QCOMPARE(docsAfter, docsBefore);
    QCOMPARE(entries(path(QStringLiteral("other"))), otherBefore);
#endif
}

void TestSaveFile::faultLeavesTheOldFile_data()
{
    // Each fault is tried on both ways of saving where the step exists in both: four steps twice,
    // then the rename for replacing and the truncation for writing in place, 10 rows in all.
    QTest::addColumn<bool>("hardLink");
    QTest::addColumn<int>("step");
    // The rows cast to qint64 because QtTest demands the exact column type; a plain 0 would be an
    // int and stop the test.
    QTest::addColumn<qint64>("bytesBeforeFailure");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    using S = FaultPlan::Step;
    for (bool hardLink : {false, true}) {
        const char *way = hardLink ? "in place" : "replace";
        QTest::addRow("%s: the file cannot be opened", way) << hardLink << int(S::Open) << qint64(0) << EACCES
                                                            << "Permission denied";
        QTest::addRow("%s: the disk is full after 3 bytes", way) << hardLink << int(S::Write) << qint64(3) << ENOSPC
                                                                 << "No space left on device";
        QTest::addRow("%s: the disk is full at once", way) << hardLink << int(S::Write) << qint64(0) << ENOSPC
                                                           << "No space left on device";
        QTest::addRow("%s: the sync fails", way) << hardLink << int(S::Sync) << qint64(0) << EIO
                                                 << "Input/output error";
    }
    QTest::newRow("replace: the rename crosses a device") << false << int(S::Rename) << qint64(0) << EXDEV
                                                         << "Invalid cross-device link";
    QTest::newRow("in place: the file cannot be cut") << true << int(S::Truncate) << qint64(0) << EIO
                                                      << "Input/output error";
}

void TestSaveFile::faultLeavesTheOldFile()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, hardLink);
    QFETCH(int, step);
    QFETCH(qint64, bytesBeforeFailure);
    QFETCH(int, error);
    QFETCH(QString, says);
    put(QStringLiteral("docs/doc.txt"), oldBytes());
    // The second name is what pushes the save into writing in place; without it the same file is
    // replaced.
    if (hardLink)
        QCOMPARE(::link(fsName(path(QStringLiteral("docs/doc.txt"))).constData(),
                        fsName(path(QStringLiteral("docs/twin.txt"))).constData()), 0);
    const OnDisk before = look(path(QStringLiteral("docs/doc.txt")));
    const QStringList docsBefore = entries(path(QStringLiteral("docs")));

    FaultPlan plan;
    plan.failAt = FaultPlan::Step(step);
    plan.bytesBeforeFailure = bytesBeforeFailure;
    plan.systemError = error;
    plan.failures = 1; // the disk works again for the old bytes to go back
    // Limits the faults to docs, so the backup in the state folder can still be written while docs
    // fails.
    plan.device = path(QStringLiteral("docs"));
    const files::SaveResult result = saveDocUnder(plan);
    QVERIFY(!result.saved);
    // A failed save still reports the way it was trying.
    QCOMPARE(wayName(result.way), wayName(hardLink ? SaveWay::InPlace : SaveWay::Replace));
    QCOMPARE(result.error, says);
    QVERIFY(!result.renamedUnsynced);
    QCOMPARE(result.keptBackup, QString());
    const OnDisk after = look(path(QStringLiteral("docs/doc.txt")));
    // In the in-place rows the file may already hold part of the new text, such as 3 bytes of it,
    // when the fault strikes. Equality here means that the old bytes were put back, not merely
    // left alone.
    QCOMPARE(after.bytes, oldBytes());
    // Expected for both ways: a replacement that failed has not swapped the file, and writing in
    // place keeps the inode even through the restore.
    QCOMPARE(after.inode, before.inode);
    QCOMPARE(after.links, before.links);
    QCOMPARE(after.mode, before.mode);
    QCOMPARE(entries(path(QStringLiteral("docs"))), docsBefore);
    QCOMPARE(entries(backups()), QStringList());
#endif
}

// The counterpart of the previous test: here the fault outlasts the first failure, so the old
// bytes cannot be written back and the backup is the remaining full copy.
void TestSaveFile::backupStaysWhenTheOldBytesCannotGoBack()
{
#ifdef Q_OS_UNIX
    put(QStringLiteral("docs/doc.txt"), oldBytes());
    QCOMPARE(::link(fsName(path(QStringLiteral("docs/doc.txt"))).constData(),
                    fsName(path(QStringLiteral("docs/twin.txt"))).constData()), 0);
    // Unlike in faultLeavesTheOldFile, failures is not set to 1, so the write that should restore
    // the file meets the full disk too.
    FaultPlan plan;
    plan.failAt = FaultPlan::Step::Write;
    plan.bytesBeforeFailure = 5;
    plan.systemError = ENOSPC;
    plan.device = path(QStringLiteral("docs")); // the state folder is on another disk, which has room
    const files::SaveResult result = saveDocUnder(plan);
    QVERIFY(!result.saved);
    QCOMPARE(result.error, QStringLiteral("No space left on device"));
    // The caller learns where the old text is from this path, so it must be filled whenever the
    // restore fails.
    QVERIFY(!result.keptBackup.isEmpty());
    QCOMPARE(QFileInfo(result.keptBackup).absolutePath(), QFileInfo(backups()).absoluteFilePath());
    QCOMPARE(look(result.keptBackup).bytes, oldBytes());
    // The backup is readable by its owner alone, whatever the mode of the document it was copied
    // from.
    QCOMPARE(look(result.keptBackup).mode, 0600);
    QCOMPARE(entries(backups()), QStringList{QFileInfo(result.keptBackup).fileName()});
#endif
}

void TestSaveFile::unsyncedFolderIsAFailure()
{
#ifdef Q_OS_UNIX
    // The rename took place, but a power cut could still undo it: not saved.
    put(QStringLiteral("docs/doc.txt"), oldBytes());
    FaultPlan plan;
    plan.failAt = FaultPlan::Step::FolderSync;
    files::SaveResult result;
    {
        const files::FaultScope faults(plan);
        result = files::save(path(QStringLiteral("docs/doc.txt")), newBytes());
    }
    // saved being false does not mean that the old text is still there. Callers need
    // renamedUnsynced to tell this case, in which the new bytes already stand under the name.
    QVERIFY(!result.saved);
    QVERIFY(result.renamedUnsynced);
    QCOMPARE(result.error, QStringLiteral("Input/output error"));
    QCOMPARE(look(path(QStringLiteral("docs/doc.txt"))).bytes, newBytes());
    QCOMPARE(entries(path(QStringLiteral("docs"))), QStringList{QStringLiteral("doc.txt")});
#endif
}

void TestSaveFile::ownerOnlyFileIsNeverWider()
{
#ifdef Q_OS_UNIX
    // A copy that was world-readable and had a second name becomes private
    // and is replaced, never written through the other name.
    put(QStringLiteral("docs/copy"), "old copy");
    // Sets the mode outright, so the starting point does not depend on the umask of the process.
    QCOMPARE(::chmod(fsName(path(QStringLiteral("docs/copy"))).constData(), 0644), 0);
    files::SaveOptions options;
    options.ownerOnly = true;
    const files::SaveResult fresh = files::save(path(QStringLiteral("docs/fresh")), "secret", options);
    const files::SaveResult replaced = files::save(path(QStringLiteral("docs/copy")), "secret", options);
    QVERIFY(fresh.saved && replaced.saved);
    // With ownerOnly both a created and a replaced file end at 0600; the old 0644 is not carried
    // over as saveKeepsTheFile expects without the option.
    QCOMPARE(look(path(QStringLiteral("docs/fresh"))).mode, 0600);
    QCOMPARE(look(path(QStringLiteral("docs/copy"))).mode, 0600);
    QCOMPARE(look(path(QStringLiteral("docs/copy"))).bytes, QByteArray("secret"));
#endif
}

void TestSaveFile::longNameSaves()
{
    // A name at the system's limit leaves no room for a temporary suffix.
    const QString name = QStringLiteral("docs/") + QString(255, QLatin1Char('n'));
    // Saved twice on purpose: the first call creates the name and the second replaces it, and
    // neither may build a longer name on the way. The letters are ASCII, so 255 characters are
    // also 255 bytes.
    const files::SaveResult created = files::save(path(name), oldBytes());
    QVERIFY2(created.saved, qPrintable(created.error));
    const files::SaveResult replaced = files::save(path(name), newBytes());
    QVERIFY2(replaced.saved, qPrintable(replaced.error));
    QCOMPARE(entries(path(QStringLiteral("docs"))), QStringList{QString(255, QLatin1Char('n'))});
}

void TestSaveFile::linkLoopFails()
{
#ifdef Q_OS_UNIX
    // a leads to b and b back to a, so following the links has no end and the system's own loop
    // error must reach the caller. Both links must survive.
    QCOMPARE(::symlink("b", fsName(path(QStringLiteral("docs/a"))).constData()), 0);
    QCOMPARE(::symlink("a", fsName(path(QStringLiteral("docs/b"))).constData()), 0);
    const files::SaveResult result = files::save(path(QStringLiteral("docs/a")), "text");
    QVERIFY(!result.saved);
    QCOMPARE(result.error, QStringLiteral("Too many levels of symbolic links"));
    QCOMPARE(entries(path(QStringLiteral("docs"))), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
#endif
}

// The same decisions as in saveKeepsTheFile, but refused by the real system instead of the seam.
void TestSaveFile::unprivilegedUserSavesInPlace_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("why");
    QTest::newRow("a file this user may write in a folder they may not")
        << "folder" << int(SaveWay::InPlace) << int(InPlaceReason::Folder);
    QTest::newRow("a file of the group, owned by another user")
        << "owner" << int(SaveWay::InPlace) << int(InPlaceReason::Owner);
    QTest::newRow("this user's own file in their own folder")
        << "own" << int(SaveWay::Replace) << int(InPlaceReason::None);
}

// Sets up the files as root, saves in a forked child that has given up root, and gets the outcome
// back through a pipe. The parent keeps its rights, so it can inspect the files and clean up.
void TestSaveFile::unprivilegedUserSavesInPlace()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, situation);
    QFETCH(int, way);
    QFETCH(int, why);
    if (::geteuid() != 0)
        QSKIP("needs root to become another user");
    // QTemporaryDir creates its folder for the owner alone, which would shut out the child.
    QCOMPARE(::chmod(fsName(m_dir->path()).constData(), 0755), 0);
    // Everything on the way must be open to the other user.
    for (QString p = m_dir->path(); p != QStringLiteral("/"); p = QFileInfo(p).absolutePath()) {
        struct stat st {};
        if (::stat(fsName(p).constData(), &st) != 0 || !(st.st_mode & 01))
            QSKIP("a folder on the way to the test folder is closed to other users");
    }
    const QByteArray docs = fsName(path(QStringLiteral("docs")));
    const QByteArray doc = fsName(path(QStringLiteral("docs/doc.txt")));
    const QByteArray state = fsName(backups());
    put(QStringLiteral("docs/doc.txt"), oldBytes());
    // Writing in place needs a backup first, so the child must be able to create files in the
    // state folder.
    QCOMPARE(::chown(state.constData(), nobody(), nogroup()), 0);
    if (situation == QLatin1String("folder")) {
        QCOMPARE(::chmod(docs.constData(), 0755), 0); // root's, closed to the user
        QCOMPARE(::chown(doc.constData(), nobody(), nogroup()), 0);
    } else if (situation == QLatin1String("owner")) {
        // The group may write both the folder and the file, so neither blocks the save. What does
        // is the owner: a new file would belong to the child's user, who cannot give it to root.
        QCOMPARE(::chown(docs.constData(), 0, nogroup()), 0);
        QCOMPARE(::chmod(docs.constData(), 0775), 0);
        QCOMPARE(::chown(doc.constData(), 0, nogroup()), 0);
        QCOMPARE(::chmod(doc.constData(), 0664), 0);
    } else {
        QCOMPARE(::chown(docs.constData(), nobody(), nogroup()), 0);
        QCOMPARE(::chown(doc.constData(), nobody(), nogroup()), 0);
    }
    const OnDisk before = look(path(QStringLiteral("docs/doc.txt")));

    // -1 is no valid report, so values that did not arrive cannot pass for a result.
    int report[3] = {-1, -1, -1};
    int pipeEnds[2];
    QCOMPARE(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child must leave through _exit on each path. A QtTest check that failed here would
    // return into the copied test runner and go on with the remaining tests in a second process.
    if (child == 0) {
        ::close(pipeEnds[0]);
        const gid_t g = nogroup();
        // Groups go first and the user last, since without root the groups can no longer be
        // changed. setgroups also drops root's extra groups, and setting the real, effective and
        // saved ids leaves no way back to root.
        if (::setgroups(1, &g) != 0 || ::setresgid(g, g, g) != 0 || ::setresuid(nobody(), nobody(), nobody()) != 0)
            ::_exit(2);
        files::SaveOptions options;
        options.backupFolder = backups();
        const files::SaveResult r = files::save(path(QStringLiteral("docs/doc.txt")), newBytes(), options);
        const int out[3] = {r.saved ? 1 : 0, int(r.way), int(r.why)};
        // Three ints fit into one atomic pipe write, so the parent's single read gets all of them
        // or none.
        const bool sent = ::write(pipeEnds[1], out, sizeof out) == ssize_t(sizeof out);
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own writing end first; otherwise this read would wait for ever if
    // the child ended without writing.
    const ssize_t got = ::read(pipeEnds[0], report, sizeof report);
    ::close(pipeEnds[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    // Status 2 means that the child could not change user, 3 that the report was not sent. Checked
    // before the report so that such a failure is not mistaken for a wrong save.
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(got, ssize_t(sizeof report));
    QCOMPARE(report[0], 1);
    QCOMPARE(wayName(SaveWay(report[1])), wayName(SaveWay(way)));
    QCOMPARE(report[2], why);
    const OnDisk after = look(path(QStringLiteral("docs/doc.txt")));
    QCOMPARE(after.bytes, newBytes());
    // In the owner case this shows that the file still belongs to root although another user saved
    // it.
    QCOMPARE(after.uid, before.uid);
    QCOMPARE(after.gid, before.gid);
    QCOMPARE(after.mode, before.mode);
    QCOMPARE(after.inode == before.inode, SaveWay(way) == SaveWay::InPlace);
    QCOMPARE(entries(backups()), QStringList());
    QCOMPARE(entries(path(QStringLiteral("docs"))), QStringList{QStringLiteral("doc.txt")});
#endif
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
