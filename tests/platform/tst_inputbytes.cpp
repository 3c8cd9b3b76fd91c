// What each way of input adds, as bytes: the same answer whether a key, the
// input method, a paste or a drop brings it, under both kinds of line break.

#include "platform/InputBytes.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTest>

using namespace quillon::platform;

namespace {
// Turns the form named in a data row into a PaneForm. Under the LF view the last value decides
// what a line break adds: LF alone when false, CR LF when true.
PaneForm formOf(const QString &name)
{
    if (name == QLatin1String("LF view, LF text"))
        return {CharTable::Cp1252, view::Breaks::Lf, false};
    if (name == QLatin1String("LF view, CR LF text"))
        return {CharTable::Cp1252, view::Breaks::Lf, true};
    if (name == QLatin1String("code page 437"))
        return {CharTable::Cp437, view::Breaks::CrLf, false};
    // "CR LF" is not compared above and ends here, with the default form. So does any misspelt
    // name, so a new form needs its own branch.
    return {};
}
} // namespace

class TestInputBytes : public QObject {
    Q_OBJECT
private slots:
    void givenText_data();
    void givenText();
    void keys_data();
    void keys();
    void ownBytesPasteAsTheyAre();
};

void TestInputBytes::givenText_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("given");
    // The bytes expected in the text, in the form's own code page: the euro sign is 0x80 by
    // default but has no place in code page 437 and becomes '?'.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("umlauts and the euro sign") << "CR LF" << QStringLiteral("\u00E4\u20AC") << QByteArray("\xE4\x80");
    // Five kinds of break in 11 characters: CR LF, CR, LF, the line separator and the paragraph
    // separator. Each becomes two bytes, which with the five letters makes 15.
    QTest::newRow("every line end becomes CR LF")
        << "CR LF" << QStringLiteral("a\r\nb\rc\nd\u2028e\u2029") << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\n");
    QTest::newRow("a lone LF under the LF view") << "LF view, LF text" << QStringLiteral("a\r\nb") << QByteArray("a\nb");
    QTest::newRow("CR LF under the LF view in a CR LF text")
        << "LF view, CR LF text" << QStringLiteral("a\nb") << QByteArray("a\r\nb");
    // The second character takes two QChars, so the three QChars given must make two bytes, not
    // three.
    QTest::newRow("a foreign character, and one past the first plane: one '?' each")
        << "CR LF" << QStringLiteral("\u4E2D\U0001F600") << QByteArray("??");
    QTest::newRow("a box-drawing character in code page 437") << "code page 437" << QStringLiteral("\u2554")
                                                             << QByteArray("\xC9");
    QTest::newRow("the euro sign outside code page 437") << "code page 437" << QStringLiteral("\u20AC")
                                                         << QByteArray("?");
}

void TestInputBytes::givenText()
{
    QFETCH(QString, form);
    QFETCH(QString, given);
    QFETCH(QByteArray, bytes);
    const PaneForm f = formOf(form);
    const Addition byText = added(f, given);
    // An Addition holds display text and a byte count. Turning the text back with the form's own
    // table and breaks shows whether it stands for the expected bytes; the next line checks that
    // the count agrees.
    QCOMPARE(view::fromDisplay(byText.shown, f.table, f.breaks), bytes);
    QCOMPARE(byText.bytes, bytes.size());
    QMimeData pasted;
    // Only text is set, not kBytesMime, so the paste has to go through the same conversion as the
    // given text.
    pasted.setText(given);
    QCOMPARE(added(f, pasted).shown, byText.shown);
    QCOMPARE(added(f, pasted).bytes, byText.bytes);
}

void TestInputBytes::keys_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    // Only the number of bytes is checked for keys.
    QTest::addColumn<qsizetype>("bytes");
    QTest::newRow("a letter") << "CR LF" << int(Qt::Key_A) << int(Qt::NoModifier) << "a" << qsizetype(1);
    QTest::newRow("Enter adds CR LF") << "CR LF" << int(Qt::Key_Return) << int(Qt::NoModifier) << "\r" << qsizetype(2);
    QTest::newRow("Enter in an LF text") << "LF view, LF text" << int(Qt::Key_Return) << int(Qt::NoModifier) << "\r"
                                         << qsizetype(1);
    QTest::newRow("Enter in a CR LF text under the LF view")
        << "LF view, CR LF text" << int(Qt::Key_Return) << int(Qt::NoModifier) << "\r" << qsizetype(2);
    QTest::newRow("Shift+Enter is Enter") << "CR LF" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "\r"
                                          << qsizetype(2);
    QTest::newRow("a line separator typed") << "LF view, LF text" << int(Qt::Key_unknown) << int(Qt::NoModifier)
                                            << "\u2028" << qsizetype(1);
    // The event does carry text here, the control character 0x01, and so does Backspace below.
    // Text alone is therefore no sign that a key adds something; the tab, a control character too,
    // does add its byte.
    QTest::newRow("Ctrl+A types nothing") << "CR LF" << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01"
                                          << qsizetype(0);
    QTest::newRow("Backspace types nothing") << "CR LF" << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "\b"
                                             << qsizetype(0);
    QTest::newRow("a tab") << "CR LF" << int(Qt::Key_Tab) << int(Qt::NoModifier) << "\t" << qsizetype(1);
    QTest::newRow("a character past the first plane") << "CR LF" << int(Qt::Key_unknown) << int(Qt::NoModifier)
                                                       << "\U0001F600" << qsizetype(1);
}

void TestInputBytes::keys()
{
    QFETCH(QString, form);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(qsizetype, bytes);
    // Built by hand, so the text is exactly the row's, whatever keyboard layout is in use.
    const QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(added(formOf(form), press).bytes, bytes);
}

void TestInputBytes::ownBytesPasteAsTheyAre()
{
    // A pane's own copy keeps every byte, a lone CR and a NUL among them.
    const QByteArray own("a\rb\0\x81\r\n", 7);
    QMimeData copied;
    copied.setData(QLatin1String(kBytesMime), own);
    // A decoy: when both formats are present, the bytes must win. Taken as text, the lone CR in
    // own would become CR LF and the 7 bytes would grow to 8.
    copied.setText(QStringLiteral("not this"));
    const Addition a = added(PaneForm{}, copied);
    QCOMPARE(a.bytes, own.size());
    // Called with the default table and breaks, to match PaneForm{}. 0x81 has no character
    // assigned in cp1252 and must still come back as itself.
    QCOMPARE(view::fromDisplay(a.shown), own);
}

QTEST_MAIN(TestInputBytes)
#include "tst_inputbytes.moc"
