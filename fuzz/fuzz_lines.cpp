// The line splitter: lines end at CR LF, a lone CR or a lone LF and hold neither themselves.
#include "FuzzApp.h"
#include "platform/Files.h"

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> lines = platform::files::splitLines(bytes);
    qsizetype total = 0;
    for (const QByteArray &line : lines) {
        if (line.contains('\r') || line.contains('\n'))
            fuzz::fail("a line holds a CR or an LF");
        total += line.size();
    }
    if (total + bytes.count('\r') + bytes.count('\n') != bytes.size())
        fuzz::fail("bytes were lost or made up between the lines");
    return 0;
}
