// The byte-exact text box without the keyboard: the display mapping, the
// round-trip law, byte offsets and programmatic edits.
#include "platform/Cp1252.h"
#include "platform/EditRun.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QFontInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <optional>

using quillon::platform::CharTable;
using quillon::platform::EditRun;
using quillon::platform::TextBox;
namespace view = quillon::platform::view;
// CharTable is a column type in the data tables below. QTest carries column values inside a
// QVariant, so the type has to be a registered metatype, and the macro must stand at global scope.
Q_DECLARE_METATYPE(quillon::platform::CharTable)
namespace cp1252 = quillon::platform::cp1252;

namespace {
constexpr QChar kCr(view::kLoneCr);
constexpr QChar kLf(view::kLoneLf);
constexpr QChar kFf(view::kFormFeed);

// The character the widget holds for a byte standing alone.
QChar shownAlone(int byte)
{
    switch (byte) {
    case '\r':
        return kCr;
    case '\n':
        return kLf;
    case '\f':
        return kFf;
    case 0xAD:
        return QChar(view::kSoftHyphen);
    default:
        // NUL, escape and the other controls end up here too: the widget holds them under their
        // own code point, and only the drawing turns them into marks. Byte 0x80 gives U+20AC, and
        // the undefined 0x81 gives U+0081.
        return QChar(cp1252::toUnicode(uchar(byte)));
    }
}

// What the widget holds, with its line breaks as '\n'.
QString shown(const TextBox &box)
{
    // toRawText rather than toPlainText, because the latter turns no-break spaces into plain
    // spaces and would hide the difference between 0xA0 and 0x20. Raw text separates blocks with
    // U+2029, which is mapped to a line feed to match view::toDisplay.
    QString raw = box.document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return raw;
}

// True only for an offset strictly inside a pair; the bounds are tested first so that neither
// index leaves the array. In "\r\r\n" offset 2 is inside the pair and offset 1 is not, since the
// first CR stands alone.
bool betweenCrAndLf(const QByteArray &s, qsizetype k)
{
    return k > 0 && k < s.size() && s[k - 1] == '\r' && s[k] == '\n';
}

// Offsets as the box rounds them: a start between CR and LF moves before the
// CR, an end there moves past the LF.
qsizetype roundedStart(const QByteArray &s, qsizetype k)
{
    // Clamping comes before the pair test, so negative offsets and offsets past the end are valid
    // input. In "ab\r\ncd" a start of 3 becomes 2, and -4 becomes 0.
    k = qBound<qsizetype>(0, k, s.size());
    return betweenCrAndLf(s, k) ? k - 1 : k;
}
qsizetype roundedEnd(const QByteArray &s, qsizetype k)
{
    // The mirror of roundedStart: in "ab\r\ncd" an end of 3 becomes 4. Start and end thus move
    // apart, and a selection that touches half a break takes in the whole of it.
    k = qBound<qsizetype>(0, k, s.size());
    return betweenCrAndLf(s, k) ? k + 1 : k;
}

// Builds the failure message for texts too long to print whole. The sizes come first because one
// text may be a prefix of the other; the index is then the shorter size.
QString firstDifference(const QByteArray &got, const QByteArray &want)
{
    qsizetype i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    // The excerpt starts four bytes before the difference and runs for ten: a difference at 100
    // shows bytes 96 to 105. Near the start qMax keeps the window from beginning below 0, and mid
    // cuts it off at the end of the text.
    return QStringLiteral("sizes %1/%2, first difference at %3: got %4, want %5")
        .arg(got.size()).arg(want.size()).arg(i)
        .arg(QString::fromLatin1(got.mid(qMax<qsizetype>(0, i - 4), 10).toHex(' ')))
        .arg(QString::fromLatin1(want.mid(qMax<qsizetype>(0, i - 4), 10).toHex(' ')));
}

// The order of the values matters: tests cast i % 3 to this type to go through the three kinds in
// turn.
enum class Kind { Arbitrary, LineEndHeavy, Lines };

// Returns exactly length bytes. The same generator state gives the same bytes, so a failing case
// comes back on the next run.
QByteArray randomBytes(QRandomGenerator &rng, qsizetype length, Kind kind)
{
    // CR and LF are listed twice, so half of all draws are line-end bytes. That makes pairs, lone
    // bytes and runs such as CR CR LF LF frequent even in short texts.
    static const char lineEndHeavy[] = {'\r', '\n', '\r', '\n', 'a', '\0', '\xA0', '\x80'};
    QByteArray s;
    s.reserve(length);
    while (s.size() < length) {
        switch (kind) {
        case Kind::Arbitrary:
            s.append(static_cast<char>(rng.bounded(256)));
            break;
        case Kind::LineEndHeavy:
            s.append(lineEndHeavy[rng.bounded(int(sizeof lineEndHeavy))]);
            break;
        case Kind::Lines: {
            // Of a hundred draws about eight give a CR LF, one a lone CR and one a lone LF; the
            // remaining ninety give a byte from 0x20 to 0xFF. A lone CR followed by a lone LF
            // still makes a pair, so callers count the breaks in the finished bytes.
            const int r = rng.bounded(100);
            if (r < 8)
                s.append("\r\n");
            else if (r == 8)
                s.append('\r');
            else if (r == 9)
                s.append('\n');
            else
                s.append(static_cast<char>(0x20 + rng.bounded(0xE0)));
            break;
        }
        }
    }
    // The CR LF branch adds two bytes and can overshoot by one. With nine of ten bytes filled it
    // reaches eleven, and the cut leaves a lone CR at the end.
    s.truncate(length);
    return s;
}

// Names a data row after its byte, padded to two digits: 10 gives "byte 0x0a".
QByteArray displayName(int byte)
{
    return QByteArray("byte 0x") + QByteArray::number(byte, 16).rightJustified(2, '0');
}

// A pane on the screen, black on white, in a face large enough to tell marks
// apart by their pixels.
void showLarge(TextBox &box, bool wrap, int width)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(20);
    box.setFont(font);
    box.setColors(Qt::black, Qt::white);
    box.setWrap(wrap);
    box.resize(width, 200);
    box.show();
    // The callers measure caret rectangles and grab pixels straight after this, so the window has
    // to be on the screen with its final size first.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
}

// The pixels of the character at a widget position, in viewport coordinates:
// from the caret before it to the caret behind it (a mark is two cells wide).
QRect cellOf(const TextBox &box, int position)
{
    // A cursor of its own, so that measuring leaves the box's caret and selection alone. The
    // position behind the character must exist in the document as well, because the right edge is
    // read there.
    QTextCursor c(box.document());
    c.setPosition(position);
    const QRect left = box.cursorRect(c);
    c.setPosition(position + 1);
    const QRect right = box.cursorRect(c);
    // The caret behind the character may stand on the next screen line, when the text wraps there
    // or a block ends. The difference of the two left edges then says nothing, and the width of an
    // "x" takes its place.
    const int width = right.top() == left.top() && right.left() > left.left()
                          ? right.left() - left.left()
                          : int(QFontMetricsF(box.font()).horizontalAdvance(QLatin1Char('x')));
    return QRect(left.left(), left.top(), width, left.height());
}

// Grabs the viewport and not the whole box, so that pixel coordinates agree with cursorRect, which
// knows nothing of the frame. The fixed format lets two shots be compared with == and drops the
// alpha channel.
QImage shot(TextBox &box)
{
    return box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The darkest and the lightest grey in an image.
std::pair<int, int> grayRange(const QImage &image)
{
    // The limits start reversed so that the first pixel sets both. An image without pixels gives
    // {255, 0}.
    int low = 255;
    int high = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int gray = qGray(image.pixel(x, y));
            low = qMin(low, gray);
            high = qMax(high, gray);
        }
    }
    return {low, high};
}

// On the white ground that showLarge sets, 255 means that nothing at all is drawn in the image,
// and 0 means full black text or caret.
int darkest(const QImage &image)
{
    return grayRange(image).first;
}

// The cell's average colour.
QColor mean(const QImage &image)
{
    qint64 r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    }
    // At least 1, so that an empty image gives black instead of a division by zero. The divisions
    // cut off the fraction, which the wide margins of the callers allow for.
    const qint64 n = qMax<qint64>(1, qint64(image.width()) * image.height());
    return QColor(int(r / n), int(g / n), int(b / n));
}
} // namespace

// QTest runs each private slot as a test, and a slot named with _data fills the rows for the test
// of the same name. Boxes are local to their test and the random generators start from fixed
// seeds, so no test depends on another and random cases repeat exactly.
class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void roundTripOfRandomBytes();
    void setTextPutsTheCaretAtTheStart();

    void cleanInput_data();
    void cleanInput();

    void offsetsMapBothWays();
    void selectionInBytes_data();
    void selectionInBytes();
    void selectionMadeInTheWidgetReadsInBytes();

    void editReplacesTheSelection_data();
    void editReplacesTheSelection();
    void randomEditsChangeOnlyTheirPlace();
    void mergedLineBreakIsOneUndoStep_data();
    void mergedLineBreakIsOneUndoStep();
    void editRunEndsAsSelectAndSetSelText();
    void editRunKeepsTheBytesUnderEitherTable_data();
    void editRunKeepsTheBytesUnderEitherTable();
    void editRunShowsItsSelectionOnlyWhenAsked();
    void loneLfViewKeepsEveryByte();
    void lineStartsAreTheRulesAfterEveryChange_data();
    void lineStartsAreTheRulesAfterEveryChange();

    void markOfEveryByte_data();
    void markOfEveryByte();
    void everyMarkNamesItsOwnByte();
    void marksAreDrawnApart_data();
    void marksAreDrawnApart();
    void aLineFullOfMarksKeepsThemNarrow();
    void aLongLineLooksAsAShortOne_data();
    void aLongLineLooksAsAShortOne();
    void aLineWithManyMarksLaysThemOutAsBefore();
    void aChangeOfFaceLaysLongLinesOutAgain();
    void selectedMarkStandsOnTheSelectionColour();
    void caretBeforeAMarkShows();

    void noBreakSpaceSurvives();
    void colorsWrapAndTabStops();
};

void TestTextBox::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("display"); // with line breaks as '\n'

    for (int b = 0; b < 256; ++b)
        QTest::newRow(displayName(b).constData()) << QByteArray(1, char(b)) << QString(shownAlone(b));
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("CR LF") << QByteArray("\r\n") << QStringLiteral("\n");
    QTest::newRow("lone CR inside a line") << QByteArray("a\rb") << QString(u'a') + kCr + u'b';
    QTest::newRow("lone LF inside a line") << QByteArray("a\nb") << QString(u'a') + kLf + u'b';
    // The length is given because a byte array built from a plain literal would end at the NUL.
    // The same holds for the other literals with a NUL inside.
    QTest::newRow("NUL inside a line") << QByteArray("a\0b", 3) << QString(u'a') + QChar(0) + u'b';
    QTest::newRow("form feed inside a line") << QByteArray("a\fb") << QString(u'a') + kFf + u'b';
    // The first CR is alone and the second belongs to the LF. Pairing the first one, or both,
    // would lose a byte on the way back.
    QTest::newRow("CR CR LF") << QByteArray("\r\r\n") << QString(kCr) + u'\n';
    QTest::newRow("CR LF LF") << QByteArray("\r\n\n") << QStringLiteral("\n") + kLf;
    QTest::newRow("LF CR") << QByteArray("\n\r") << QString(kLf) + kCr;
    QTest::newRow("CR LF CR LF") << QByteArray("\r\n\r\n") << QStringLiteral("\n\n");
    QTest::newRow("CR CR LF LF") << QByteArray("\r\r\n\n") << QString(kCr) + u'\n' + kLf;
    QTest::newRow("closing lone CR") << QByteArray("ab\r") << QString(u'a') + u'b' + kCr;
    QTest::newRow("opening lone LF") << QByteArray("\nab") << QString(kLf) + u'a' + u'b';
    QTest::newRow("no-break space, euro, undefined 0x81")
        << QByteArray("\xA0\x80\x81") << QStringLiteral(u"\u00A0\u20AC\u0081");
    QTest::newRow("lines of text") << QByteArray("one\r\ntwo\r\n\r\nfour")
                                   << QStringLiteral("one\ntwo\n\nfour");
    // In ascending order LF (0x0A) comes before CR (0x0D), and CR is followed by 0x0E. No pair
    // arises, so the expected text is simply each byte's lone form in turn.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QString allShown;
    for (int b = 0; b < 256; ++b)
        allShown += shownAlone(b);
    QTest::newRow("all 256 bytes ascending") << all << allShown;
}

void TestTextBox::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, display);

    // The two free functions are checked before the widget is involved, so a failure here points
    // to the mapping and a failure further down to the box.
    QCOMPARE(view::toDisplay(bytes), display);
    QCOMPARE(view::fromDisplay(display), bytes);

    TextBox box;
    box.setText(bytes);
    QCOMPARE(box.text(), bytes);
    // The length counts bytes, not widget characters: "\r\n" has length 2 although the document
    // holds it as a single block break.
    QCOMPARE(box.textLength(), int(bytes.size()));
    QCOMPARE(shown(box), display);
    // Only CR LF starts a new block, and a document has one block even when empty, hence the one
    // added. Lone CR and LF stay inside their block.
    QCOMPARE(box.document()->blockCount(), int(bytes.count("\r\n")) + 1);
}

void TestTextBox::roundTripOfRandomBytes()
{
    QRandomGenerator rng(0x51C0FFEE);
    TextBox box;
    // Nine of the 360 cases have the full 65000 bytes. As 40 leaves a remainder of 1 when divided
    // by 3, the long cases 0, 40, 80 and so on fall on all three kinds, three times each.
    for (int i = 0; i < 360; ++i) {
        const auto kind = static_cast<Kind>(i % 3);
        qsizetype length;
        if (i % 40 == 0)
            length = 65000;
        else if (i % 8 == 0)
            length = rng.bounded(65001);
        else
            length = rng.bounded(3000);
        const QByteArray s = randomBytes(rng, length, kind);
        box.setText(s);
        const QByteArray back = box.text();
        // Uses QVERIFY2 with firstDifference because the arrays can be 65000 bytes long; the
        // message names the case and the place instead of the start of both texts.
        QVERIFY2(back == s, qPrintable(QStringLiteral("case %1: ").arg(i) + firstDifference(back, s)));
        QCOMPARE(box.textLength(), int(s.size()));
        QCOMPARE(box.document()->blockCount(), int(s.count("\r\n")) + 1);
    }
}

void TestTextBox::setTextPutsTheCaretAtTheStart()
{
    TextBox box;
    box.setText("abc\r\ndef");
    QCOMPARE(box.selStart(), 0);
    // A caret away from 0 and a selection ("de") are set up first, so that the second setText has
    // something to reset.
    box.setSelStart(5);
    box.setSelLength(2);
    box.setText("xyz\r\n\r\nuvw");
    QCOMPARE(box.selStart(), 0);
    QCOMPARE(box.selLength(), 0);
}

// Here the input is Unicode text, not bytes, and every form of line end becomes a break. That
// differs from setText, where a lone CR or LF is a byte to be kept.
void TestTextBox::cleanInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("CR LF is one break") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\nb");
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    // LF followed by CR is not a pair, so each of them counts as a break of its own.
    QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QStringLiteral("a\n\nb");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral(u"a\u2028b\u2029c") << QStringLiteral("a\nb\nc");
    // U+1F600 takes two UTF-16 units. Replacing unit by unit would give four question marks before
    // the x instead of three.
    QTest::newRow("outside cp1252, one ? per code point")
        << QStringLiteral(u"\u4E2D\U0001F600\u0100x") << QStringLiteral("???x");
    // These characters stand for bytes inside the widget. If they passed through, foreign text
    // holding them would turn into CR, LF or form feed bytes on the way back.
    QTest::newRow("private marks are not bytes")
        << QString(kCr) + kLf + kFf << QStringLiteral("???");
    QTest::newRow("control pictures are not bytes")
        << QStringLiteral(u"\u2400\u240D\u240A\u241B") << QStringLiteral("????");
    QTest::newRow("form feed takes its private character") << QStringLiteral("a\fb") << QString(u'a') + kFf + u'b';
    QTest::newRow("soft hyphen takes its private character")
        << QStringLiteral(u"a\u00ADb") << QString(u'a') + QChar(view::kSoftHyphen) + u'b';
    // A high surrogate before a letter, a low one with no high one before it, and a high one at
    // the very end, where there is no next unit to look at.
    QTest::newRow("a surrogate without its pair is one ?")
        << QString(QChar(0xD83D)) + u'a' + QChar(0xDE00) + QChar(0xD83D) << QStringLiteral("?a??");
    QTest::newRow("CR at the end, CR LF at the start") << QStringLiteral("\r\nab\r") << QStringLiteral("\nab\n");
    // U+0081 stays because it is the character of the undefined byte 0x81, so it has a byte to go
    // back to, as the tab does.
    QTest::newRow("cp1252 stays") << QStringLiteral(u"äß€\u00A0\u0081\t")
                                  << QStringLiteral(u"äß€\u00A0\u0081\t");
}

void TestTextBox::cleanInput()
{
    QFETCH(QString, input);
    QFETCH(QString, cleaned);
    QCOMPARE(view::cleanInput(input), cleaned);
}

// Checks byte to position and back at every offset, in both rounding directions, then position to
// byte and back at every position. Edits and selections rest on this mapping, so a slip of one
// here would move them.
void TestTextBox::offsetsMapBothWays()
{
    QRandomGenerator rng(77);
    TextBox box;
    for (int i = 0; i < 60; ++i) {
        const QByteArray s = randomBytes(rng, rng.bounded(400), i % 2 ? Kind::LineEndHeavy : Kind::Lines);
        box.setText(s);
        for (int k = 0; k <= s.size(); ++k) {
            // The plain call rounds an offset inside a CR LF down, the call with true rounds it
            // up. For the pair in "ab\r\ncd" offset 3 comes back as 2 and as 4; at any other
            // offset both calls agree.
            const int down = box.byteOffsetOf(box.positionOf(k));
            const int up = box.byteOffsetOf(box.positionOf(k, true));
            if (betweenCrAndLf(s, k)) {
                QCOMPARE(down, k - 1);
                QCOMPARE(up, k + 1);
            } else {
                QCOMPARE(down, k);
                QCOMPARE(up, k);
            }
        }
        // characterCount includes the closing paragraph separator, so the valid cursor positions
        // run from 0 to the count less one. "ab" counts 3 and has positions 0, 1 and 2.
        const int positions = box.document()->characterCount();
        for (int p = 0; p < positions; ++p) {
            const int byte = box.byteOffsetOf(p);
            // A position never maps into the middle of a pair, because the widget has no place
            // there. That is why the way from a position to its byte and back is exact for every
            // position.
            QVERIFY(!betweenCrAndLf(s, byte));
            QCOMPARE(box.positionOf(byte), p);
        }
        // Offsets outside the text are clamped to its first and last position rather than refused.
        QCOMPARE(box.positionOf(-5), 0);
        QCOMPARE(box.positionOf(int(s.size()) + 5), positions - 1);
    }
}

// start and length are what the test asks for; selStart, selLength and selText are what the box
// must report after rounding and clamping.
void TestTextBox::selectionInBytes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QByteArray>("selText");

    const QByteArray ab("ab\r\ncd");
    QTest::newRow("inside a line") << ab << 0 << 2 << 0 << 2 << QByteArray("ab");
    QTest::newRow("CR LF counts two") << ab << 1 << 4 << 1 << 4 << QByteArray("b\r\nc");
    QTest::newRow("after the break") << ab << 4 << 2 << 4 << 2 << QByteArray("cd");
    QTest::newRow("start between CR and LF moves before the CR") << ab << 3 << 0 << 2 << 0 << QByteArray();
    // The end is 1 + 2 = 3, inside the pair, and moves to 4. The reported length is therefore 3,
    // one more than was asked for.
    QTest::newRow("end between CR and LF moves past the LF") << ab << 1 << 2 << 1 << 3 << QByteArray("b\r\n");
    // The length counts from the start after rounding: 3 becomes 2, the end 2 + 1 = 3 becomes 4,
    // and the length is 2. Counting from the 3 that was asked for gives the same end here, but not
    // in the next row but one.
    QTest::newRow("both between CR and LF") << ab << 3 << 1 << 2 << 2 << QByteArray("\r\n");
    QTest::newRow("length past the end stops at the end") << ab << 3 << 99 << 2 << 4 << QByteArray("\r\ncd");
    QTest::newRow("start past the end is the end") << ab << 99 << 3 << 6 << 0 << QByteArray();
    QTest::newRow("negative start and length") << ab << -4 << -1 << 0 << 0 << QByteArray();
    QTest::newRow("lone CR and lone LF count one each")
        << QByteArray("a\rb\nc") << 1 << 3 << 1 << 3 << QByteArray("\rb\n");
    // Offset 2 lies between a lone CR and the CR of the pair. Both neighbours are CR, so it is a
    // valid place and does not move.
    QTest::newRow("CR CR LF: after the first CR is no break")
        << QByteArray("a\r\r\nb") << 2 << 0 << 2 << 0 << QByteArray();
    QTest::newRow("CR CR LF: the lone CR alone")
        << QByteArray("a\r\r\nb") << 1 << 1 << 1 << 1 << QByteArray("\r");
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << 1 << 2 << 1 << 2 << QByteArray("\n\r");
    QTest::newRow("NUL and no-break space")
        << QByteArray("x\0\xA0y", 4) << 1 << 2 << 1 << 2 << QByteArray("\0\xA0", 2);
    // Offset 3 is inside the second pair and moves to 2. The end 2 + 2 = 4 lies between two
    // breaks, where nothing needs rounding, so exactly one break is selected.
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n\r\n") << 3 << 2 << 2 << 2 << QByteArray("\r\n");
}

void TestTextBox::selectionInBytes()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QByteArray, selText);

    TextBox box;
    box.setText(text);
    // The start has to be set before the length: setting it collapses the selection, and the
    // length is then counted from it.
    box.setSelStart(start);
    QCOMPARE(box.selStart(), selStart);
    QCOMPARE(box.selLength(), 0);
    box.setSelLength(length);
    QCOMPARE(box.selStart(), selStart);
    QCOMPARE(box.selLength(), selLength);
    QCOMPARE(box.selText(), selText);
    // A second length counts from the same start; the caret sits at the end.
    box.setSelLength(0);
    QCOMPARE(box.selStart(), selStart);
    QCOMPARE(box.selLength(), 0);
    QCOMPARE(box.text(), text);
}

void TestTextBox::selectionMadeInTheWidgetReadsInBytes()
{
    QRandomGenerator rng(4711);
    TextBox box;
    for (int i = 0; i < 200; ++i) {
        const QByteArray s = randomBytes(rng, rng.bounded(300), static_cast<Kind>(i % 3));
        box.setText(s);
        // One less than the count leaves the last valid position, so bounded(positions + 1) can
        // also pick the very end of the text.
        const int positions = box.document()->characterCount() - 1;
        QTextCursor c(box.document());
        c.setPosition(rng.bounded(positions + 1));
        // The caret may land before the anchor. Such a backward selection must still report its
        // lower end as the start and a length that is not negative.
        c.setPosition(rng.bounded(positions + 1), QTextCursor::KeepAnchor);
        box.setTextCursor(c);
        const int start = box.selStart();
        const int length = box.selLength();
        QVERIFY(start >= 0 && length >= 0 && start + length <= s.size());
        // A selection made with a text cursor takes in a break whole or not at all, so neither end
        // can fall inside a pair, and the selected text equals that slice of the bytes.
        QVERIFY(!betweenCrAndLf(s, start));
        QVERIFY(!betweenCrAndLf(s, start + length));
        QCOMPARE(box.selText(), s.mid(start, length));
    }
}

// The caret column is a byte offset in the result: normally the start plus the inserted length,
// and one more when the edit forms a pair around that point.
void TestTextBox::editReplacesTheSelection_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("insert");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("caret");

    QTest::newRow("insert inside a line") << QByteArray("ac") << 1 << 0 << QByteArray("b") << QByteArray("abc") << 2;
    QTest::newRow("insert a line break") << QByteArray("ac") << 1 << 0 << QByteArray("\r\n")
                                         << QByteArray("a\r\nc") << 3;
    QTest::newRow("replace across a break") << QByteArray("ab\r\ncd") << 1 << 4 << QByteArray("X")
                                            << QByteArray("aXd") << 2;
    QTest::newRow("delete a break") << QByteArray("ab\r\ncd") << 2 << 2 << QByteArray() << QByteArray("abcd") << 2;
    QTest::newRow("insert a lone CR and a lone LF") << QByteArray("ab") << 1 << 0 << QByteArray("\n\r")
                                                    << QByteArray("a\n\rb") << 3;
    QTest::newRow("insert every kind of byte") << QByteArray("[]") << 1 << 0 << QByteArray("\0\x80\xA0\xFF", 4)
                                               << QByteArray("[\0\x80\xA0\xFF]", 6) << 5;
    // CR and LF that meet are a line break, in the bytes and on the screen.
    QTest::newRow("deleting between a lone CR and a lone LF")
        << QByteArray("a\rx\nb") << 2 << 1 << QByteArray() << QByteArray("a\r\nb") << 3;
    // The caret is expected at 2 + 1 = 3, already behind the LF, so joining the two bytes does not
    // move it.
    QTest::newRow("LF inserted behind a lone CR")
        << QByteArray("a\rb") << 2 << 0 << QByteArray("\n") << QByteArray("a\r\nb") << 3;
    // The caret would stand at 1 + 1 = 2, between the new CR and the old LF. That place is gone
    // once they merge, so it moves to 3.
    QTest::newRow("CR inserted before a lone LF: caret behind the break")
        << QByteArray("a\nb") << 1 << 0 << QByteArray("\r") << QByteArray("a\r\nb") << 3;
    // The inserted LF joins the CR on its left and the inserted CR the LF on its right. The caret,
    // at 2 + 3 = 5, falls inside the second pair and goes on to 6.
    QTest::newRow("both ends meet")
        << QByteArray("a\rxy\nb") << 2 << 2 << QByteArray("\nz\r") << QByteArray("a\r\nz\r\nb") << 6;
    QTest::newRow("LF typed behind a lone CR that ends the text")
        << QByteArray("a\r") << 2 << 0 << QByteArray("\n") << QByteArray("a\r\n") << 3;
    QTest::newRow("CR typed before a lone LF that starts the text")
        << QByteArray("\nb") << 0 << 0 << QByteArray("\r") << QByteArray("\r\nb") << 2;
    // The inserted text begins with "1" and ends with a whole CR LF. The old CR and the old LF
    // therefore find no partner and both stay lone.
    QTest::newRow("lines pasted between a lone CR and a lone LF")
        << QByteArray("a\rx\nb") << 2 << 1 << QByteArray("1\r\n2\r\n") << QByteArray("a\r1\r\n2\r\n\nb") << 8;
    // The inserted CR stands before a CR that already has its LF. It must stay lone and leave that
    // break as it is.
    QTest::newRow("lone CR before a break, lone LF after: no merge")
        << QByteArray("a\r\nb") << 0 << 1 << QByteArray("\r") << QByteArray("\r\r\nb") << 1;
}

void TestTextBox::editReplacesTheSelection()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QByteArray, insert);
    QFETCH(QByteArray, result);
    QFETCH(int, caret);

    TextBox box;
    box.setText(text);
    box.setSelStart(start);
    box.setSelLength(length);
    box.setSelText(insert);
    QCOMPARE(box.text(), result);
    QCOMPARE(box.selStart(), caret);
    QCOMPARE(box.selLength(), 0);
    QCOMPARE(box.textLength(), int(result.size()));
    // The widget shows what setText would show for the same bytes.
    QCOMPARE(shown(box), view::toDisplay(result));
    QCOMPARE(box.document()->blockCount(), int(result.count("\r\n")) + 1);
}

// Keeps a plain byte array as the model, applies each edit to both the model and the box, and
// compares after each step. An edit that disturbs bytes elsewhere, or loses one in a merge, shows
// up at the step that caused it.
void TestTextBox::randomEditsChangeOnlyTheirPlace()
{
    // CR and LF make up four of the nine entries, so edits often create pairs at their edges or
    // split existing ones.
    static const char pieces[] = {'\r', '\n', '\r', '\n', 'x', '\0', '\xA0', '\x80', 'y'};
    QRandomGenerator rng(20240611);
    TextBox box;
    for (int round = 0; round < 40; ++round) {
        QByteArray model = randomBytes(rng, rng.bounded(2000), round % 2 ? Kind::LineEndHeavy : Kind::Arbitrary);
        box.setText(model);
        for (int step = 0; step < 25; ++step) {
            // Runs from -1 to one past the end, so that clamping at both sides is tried as well.
            const int start = rng.bounded(int(model.size()) + 3) - 1;
            // Most lengths are 0 to 5; about one in eight can reach 499, enough to span many lines
            // or run past the end.
            const int length = rng.bounded(8) == 0 ? rng.bounded(500) : rng.bounded(6);
            QByteArray insert;
            const int insertLength = rng.bounded(5);
            for (int j = 0; j < insertLength; ++j)
                insert.append(step % 3 ? pieces[rng.bounded(int(sizeof pieces))] : char(rng.bounded(256)));

            // The model is rounded by the rules that the box is expected to follow. The end counts
            // from the rounded start and is cut at the text's size before it is rounded itself.
            const qsizetype from = roundedStart(model, start);
            const qsizetype to = roundedEnd(model, qMin(from + qMax(0, length), model.size()));
            model.replace(from, to - from, insert);
            qsizetype caret = from + insert.size();
            if (betweenCrAndLf(model, caret))
                ++caret; // the caret goes behind a break the edit made

            box.setSelStart(start);
            box.setSelLength(length);
            QCOMPARE(box.selStart(), int(from));
            QCOMPARE(box.selLength(), int(to - from));
            box.setSelText(insert);

            const QByteArray got = box.text();
            QVERIFY2(got == model, qPrintable(QStringLiteral("round %1 step %2: ").arg(round).arg(step)
                                              + firstDifference(got, model)));
            QCOMPARE(box.selStart(), int(caret));
            QCOMPARE(box.selLength(), 0);
            QCOMPARE(box.document()->blockCount(), int(model.count("\r\n")) + 1);
        }
        QCOMPARE(shown(box), view::toDisplay(model));
    }
}

// Three ways to bring a lone CR and a lone LF together. All of them end in "a\r\nb" with two
// blocks, so the test needs no column for the result.
void TestTextBox::mergedLineBreakIsOneUndoStep_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("insert");
    QTest::newRow("deleting what stands between") << QByteArray("a\rx\nb") << 2 << 1 << QByteArray();
    QTest::newRow("CR before a lone LF") << QByteArray("a\nb") << 1 << 0 << QByteArray("\r");
    QTest::newRow("LF behind a lone CR") << QByteArray("a\rb") << 2 << 0 << QByteArray("\n");
}

void TestTextBox::mergedLineBreakIsOneUndoStep()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QByteArray, insert);
    TextBox box;
    box.setText(text);
    box.setSelStart(start);
    box.setSelLength(length);
    box.setSelText(insert);
    const QByteArray result = box.text();
    QCOMPARE(result, QByteArray("a\r\nb"));
    QCOMPARE(box.document()->blockCount(), 2);

    box.undo();
    QCOMPARE(box.text(), text);
    QCOMPARE(shown(box), view::toDisplay(text));
    // With the one edit undone nothing is left to undo, so setText itself has not put a step on
    // the stack either.
    QVERIFY(!box.document()->isUndoAvailable());

    box.redo();
    QCOMPARE(box.text(), result);
    QCOMPARE(shown(box), view::toDisplay(result));
}

// Replace All's run of edits against the same edits one by one: the same
// bytes, the same widget text (lone CR and LF merged alike), the same caret,
// whether or not the run shows itself in between; the whole run one undo step.
void TestTextBox::editRunEndsAsSelectAndSetSelText()
{
    static const char pieces[] = {'\r', '\n', '\r', '\n', 'x', 'y', '\0', '\xA0'};
    QRandomGenerator rng(20240923);
    TextBox one;
    TextBox run;
    for (int round = 0; round < 40; ++round) {
        const QByteArray text = randomBytes(rng, rng.bounded(600), round % 2 ? Kind::LineEndHeavy : Kind::Lines);
        one.setText(text);
        run.setText(text);
        {
            // The block bounds the life of the run. The caret, the selection and the undo step are
            // compared only after it has ended.
            EditRun edits(run);
            // From the front to the back, as Replace walks its hits.
            for (int start = rng.bounded(20); start <= one.textLength();) {
                const int length = rng.bounded(4);
                QByteArray insert;
                for (int j = rng.bounded(4); j > 0; --j)
                    insert.append(pieces[rng.bounded(int(sizeof pieces))]);
                one.select(start, length);
                one.setSelText(insert);
                edits.select(start, length);
                edits.replaceSelection(insert);
                // Goes on behind the inserted bytes, with a gap of 0 to 7. A gap of 0 puts two
                // edits side by side, where the end of one and the start of the next can form a
                // pair.
                start += int(insert.size()) + rng.bounded(8);
                // Showing the run at random points must not change its outcome or split its undo
                // step.
                if (rng.bounded(5) == 0)
                    edits.show();
            }
        }
        const QByteArray got = run.text();
        QVERIFY2(got == one.text(), qPrintable(QStringLiteral("round %1: ").arg(round)
                                                + firstDifference(got, one.text())));
        QCOMPARE(shown(run), shown(one));
        // Agreement between the two boxes would not reveal a mistake they share, so the text is
        // also held against the plain conversion.
        QCOMPARE(shown(run), view::toDisplay(got));
        QCOMPARE(run.selStart(), one.selStart());
        QCOMPARE(run.selLength(), 0);
        run.undo();
        QCOMPARE(run.text(), text);
        QVERIFY(!run.document()->isUndoAvailable());
    }
}

// The inserted bytes look different under each table: 0xE4 is "ä" in cp1252, while in code page
// 437 "ä" is 0x84. An insert that went through the characters of the wrong table would come back
// as other bytes.
void TestTextBox::editRunKeepsTheBytesUnderEitherTable_data()
{
    QTest::addColumn<CharTable>("table");
    QTest::newRow("Windows characters") << CharTable::Cp1252;
    QTest::newRow("DOS characters") << CharTable::Cp437;
}

void TestTextBox::editRunKeepsTheBytesUnderEitherTable()
{
    QFETCH(CharTable, table);
    TextBox box;
    box.setCharTable(table);
    box.setText("a-a-a");
    {
        EditRun edits(box);
        // Each replacement makes the text two bytes longer. The letters first at 0, 2 and 4 are
        // therefore found at 0, 4 and 8 as the run proceeds.
        for (const int start : {0, 4, 8}) {
            edits.select(start, 1);
            edits.replaceSelection("\xE4\x84\x80"); // the same bytes, whatever they look like
        }
    }
    QCOMPARE(box.text(), QByteArray("\xE4\x84\x80-\xE4\x84\x80-\xE4\x84\x80"));
}

// With the view of lone LFs as line ends, a text holding one shows every LF
// as a line break and every CR as a mark: one character per byte, so any
// bytes survive, an edit anywhere changes only its place, and a switch of the
// view keeps the bytes and the selection.
void TestTextBox::lineStartsAreTheRulesAfterEveryChange_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("loneLfView");
    QTest::addColumn<QByteArray>("edit"); // typed at editAt, or with editAt -1 the whole text's replacement
    QTest::addColumn<int>("editAt");
    QTest::addColumn<bool>("byRun"); // put in by an edit run that is still open when the lines are looked up
    const QByteArray lines("abc\r\ndef\r\nghi");
    QTest::newRow("CR LF lines") << lines << false << QByteArray() << 0 << false;
    QTest::newRow("ended by a CR LF, an empty line inside") << QByteArray("abc\r\n\r\ndef\r\n") << false << QByteArray() << 0 << false;
    QTest::newRow("an empty text") << QByteArray() << false << QByteArray() << 0 << false;
    QTest::newRow("a lone CR ends a line inside the pane's") << QByteArray("ab\rcd\r\nef\r") << false << QByteArray() << 0 << false;
    QTest::newRow("a lone LF") << QByteArray("ab\ncd\r\nef") << false << QByteArray() << 0 << false;
    QTest::newRow("a lone LF under the Unix view") << QByteArray("ab\ncd\r\nef\n") << true << QByteArray() << 0 << false;
    // Offset 5 is the start of "def". The CR lands behind the LF of a complete pair, so it stays
    // lone and adds a line that the widget does not show as a block.
    QTest::newRow("a lone CR typed into CR LF lines") << lines << false << QByteArray("\r") << 5 << false;
    // The CR joins the LF that follows it. Before the edit that LF was a character inside a block,
    // afterwards it is part of a block break, so line starts noted earlier no longer hold.
    QTest::newRow("a CR typed before a lone LF, merged") << QByteArray("ab\ncd\r\n") << false << QByteArray("\r") << 2 << false;
    QTest::newRow("a line break typed") << lines << false << QByteArray("x\r\ny") << 3 << false;
    QTest::newRow("the whole text replaced by one with a lone CR") << lines << false << QByteArray("a\rb\r\nc") << -1 << false;
    // The opposite direction: once the lone CR is gone, the lines and the widget's blocks agree
    // again, and nothing may be left of the earlier state.
    QTest::newRow("a text with a lone CR replaced by one without")
        << QByteArray("a\rb") << false << QByteArray("x\r\ny\r\n") << -1 << false;
    QTest::newRow("a lone CR put in by an edit run still open") << lines << false << QByteArray("\r") << 2 << true;
}

void TestTextBox::lineStartsAreTheRulesAfterEveryChange()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, loneLfView);
    QFETCH(QByteArray, edit);
    QFETCH(int, editAt);
    QFETCH(bool, byRun);
    using quillon::platform::LineRule;
    TextBox box;
    box.setLoneLfView(loneLfView);
    box.setText(text);
    // An optional lets the run stay open until the test returns, so that the lookups below happen
    // while it is still going. Declared after the box, it is destroyed before it.
    std::optional<EditRun> run;
    if (byRun) {
        run.emplace(box);
        run->select(editAt, 0);
        run->replaceSelection(edit);
    } else if (editAt < 0) {
        QVERIFY(box.replaceAllText(edit));
    } else if (!edit.isEmpty()) {
        box.select(editAt, 0);
        QVERIFY(box.setSelText(edit));
    }
    const QByteArray bytes = box.text();
    // The rule applied to the plain bytes is the reference, and the box has to give the same
    // answer for both rules, whichever view it is in.
    for (const LineRule rule : {LineRule(LineRule::Document), LineRule(LineRule::AlsoLoneLf)}) {
        // Every line end takes at least one byte, so a text has at most size + 1 lines, numbered
        // from 0. Index size + 1 is thus past the last line of any text, and -1 is before the
        // first; box and rule must agree there too.
        for (int index = -1; index <= int(bytes.size()) + 1; ++index) {
            const std::optional<qsizetype> expected = rule.lineStart(bytes, index);
            QCOMPARE(box.lineStart(index, rule), expected ? std::optional<int>(int(*expected)) : std::nullopt);
        }
    }
    // The bytes at any offset, also between a CR and its LF.
    for (int offset = -1; offset <= int(bytes.size()) + 1; ++offset) {
        // A negative offset is expected to give nothing. It needs its own case because
        // QByteArray::mid cuts such a range to the part inside the array: mid(-1, 3) returns the
        // first two bytes.
        for (const int count : {0, 1, 2, 3})
            QCOMPARE(box.bytesAt(offset, count), offset < 0 ? QByteArray() : bytes.mid(offset, count));
    }
}

// In this view each LF is a block break and each CR a character, so byte offsets and widget
// positions coincide. The model therefore needs no rounding, unlike the one in
// randomEditsChangeOnlyTheirPlace.
void TestTextBox::loneLfViewKeepsEveryByte()
{
    static const char pieces[] = {'\r', '\n', '\n', 'x', '\0', '\xA0'};
    QRandomGenerator rng(20261214);
    TextBox box;
    box.setLoneLfView(true);
    for (int round = 0; round < 60; ++round) {
        QByteArray model = randomBytes(rng, round % 20 == 0 ? 64000 : rng.bounded(1500),
                                       round % 2 ? Kind::LineEndHeavy : Kind::Arbitrary);
        // The x matters: if the random bytes ended in CR, a bare LF would form a pair with it and
        // the text might hold no lone LF.
        model.append("x\n"); // one lone LF at least
        box.setText(model);
        QCOMPARE(box.breaks(), TextBox::Breaks::Lf);
        QCOMPARE(box.text(), model);
        QCOMPARE(box.textLength(), int(model.size()));
        // Counts every LF, including those that follow a CR. In the other view only the CR LF
        // pairs would count.
        QCOMPARE(box.document()->blockCount(), int(model.count('\n')) + 1);
        for (int step = 0; step < 10; ++step) {
            const int start = rng.bounded(int(model.size()) + 1);
            // Cut to what is left of the text, because the same numbers go straight into
            // model.replace and are compared with selLength.
            const int length = qMin(rng.bounded(6), int(model.size()) - start);
            QByteArray insert;
            for (int j = rng.bounded(4); j > 0; --j)
                insert.append(pieces[rng.bounded(int(sizeof pieces))]);
            model.replace(start, length, insert);
            // Alternates between a direct edit and an edit run, so both ways are tried on the same
            // growing model. The run closes at the end of its block, before the text is read.
            if (step % 2) {
                box.select(start, length);
                QCOMPARE(box.selLength(), length);
                QVERIFY(box.setSelText(insert));
            } else {
                EditRun edits(box);
                edits.select(start, length);
                edits.replaceSelection(insert);
            }
            QVERIFY2(box.text() == model, qPrintable(firstDifference(box.text(), model)));
            QCOMPARE(box.selStart(), start + int(insert.size()));
        }
        // A selection that does not end inside a CR LF, where the other view has no place.
        const auto inBreak = [&model](qsizetype at) {
            return at > 0 && at < model.size() && model[at - 1] == '\r' && model[at] == '\n';
        };
        // Starts a third into the text, with up to five bytes. Both ends are then moved out of any
        // pair by hand, so that the selection can be held in either view and must come back
        // unchanged from both switches.
        qsizetype from = model.size() / 3;
        qsizetype to = qMin(from + 5, model.size());
        from -= inBreak(from) ? 1 : 0;
        to += inBreak(to) ? 1 : 0;
        box.select(int(from), int(to - from));
        const QByteArray selected = box.selText();
        box.setLoneLfView(false);
        QCOMPARE(box.breaks(), TextBox::Breaks::CrLf);
        QCOMPARE(box.text(), model);
        QCOMPARE(box.selText(), selected);
        box.setLoneLfView(true);
        QCOMPARE(box.text(), model);
        QCOMPARE(box.selText(), selected);
    }
    // A selection that ends between a CR and its LF widens when the other
    // way of showing cannot hold its end.
    box.setText("ab\r\ncd\nx");
    // Offset 3 lies between the CR and its LF, which this view allows. Switching the view off
    // moves the start back to 2, and the selection grows from "\ncd" to "\r\ncd".
    box.select(3, 3);
    QCOMPARE(box.selText(), QByteArray("\ncd"));
    box.setLoneLfView(false);
    QCOMPARE(box.selText(), QByteArray("\r\ncd"));
    box.setLoneLfView(true);
    // Without a lone LF the text is shown as always, view or not.
    box.setText("a\r\nb\rc");
    QCOMPARE(box.breaks(), TextBox::Breaks::CrLf);
    QCOMPARE(shown(box), view::toDisplay("a\r\nb\rc"));
}

void TestTextBox::editRunShowsItsSelectionOnlyWhenAsked()
{
    TextBox box;
    box.setText("abc\r\ndef\r\nghi");
    box.select(1, 1);
    {
        EditRun edits(box);
        edits.select(5, 1);
        edits.replaceSelection("XY");
        // Offsets follow the text as edited: "XY" in place of "d" moves "gh" from 10 to 11.
        edits.select(11, 2);
        QCOMPARE(box.selStart(), 1); // the pane still shows where it stood
        QCOMPARE(box.selLength(), 1);
        edits.show();
        QCOMPARE(box.selStart(), 11);
        QCOMPARE(box.selLength(), 2);
        QCOMPARE(box.selText(), QByteArray("gh"));
        // Replaces the two bytes at 11 with one, which puts the final caret at 11 + 1 = 12.
        edits.replaceSelection("Z");
    }
    // At the end the caret stands behind the last replacement.
    QCOMPARE(box.text(), QByteArray("abc\r\nXYef\r\nZi"));
    QCOMPARE(box.selStart(), 12);
    QCOMPARE(box.selLength(), 0);
}

// The mark is the byte's value as two hex digits, and an empty string means that the byte is shown
// as an ordinary character. The rows sit on both sides of each limit, such as 0x1F and 0x20.
void TestTextBox::markOfEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mark");
    const struct { const char *name; int byte; const char *mark; } rows[] = {
        {"NUL", 0x00, "00"}, {"start of heading", 0x01, "01"}, {"backspace", 0x08, "08"},
        {"tab stays a tab", 0x09, ""}, {"lone LF", 0x0A, "0A"}, {"vertical tab", 0x0B, "0B"},
        {"form feed", 0x0C, "0C"}, {"lone CR", 0x0D, "0D"}, {"escape", 0x1B, "1B"},
        {"file separator", 0x1C, "1C"}, {"unit separator", 0x1F, "1F"}, {"space", 0x20, ""},
        {"letter A", 0x41, ""}, {"DEL", 0x7F, "7F"}, {"euro sign", 0x80, ""}, {"undefined 81", 0x81, "81"},
        {"ellipsis", 0x85, ""}, {"undefined 8D", 0x8D, "8D"}, {"undefined 8F", 0x8F, "8F"},
        {"undefined 90", 0x90, "90"}, {"undefined 9D", 0x9D, "9D"}, {"Y diaeresis", 0x9F, ""},
        {"no-break space", 0xA0, ""}, {"soft hyphen", 0xAD, "AD"}, {"sharp s", 0xDF, ""}, {"y diaeresis", 0xFF, ""},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QByteArray(1, char(r.byte)) << QString::fromLatin1(r.mark);
    QTest::newRow("CR LF is a line break, no mark") << QByteArray("\r\n") << QString();
}

void TestTextBox::markOfEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mark);
    TextBox box;
    box.setText(bytes);
    QString marks;
    // Goes through the text of the blocks, which does not include the breaks between them. A CR LF
    // therefore adds nothing, while a lone CR or LF is a character in its block and adds its mark.
    for (QTextBlock block = box.document()->firstBlock(); block.isValid(); block = block.next()) {
        for (QChar c : block.text())
            marks += view::markOf(c);
    }
    QCOMPARE(marks, mark);
}

void TestTextBox::everyMarkNamesItsOwnByte()
{
    QSet<QString> marks;
    for (int b = 0; b < 256; ++b) {
        const QString mark = view::markOf(view::toDisplay(QByteArray(1, char(b))).at(0));
        if (mark.isEmpty())
            continue;
        bool ok = false;
        // Reading the mark back as a hex number must give the byte again. This ties each label to
        // its byte and shows at once that no two bytes share one.
        QCOMPARE(mark.toInt(&ok, 16), b);
        QVERIFY(ok);
        marks.insert(mark);
    }
    // 31 C0 controls without the tab, DEL, cp1252's five undefined bytes and
    // the soft hyphen, which would otherwise not be seen at all.
    QCOMPARE(marks.size(), 31 + 1 + 5 + 1);
}

void TestTextBox::marksAreDrawnApart_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::newRow("wrap off, one long line") << false;
    QTest::newRow("wrap on, the marks on later screen lines") << true;
}

void TestTextBox::marksAreDrawnApart()
{
    QFETCH(bool, wrap);
    // Eight bytes, with the length given because the first is NUL. CR and LF stand side by side
    // here, but the spaces put between them below keep them from becoming a break.
    const QByteArray marked("\0\r\n\x1b\x81\f\x7f\xad", 8);
    // Thirty letters and a space fill the first 31 positions, so mark k stands at 31 + 2 * k. With
    // wrapping on, the pane of 260 pixels is too narrow for the letters and the marks together,
    // which pushes the marks onto later screen lines.
    QByteArray text = QByteArray(30, 'H') + ' ';
    for (char b : marked)
        text += QByteArray(1, b) + ' ';
    TextBox box;
    showLarge(box, wrap, wrap ? 260 : 700);
    box.setText(text);
    const QImage image = shot(box);

    const QRect letter = cellOf(box, 0);
    QList<QImage> cells;
    for (int k = 0; k < marked.size(); ++k) {
        // Offsets in the text serve as widget positions here, because the text holds no CR LF and
        // each byte is one character.
        const QRect cell = cellOf(box, 31 + 2 * k);
        QVERIFY(image.rect().contains(cell));
        // Room for a label of two characters side by side.
        QVERIFY2(qAbs(cell.width() - 2 * letter.width()) <= 1, qPrintable(QStringLiteral("mark %1: %2 px").arg(k).arg(cell.width())));
        if (wrap)
            QVERIFY2(cell.top() > letter.top(), "the mark lies on a later screen line");
        // One pixel is taken off each side so that the smoothed edge of a neighbour does not count
        // as part of the mark.
        const QImage pixels = image.copy(cell.adjusted(1, 1, -1, -1));
        QVERIFY2(darkest(pixels) < 255, qPrintable(QStringLiteral("mark %1 is drawn").arg(k)));
        // Softer than the text: a mark never reads as one more letter.
        QVERIFY2(darkest(pixels) > darkest(image.copy(letter)) + 20,
                 qPrintable(QStringLiteral("mark %1 is drawn at reduced contrast").arg(k)));
        if (!wrap) // nothing stands below the one line: the mark keeps inside its cell
            QCOMPARE(darkest(image.copy(cell.translated(0, cell.height()))), 255);
        // Each mark is compared with all those before it, so every pair of the eight is covered.
        for (int j = 0; j < cells.size(); ++j)
            QVERIFY2(pixels != cells.at(j), qPrintable(QStringLiteral("marks %1 and %2 differ").arg(j).arg(k)));
        cells.append(pixels);
    }
    // Drawing and widening the marks belongs to the layout alone; the bytes must be the same
    // afterwards.
    QCOMPARE(box.text(), text);
}

// Widening costs every key in the line; a line of more marks than a few
// dozen (a file of lone LFs is one line) keeps them one cell wide, still drawn.
void TestTextBox::aLineFullOfMarksKeepsThemNarrow()
{
    TextBox box;
    showLarge(box, false, 700);
    box.setText("H" + QByteArray(100, '\0') + "\r\nH\x1b");
    const QImage image = shot(box);
    const QRect letter = cellOf(box, 0);
    // Position 0 is the letter and 1 to 100 are the NULs. The break stands at 101, the second
    // letter at 102 and the escape at 103, which is the position measured below.
    const QRect crowded = cellOf(box, 1);
    QCOMPARE(crowded.width(), letter.width());
    QVERIFY(darkest(image.copy(crowded.adjusted(1, 1, -1, -1))) < 255);
    QVERIFY(cellOf(box, 103).width() > letter.width() + letter.width() / 2); // the next line's one mark is wide
}

namespace {
// A face of 20 pixels for a pane, or nothing when it is not installed.
std::optional<QFont> installedFace(const QString &family)
{
    QFont font(family);
    font.setPixelSize(20);
    // Qt replaces a missing family with another one and reports nothing. QFontInfo names the face
    // that was really matched, so a different name means that the wanted one is not there.
    if (QFontInfo(font).family() != family)
        return std::nullopt;
    return font;
}

// Was the line laid out without the shaping step, anywhere?
bool unshapedIn(const QTextBlock &block)
{
    // Looks at the format ranges laid over the block by its layout, not at the characters' own
    // formats. One range with the no-shaping strategy is enough, since marks between the pieces
    // can have formats of their own.
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    return std::any_of(formats.begin(), formats.end(), [](const QTextLayout::FormatRange &range) {
        return (range.format.fontStyleStrategy() & QFont::PreferNoShaping) != 0;
    });
}

// Printable bytes in an order that puts many different pairs side by side.
QByteArray manyPairs(int length)
{
    // The fixed seed gives the same line each time. The range begins at 0x20, so the line holds no
    // tab and no line end, and leaving out 0x7F to 0x9F and 0xAD keeps it free of marks.
    QByteArray out;
    QRandomGenerator rng(7);
    while (out.size() < length) {
        const auto b = static_cast<unsigned char>(0x20 + rng.bounded(0xE0));
        if (b >= 0x7F && b < 0xA0)
            continue; // the marks and cp1252's letters between them
        if (b != 0xAD)
            out.append(static_cast<char>(b));
    }
    return out;
}
} // namespace

void TestTextBox::aLongLineLooksAsAShortOne_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<CharTable>("table");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("unshaped");
    const QString mono = QStringLiteral("DejaVu Sans Mono");
    // Pairs a face may kern or join, and one lone LF in 61 bytes: marks few
    // enough to get room.
    const QByteArray sparse = (QByteArray("T-Y-A To fi ffl ").repeated(4).left(60) + '\n').repeated(19);
    // A tab, letters of the upper half and six marks in 26 bytes: more marks
    // than get room, and too many pieces to lay out without shaping.
    const QByteArray dense = QByteArray("T-Y-A\tTo fi ffl\xe9\xfc\x80 \0\n\x1b\x81\xad\x7f.", 26).repeated(43);
    QByteArray dos;
    // Walks the upper half of the table and starts again at 0x80 after 0xFF. Each step adds three
    // bytes, so the loop stops at 1101.
    for (int b = 0x80; dos.size() < 1100; b = b == 0xFF ? 0x80 : b + 1)
        dos += QByteArray(1, static_cast<char>(b)) + "ab";
    QTest::newRow("monospaced face, wide marks") << mono << CharTable::Cp1252 << sparse << true;
    QTest::newRow("monospaced face, a thousand pairs") << mono << CharTable::Cp1252 << manyPairs(1100) << true;
    QTest::newRow("monospaced face, DOS characters") << mono << CharTable::Cp437 << dos << true;
    QTest::newRow("monospaced face, a mark every few letters") << mono << CharTable::Cp1252 << dense << false;
    // Kerning moves letters according to their neighbours. Without shaping this face would place
    // them differently, so the line is expected to stay shaped whatever its length.
    QTest::newRow("face that kerns") << QStringLiteral("DejaVu Sans") << CharTable::Cp1252 << sparse << false;
}

// A line long enough to be laid out without the shaping step, where the face
// allows it, shows as its start does in a short line: every character at the
// same place, the same pixels where the pane shows both.
void TestTextBox::aLongLineLooksAsAShortOne()
{
    QFETCH(QString, face);
    QFETCH(CharTable, table);
    QFETCH(QByteArray, line);
    QFETCH(bool, unshaped);
    TextBox box;
    showLarge(box, false, 700);
    const std::optional<QFont> font = installedFace(face);
    if (!font)
        QSKIP("the face is not installed");
    box.setFont(*font);
    box.setCharTable(table);
    // The short first line is the start of the long second one. It serves as the reference for
    // positions and pixels under the same face, table and pane.
    const QByteArray text = line.left(420) + "\r\n" + line;
    box.setText(text);
    QCoreApplication::processEvents();

    const QTextBlock shortBlock = box.document()->firstBlock();
    const QTextBlock longBlock = shortBlock.next();
    // The comparison means something only if the reference was shaped, so this is checked before
    // anything is measured.
    QVERIFY(!unshapedIn(shortBlock));
    QCOMPARE(unshapedIn(longBlock), unshaped);
    // The layout keeps its glyph data between paints; without that a line of this length would be
    // shaped again each time it is drawn.
    QVERIFY(longBlock.layout()->cacheEnabled());

    const QTextLine shortRow = shortBlock.layout()->lineAt(0);
    const QTextLine longRow = longBlock.layout()->lineAt(0);
    QCOMPARE(longRow.height(), shortRow.height());
    // The length of a block includes its separator, so the loop also compares the caret place
    // behind the last character.
    for (int i = 0; i < shortBlock.length(); ++i)
        QVERIFY2(longRow.cursorToX(i) == shortRow.cursorToX(i), qPrintable(QStringLiteral("character %1").arg(i)));

    QTextCursor c(box.document());
    const QRect shortCaret = box.cursorRect(c);
    c.setPosition(longBlock.position());
    const QRect longCaret = box.cursorRect(c);
    const QImage image = shot(box);
    // Right of the caret, which stands at the start of the first line.
    const int left = shortCaret.right() + 1;
    const QRect shortStrip(left, shortCaret.top(), image.width() - left, shortCaret.height());
    // The strip of the second line is cut out by moving the first one's down by the distance
    // between the two carets. The pixels must match exactly; a tolerance would hide a small shift.
    QCOMPARE(image.copy(shortStrip.translated(0, longCaret.top() - shortCaret.top())), image.copy(shortStrip));
    QCOMPARE(box.text(), text);
}

// Past a few dozen marks a line gives them no room; laid out without shaping
// between them, every character stays where the plain layout of the line
// puts it.
void TestTextBox::aLineWithManyMarksLaysThemOutAsBefore()
{
    TextBox box;
    showLarge(box, false, 700);
    const std::optional<QFont> font = installedFace(QStringLiteral("DejaVu Sans Mono"));
    if (!font)
        QSKIP("the face is not installed");
    box.setFont(*font);
    // Forty bytes and a LF, eighty times over, give 3280 bytes with 80 marks, past the number that
    // still gets room.
    box.setText((QByteArray("T-Y-A To fi ffl ").repeated(3).left(40) + '\n').repeated(80));
    QCoreApplication::processEvents();

    const QTextBlock block = box.document()->firstBlock();
    QVERIFY(unshapedIn(block));
    // The reference is a layout of its own with the same text, font and text options but no format
    // ranges, so it is shaped throughout. The options carry the tab stops and the wrap mode.
    QTextLayout plain(block.text(), box.font());
    plain.setTextOption(box.document()->defaultTextOption());
    plain.beginLayout();
    const QTextLine plainRow = plain.createLine();
    plain.endLayout();
    const QTextLine row = block.layout()->lineAt(0); // stands right of the document's margin
    for (int i = 0; i < block.length(); ++i)
        QVERIFY2(row.cursorToX(i) - row.x() == plainRow.cursorToX(i), qPrintable(QStringLiteral("character %1").arg(i)));
}

// The check belongs to the face: another face lays the same line out anew.
void TestTextBox::aChangeOfFaceLaysLongLinesOutAgain()
{
    TextBox box;
    const std::optional<QFont> mono = installedFace(QStringLiteral("DejaVu Sans Mono"));
    const std::optional<QFont> kerned = installedFace(QStringLiteral("DejaVu Sans"));
    if (!mono || !kerned)
        QSKIP("the faces are not installed");
    box.setFont(*mono);
    // Sixteen bytes seventy times make a line of 1120 bytes without marks, so the face alone
    // decides whether it is shaped.
    box.setText(QByteArray("T-Y-A To fi ffl ").repeated(70));
    // The block is fetched once. The changes of face below lay this same block out again without
    // the text being set anew, and going back to the first face must bring its layout back as
    // well.
    const QTextBlock block = box.document()->firstBlock();
    QVERIFY(unshapedIn(block));
    box.setFont(*kerned);
    QVERIFY(!unshapedIn(block));
    box.setFont(*mono);
    QVERIFY(unshapedIn(block));
}

void TestTextBox::selectedMarkStandsOnTheSelectionColour()
{
    TextBox box;
    showLarge(box, false, 400);
    QPalette palette = box.palette();
    // Both groups get the colours, so the result does not depend on whether the test window is the
    // active one.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(0, 0, 200));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    box.setPalette(palette);
    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one of them.
    box.setText(QByteArray("a\x81" "b"));
    const QRect cell = cellOf(box, 1).adjusted(1, 1, -1, -1);
    const QColor plain = mean(shot(box).copy(cell));
    box.setSelStart(1);
    box.setSelLength(1);
    const QImage selected = shot(box).copy(cell);
    // Grey on white before, blue once selected, and the digits still drawn.
    QVERIFY2(qAbs(plain.blue() - plain.red()) < 10, qPrintable(plain.name()));
    QVERIFY2(mean(selected).blue() - mean(selected).red() > 80, qPrintable(mean(selected).name()));
    // The selection colour alone has a grey value of 200 * 5 / 32, about 31. Anything above 150
    // must therefore come from the digits drawn in the light text colour.
    QVERIFY2(grayRange(selected).second > 150, "light digits on the dark selection");
}

void TestTextBox::caretBeforeAMarkShows()
{
    TextBox box;
    showLarge(box, true, 400);
    box.setText(QByteArray("a\0b", 3));
    // A caret is drawn only in a widget that has the focus, so the window is made active and the
    // focus awaited before any pixel is judged.
    QApplication::setActiveWindow(&box);
    box.setFocus(Qt::OtherFocusReason);
    QVERIFY(QTest::qWaitFor([&box] { return box.hasFocus(); }));
    // Keeps the left and right edges, unlike the other tests, because the caret stands exactly on
    // the left one.
    const QRect cell = cellOf(box, 1).adjusted(0, 1, 0, -1);
    // At this point the caret is still at 0, where setText puts it, outside the cell. Full black
    // here would make the check below pass without any caret.
    QVERIFY(darkest(shot(box).copy(cell)) > 0); // the mark alone is softer than the text
    box.setSelStart(1);
    // The caret blinks; in its visible half it stands in full text colour on the mark's left edge.
    QTRY_VERIFY(darkest(shot(box).copy(cell)) == 0);
}

void TestTextBox::noBreakSpaceSurvives()
{
    // Split before the "b" for the same reason as in selectedMarkStandsOnTheSelectionColour.
    // QTextDocument's plain text turns no-break spaces into ordinary ones, so a box reading its
    // bytes from there would fail here.
    const QByteArray text("a\xA0\xA0" "b\r\n\xA0");
    TextBox box;
    box.setText(text);
    QCOMPARE(box.text(), text);
    box.setSelStart(1);
    box.setSelLength(2);
    QCOMPARE(box.selText(), QByteArray("\xA0\xA0"));
    // Replaces the two selected spaces with one, so the byte is checked on the way in through an
    // edit as well as through setText.
    box.setSelText("\xA0");
    QCOMPARE(box.text(), QByteArray("a\xA0" "b\r\n\xA0"));
}

void TestTextBox::colorsWrapAndTabStops()
{
    TextBox box;
    QVERIFY(!box.wraps());
    box.setWrap(true);
    QVERIFY(box.wraps());
    box.setWrap(false);
    QVERIFY(!box.wraps());

    box.setColors(QColor(1, 2, 3), QColor(250, 251, 252));
    QCOMPARE(box.foreColor(), QColor(1, 2, 3));
    QCOMPARE(box.backColor(), QColor(250, 251, 252));
    // The inactive group is checked because a pane without the focus is drawn from it, and its
    // colours must not change when the focus leaves.
    QCOMPARE(box.palette().color(QPalette::Inactive, QPalette::Text), QColor(1, 2, 3));
    QCOMPARE(box.palette().color(QPalette::Inactive, QPalette::Base), QColor(250, 251, 252));

    TextBox fresh;
    // A new box already shows its selection in the same colour with and without the focus.
    QCOMPARE(fresh.palette().color(QPalette::Inactive, QPalette::Highlight),
             fresh.palette().color(QPalette::Active, QPalette::Highlight));

    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(23);
    box.setFont(font);
    // The tab stop is a distance in pixels, so it has to follow each change of font: eight spaces
    // of the face now set.
    QCOMPARE(box.tabStopDistance(), 8 * QFontMetricsF(box.font()).horizontalAdvance(QLatin1Char(' ')));

    box.setText("wrap me\r\n");
    box.setWrap(true);
    // Wrapping breaks lines only on the screen and must not add a byte to the text.
    QCOMPARE(box.text(), QByteArray("wrap me\r\n"));
}

// Supplies a main with a QApplication, which the widgets need, and runs the slots of the class.
// The moc file is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
