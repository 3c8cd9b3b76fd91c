#pragma once
// The version entry the program file carries: one String record of a Windows
// version resource, the layout readVersionLabel (VersionLabel.h) reads back.

#include <array>
#include <cstddef>

namespace quillon {

// wLength, wValueLength, wType (1: text), the key "FileVersion" in UTF-16LE with
// its terminator, padding to a 4-byte boundary, then the value in UTF-16LE with
// its terminator. Built at compile time from an ASCII value such as "1.09.0004".
template <std::size_t N>
consteval auto versionEntry(const char (&value)[N])
{
    constexpr char key[] = "FileVersion";
    constexpr std::size_t header = 6;
    constexpr std::size_t valueOffset = (header + 2 * sizeof(key) + 3) / 4 * 4;
    constexpr std::size_t size = valueOffset + 2 * N;
    std::array<unsigned char, size> entry{};
    auto put16 = [&entry](std::size_t at, std::size_t v) {
        entry[at] = static_cast<unsigned char>(v & 0xff);
        entry[at + 1] = static_cast<unsigned char>((v >> 8) & 0xff);
    };
    put16(0, size);
    put16(2, N); // characters of the value, terminator included
    put16(4, 1);
    for (std::size_t i = 0; i < sizeof(key); ++i)
        put16(header + 2 * i, static_cast<unsigned char>(key[i]));
    for (std::size_t i = 0; i < N; ++i)
        put16(valueOffset + 2 * i, static_cast<unsigned char>(value[i]));
    return entry;
}

} // namespace quillon
