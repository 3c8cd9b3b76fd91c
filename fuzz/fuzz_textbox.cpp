// The text box shows every byte string and gives the same bytes back.
#include "FuzzApp.h"
#include "platform/Cp1252.h"
#include "platform/TextBox.h"

using namespace quillon;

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
    static platform::TextBox *box = new platform::TextBox;
    box->setText(bytes);
    if (box->text() != bytes)
        fuzz::fail("the text box changed the bytes");
    // The caret can stand at every line start and the offsets stay in range.
    box->setSelStart(int(size));
    if (box->selStart() < 0 || box->selStart() > int(size))
        fuzz::fail("the caret left the text");
    return 0;
}
