// The byte-exact text box under the keyboard, the mouse and the clipboard.
#include "platform/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using quillon::platform::TextBox;
namespace view = quillon::platform::view;

namespace {
// Gives the characters the document holds, in the form view::toDisplay() returns, so a test can
// check the display apart from the bytes of text(). The raw text is used because toPlainText()
// would turn no-break spaces into plain ones and line separators into newlines, which would hide
// wrong characters. Only the block separator U+2029 is mapped, to '\n'.
QString shown(const TextBox &box)
{
    QString raw = box.document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return raw;
}

// A key as the keyboard sends it: press and release with its text.
void typeKey(QWidget *w, Qt::Key key, const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::sendKeyEvent(QTest::Press, w, key, text, mods);
    QTest::sendKeyEvent(QTest::Release, w, key, text, mods);
}

// Characters one key each, whatever they are (keyClicks only knows ASCII).
void typeText(QWidget *w, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate takes the unit behind it along, so a pair such as U+1F600 goes out as
        // one key with two UTF-16 units. Sent as two keys it would be two separate halves, and the
        // rows that expect one '?' per pair would not hold. The inner ++i keeps the low half from
        // being sent again.
        QString one(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        // Key_unknown leaves the text as the only thing that says what was typed.
        typeKey(w, Qt::Key_unknown, one);
    }
}
} // namespace

// QTest finds the private slots through the meta object and calls them itself. A slot whose name
// ends in _data fills the table for the slot of the same name, which then runs once per row, with
// init() and cleanup() around each row. So no text, undo history or focus carries over from one
// row to the next.
class TestTextBoxInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void enterInsertsCrLf_data();
    void enterInsertsCrLf();
    void typedSeparatorsAreLineBreaks_data();
    void typedSeparatorsAreLineBreaks();
    void typedCharacters_data();
    void typedCharacters();
    void severalCharactersInOneKey();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void undoAfterTypingRestoresTheBytes();

    void pasteOfPlainText_data();
    void pasteOfPlainText();
    void copyBetweenBoxesKeepsTheBytes();
    void cutThenPasteKeepsTheBytes();
    void copyOfAMarkGivesTheRealByte_data();
    void copyOfAMarkGivesTheRealByte();
    void caretStepsOverAMarkAsOneCharacter();
    void editElsewhereKeepsEveryMarkedByte();
    void pasteNextToALoneCrOrLfMakesALineBreak_data();
    void pasteNextToALoneCrOrLfMakesALineBreak();

    void keysThatJoinALoneCrAndALoneLf_data();
    void keysThatJoinALoneCrAndALoneLf();
    void cutSlotJoiningALoneCrAndALoneLf();

    void charTypedReportsTheCode_data();
    void charTypedReportsTheCode();
    void charTypedCanSwallowAKey();
    void keyDownComesFirstAndKeyUpLast();
    void clickAndMouseMove();
    void focusLostOnlyInsideTheWindow();

private:
    // Owns both boxes through the widget tree. The box pointers are valid from init() until
    // cleanup() deletes the window.
    QWidget *m_window = nullptr;
    TextBox *m_box = nullptr;
    TextBox *m_other = nullptr;
};

void TestTextBoxInput::init()
{
    m_window = new QWidget;
    auto *layout = new QHBoxLayout(m_window);
    m_box = new TextBox;
    m_other = new TextBox;
    layout->addWidget(m_box);
    layout->addWidget(m_other);
    m_window->resize(600, 300);
    m_window->show();
    // Key and focus behaviour depends on a window that is on screen and active, so init() waits
    // for the exposure first and for the focus after it. If either wait times out, QVERIFY ends
    // init() as failed and the test function is not run.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QApplication::setActiveWindow(m_window);
    m_box->setFocus(Qt::OtherFocusReason);
    QVERIFY(QTest::qWaitFor([this] { return m_box->hasFocus(); }));
    // The clipboard outlives the window, so without this a paste could pick up what an earlier row
    // copied.
    QGuiApplication::clipboard()->clear();
}

void TestTextBoxInput::cleanup()
{
    // The layout made both boxes children of the window, so this deletes them too.
    delete m_window;
    m_window = nullptr;
}

void TestTextBoxInput::enterInsertsCrLf_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The enums are stored as int because QFETCH must name the same type as the column. The test
    // casts them back.
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier);
}

void TestTextBoxInput::typedSeparatorsAreLineBreaks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("line separator") << QStringLiteral(u"\u2028");
    QTest::newRow("paragraph separator") << QStringLiteral(u"\u2029");
}

// U+2028 and U+2029 typed as text act like Enter: they put in CR LF and not a '?' or a character
// of their own.
void TestTextBoxInput::typedSeparatorsAreLineBreaks()
{
    QFETCH(QString, typed);
    QSignalSpy spy(m_box, &TextBox::charTyped);
    m_box->setText("ab");
    m_box->setSelStart(1);
    typeKey(m_box, Qt::Key_unknown, typed);
    QCOMPARE(m_box->text(), QByteArray("a\r\nb"));
    // Positions count bytes, so the break moves the caret by two, from 1 to 3, although the
    // document has only one block boundary there.
    QCOMPARE(m_box->selStart(), 3);
    QCOMPARE(spy.count(), 1);
    // One signal with code 13 stands for the whole break; the LF is not reported on its own.
    QCOMPARE(spy.at(0).at(0).toInt(), 13);
}

void TestTextBoxInput::enterInsertsCrLf()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // The lone CR further on is there to show that an inserted break leaves it alone: it must not
    // become CR LF.
    m_box->setText("ab\rc");
    m_box->setSelStart(1);
    typeKey(m_box, Qt::Key(key), QStringLiteral("\r"), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_box->text(), QByteArray("a\r\nb\rc"));
    QCOMPARE(m_box->selStart(), 3);
    // A second Enter right behind the first break must add a full CR LF of its own, which takes
    // the caret from 3 to 5.
    typeKey(m_box, Qt::Key(key), QStringLiteral("\r"), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_box->text(), QByteArray("a\r\n\r\nb\rc"));
    QCOMPARE(m_box->selStart(), 5);
    // Qt's text editors put in U+2028 for Shift+Enter by default, which is a break inside a block.
    // Here each break has to be a block boundary.
    QVERIFY(!m_box->document()->toRawText().contains(QChar::LineSeparator));
}

void TestTextBoxInput::typedCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a umlaut") << QStringLiteral(u"ä") << QByteArray("\xE4");
    QTest::newRow("sharp s") << QStringLiteral(u"ß") << QByteArray("\xDF");
    QTest::newRow("euro is 0x80") << QStringLiteral(u"€") << QByteArray("\x80");
    QTest::newRow("no-break space") << QStringLiteral(u"\u00A0") << QByteArray("\xA0");
    // The literal is split because a hex escape runs on as long as hex digits follow, and 'b' is
    // one.
    QTest::newRow("soft hyphen, shown as a mark") << QStringLiteral(u"a\u00ADb") << QByteArray("a\xAD" "b");
    QTest::newRow("curly quotes and dash") << QStringLiteral(u"\u201E\u201C\u2013") << QByteArray("\x84\x93\x96");
    QTest::newRow("outside cp1252") << QStringLiteral(u"\u4E2D\u0100") << QByteArray("??");
    QTest::newRow("surrogate pair is one ?") << QStringLiteral(u"\U0001F600x") << QByteArray("?x");
    // These characters stand in the display for bytes such as a lone CR. If typing them put them
    // into the document as they are, text() could not tell them from real marks, so they become
    // '?' like other characters without a byte.
    QTest::newRow("private marks cannot be typed")
        << QString(QChar(view::kLoneCr)) + QChar(view::kLoneLf) + QChar(view::kSoftHyphen) << QByteArray("???");
    QTest::newRow("control pictures are no bytes") << QStringLiteral(u"\u2400\u241B") << QByteArray("??");
}

void TestTextBoxInput::typedCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    m_box->setText("[]");
    m_box->setSelStart(1);
    typeText(m_box, typed);
    QCOMPARE(m_box->text(), QByteArray("[") + bytes + "]");
    // text() alone could be right while the document shows the wrong character, for example a raw
    // soft hyphen in place of its mark. Comparing with a fresh conversion of the same bytes
    // catches that.
    QCOMPARE(shown(*m_box), view::toDisplay(m_box->text()));
    // Each byte in these rows takes one caret position, marks and '?' included.
    QCOMPARE(m_box->selStart(), 1 + int(bytes.size()));
}

void TestTextBoxInput::severalCharactersInOneKey()
{
    m_box->setText({});
    // Five UTF-16 units in one key event become four bytes: 'a', one '?' for the pair, one '?' for
    // U+4E2D, and E4.
    typeKey(m_box, Qt::Key_unknown, QStringLiteral(u"a\U0001F600\u4E2Dä"));
    QCOMPARE(m_box->text(), QByteArray("a??\xE4"));
}

void TestTextBoxInput::inputMethodCommit_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("cp1252") << QStringLiteral(u"é€") << QByteArray("\xE9\x80");
    QTest::newRow("outside cp1252") << QStringLiteral(u"\u4E2D\U0001F600é") << QByteArray("??\xE9");
}

// Committed text comes in an input method event and not as a key press, so it takes another way
// into the box. The same conversion to bytes must hold there.
void TestTextBoxInput::inputMethodCommit()
{
    QFETCH(QString, commit);
    QFETCH(QByteArray, bytes);
    m_box->setText("<>");
    m_box->setSelStart(1);
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(m_box, &event);
    QCOMPARE(m_box->text(), QByteArray("<") + bytes + ">");
    QCOMPARE(shown(*m_box), view::toDisplay(m_box->text()));
}

void TestTextBoxInput::undoAfterTypingRestoresTheBytes()
{
    // The length is given because the text has a NUL in it; without it the array would end at 'c'.
    const QByteArray before("a\rb\nc\0\xA0", 7);
    m_box->setText(before);
    m_box->setSelStart(2);
    typeText(m_box, QStringLiteral(u"xyä€\u4E2D"));
    typeKey(m_box, Qt::Key_Return, QStringLiteral("\r"));
    // Five typed characters and a two-byte break make 7 bytes into 14. The first undo takes the
    // break away and leaves 12, the second brings back the 7.
    QCOMPARE(m_box->text(), QByteArray("a\rxy\xE4\x80?\r\nb\nc\0\xA0", 14));
    // The line break is one step, the typed run (cleaned keys included) another.
    QTest::keyClick(m_box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_box->text(), QByteArray("a\rxy\xE4\x80?b\nc\0\xA0", 12));
    QTest::keyClick(m_box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_box->text(), before);
    // Two undos must empty the history. This also shows that setText() leaves no step of its own
    // behind.
    QVERIFY(!m_box->document()->isUndoAvailable());
    QCOMPARE(shown(*m_box), view::toDisplay(before));
}

void TestTextBoxInput::pasteOfPlainText_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << QStringLiteral("1\r\n2") << QByteArray("1\r\n2");
    QTest::newRow("lone CR") << QStringLiteral("1\r2") << QByteArray("1\r\n2");
    QTest::newRow("lone LF") << QStringLiteral("1\n2") << QByteArray("1\r\n2");
    QTest::newRow("line separator") << QStringLiteral(u"1\u20282") << QByteArray("1\r\n2");
    QTest::newRow("paragraph separator") << QStringLiteral(u"1\u20292") << QByteArray("1\r\n2");
    QTest::newRow("outside cp1252") << QStringLiteral(u"\u4E2D\U0001F600\u0100") << QByteArray("???");
    QTest::newRow("cp1252 and no-break space") << QStringLiteral(u"ä\u00A0€") << QByteArray("\xE4\xA0\x80");
    QTest::newRow("control pictures are no bytes")
        << QStringLiteral(u"\u2400\u240D\u240A\u241B") << QByteArray("????");
    QTest::newRow("control characters are bytes")
        << QString(QChar(0)) + QStringLiteral(u"\f\x1b\u0081") << QByteArray("\0\f\x1b\x81", 4);
    QTest::newRow("mixed") << QStringLiteral(u"a\r\nb\rc\nd\u2028e\u2029f\u4E2D")
                           << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf?");
}

// With text alone on the clipboard, every kind of line end becomes CR LF. Lone CR and LF are kept
// only when the bytes come along, as in copyBetweenBoxesKeepsTheBytes().
void TestTextBoxInput::pasteOfPlainText()
{
    QFETCH(QString, clipboard);
    QFETCH(QByteArray, bytes);
    m_box->setText("[]");
    m_box->setSelStart(1);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_box->text(), QByteArray("[") + bytes + "]");
    QCOMPARE(shown(*m_box), view::toDisplay(m_box->text()));
    QCOMPARE(m_box->selStart(), 1 + int(bytes.size()));
    // One undo has to take back the whole paste, also when it held several breaks or replaced
    // characters.
    m_box->undo();
    QCOMPARE(m_box->text(), QByteArray("[]"));
}

void TestTextBoxInput::copyBetweenBoxesKeepsTheBytes()
{
    // Mixes lone ends, a NUL, a no-break space, the undefined byte 81 and a real CR LF followed by
    // LF CR, which must stay two lone ends. The length of 15 carries the text past the NUL.
    const QByteArray bytes("a\rb\nc\0d\xA0\x81\r\n\n\re\x80", 15);
    m_box->setText(bytes);
    m_box->selectAll();
    QTest::keyClick(m_box, Qt::Key_C, Qt::ControlModifier);
    // The system clipboard gets the Unicode form, CR LF and lone ends as they are.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromUtf8("a\rb\nc", 5) + QChar(0) + QStringLiteral(u"d\u00A0\u0081\r\n\n\re€"));

    m_other->setText("<>");
    m_other->setFocus(Qt::OtherFocusReason);
    m_other->setSelStart(1);
    QTest::keyClick(m_other, Qt::Key_V, Qt::ControlModifier);
    // The lone CR and LF arrive unchanged, while the same clipboard text alone would give CR LF.
    // The copy therefore has to carry more than its Unicode text.
    QCOMPARE(m_other->text(), QByteArray("<") + bytes + ">");
    QCOMPARE(shown(*m_other), view::toDisplay(m_other->text()));
    QCOMPARE(m_other->selStart(), 1 + int(bytes.size()));
    QCOMPARE(m_box->text(), bytes);
}

void TestTextBoxInput::cutThenPasteKeepsTheBytes()
{
    m_box->setText("x\ry\nz\r\nw");
    m_box->setSelStart(1);
    // Positions 1 to 3 hold CR, 'y' and LF. Cutting them leaves "xz" and the real break, and the
    // paste at the end must bring both lone ends back as they were.
    m_box->setSelLength(3);
    QCOMPARE(m_box->selText(), QByteArray("\ry\n"));
    QTest::keyClick(m_box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m_box->text(), QByteArray("xz\r\nw"));
    m_box->setSelStart(int(m_box->text().size()));
    QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_box->text(), QByteArray("xz\r\nw\ry\n"));
}

void TestTextBoxInput::copyOfAMarkGivesTheRealByte_data()
{
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QString>("clipboard");
    // Built from a count and a character, since a "\0" literal would give an empty array.
    QTest::newRow("NUL") << QByteArray(1, '\0') << QString(QChar(0));
    QTest::newRow("lone CR") << QByteArray("\r") << QStringLiteral("\r");
    QTest::newRow("lone LF") << QByteArray("\n") << QStringLiteral("\n");
    QTest::newRow("form feed") << QByteArray("\f") << QStringLiteral("\f");
    QTest::newRow("escape") << QByteArray("\x1b") << QStringLiteral("\x1b");
    QTest::newRow("DEL") << QByteArray("\x7f") << QStringLiteral("\x7f");
    QTest::newRow("undefined 81") << QByteArray("\x81") << QStringLiteral(u"\u0081");
}

void TestTextBoxInput::copyOfAMarkGivesTheRealByte()
{
    QFETCH(QByteArray, byte);
    QFETCH(QString, clipboard);
    m_box->setText("x" + byte + "y");
    m_box->setSelStart(1);
    m_box->setSelLength(1);
    QTest::keyClick(m_box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);

    // Taken back as plain text alone, the byte is the same.
    QGuiApplication::clipboard()->setText(clipboard);
    m_other->setText("<>");
    m_other->setFocus(Qt::OtherFocusReason);
    m_other->setSelStart(1);
    QTest::keyClick(m_other, Qt::Key_V, Qt::ControlModifier);
    // Setting the clipboard anew left only text on it, so a lone CR or LF comes back as a line
    // break. The other bytes return as themselves.
    QCOMPARE(m_other->text(), "<" + (byte == "\r" || byte == "\n" ? QByteArray("\r\n") : byte) + ">");
}

void TestTextBoxInput::caretStepsOverAMarkAsOneCharacter()
{
    // No CR stands directly before an LF here, so all nine bytes are single characters to the
    // caret. The final 'b' is a separate literal so that the escape before it ends at 7f.
    const QByteArray text("a\0\r\x1b\n\x81\f\x7f" "b", 9);
    m_box->setText(text);
    // Counts on setText() leaving the caret at 0, so that the first Right reaches 1.
    for (int k = 1; k <= 8; ++k) {
        QTest::keyClick(m_box, Qt::Key_Right);
        QCOMPARE(m_box->selStart(), k);
    }
    // Selects backwards from 8. At k = 8 the selection is the one byte at 7, and at k = 2 it is
    // the seven bytes from 1 to 7. selStart would not show a wrong step as clearly as the selected
    // bytes do.
    for (int k = 8; k > 1; --k) {
        QTest::keyClick(m_box, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(m_box->selLength(), 9 - k);
        QCOMPARE(m_box->selText(), text.mid(k - 1, 9 - k));
    }
    QCOMPARE(m_box->text(), text);
}

// A file as a user meets it: tab, NUL, lone CR, lone LF, escape and an
// undefined byte, edited on another line, gives back every byte.
void TestTextBoxInput::editElsewhereKeepsEveryMarkedByte()
{
    const char raw[] = "tab\t NUL\0 CR\r LF\n ESC\x1b 81\x81\r\nsecond line\r\n";
    // sizeof counts past the NUL inside the literal; the subtraction drops only the terminating
    // zero.
    const QByteArray file(raw, sizeof raw - 1);
    m_box->setText(file);
    m_box->setSelStart(int(file.indexOf("line")));
    typeText(m_box, QStringLiteral("edited "));
    // replace() changes the array it is called on, so it works on a copy and leaves file for the
    // comparison after the undo.
    QCOMPARE(m_box->text(), QByteArray(file).replace("second line", "second edited line"));
    QTest::keyClick(m_box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_box->text(), file);
}

// In each row a pasted CR or LF meets its other half in the text, and the two must merge into one
// real break. A caret that would end up between them moves behind the LF: in the first row 1 + 1 =
// 2 lies inside the break, so 3 is expected.
void TestTextBoxInput::pasteNextToALoneCrOrLfMakesALineBreak_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("pasted");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("caret");
    QTest::newRow("lone CR before a lone LF: caret behind the break")
        << QByteArray("a\nb") << 1 << 0 << QByteArray("\r") << QByteArray("a\r\nb") << 3;
    QTest::newRow("lone LF behind a lone CR") << QByteArray("a\rb") << 2 << 0 << QByteArray("\n")
                                             << QByteArray("a\r\nb") << 3;
    // The selection is the 'c' at 5, with a lone CR before it and a lone LF behind it. Five pasted
    // bytes would put the caret at 10, inside the second merged break, so it goes to 11.
    QTest::newRow("both ends, over a selection")
        << QByteArray("a\r\nb\rc\nd") << 5 << 1 << QByteArray("\nmid\r") << QByteArray("a\r\nb\r\nmid\r\nd") << 11;
    // A paste of many lines is looked at in the document's whole text.
    const QByteArray lines = QByteArray("line\r\n").repeated(1000);
    // The same case with 6002 pasted bytes: 5 + 6002 = 6007 is inside the last break, so the caret
    // belongs at 6008.
    QTest::newRow("both ends of a paste of a thousand lines")
        << QByteArray("a\r\nb\rc\nd") << 5 << 1 << QByteArray("\n") + lines + "\r"
        << QByteArray("a\r\nb\r\n") + lines + "\r\nd" << int(6 + lines.size() + 2);
}

void TestTextBoxInput::pasteNextToALoneCrOrLfMakesALineBreak()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QByteArray, pasted);
    QFETCH(QByteArray, result);
    QFETCH(int, caret);

    auto *data = new QMimeData;
    // Offers the bytes and a text form together, as the results need the lone ends kept: a paste
    // from the text alone would already have made CR LF of them.
    data->setData(QStringLiteral("application/x-quillon-bytes"), pasted);
    data->setText(QString::fromLatin1(pasted));
    // The clipboard takes ownership of data, so it is not deleted here and each row needs a new
    // object.
    QGuiApplication::clipboard()->setMimeData(data);

    m_box->setText(text);
    m_box->setSelStart(start);
    m_box->setSelLength(length);
    QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_box->text(), result);
    QCOMPARE(shown(*m_box), view::toDisplay(result));
    // A merged pair must split the block and not remain as two marks side by side. Three breaks in
    // the result, for example, mean four blocks.
    QCOMPARE(m_box->document()->blockCount(), int(result.count("\r\n")) + 1);
    QCOMPARE(m_box->selStart(), caret);
    // Paste and merge are one step for undo and redo, and both directions must restore the display
    // as well as the bytes.
    m_box->undo();
    QCOMPARE(m_box->text(), text);
    QCOMPARE(shown(*m_box), view::toDisplay(text));
    m_box->redo();
    QCOMPARE(m_box->text(), result);
    QCOMPARE(shown(*m_box), view::toDisplay(result));
}

void TestTextBoxInput::keysThatJoinALoneCrAndALoneLf_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("caret");
    // Removing the 'x' at 2 brings CR and LF together. The caret would stand at 2, between them,
    // and goes to 3.
    QTest::newRow("Backspace") << QByteArray("a\rx\nb") << 3 << 0 << int(Qt::Key_Backspace) << 0
                               << QByteArray("a\r\nb") << 3;
    QTest::newRow("Delete") << QByteArray("a\rx\nb") << 2 << 0 << int(Qt::Key_Delete) << 0
                            << QByteArray("a\r\nb") << 3;
    QTest::newRow("Delete a selection") << QByteArray("a\rxyz\nb") << 2 << 3 << int(Qt::Key_Delete) << 0
                                        << QByteArray("a\r\nb") << 3;
    QTest::newRow("Ctrl+X") << QByteArray("\rxy\n") << 1 << 2 << int(Qt::Key_X) << int(Qt::ControlModifier)
                            << QByteArray("\r\n") << 2;
    // Only the CR next to the LF joins it; the first one stays lone.
    QTest::newRow("Shift+Delete cuts") << QByteArray("\r\rxy\n") << 2 << 2 << int(Qt::Key_Delete)
                                       << int(Qt::ShiftModifier) << QByteArray("\r\r\n") << 3;
    // The caret at 4 is behind a real break, so Backspace removes two bytes at once. The lone CR
    // before it and the lone LF behind it then meet and form a new break.
    QTest::newRow("Backspace over a break") << QByteArray("a\r\r\n\nb") << 4 << 0 << int(Qt::Key_Backspace) << 0
                                            << QByteArray("a\r\nb") << 3;
}

// Deleting what stands between a lone CR and a lone LF must leave one real break, whichever key
// does it. After the undos the caret may stand anywhere from start to start + max(length, 1); for
// the row that deletes a selection at 2 of length 3 that is 2 to 5.
void TestTextBoxInput::keysThatJoinALoneCrAndALoneLf()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QByteArray, result);
    QFETCH(int, caret);

    m_box->setText(text);
    m_box->setSelStart(start);
    m_box->setSelLength(length);
    QTest::keyClick(m_box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_box->text(), result);
    QCOMPARE(shown(*m_box), view::toDisplay(result));
    QCOMPARE(m_box->document()->blockCount(), int(result.count("\r\n")) + 1);
    QCOMPARE(m_box->selStart(), caret);
    QCOMPARE(m_box->selLength(), 0);
    // Typing goes on at the caret, and one undo takes back key and merge.
    typeText(m_box, QStringLiteral("Q"));
    // The 'Q' must land behind the break and be an undo step of its own, so that the first Ctrl+Z
    // stops at the merged text.
    QCOMPARE(m_box->text(), result.left(caret) + "Q" + result.mid(caret));
    QTest::keyClick(m_box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_box->text(), result);
    QTest::keyClick(m_box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_box->text(), text);
    QCOMPARE(shown(*m_box), view::toDisplay(text));
    // The caret comes back to the place of the edit, not to the start.
    QVERIFY2(m_box->selStart() >= start && m_box->selStart() <= start + qMax(length, 1),
             qPrintable(QString::number(m_box->selStart())));
}

void TestTextBoxInput::cutSlotJoiningALoneCrAndALoneLf()
{
    // The menu's Cut calls the slot directly, past keyPressEvent.
    m_box->setText("1\r234\n5");
    m_box->setSelStart(2);
    m_box->setSelLength(3);
    m_box->cut();
    QCOMPARE(m_box->text(), QByteArray("1\r\n5"));
    // The merge makes two blocks of one, and the undo below has to join them again, because lone
    // ends do not split a block.
    QCOMPARE(m_box->document()->blockCount(), 2);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("234"));
    m_box->undo();
    QCOMPARE(m_box->text(), QByteArray("1\r234\n5"));
    QCOMPARE(m_box->document()->blockCount(), 1);
}

void TestTextBoxInput::charTypedReportsTheCode_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code"); // -1: no character
    QTest::newRow("letter") << int(Qt::Key_A) << QStringLiteral("a") << int('a');
    QTest::newRow("Escape") << int(Qt::Key_Escape) << QStringLiteral("\x1b") << 27;
    QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("\r") << 13;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QStringLiteral("\b") << 8;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << QStringLiteral("\t") << 9;
    QTest::newRow("euro") << int(Qt::Key_unknown) << QStringLiteral(u"€") << 0x80;
    QTest::newRow("a umlaut") << int(Qt::Key_unknown) << QStringLiteral(u"ä") << 0xE4;
    QTest::newRow("outside cp1252") << int(Qt::Key_unknown) << QStringLiteral(u"\u4E2D") << int('?');
    QTest::newRow("surrogate pair") << int(Qt::Key_unknown) << QStringLiteral(u"\U0001F600") << int('?');
    // The key carries a text, 7f, and still must not be reported as a character. Backspace, Escape
    // and Tab, which are control characters too, are reported.
    QTest::newRow("Delete types nothing") << int(Qt::Key_Delete) << QStringLiteral("\x7f") << -1;
    QTest::newRow("arrow types nothing") << int(Qt::Key_Left) << QString() << -1;
}

void TestTextBoxInput::charTypedReportsTheCode()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, code);
    QSignalSpy spy(m_box, &TextBox::charTyped);
    m_box->setText("ab");
    m_box->setSelStart(1);
    // The key events are delivered before typeKey() returns, so the spy can be read without
    // waiting.
    typeKey(m_box, Qt::Key(key), text);
    if (code < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), code);
    }
}

void TestTextBoxInput::charTypedCanSwallowAKey()
{
    QList<int> seen;
    // Both objects live in the same thread, so the lambda runs during the emit, and the box can
    // read the flag before it puts the character in.
    connect(m_box, &TextBox::charTyped, this, [&seen](int code, bool *consumed) {
        seen.append(code);
        if (code == 'x' || code == 13 || code == 27)
            *consumed = true;
    });
    m_box->setText("ab");
    m_box->setSelStart(1);
    typeText(m_box, QStringLiteral("yxz"));
    typeKey(m_box, Qt::Key_Return, QStringLiteral("\r"));
    typeKey(m_box, Qt::Key_Escape, QStringLiteral("\x1b"));
    QCOMPARE(m_box->text(), QByteArray("ayzb"));
    // Swallowed keys are reported as well; only their effect on the text is missing. The
    // parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(seen, (QList<int>{'y', 'x', 'z', 13, 27}));
}

void TestTextBoxInput::keyDownComesFirstAndKeyUpLast()
{
    QStringList order;
    connect(m_box, &TextBox::keyDown, this, [&](QKeyEvent *e) {
        // Each entry records the text at the moment of the signal, which shows whether the
        // character was already in the box.
        order << QStringLiteral("down %1 %2").arg(e->key(), 0, 16).arg(QString::fromLatin1(m_box->text()));
    });
    connect(m_box, &TextBox::charTyped, this, [&](int code, bool *) {
        order << QStringLiteral("char %1 %2").arg(code).arg(QString::fromLatin1(m_box->text()));
    });
    connect(m_box, &TextBox::keyUp, this, [&](QKeyEvent *e) {
        order << QStringLiteral("up %1 %2").arg(e->key(), 0, 16).arg(QString::fromLatin1(m_box->text()));
    });
    m_box->setText({});
    QTest::keyClick(m_box, Qt::Key_K);
    QTest::keyClick(m_box, Qt::Key_Right);
    // The box is still empty at keyDown and at charTyped, so those entries end in a space, and 'k'
    // (107) is there only at keyUp. The Right key (1000014) gives no char entry.
    QCOMPARE(order, (QStringList{"down 4b ", "char 107 ", "up 4b k", "down 1000014 k", "up 1000014 k"}));
}

void TestTextBoxInput::clickAndMouseMove()
{
    QSignalSpy clicked(m_box, &TextBox::clicked);
    QSignalSpy moved(m_box, &TextBox::mouseMoved);
    m_box->setText("first line\r\nsecond line");
    m_box->setSelStart(0);
    // cursorRect() is in viewport coordinates, so the click goes to the viewport. The spot is next
    // to the caret's place before the 's' of the second line.
    const QRect second = m_box->cursorRect(QTextCursor(m_box->document()->findBlockByNumber(1)));
    QTest::mouseClick(m_box->viewport(), Qt::LeftButton, {}, second.center() + QPoint(1, 0));
    QCOMPARE(clicked.count(), 1);
    // Ten letters and the two bytes of CR LF come before the second line.
    QCOMPARE(m_box->selStart(), 12);
    QTest::mouseMove(m_box->viewport(), QPoint(20, 5));
    // The move can arrive later through the event loop and more than once, so this waits and asks
    // for at least one.
    QTRY_VERIFY(moved.count() >= 1);
}

void TestTextBoxInput::focusLostOnlyInsideTheWindow()
{
    QSignalSpy lost(m_box, &TextBox::focusLost);
    m_other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_other->hasFocus());
    QCOMPARE(lost.count(), 1);

    m_box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(m_box->hasFocus());
    // Another window or a popup taking the focus is no loss.
    QFocusEvent toWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Events sent by hand reach the box with the chosen reason but do not move the real focus, so
    // the box can get several in a row. The count must stay at 1 for the window and the popup and
    // rise to 2 for the mouse.
    QApplication::sendEvent(m_box, &toWindow);
    QFocusEvent toPopup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(m_box, &toPopup);
    QCOMPARE(lost.count(), 1);
    QFocusEvent byMouse(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(m_box, &byMouse);
    QCOMPARE(lost.count(), 2);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, behind the definition.
QTEST_MAIN(TestTextBoxInput)
#include "tst_textboxinput.moc"
