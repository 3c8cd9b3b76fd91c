// The line splitter: lines end at CR LF or a lone CR (and, for the settings,
// a lone LF) and hold no line end themselves; no byte is lost or made up.
#include "FuzzApp.h"
#include "platform/Files.h"

using namespace quillon;
using platform::files::LineEnds;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const LineEnds ends : {LineEnds::Document, LineEnds::AlsoLoneLf}) {
        const bool loneLf = ends == LineEnds::AlsoLoneLf;
        qsizetype total = 0;
        for (const QByteArray &line : platform::files::splitLines(bytes, ends)) {
            if (line.contains('\r') || (loneLf && line.contains('\n')))
                fuzz::fail("a line holds a line end");
            total += line.size();
        }
        const qsizetype ends1 = loneLf ? bytes.count('\r') + bytes.count('\n')
                                       : bytes.count('\r') + bytes.count("\r\n");
        if (total + ends1 != bytes.size())
            fuzz::fail("bytes were lost or made up between the lines");
    }
    return 0;
}
