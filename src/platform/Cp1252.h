#pragma once
// Windows code page 1252, the way the program shows its 8-bit documents.
// The five bytes cp1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 controls of the same number, so every byte has exactly one character.

#include <QByteArray>
#include <QString>

namespace quillon::platform::cp1252 {

char16_t toUnicode(unsigned char byte);
// One of the five bytes cp1252 leaves undefined?
bool isUndefined(unsigned char byte);
// The byte for a character, or -1 when cp1252 has none.
int fromUnicode(char16_t ch);

// Whole-text conversions; characters outside cp1252 become '?'.
QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

} // namespace quillon::platform::cp1252
