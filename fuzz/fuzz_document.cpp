// The registry form of a document: UTF-16 units to 8-bit text and back.
#include "FuzzApp.h"
#include "documents/DocumentRules.h"
#include "documents/Documents.h"

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Any 8-bit text survives the trip through the UTF-16 form.
    const QByteArray units = narrowToUtf16(bytes);
    if (!documents::isUtf16Registry(QStringLiteral("x.reg"), units))
        fuzz::fail("the written form lacks its mark");
    if (utf16ToNarrow(units.mid(2)) != bytes)
        fuzz::fail("8-bit text changed on its way through UTF-16");
    // A file as loaded: units without high bytes come back as they were.
    if (documents::isUtf16Registry(QStringLiteral("x.reg"), bytes)) {
        const QByteArray loaded = bytes.mid(2);
        const QByteArray text = utf16ToNarrow(loaded);
        if (!documents::hasUnitsAbove255(loaded) && loaded.size() % 2 == 0
            && narrowToUtf16(text) != bytes)
            fuzz::fail("a registry file of 8-bit units does not save back as it was");
    }
    return 0;
}
