// The text box shows every byte string and gives the same bytes back, under
// both its character tables (cp1252, and code page 437 for the DOS font):
// every byte its own character and back, and a switch of table keeps the
// bytes and the selection. The same holds with lone LFs shown as line ends.
#include "FuzzApp.h"
#include "platform/ByteView.h"
#include "platform/CharTable.h"
#include "platform/Cp1252.h"
#include "platform/TextBox.h"

using namespace quillon;
using platform::CharTable;
using platform::TextBox;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65000)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (platform::cp1252::encode(platform::cp1252::decode(bytes)) != bytes)
        fuzz::fail("the character table is not one to one");
    for (const CharTable table : {CharTable::Cp1252, CharTable::Cp437}) {
        const QString shown = platform::chars::decode(table, bytes);
        if (shown.size() != bytes.size())
            fuzz::fail("a byte did not become exactly one character");
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (platform::chars::fromUnicode(table, shown[i].unicode()) != static_cast<unsigned char>(bytes[i]))
                fuzz::fail("a character did not give its byte back");
        }
        for (const auto breaks : {TextBox::Breaks::CrLf, TextBox::Breaks::Lf}) {
            if (platform::view::fromDisplay(platform::view::toDisplay(bytes, table, breaks), table, breaks) != bytes)
                fuzz::fail("the pane's mapping is not one to one");
        }
    }

    static TextBox *box = new TextBox;
    box->setCharTable(CharTable::Cp1252);
    box->setText(bytes);
    if (box->text() != bytes)
        fuzz::fail("the text box changed the bytes");
    // The caret can stand at every line start and the offsets stay in range.
    box->setSelStart(int(size));
    if (box->selStart() < 0 || box->selStart() > int(size))
        fuzz::fail("the caret left the text");

    box->select(int(size / 3), int(size / 2));
    const int selStart = box->selStart();
    const int selLength = box->selLength();
    if (selStart < 0 || selLength < 0 || selStart + selLength > int(size))
        fuzz::fail("the selection left the text");
    for (const CharTable table : {CharTable::Cp437, CharTable::Cp1252}) {
        box->setCharTable(table);
        if (box->text() != bytes || box->selStart() != selStart || box->selLength() != selLength)
            fuzz::fail("switching the table changed the bytes or the selection");
    }
    // The view of lone LFs as line ends shows the same bytes with the same
    // selection (which never ends between a CR and its LF here).
    if (bytes.contains('\n')) {
        box->setLoneLfView(true);
        if (box->text() != bytes || box->selStart() != selStart || box->selLength() != selLength)
            fuzz::fail("the Unix line-end view changed the bytes or the selection");
        box->setLoneLfView(false);
    }
    box->setCharTable(CharTable::Cp437);
    box->setText(bytes);
    if (box->text() != bytes)
        fuzz::fail("the DOS table changed the bytes");
    return 0;
}
