// A document whose file a rename would change is saved in place: the status
// row says why the first time, and a failure says where the old text waits.

#include "ProgramFixture.h"
#include "documents/Documents.h"
#include "platform/Files.h"
#include "platform/TextBox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace quillon;
using platform::files::FaultPlan;
using quillon::testing::Program;

namespace {
// Saves documents in the whole program and checks the file, the status note and the error message,
// with disk faults injected where a save should fail. openTwins() opens a file that has a second
// hard link, and typing followed by saveDocument() then shows through the twin whether the same
// file was written. Faults last as long as their FaultScope, so results are read after its block
// has closed. The last test uses a file without a twin, whose save fails after the new text has
// reached the disk.
struct Twins {
    QString letter;
    QString twin;
};

// A document with a second hard link, open in the program.
Twins openTwins(Program &p, const QString &language)
{
    Twins t{p.path(QStringLiteral("docs/letter.txt")), p.path(QStringLiteral("docs/twin.txt"))};
    // QVERIFY and QCOMPARE return without a value, which this function cannot do; inside the
    // lambda they leave just the lambda.
    [&] {
        QVERIFY(platform::files::writeAll(p.ini(), "[Quillon]\r\nLanguage = " + language.toLatin1() + "\r\n"));
        QVERIFY(QDir().mkpath(p.path(QStringLiteral("docs"))));
        QVERIFY(platform::files::writeAll(t.letter, "old text\r\n"));
#ifdef Q_OS_UNIX
        // Both names now lead to one file. A new file renamed over letter.txt would leave twin.txt
        // behind with the old text.
        QCOMPARE(::link(QFile::encodeName(t.letter).constData(), QFile::encodeName(t.twin).constData()), 0);
#endif
    }();
    // Outside docs, so a fault limited to docs does not reach the backup kept here.
    p.host.stateDirectory = p.path(QStringLiteral("state"));
    p.host.commandLineText = t.letter;
    p.start();
    return t;
}

QByteArray onDisk(const QString &path)
{
    return platform::files::readAll(path).value_or("<none>");
}
} // namespace

class TestSaveInPlace : public QObject {
    Q_OBJECT
private slots:
    void init();
    void hardLinkedFileSavesInPlaceAndSaysWhyOnce_data();
    void hardLinkedFileSavesInPlaceAndSaysWhyOnce();
    void failureNamesTheKeptBackup();
    void unconfirmedSaveStillCountsAsChanged();
};

void TestSaveInPlace::init()
{
#ifndef Q_OS_UNIX
    // Runs before each test, and a skip here skips that test.
    QSKIP("hard links are made with the Unix call");
#endif
}

void TestSaveInPlace::hardLinkedFileSavesInPlaceAndSaysWhyOnce_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("note");
    QTest::newRow("English") << "ENG" << "saved in place to keep its hard links";
    QTest::newRow("German") << "DEU" << "an Ort und Stelle gespeichert, um die festen Links zu erhalten";
}

void TestSaveInPlace::hardLinkedFileSavesInPlaceAndSaysWhyOnce()
{
    QFETCH(QString, language);
    QFETCH(QString, note);
    Program p;
    const Twins t = openTwins(p, language);
    AppContext &ctx = p.ctx();
    QVERIFY(ctx.status.saveNote() && ctx.status.saveNote()->isHidden());
    // Measured while the note is hidden, as the edge the box must keep when it grows and when it
    // shrinks again.
    const int boxRight = ctx.status.box()->geometry().right();

    QTest::keyClicks(ctx.panes.front(), QStringLiteral("new "));
    QCOMPARE(saveDocument(ctx), SaveOutcome::Saved);
    // The twin shows the new text, so the shared file itself was written, not replaced.
    QCOMPARE(onDisk(t.twin), QByteArray("new old text\r\n"));
    QCOMPARE(onDisk(t.letter), QByteArray("new old text\r\n"));
    QVERIFY(p.host.messages.isEmpty());
    QVERIFY(ctx.status.saveNote()->isVisible());
    QCOMPARE(ctx.status.saveNote()->text(), note);
    // The box takes the note in whole and keeps its right edge.
    QVERIFY(ctx.status.box()->geometry().contains(ctx.status.saveNote()->geometry().translated(ctx.status.box()->pos())));
    QVERIFY(ctx.status.saveNote()->width() >= ctx.status.saveNote()->sizeHint().width());
    QCOMPARE(ctx.status.box()->geometry().right(), boxRight);
    QCOMPARE(QDir(p.host.stateDirectory).entryList({QStringLiteral("*.backup")}, QDir::Files), QStringList()); // the backup went

    // Said once per file: the next save is quiet.
    QTest::keyClicks(ctx.panes.front(), QStringLiteral("again "));
    QCOMPARE(saveDocument(ctx), SaveOutcome::Saved);
    // The cursor stayed behind "new ", so "again " lands between it and "old text".
    QCOMPARE(onDisk(t.twin), QByteArray("new again old text\r\n"));
    QVERIFY(ctx.status.saveNote()->isHidden());
    QCOMPARE(ctx.status.box()->geometry().right(), boxRight);
}

void TestSaveInPlace::failureNamesTheKeptBackup()
{
    Program p;
    const Twins t = openTwins(p, QStringLiteral("ENG"));
    AppContext &ctx = p.ctx();
    QTest::keyClicks(ctx.panes.front(), QStringLiteral("new "));
    const QByteArray typed = ctx.panes.front()->text();
    FaultPlan plan; // the document's disk is full, even for the old text to go back
    plan.failAt = FaultPlan::Step::Write;
    // Two bytes reach the document before the disk is full, so it is already damaged, and putting
    // the old text back fails as well.
    plan.bytesBeforeFailure = 2;
    plan.systemError = ENOSPC;
    // Limits the fault to the document's folder; the backup in the state folder can still be
    // written.
    plan.device = p.path(QStringLiteral("docs"));
    {
        const platform::files::FaultScope faults(plan);
        QCOMPARE(saveDocument(ctx), SaveOutcome::Failed);
    }
    const QStringList kept = QDir(p.host.stateDirectory).entryList({QStringLiteral("*.backup")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    const QString backup = QDir(p.host.stateDirectory).filePath(kept.first());
    QCOMPARE(onDisk(backup), QByteArray("old text\r\n"));
    QCOMPARE(p.host.messages.size(), 1);
    const QString text = p.host.messages.first().text;
    QVERIFY2(text.contains(QStringLiteral("No space left on device")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("the old text is kept in:\r") + backup), qPrintable(text));
    // The document was partly overwritten, so the message must not claim otherwise.
    QVERIFY2(!text.contains(QStringLiteral("unchanged")), qPrintable(text));
    QCOMPARE(ctx.panes.front()->text(), typed);
    // The baseline did not move to the typed text, so the document still counts as unsaved.
    QVERIFY(ctx.text1.text() != typed);
    QVERIFY(ctx.status.saveNote()->isHidden());
}

void TestSaveInPlace::unconfirmedSaveStillCountsAsChanged()
{
    Program p;
    const QString letter = p.path(QStringLiteral("letter.txt"));
    QVERIFY(platform::files::writeAll(p.ini(), "[Quillon]\r\nLanguage = DEU\r\n"));
    QVERIFY(platform::files::writeAll(letter, "old"));
    p.host.commandLineText = letter;
    p.start();
    AppContext &ctx = p.ctx();
    QTest::keyClicks(ctx.panes.front(), QStringLiteral("new "));
    FaultPlan plan;
    // Fails once the new text is in place, so the file reads "new old" although the save reports
    // failure. systemError keeps its default, which appears below as an input/output error.
    plan.failAt = FaultPlan::Step::FolderSync;
    {
        const platform::files::FaultScope faults(plan);
        QCOMPARE(saveDocument(ctx), SaveOutcome::Failed);
    }
    QCOMPARE(onDisk(letter), QByteArray("new old"));
    QCOMPARE(p.host.messages.size(), 1);
    const QString text = p.host.messages.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Die Datei konnte nicht gespeichert werden:")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("nicht bestätigen")), qPrintable(text));
    // The system's reason in the interface language too.
    QVERIFY2(text.split(QChar(13)).contains(QStringLiteral("Ein-/Ausgabefehler")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Input/output error")), qPrintable(text));
    QVERIFY(ctx.text1.text() != ctx.panes.front()->text()); // a second save is offered at exit
}

QTEST_MAIN(TestSaveInPlace)
#include "tst_saveinplace.moc"
