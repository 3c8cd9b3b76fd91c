// UTF-8 files in the real window: the status row's word from the load on,
// the one notice when Windows-1252 goes into a UTF-8 text (by every way in),
// and Edit > Encoding -> Windows-1252 / -> UTF-8: one undo step each, the
// characters they cannot write listed, the size limit kept. Saved files keep
// their bytes; the rewrites themselves are checked against iconv in
// tst_utf8conversion.
#include "ProgramFixture.h"
#include "ScriptedQuestions.h"
#include "Typing.h"
#include "app/Notice.h"
#include "app/Panes.h"
#include "documents/DiskChanges.h"
#include "platform/Files.h"
#include "platform/TextBox.h"
#include "tools/FindPanel.h"
#include "tools/Sort.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quillon;
using testing::typeText;

namespace {
// "Köln" and "Grüße" in UTF-8.
const QByteArray kUtf8("K\xC3\xB6ln\r\nGr\xC3\xBC\xC3\x9F" "e\r\n");
const QByteArray kUtf8As1252("K\xF6ln\r\nGr\xFC\xDF" "e\r\n");
// Long enough that the caret at its end stands clear of a notice at the top.
const QByteArray kLongUtf8 = kUtf8 + QByteArray("line\r\n").repeated(10);

struct Program : testing::Program {
    platform::TextBox *front() { return ctx().panes.front(); }
    void open(const QByteArray &file, const QByteArray &language = "ENG")
    {
        startWithFile("[Quillon]\r\nWordWrap = 0 \r\nLanguage = " + language + "\r\n", doc(), file);
    }
    QString doc() const { return path(QStringLiteral("doc.txt")); }
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(front(), Qt::Key(key), mods); }
    void trigger(const char *entry) { window->entry(QLatin1String(entry))->trigger(); }
    QByteArray saved()
    {
        const QString to = path(QStringLiteral("saved.txt"));
        host.fileAnswers = {to};
        trigger("Msave");
        return platform::files::readAll(to).value_or("<not saved>");
    }
    QLabel *word() { return ctx().status.encoding(); }
    QString shownWord() { return word()->isVisible() ? word()->text() : QString(); }
    Notice *notice() { return findNotice(ctx(), QStringLiteral("encodingNotice")); }
    bool noticeShown() { return notice() && notice()->isVisible(); }
    QPushButton *noticeButton(const char *name) { return notice()->findChild<QPushButton *>(QLatin1String(name)); }
    // Adds Windows-1252 to the text one way: at its start (at its end for
    // "typed at the end"; Replace at its hit, F8 and Append behind it).
    void add(const QString &way)
    {
        const bool atEnd = way == QLatin1String("typed at the end");
        front()->setSelStart(atEnd ? front()->textLength() : 0);
        if (way == QLatin1String("typed") || way == QLatin1String("wrapped") || atEnd) {
            typeText(front(), QStringLiteral(u"ä"));
        } else if (way == QLatin1String("euro")) {
            trigger("Meuro");
        } else if (way == QLatin1String("paste")) {
            QApplication::clipboard()->setText(QStringLiteral(u"ß!"));
            key(Qt::Key_V, Qt::ControlModifier);
        } else if (way == QLatin1String("long paste")) {
            // Long enough to be looked through in the whole text; the ß stands last.
            QApplication::clipboard()->setText(QStringLiteral("line\r\n").repeated(1000) + QStringLiteral(u"ß"));
            key(Qt::Key_V, Qt::ControlModifier);
        } else if (way == QLatin1String("F8")) {
            host.clipboard = QStringLiteral(u"Größe");
            host.messageAnswers = {platform::answer::Yes}; // "Get text from clipboard ?"
            key(Qt::Key_F8);
        } else if (way == QLatin1String("append")) {
            QVERIFY(platform::files::writeAll(path(QStringLiteral("old.txt")), "M\xFC" "ll"));
            host.fileAnswers = {path(QStringLiteral("old.txt"))};
            trigger("Mappend");
        } else {
            replace(QStringLiteral("Gr"), QStringLiteral(u"Mä"));
        }
    }
    // Edit > Replace, each hit answered Yes, or Replace All at the first.
    void replace(const QString &what, const QString &by, bool all = false)
    {
        host.modalActions.append([what, by](QDialog &d) {
            auto &panel = static_cast<FindPanel &>(d);
            QVERIFY(QTest::qWaitFor([&] { return panel.findBox()->hasFocus(); }));
            typeText(panel.findBox(), what);
            QTest::keyClick(panel.findBox(), Qt::Key_Return);
            typeText(panel.replaceBox(), by);
            QTest::keyClick(panel.replaceBox(), Qt::Key_Return);
        });
        testing::answerQuestions(host, [all](const QString &, int, const QString &) {
            MessageAnswer yes = testing::scriptedAnswer(platform::answer::Yes);
            yes.replaceAll = all;
            return yes;
        });
        trigger("Mrepla");
    }
    // A long UTF-8 text with an a umlaut typed at its end, and the notice
    // shown over its top.
    void toldAtTheEnd()
    {
        open(kLongUtf8);
        key(Qt::Key_End, Qt::ControlModifier);
        typeText(front(), QStringLiteral(u"ä"));
        QVERIFY(noticeShown());
    }
    // Where the caret stands, in the panes' parent.
    QRect caret()
    {
        const QRect r = front()->cursorRect();
        return QRect(front()->viewport()->mapTo(front()->parentWidget(), r.topLeft()), r.size());
    }
};
} // namespace

class TestEncodingCommands : public QObject {
    Q_OBJECT
private slots:
    void theStatusRowSaysWhatTheFileIs_data();
    void theStatusRowSaysWhatTheFileIs();
    void theWordStandsBesideTheLineEnds();
    void windows1252AddedToUtf8IsToldOnce_data();
    void windows1252AddedToUtf8IsToldOnce();
    void utf8AppendedToAsciiIsUtf8();
    void nothingIsToldWhereNothingMixes_data();
    void nothingIsToldWhereNothingMixes();
    void showingTheTextAnotherWayKeepsItsClass_data();
    void showingTheTextAnotherWayKeepsItsClass();
    void theNoticeConvertsTheText();
    void theNoticeSpeaksTheInterfaceLanguage();
    void theNoticeKeepsTheCaretInSight();
    void theNoticeStaysOverThePaneInFront();
    void twoNoticesStandOneBelowTheOther();
    void findAndSortWorkOnTheBytesAsShown();
    void sortingKeepsWhatTheTextIs();
    void otherLineEndsKeepWhatTheTextIs();
    void replaceAllFromStartToEndIsToldAsAnEdit();
    void eachConversionIsOneUndoStep_data();
    void eachConversionIsOneUndoStep();
    void theMarkComesBackWithUtf8();
    void charactersWithoutAFormAreListed_data();
    void charactersWithoutAFormAreListed();
    void aConversionPastTheLimitChangesNothing();
    void whatNeedsNoConversionIsToldAndLeft_data();
    void whatNeedsNoConversionIsToldAndLeft();
};

void TestEncodingCommands::theStatusRowSaysWhatTheFileIs_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("word");
    QTest::newRow("UTF-8") << kUtf8 << "UTF-8";
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + kUtf8 << "UTF-8 BOM";
    QTest::newRow("UTF-16 in a text file") << QByteArray("\xFF\xFEH\0i\0", 6) << "UTF-16";
    QTest::newRow("Windows-1252") << kUtf8As1252 << "";
    QTest::newRow("ASCII") << QByteArray("plain\r\n") << "";
    QTest::newRow("UTF-8 cut at its end") << kUtf8 + "\xE2\x82" << "UTF-8";
}

void TestEncodingCommands::theStatusRowSaysWhatTheFileIs()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, word);
    Program p;
    p.open(file);
    QCOMPARE(p.shownWord(), word);
    // Loading changes no byte: the text and the saved file are the file.
    QCOMPARE(p.front()->text(), file);
    QCOMPARE(p.saved(), file);
    // New forgets it.
    p.trigger("Mnew");
    QCOMPARE(p.shownWord(), QString());
}

void TestEncodingCommands::theWordStandsBesideTheLineEnds()
{
    Program p;
    p.open("K\xC3\xB6ln\nzwei\n");
    QVERIFY(p.ctx().status.lineEnds()->isVisible());
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8"));
    const QRect ends = p.ctx().status.lineEnds()->geometry();
    const QRect word = p.word()->geometry();
    QVERIFY(word.left() > ends.right());
    QCOMPARE(word.top(), ends.top());
    QVERIFY(p.ctx().status.box()->rect().contains(word));
}

void TestEncodingCommands::windows1252AddedToUtf8IsToldOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QByteArray>("result"); // the text after the way was taken once
    QTest::addColumn<bool>("again");        // the way can be taken a second time
    QTest::newRow("a typed a umlaut") << "typed" << "\xE4" + kUtf8 << true;
    QTest::newRow("a typed a umlaut under word wrap") << "wrapped" << "\xE4" + kUtf8 << true;
    // A lead byte of UTF-8 typed last is no character cut short at the end.
    QTest::newRow("an a umlaut typed at the end") << "typed at the end" << kUtf8 + "\xE4" << true;
    QTest::newRow("the euro sign entry") << "euro" << "\x80" + kUtf8 << true;
    QTest::newRow("a paste") << "paste" << "\xDF!" + kUtf8 << true;
    QTest::newRow("a paste of a thousand lines") << "long paste" << QByteArray("line\r\n").repeated(1000) + "\xDF" + kUtf8
                                                 << false;
    QTest::newRow("F8 from the clipboard") << "F8" << kUtf8 + "Gr\xF6\xDF" "e" << false;
    QTest::newRow("Replace") << "replace" << QByteArray("K\xC3\xB6ln\r\nM\xE4\xC3\xBC\xC3\x9F" "e\r\n") << false;
    QTest::newRow("Append of a Windows-1252 file") << "append" << kUtf8 + "\r\nM\xFC" "ll" << false;
}

void TestEncodingCommands::windows1252AddedToUtf8IsToldOnce()
{
    QFETCH(QString, way);
    QFETCH(QByteArray, result);
    QFETCH(bool, again);
    Program p;
    p.open(kUtf8);
    QVERIFY(!p.noticeShown());
    if (way == QLatin1String("wrapped")) {
        p.key(Qt::Key_F6);
        QCOMPARE(p.front(), p.ctx().wtext);
    }
    p.add(way);
    QVERIFY(p.noticeShown());
    QVERIFY(p.notice()->text().contains(QStringLiteral("UTF-8")));
    QVERIFY(p.notice()->text().contains(QStringLiteral("Windows-1252")));
    QCOMPARE(p.front()->text(), result);
    // The keys stay in the text; Leave it so takes the notice away, and a
    // second time says nothing.
    QCOMPARE(QApplication::focusWidget(), p.front());
    QTest::mouseClick(p.noticeButton("leave"), Qt::LeftButton);
    QVERIFY(!p.noticeShown());
    if (again) {
        p.add(way);
        QVERIFY(!p.noticeShown());
    }
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8"));
}

void TestEncodingCommands::utf8AppendedToAsciiIsUtf8()
{
    Program p;
    p.open("plain");
    QCOMPARE(p.shownWord(), QString());
    QVERIFY(platform::files::writeAll(p.path(QStringLiteral("more.txt")), kUtf8));
    p.host.fileAnswers = {p.path(QStringLiteral("more.txt"))};
    p.trigger("Mappend");
    QCOMPARE(p.front()->text(), "plain\r\n" + kUtf8);
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8"));
    QVERIFY(!p.noticeShown());
}

void TestEncodingCommands::nothingIsToldWhereNothingMixes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("keys"); // a typed, x cut, v paste, b Backspace, z undo, e End, h Shift+Right
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("ASCII typed into UTF-8") << kUtf8 << QByteArray("a") << "a" + kUtf8;
    QTest::newRow("a UTF-8 o umlaut cut and pasted at the end")
        << kUtf8 << QByteArray("rhhxev") << QByteArray("Kln\r\nGr\xC3\xBC\xC3\x9F" "e\r\n\xC3\xB6");
    QTest::newRow("an o umlaut deleted and given back by undo") << kUtf8 << QByteArray("rrrbbz") << kUtf8;
    QTest::newRow("an a umlaut typed into Windows-1252") << kUtf8As1252 << QByteArray("\xE4") << "\xE4" + kUtf8As1252;
    QTest::newRow("an a umlaut typed into ASCII") << QByteArray("abc") << QByteArray("\xE4") << QByteArray("\xE4" "abc");
}

void TestEncodingCommands::nothingIsToldWhereNothingMixes()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, keys);
    QFETCH(QByteArray, result);
    Program p;
    p.open(file);
    for (char k : keys) {
        switch (k) {
        case 'r': p.key(Qt::Key_Right); break;
        case 'h': p.key(Qt::Key_Right, Qt::ShiftModifier); break;
        case 'x': p.key(Qt::Key_X, Qt::ControlModifier); break;
        case 'v': p.key(Qt::Key_V, Qt::ControlModifier); break;
        case 'b': p.key(Qt::Key_Backspace); break;
        case 'z': p.key(Qt::Key_Z, Qt::ControlModifier); break;
        case 'e': p.key(Qt::Key_End, Qt::ControlModifier); break;
        default: typeText(p.front(), QString(QChar(char16_t(static_cast<unsigned char>(k))))); break;
        }
    }
    QCOMPARE(p.front()->text(), result);
    QVERIFY(!p.noticeShown());
}

void TestEncodingCommands::showingTheTextAnotherWayKeepsItsClass_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("the DOS font") << "Mfont(1)";
    QTest::newRow("the Unix line-end view") << "Munix";
}

void TestEncodingCommands::showingTheTextAnotherWayKeepsItsClass()
{
    QFETCH(QString, entry);
    Program p;
    p.open("K\xC3\xB6ln\nzwei\n");
    typeText(p.front(), QStringLiteral(u"ä"));
    QVERIFY(p.noticeShown());
    const QByteArray mixed = p.front()->text();
    // The same bytes shown anew: the text is still the UTF-8 one the user
    // was told about, however its bytes read now.
    p.window->entry(entry)->trigger();
    QCOMPARE(p.front()->text(), mixed);
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8"));
    QVERIFY(p.noticeShown());
    p.trigger("Mcp1252");
    QCOMPARE(p.front()->text(), QByteArray("\xE4K\xF6ln\nzwei\n"));
}

void TestEncodingCommands::theNoticeConvertsTheText()
{
    Program p;
    p.open(kUtf8);
    typeText(p.front(), QStringLiteral(u"ä"));
    QVERIFY(p.noticeShown());
    QTest::mouseClick(p.noticeButton("convert"), Qt::LeftButton);
    // The UTF-8 characters become Windows-1252; the one typed as such stays.
    QCOMPARE(p.front()->text(), "\xE4" + kUtf8As1252);
    QVERIFY(!p.noticeShown());
    QCOMPARE(p.shownWord(), QString());
    // Typing goes on without a word more.
    typeText(p.front(), QStringLiteral(u"ü"));
    QVERIFY(!p.noticeShown());
    QCOMPARE(p.saved(), "\xFC\xE4" + kUtf8As1252);
}

void TestEncodingCommands::theNoticeSpeaksTheInterfaceLanguage()
{
    Program p;
    p.open(kUtf8, "DEU");
    typeText(p.front(), QStringLiteral(u"ä"));
    QCOMPARE(p.notice()->text(), QStringLiteral(u"Dieser Text ist UTF-8, doch was hinzukommt, wird als Windows-1252 "
                                                u"geschrieben: andere Programme zeigen diese Zeichen falsch."));
    QCOMPARE(p.noticeButton("convert")->text(), QStringLiteral("In &Windows-1252 umwandeln"));
    QCOMPARE(p.noticeButton("leave")->text(), QStringLiteral("So &lassen"));
    p.trigger("Mlang(1)");
    QCOMPARE(p.notice()->text(), QStringLiteral("This text is UTF-8, but what is added to it is written as "
                                                "Windows-1252: other programs will show those characters broken."));
    QCOMPARE(p.noticeButton("convert")->text(), QStringLiteral("Convert to &Windows-1252"));
    QCOMPARE(p.noticeButton("leave")->text(), QStringLiteral("&Leave it so"));
    // Its access key, typed in the text, converts.
    QTest::keyClick(p.front(), Qt::Key_W, Qt::AltModifier);
    QCOMPARE(p.front()->text(), "\xE4" + kUtf8As1252);
}

void TestEncodingCommands::theNoticeKeepsTheCaretInSight()
{
    Program p;
    p.open(kLongUtf8);
    // Typed in the first line: the notice stands over the pane's bottom.
    typeText(p.front(), QStringLiteral(u"ä"));
    QVERIFY(p.noticeShown());
    QVERIFY(!p.notice()->geometry().intersects(p.caret()));
    QVERIFY(p.notice()->geometry().top() > p.front()->geometry().center().y());
    // The caret at the end: over the top again.
    p.key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(p.notice()->geometry().top(), p.front()->geometry().top());
    QVERIFY(!p.notice()->geometry().intersects(p.caret()));
    // A narrow window shows all of its text on more lines.
    const int oneLine = p.notice()->height();
    p.window->resize(p.window->width() / 2, p.window->height());
    QTRY_VERIFY(p.notice()->height() > oneLine);
    QCOMPARE(p.notice()->width(), p.front()->width());
}

void TestEncodingCommands::theNoticeStaysOverThePaneInFront()
{
    Program p;
    p.toldAtTheEnd();
    // Word wrap brings the other pane to the front, and a command ends by
    // giving the pane the focus back: the notice stays above it.
    for (int i = 0; i < 2; ++i) {
        p.key(Qt::Key_F6);
        const QObjectList &stack = p.front()->parentWidget()->children();
        QVERIFY(stack.indexOf(p.notice()) > stack.indexOf(p.front()));
        QCOMPARE(p.notice()->x(), p.front()->x());
        QVERIFY(!p.notice()->geometry().intersects(p.caret()));
        QVERIFY(p.noticeShown());
    }
}

void TestEncodingCommands::twoNoticesStandOneBelowTheOther()
{
    Program p;
    p.toldAtTheEnd();
    QCOMPARE(p.notice()->geometry().top(), p.front()->geometry().top());
    QVERIFY(platform::files::writeAll(p.doc(), "changed elsewhere"));
    checkDisk(p.ctx());
    Notice *disk = findNotice(p.ctx(), QStringLiteral("diskNotice"));
    QVERIFY(disk && disk->isVisible());
    QCOMPARE(disk->geometry().top(), p.notice()->geometry().bottom() + 1);
    QCOMPARE(disk->width(), p.front()->width());
    // Told again, it keeps its place below the first.
    QVERIFY(platform::files::writeAll(p.doc(), "changed again elsewhere"));
    checkDisk(p.ctx());
    QCOMPARE(disk->geometry().top(), p.notice()->geometry().bottom() + 1);
    // The one below moves up when the first goes.
    QTest::mouseClick(p.noticeButton("leave"), Qt::LeftButton);
    QCOMPARE(disk->geometry().top(), p.front()->geometry().top());
}

void TestEncodingCommands::findAndSortWorkOnTheBytesAsShown()
{
    Program p;
    p.open(kUtf8);
    // The UTF-8 o umlaut shows as "Ã¶": that is what Find finds.
    p.host.modalActions.append([](QDialog &d) {
        auto &panel = static_cast<FindPanel &>(d);
        QVERIFY(QTest::qWaitFor([&] { return panel.findBox()->hasFocus(); }));
        typeText(panel.findBox(), QStringLiteral(u"Ã¶"));
        QTest::keyClick(panel.findBox(), Qt::Key_Return);
    });
    QList<int> hits;
    testing::answerQuestions(p.host, [&](const QString &, int, const QString &) {
        hits << p.front()->selStart() << p.front()->selLength();
        return testing::scriptedAnswer(platform::answer::Cancel);
    });
    p.trigger("Msearch");
    QCOMPARE(hits, (QList<int>{1, 2}));
    QCOMPARE(p.front()->selText(), QByteArray("\xC3\xB6"));
    // Sort orders the lines by their bytes and keeps every one of them.
    sortLinesInEditor(p.ctx(), tools::SortOrder::AToZ);
    QCOMPARE(p.front()->text(), QByteArray("Gr\xC3\xBC\xC3\x9F" "e\r\nK\xC3\xB6ln\r\n"));
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8"));
    QVERIFY(!p.noticeShown());
}

void TestEncodingCommands::sortingKeepsWhatTheTextIs()
{
    Program p;
    p.open(kUtf8);
    typeText(p.front(), QStringLiteral(u"ä"));
    QVERIFY(p.noticeShown());
    // The same lines in another order: still the UTF-8 text the user was
    // told about, however its bytes read now.
    sortLinesInEditor(p.ctx(), tools::SortOrder::AToZ);
    const QByteArray sorted = p.front()->text();
    QCOMPARE(sorted.size(), kUtf8.size() + 1);
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8"));
    typeText(p.front(), QStringLiteral(u"ü"));
    QVERIFY(!p.noticeShown());
    // Only what was typed as Windows-1252 is converted; the UTF-8 stays.
    p.trigger("Mutf8");
    QCOMPARE(p.front()->text(), "\xC3\xBC" + QByteArray(sorted).replace("\xE4", "\xC3\xA4"));
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8"));
}

void TestEncodingCommands::otherLineEndsKeepWhatTheTextIs()
{
    Program p;
    p.open(kUtf8);
    typeText(p.front(), QStringLiteral(u"ä"));
    QVERIFY(p.noticeShown());
    p.trigger("Mlf");
    QCOMPARE(p.front()->text(), QByteArray("\xE4K\xC3\xB6ln\nGr\xC3\xBC\xC3\x9F" "e\n"));
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8"));
    // Only what was typed as Windows-1252 is converted; the UTF-8 stays.
    p.trigger("Mutf8");
    QCOMPARE(p.front()->text(), QByteArray("\xC3\xA4K\xC3\xB6ln\nGr\xC3\xBC\xC3\x9F" "e\n"));
}

void TestEncodingCommands::replaceAllFromStartToEndIsToldAsAnEdit()
{
    Program p;
    p.open("K" + kUtf8 + "K");
    // The hits stand first and last, so the one change they make together
    // spans the whole text: still an edit of the UTF-8 text.
    p.replace(QStringLiteral("K"), QStringLiteral(u"ä"), true);
    const QByteArray replaced = "\xE4\xE4\xC3\xB6ln\r\nGr\xC3\xBC\xC3\x9F" "e\r\n\xE4";
    QCOMPARE(p.front()->text(), replaced);
    QVERIFY(p.noticeShown());
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8"));
    p.trigger("Mutf8");
    QCOMPARE(p.front()->text(), QByteArray(replaced).replace("\xE4", "\xC3\xA4"));
}

void TestEncodingCommands::eachConversionIsOneUndoStep_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("converted");
    QTest::addColumn<QString>("before"); // the status row's word
    QTest::addColumn<QString>("after");
    QTest::newRow("UTF-8 to Windows-1252") << kUtf8 << "Mcp1252" << kUtf8As1252 << "UTF-8" << "";
    QTest::newRow("UTF-8 BOM to Windows-1252, the mark left out")
        << "\xEF\xBB\xBF" + kUtf8 << "Mcp1252" << kUtf8As1252 << "UTF-8 BOM" << "";
    QTest::newRow("Windows-1252 to UTF-8, no mark") << kUtf8As1252 << "Mutf8" << kUtf8 << "" << "UTF-8";
    QTest::newRow("euro, dash and quotes to UTF-8")
        << QByteArray("\x80 \x96 \x93q\x94") << "Mutf8"
        << QByteArray("\xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9Cq\xE2\x80\x9D") << "" << "UTF-8";
}

void TestEncodingCommands::eachConversionIsOneUndoStep()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, entry);
    QFETCH(QByteArray, converted);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Program p;
    p.open(file);
    QCOMPARE(p.shownWord(), before);
    p.window->entry(entry)->trigger();
    QVERIFY(p.host.messages.isEmpty());
    QCOMPARE(p.front()->text(), converted);
    QCOMPARE(p.shownWord(), after);
    QVERIFY(differsFromBaseline(p.ctx()));
    QCOMPARE(p.saved(), converted);
    // Undo gives back the bytes and the word, redo the conversion.
    p.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p.front()->text(), file);
    QCOMPARE(p.shownWord(), before);
    QVERIFY(!p.front()->document()->isUndoAvailable());
    p.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(p.front()->text(), converted);
    QCOMPARE(p.shownWord(), after);
}

void TestEncodingCommands::theMarkComesBackWithUtf8()
{
    Program p;
    p.open("\xEF\xBB\xBF" + kUtf8);
    p.trigger("Mcp1252");
    QCOMPARE(p.front()->text(), kUtf8As1252);
    typeText(p.front(), QStringLiteral(u"ä"));
    p.trigger("Mutf8");
    QCOMPARE(p.front()->text(), "\xEF\xBB\xBF\xC3\xA4" + kUtf8);
    QCOMPARE(p.shownWord(), QStringLiteral("UTF-8 BOM"));
    // A file that never had one gets none.
    Program q;
    q.open(kUtf8);
    q.trigger("Mcp1252");
    q.trigger("Mutf8");
    QCOMPARE(q.front()->text(), kUtf8);
}

void TestEncodingCommands::charactersWithoutAFormAreListed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QStringList>("lines"); // of the message, its choice left out
    QTest::addColumn<QByteArray>("replaced"); // after OK
    QByteArray arrows;
    QByteArray questioned;
    QStringList listed{QStringLiteral("12 characters of the text have no Windows-1252 form:")};
    for (int i = 1; i <= 12; ++i) {
        arrows += "\tline \xE2\x86\x92 \xC3\xA9\r\n";
        questioned += "\tline ? \xE9\r\n";
        if (i <= 10)
            listed << QStringLiteral(u"line %1, column 14: U+2192 \"→\"").arg(i);
    }
    listed << QStringLiteral("and 2 more");
    QTest::newRow("twelve arrows, to Windows-1252") << arrows << "Mcp1252" << QByteArray("ENG") << listed << questioned;
    QTest::newRow("an undefined byte, to UTF-8")
        << QByteArray("a\x81\r\n\x9D\xE4") << "Mutf8" << QByteArray("ENG")
        << QStringList{QStringLiteral("2 bytes of the text are undefined in Windows-1252 and have no UTF-8 form:"),
                       QStringLiteral("line 1, column 2: byte 81"), QStringLiteral("line 2, column 1: byte 9D")}
        << QByteArray("a?\r\n?\xC3\xA4");
    // Columns count bytes, as the status row does for the text as shown.
    QTest::newRow("German: a Chinese character after an a umlaut")
        << QByteArray("\xC3\xA4\xE4\xB8\xAD") << "Mcp1252" << QByteArray("DEU")
        << QStringList{QStringLiteral("1 Zeichen des Textes hat keine Windows-1252-Form:"),
                       QStringLiteral(u"Zeile 1, Spalte 3: U+4E2D \"中\"")}
        << QByteArray("\xE4?");
}

void TestEncodingCommands::charactersWithoutAFormAreListed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, entry);
    QFETCH(QByteArray, language);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, replaced);
    Program p;
    p.open(file, language);
    p.host.messageAnswers = {platform::answer::Cancel};
    p.window->entry(entry)->trigger();
    QCOMPARE(p.host.messages.size(), 1);
    const testing::ScriptedHost::Message asked = p.host.messages.first();
    QCOMPARE(asked.style, platform::mb::OkCancel | platform::mb::Exclamation | platform::mb::DefaultButton2);
    const QStringList shown = asked.text.split(QChar(13));
    QCOMPARE(shown.mid(0, lines.size()), lines);
    QCOMPARE(shown.size(), lines.size() + 2); // an empty line, then the choice
    QVERIFY(shown.last().startsWith(language == "ENG" ? QStringLiteral("OK: replace each with \"?\"")
                                                      : QStringLiteral("OK: jedes durch \"?\" ersetzen")));
    // Cancel: nothing changed, nothing to undo.
    QCOMPARE(p.front()->text(), file);
    QVERIFY(!p.front()->document()->isUndoAvailable());
    // OK: each written as "?".
    p.host.messageAnswers = {platform::answer::Ok};
    p.window->entry(entry)->trigger();
    QCOMPARE(p.front()->text(), replaced);
    p.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p.front()->text(), file);
}

void TestEncodingCommands::aConversionPastTheLimitChangesNothing()
{
    // 64,990 bytes with 20 a umlauts: in UTF-8 they would make 65,010.
    const QByteArray file = QByteArray("\xE4").repeated(20) + QByteArray(64970, 'x');
    Program p;
    p.open(file);
    p.trigger("Mutf8");
    QCOMPARE(p.host.messages.size(), 1);
    QVERIFY(p.host.messages.first().text.contains(QStringLiteral("64 kByte")));
    QCOMPARE(p.front()->text(), file);
    QVERIFY(!p.front()->document()->isUndoAvailable());
    // 64,990 bytes with ten of them grow to exactly 65,000.
    Program q;
    q.open(QByteArray("\xE4").repeated(10) + QByteArray(64980, 'x'));
    q.trigger("Mutf8");
    QVERIFY(q.host.messages.isEmpty());
    QCOMPARE(q.front()->textLength(), 65000);
}

void TestEncodingCommands::whatNeedsNoConversionIsToldAndLeft_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    const int info = platform::mb::OkOnly | platform::mb::Information;
    const QString ascii = QStringLiteral("The text holds only ASCII characters, which UTF-8 and Windows-1252 write alike: "
                                         "nothing to convert.");
    QTest::newRow("ASCII to Windows-1252") << QByteArray("abc\r\n") << "Mcp1252" << ascii << info;
    QTest::newRow("ASCII to UTF-8") << QByteArray("abc\r\n") << "Mutf8" << ascii << info;
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEH\0i\0", 6) << "Mutf8"
                            << "The text is UTF-16: these commands convert only between UTF-8 and Windows-1252."
                            << info;
    QTest::newRow("Windows-1252 to Windows-1252") << QByteArray("ab\r\nc\xE4") << "Mcp1252"
                                                  << "The text is not UTF-8: byte E4 in line 2, column 2 is part of no "
                                                     "UTF-8 character. It is Windows-1252 already: nothing to convert."
                                                  << info;
    QTest::newRow("UTF-8 to UTF-8, Cancel")
        << kUtf8 << "Mutf8"
        << QStringLiteral("The text is UTF-8 already. Convert it anyway, each byte taken as a Windows-1252 character?")
               + QChar(13) + QChar(13) + QStringLiteral("OK: convert    Cancel: leave the text as it is")
        << (platform::mb::OkCancel | platform::mb::Question | platform::mb::DefaultButton2);
}

void TestEncodingCommands::whatNeedsNoConversionIsToldAndLeft()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(int, style);
    Program p;
    p.open(file);
    p.window->entry(entry)->trigger();
    QCOMPARE(p.host.messages.size(), 1);
    QCOMPARE(p.host.messages.first().text, message);
    QCOMPARE(p.host.messages.first().style, style);
    QCOMPARE(p.front()->text(), file);
    QVERIFY(!p.front()->document()->isUndoAvailable());
}

QTEST_MAIN(TestEncodingCommands)
#include "tst_encodingcommands.moc"
