// The version label reader takes any program file without reading past it.
#include "FuzzApp.h"
#include "language/VersionLabel.h"

#include <cstring>
#include <memory>

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly the input's size, so reading past it is caught.
    std::unique_ptr<char[]> copy(new char[size ? size : 1]);
    std::memcpy(copy.get(), data, size);
    const auto label = versionLabelFromBytes(QByteArrayView(copy.get(), qsizetype(size)));
    const QByteArray key = QByteArray::fromRawData("F\0i\0l\0e\0V\0e\0r\0s\0i\0o\0n\0", 22);
    if (label.has_value() != QByteArrayView(copy.get(), qsizetype(size)).contains(key))
        fuzz::fail("a label without its key, or a key without a label");
    return 0;
}
