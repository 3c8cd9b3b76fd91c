/*
 * Checks whole-file reading, writing, copying, touching, removing and searching against a real
 * temporary folder, including what must stay untouched when an operation fails. A test sets its
 * scene with plain QFile helpers, calls the functions under test, then looks at the disk, for the
 * most part with the same plain helpers, so that a mistake shared by the tested reader and writer
 * cannot hide itself. Disk faults and read-only places are simulated by a plan that holds while a
 * scope object lives, which is why such tests make the scope before the calls it should affect.
 * The folder is replaced before every test row, so rows share no files.
 */
#include "platform/Files.h"

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quillon::platform;

namespace {
// Gives 518 bytes: the 256 values in order, six bytes of mixed line ends, then the 256 values
// again. NUL is the first byte, so code that treats the content as a C string would lose
// everything, and code that translates line ends would change the middle.
QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    return b + "\r\n\r\n\n\r" + b;
}

// WriteOnly empties an existing file first, and the QFile closes on return, so the bytes are on
// disk for the next call. A failed check in here marks the test as failed but returns from this
// helper alone; the calling test goes on.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray get(const QString &path)
{
    QFile f(path);
    // A marker rather than an empty array: an unreadable file must not compare equal to a file
    // that is rightly empty.
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}
} // namespace

// Qt Test runs each private slot as a test, apart from init() and the slots ending in _data. Such
// a slot fills the table for the test of the same name, and the two are paired by name alone, so
// they must be renamed together.
class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void init();

    void splitLines_data();
    void splitLines();

    void lengthAndExistence();
    void writeThenReadKeepsEveryByte_data();
    void writeThenReadKeepsEveryByte();
    void overwriteReplacesTheWholeFileAndLeavesNoTemporary();
    void overwriteNeverWritesIntoTheOldFile();
    void overwriteKeepsTheFilesMode_data();
    void overwriteKeepsTheFilesMode();
    void namesThatLostBytesAreNotExact_data();
    void namesThatLostBytesAreNotExact();
    void failedWriteLeavesEverythingAsItWas_data();
    void failedWriteLeavesEverythingAsItWas();
    void readFailsOnMissingFileOrFolder();
    void injectedFaultLeavesTheOldFileAndNoTemporary_data();
    void injectedFaultLeavesTheOldFileAndNoTemporary();
    void faultsHoldOnlyWhileTheirScopeLives();
    void readOnlyFilesAndFoldersAreNotWritten_data();
    void readOnlyFilesAndFoldersAreNotWritten();

    void touchCreatesAnEmptyFileAndKeepsAnExistingOne();
    void touchFailsWhereNoFileCanBe();
    void pipesAreRefusedWithoutWaiting();
    void firstStretchIsTheWholeFilesFirst_data();
    void firstStretchIsTheWholeFilesFirst();
    void firstStretchRefusesWhatCannotBeRead();
    void copyReplacesTheTarget();
    void failedCopyLeavesTheTarget();
    void removeDeletesOnlyFiles();

private:
    // Owns the current test row's folder; giving it a new one deletes the old folder with its
    // contents. The _data slots run before init(), so their tables hold names relative to the
    // folder and leave path() to the test itself.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

// Qt Test calls this before every row, not just once per test function. Rows can therefore reuse
// names such as doc.txt, and a mkfifo or mkdir does not collide with what an earlier row left.
void TestFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFiles::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    // No bytes give no lines at all, whereas a single LF, further down, gives one empty line. A
    // line end closes a line; it does not open another.
    QTest::newRow("empty") << QByteArray() << L{};
    QTest::newRow("no line end") << QByteArray("abc") << L{"abc"};
    QTest::newRow("CR LF lines") << QByteArray("a\r\nbb\r\nccc") << L{"a", "bb", "ccc"};
    QTest::newRow("closing CR LF adds no empty line") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb") << L{"a", "b"};
    QTest::newRow("lone LF ends a line") << QByteArray("a\nb\r\nc") << L{"a", "b", "c"};
    // Only CR followed by LF counts as a pair. Here the LF closes "a", the CR closes an empty
    // line, and "b" is left as the last line.
    QTest::newRow("LF CR: two line ends") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::newRow("LF lines with a closing LF") << QByteArray("a\nb\n") << L{"a", "b"};
    // The first CR is followed by another CR, so it closes "a" alone; the second pairs with the LF
    // and closes one empty line, not two.
    QTest::newRow("CR CR LF: one empty line") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << L{"", ""};
    QTest::newRow("only a lone LF") << QByteArray("\n") << L{""};
    // The length is given because the text starts with NUL, where a plain C string would end. The
    // six bytes are NUL, 80, FF, CR, LF and A0.
    QTest::newRow("NUL and high bytes are text") << QByteArray("\0\x80\xFF\r\n\xA0", 6)
                                                << L{QByteArray("\0\x80\xFF", 3), "\xA0"};
}

void TestFiles::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    // The settings' rule; the program's own rule is checked with the sort.
    QCOMPARE(files::splitLines(bytes, files::LineEnds::AlsoLoneLf), lines);
}

void TestFiles::lengthAndExistence()
{
    put(path("five.txt"), "12345");
    put(path("empty.txt"), "");
    QDir(m_dir->path()).mkdir("folder");

    QCOMPARE(files::length(path("five.txt")), 5);
    QCOMPARE(files::length(path("empty.txt")), 0);
    // -1 stands for "no such file" and is distinct from the 0 of an empty file. A folder counts as
    // no file, both here and for exists().
    QCOMPARE(files::length(path("missing.txt")), -1);
    QCOMPARE(files::length(path("folder")), -1);
    QVERIFY(files::exists(path("five.txt")));
    QVERIFY(files::exists(path("empty.txt")));
    QVERIFY(!files::exists(path("missing.txt")));
    QVERIFY(!files::exists(path("folder")));
}

void TestFiles::writeThenReadKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("every byte value, all line ends") << allBytes();
    // 65000 / 518 is 125, so the block is repeated 126 times to 65,268 bytes and then cut to
    // exactly 65,000. Without the + 1 it would stop at 64,750.
    QTest::newRow("65,000 bytes") << allBytes().repeated(65000 / allBytes().size() + 1).left(65000);
}

void TestFiles::writeThenReadKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QString error;
    QVERIFY(files::writeAll(path("doc.txt"), bytes, &error));
    // Read back by plain QFile first, then by the tested reader: a change made on writing and
    // undone on reading would pass the second check but not this one.
    QCOMPARE(get(path("doc.txt")), bytes);
    const auto read = files::readAll(path("doc.txt"));
    QVERIFY(read.has_value());
    QCOMPARE(*read, bytes);
    QCOMPARE(files::length(path("doc.txt")), bytes.size());
}

void TestFiles::overwriteReplacesTheWholeFileAndLeavesNoTemporary()
{
    // The old content is much longer than the new, so writing in place without shortening the file
    // would leave 995 old bytes behind "short".
    put(path("doc.txt"), QByteArray(1000, 'x'));
    QVERIFY(files::writeAll(path("doc.txt"), "short"));
    QCOMPARE(get(path("doc.txt")), QByteArray("short"));
    // Hidden and System are listed too, so a leftover temporary file with a leading dot would show
    // up.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"doc.txt"});
}

void TestFiles::overwriteNeverWritesIntoTheOldFile()
{
    // A reader that opened the old file still sees the old bytes: the new
    // file was written aside and took the old one's place whole.
    const QByteArray old = allBytes();
    put(path("doc.txt"), old);
    QFile reader(path("doc.txt"));
    // The order matters: open before the overwrite, read only after it. Bytes read earlier could
    // come from the reader's buffer and would prove nothing about the file.
    QVERIFY(reader.open(QIODevice::ReadOnly));
    QVERIFY(files::writeAll(path("doc.txt"), "new"));
    QCOMPARE(reader.readAll(), old);
    QCOMPARE(get(path("doc.txt")), QByteArray("new"));
}

void TestFiles::overwriteKeepsTheFilesMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0600, private") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0755, a script") << 0755;
    QTest::newRow("0444, read-only (root writes it)") << 0444;
}

void TestFiles::overwriteKeepsTheFilesMode()
{
    QFETCH(int, mode);
    // 0200 is the owner's write bit. Of the modes in the table only 0444 lacks it, so that row
    // alone is skipped for an ordinary user.
    if (::geteuid() != 0 && !(mode & 0200))
        QSKIP("only root may replace a read-only file");
    const std::string name = path("mode.txt").toStdString();
    put(path("mode.txt"), "old");
    // Set after the file is written, since chmod is not narrowed by the umask as a mode given at
    // creation is, and since put() must still be able to write the file.
    QCOMPARE(::chmod(name.c_str(), mode_t(mode)), 0);
    QVERIFY(files::writeAll(path("mode.txt"), "new"));
    struct stat st {};
    QCOMPARE(::stat(name.c_str(), &st), 0);
    // st_mode also carries the file type: a regular file of mode 0640 reads as 0100640. The mask
    // drops the type and keeps the permission, set-id and sticky bits.
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(files::readAll(path("mode.txt")).value_or("<none>"), QByteArray("new"));
}

void TestFiles::namesThatLostBytesAreNotExact_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("exact");
    // The literal is split before "e" because a hex escape takes in every hex digit that follows,
    // and "e" is one; unsplit, it would be read as part of the last byte.
    QTest::newRow("UTF-8 umlauts") << QByteArray("gr\xC3\xB6\xC3\x9F" "e.txt") << true;
    QTest::newRow("cp1252 bytes from a Windows disk") << QByteArray("gr\xF6\xDF" "e.txt") << false;
    QTest::newRow("a lone continuation byte") << QByteArray("a\x80.txt") << false;
}

void TestFiles::namesThatLostBytesAreNotExact()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, exact);
    // The check sees just the decoded name. Bytes that are not valid UTF-8 have no character of
    // their own, so encoding the name again would give other bytes and point at another file.
    QCOMPARE(files::nameIsExact(QFile::decodeName(raw)), exact);
}

void TestFiles::failedWriteLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("into a missing folder") << QStringLiteral("missing/doc.txt");
    QTest::newRow("onto a folder") << QStringLiteral("folder");
    // old.txt is a regular file, so nothing can lie below it; the test also checks that its
    // content survives the attempt.
    QTest::newRow("below a file") << QStringLiteral("old.txt/doc.txt");
    QTest::newRow("onto a pipe, which stays a pipe") << QStringLiteral("pipe");
}

void TestFiles::failedWriteLeavesEverythingAsItWas()
{
    QFETCH(QString, target);
    const QByteArray old = allBytes();
    put(path("old.txt"), old);
    QDir(m_dir->path()).mkdir("folder");
    put(path("folder/inside.txt"), "inside");
#ifdef Q_OS_UNIX
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
#endif
    // Taken once the scene is complete, and compared with the same listing after the failed write.
    // System is needed for the pipe to be listed at all.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);

    QString error;
    QVERIFY(!files::writeAll(path(target), "new bytes", &error));
    QVERIFY2(!error.isEmpty(), "a failure says why");

    QCOMPARE(get(path("old.txt")), old);
    QVERIFY(QFileInfo(path("folder")).isDir());
    QCOMPARE(get(path("folder/inside.txt")), QByteArray("inside"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), before);
    // The outer listing does not look inside folders, so a temporary file left in the target
    // folder would show only here.
    QCOMPARE(QDir(path("folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"inside.txt"});
#ifdef Q_OS_UNIX
    const QFileInfo pipe(path("pipe"));
    QVERIFY(pipe.exists() && !pipe.isFile() && !pipe.isDir());
#endif
}

void TestFiles::readFailsOnMissingFileOrFolder()
{
    QDir(m_dir->path()).mkdir("folder");
    for (const QString &name : {QStringLiteral("missing.txt"), QStringLiteral("folder"),
                                QStringLiteral("missing/doc.txt")}) {
        QString error;
        // The loop has no row names, so the file name is passed as the message to tell which case
        // failed.
        QVERIFY2(!files::readAll(path(name), &error).has_value(), qPrintable(name));
        QVERIFY2(!error.isEmpty(), qPrintable(name));
    }
}

void TestFiles::injectedFaultLeavesTheOldFileAndNoTemporary_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<qint64>("bytesBeforeFailure");
    using Step = files::FaultPlan::Step;
    QTest::newRow("the temporary file cannot be made") << int(Step::Open) << qint64(0);
    QTest::newRow("the first write fails") << int(Step::Write) << qint64(0);
    QTest::newRow("a write fails part-way") << int(Step::Write) << qint64(100);
    // That is 517 of 518 bytes: a nearly complete write must count as failed just like one that
    // wrote nothing.
    QTest::newRow("a write fails one byte short") << int(Step::Write) << qint64(allBytes().size() - 1);
    QTest::newRow("the sync fails") << int(Step::Sync) << qint64(0);
}

void TestFiles::injectedFaultLeavesTheOldFileAndNoTemporary()
{
    QFETCH(int, step);
    QFETCH(qint64, bytesBeforeFailure);
    put(path("doc.txt"), "old bytes");
    files::FaultPlan plan;
    plan.failAt = files::FaultPlan::Step(step);
    plan.bytesBeforeFailure = bytesBeforeFailure;
    plan.systemError = ENOSPC;
    files::FaultScope faults(plan);
    // One plan serves both targets, so the fault must strike on each write and not just the first.
    // The existing file must keep its bytes and the new name must not appear.
    for (const QString &target : {path("doc.txt"), path("new.txt")}) {
        QString error;
        QVERIFY(!files::writeAll(target, allBytes(), &error));
        // The text the system gives for ENOSPC, so the planned error code must reach the caller as
        // its message.
        QCOMPARE(error, QStringLiteral("No space left on device"));
    }
    QCOMPARE(get(path("doc.txt")), QByteArray("old bytes"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"doc.txt"});
}

void TestFiles::faultsHoldOnlyWhileTheirScopeLives()
{
    files::FaultPlan full;
    full.failAt = files::FaultPlan::Step::Write;
    full.systemError = ENOSPC;
    files::FaultPlan readOnly;
    readOnly.readOnly << path("doc.txt");
    {
        files::FaultScope outer(full);
        QVERIFY(!files::writeAll(path("doc.txt"), "a"));
        {
            files::FaultScope inner(readOnly); // the inner plan stands alone
            QVERIFY(files::writeAll(path("other.txt"), "b"));
            QVERIFY(!files::mayWrite(path("doc.txt")));
        }
        // Ending the inner scope brings the outer plan back, not a state without faults. The write
        // of "c" fails, and other.txt still holds "b" at the end.
        QVERIFY(!files::writeAll(path("other.txt"), "c"));
        QVERIFY(files::mayWrite(m_dir->path()));
    }
    QVERIFY(files::writeAll(path("doc.txt"), "d"));
    QCOMPARE(get(path("doc.txt")), QByteArray("d"));
    QCOMPARE(get(path("other.txt")), QByteArray("b"));
}

void TestFiles::readOnlyFilesAndFoldersAreNotWritten_data()
{
    QTest::addColumn<QString>("readOnly");
    QTest::addColumn<QString>("target");
    QTest::newRow("a read-only file is not replaced") << "folder/doc.txt" << "folder/doc.txt";
    QTest::newRow("a read-only folder takes no new file") << "folder" << "folder/new.txt";
    // The plan lists one spelling and the write uses another, so comparing the paths as plain text
    // would let the write through.
    QTest::newRow("the same path spelt otherwise") << "folder/../folder/doc.txt" << "folder/doc.txt";
}

void TestFiles::readOnlyFilesAndFoldersAreNotWritten()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, target);
    QDir(m_dir->path()).mkdir("folder");
    put(path("folder/doc.txt"), "old bytes");
    files::FaultPlan plan;
    plan.readOnly << path(readOnly);
    files::FaultScope faults(plan);
    QVERIFY(!files::mayWrite(path(readOnly)));
    QString error;
    QVERIFY(!files::writeAll(path(target), "new bytes", &error));
    QCOMPARE(error, QStringLiteral("Permission denied"));
    QCOMPARE(get(path("folder/doc.txt")), QByteArray("old bytes"));
    QCOMPARE(QDir(path("folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"doc.txt"});
    QVERIFY(files::writeAll(path("elsewhere.txt"), "free")); // the rest of the disk is not read-only
}

void TestFiles::touchCreatesAnEmptyFileAndKeepsAnExistingOne()
{
    QVERIFY(files::touch(path("new.txt")));
    QVERIFY(files::exists(path("new.txt")));
    QCOMPARE(files::length(path("new.txt")), 0);

    put(path("old.txt"), "keep me\r\n");
    QVERIFY(files::touch(path("old.txt")));
    QCOMPARE(get(path("old.txt")), QByteArray("keep me\r\n"));
}

void TestFiles::touchFailsWhereNoFileCanBe()
{
    QDir(m_dir->path()).mkdir("folder");
    QVERIFY(!files::touch(path("missing/new.txt")));
    QVERIFY(!files::touch(path("folder")));
    QVERIFY(QFileInfo(path("folder")).isDir());
    // A failed touch must not create the missing parent folder on its way.
    QVERIFY(!QFileInfo::exists(path("missing")));
}

void TestFiles::pipesAreRefusedWithoutWaiting()
{
#ifdef Q_OS_UNIX
    const QByteArray fifo = QFile::encodeName(path("pipe"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QString error;
    QVERIFY(!files::readAll(path("pipe"), &error)); // would block for a writer
    QCOMPARE(error, QStringLiteral("Not a regular file"));
    QVERIFY(!files::touch(path("pipe")));          // would block for a reader
    QVERIFY(!files::readAll(QStringLiteral("/dev/zero"))); // would never end
#else
    QSKIP("no pipes in the file system here");
#endif
}

// The needle is 8 bytes and the stretch asked for is 12, so a hit brings up to 4 bytes after it.
// With chunks of 16 the filler places the needle: 8 puts it at 8 to 15, ending the chunk; 12 puts
// it at 12 to 19, across the boundary; 16 starts the next chunk.
void TestFiles::firstStretchIsTheWholeFilesFirst_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("chunk"); // 0: the default
    const QByteArray n = "NEEDLE!!";
    const auto filler = [](int size) { return QByteArray(size, 'x'); };
    QTest::newRow("at the start") << n + filler(100) << 16;
    QTest::newRow("ending a chunk") << filler(8) + n + filler(50) << 16;
    QTest::newRow("across a chunk's end") << filler(12) + n + filler(50) << 16;
    QTest::newRow("starting a chunk") << filler(16) + n + filler(50) << 16;
    // The needle lies at 6 to 13, wholly in the first chunk, but its stretch reaches 17. The
    // search must read on after the match to deliver "NEEDLE!!abcd".
    QTest::newRow("its stretch runs into the next chunk") << filler(6) + n + "abcdefghijkl" << 16;
    QTest::newRow("the first of two") << filler(30) + n + "1111" + filler(40) + n + "2222" << 16;
    QTest::newRow("a near miss across a boundary first") << filler(13) + "NEEDLE!x" + filler(20) + n + "tail" << 16;
    // The first NEEDLE at 10 fails at 16, where an N stands instead of "!". That same N starts the
    // real match, so a search may not skip past the byte that broke the earlier attempt.
    QTest::newRow("overlapping its own start") << filler(10) + "NEEDLENEEDLE!!" + "tail" << 16;
    // Only 10 bytes remain from the needle on; the result is those 10, neither padded nor refused.
    QTest::newRow("the file ends inside the stretch") << filler(20) + n + "ab" << 16;
    // The chunk is smaller than the needle, so a match has to be pieced together over eight reads
    // or more.
    QTest::newRow("a chunk of one byte") << filler(5) + n + "tail" << 1;
    QTest::newRow("three megabytes in") << filler(3 << 20) + n + "tail" << 0;
    QTest::newRow("nowhere") << filler(100) + "NEEDLE!" << 16;
    QTest::newRow("an empty file") << QByteArray() << 16;
}

void TestFiles::firstStretchIsTheWholeFilesFirst()
{
    QFETCH(QByteArray, content);
    QFETCH(int, chunk);
    const QByteArray needle = "NEEDLE!!";
    constexpr qsizetype kLength = 12;
    put(path("file.bin"), content);
    const std::optional<QByteArray> found = chunk > 0
        ? files::firstStretch(path("file.bin"), needle, kLength, chunk)
        : files::firstStretch(path("file.bin"), needle, kLength);
    // The expected answer comes from searching the whole content in memory. mid() stops at the end
    // of the content, which gives the shortened stretch when the file ends early.
    const qsizetype at = content.indexOf(needle);
    QCOMPARE(found.has_value(), at >= 0);
    if (found)
        QCOMPARE(*found, content.mid(at, kLength));
}

void TestFiles::firstStretchRefusesWhatCannotBeRead()
{
    QVERIFY(!files::firstStretch(path("missing.bin"), "a", 4));
    QVERIFY(!files::firstStretch(m_dir->path(), "a", 4));
#ifdef Q_OS_UNIX
    const QByteArray fifo = QFile::encodeName(path("pipe"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QVERIFY(!files::firstStretch(path("pipe"), "a", 4)); // would block for a writer
    // The device yields nothing but zero bytes, so "a" would never turn up to stop the search.
    QVERIFY(!files::firstStretch(QStringLiteral("/dev/zero"), "a", 4)); // would never end
#endif
}

void TestFiles::copyReplacesTheTarget()
{
    put(path("from.txt"), allBytes());
    // The target is longer than the 518 bytes copied over it, so any old tail left behind would
    // show.
    put(path("to.txt"), QByteArray(5000, 'o'));
    QVERIFY(files::copy(path("from.txt"), path("to.txt")));
    QCOMPARE(get(path("to.txt")), allBytes());
    QCOMPARE(get(path("from.txt")), allBytes());
    QVERIFY(files::copy(path("from.txt"), path("fresh.txt")));
    QCOMPARE(get(path("fresh.txt")), allBytes());
}

void TestFiles::failedCopyLeavesTheTarget()
{
    put(path("to.txt"), "target");
    put(path("from.txt"), "source");
    QDir(m_dir->path()).mkdir("folder");
    // A source that cannot be read must be noticed before the target is changed; the target's
    // bytes are checked after both bad sources.
    QVERIFY(!files::copy(path("missing.txt"), path("to.txt")));
    QVERIFY(!files::copy(path("folder"), path("to.txt")));
    QCOMPARE(get(path("to.txt")), QByteArray("target"));
    QVERIFY(!files::copy(path("from.txt"), path("missing/to.txt")));
    QVERIFY(!files::copy(path("from.txt"), path("folder")));
    QVERIFY(QFileInfo(path("folder")).isDir());
}

void TestFiles::removeDeletesOnlyFiles()
{
    put(path("doc.txt"), "x");
    QDir(m_dir->path()).mkdir("folder");
    QVERIFY(files::remove(path("doc.txt")));
    QVERIFY(!QFileInfo::exists(path("doc.txt")));
    // Removing what is already gone reports failure, so a caller cannot take false to mean that
    // the file is still there.
    QVERIFY(!files::remove(path("doc.txt")));
    // The folder is empty on purpose of the check: a system call that also removes empty folders
    // would succeed here, and the test would catch it.
    QVERIFY(!files::remove(path("folder")));
    QVERIFY(QFileInfo(path("folder")).isDir());
}

// Starts a core application without a GUI, so the test needs no display. The moc include after it
// must stay, because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
