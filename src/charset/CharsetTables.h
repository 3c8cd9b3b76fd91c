#pragma once
// The two character-set tables of the DOS <-> Windows conversion, as pure
// functions over bytes. They are separate tables, not inverses: the DOS side
// reads code page 437 when converting to Windows and writes code page 850
// when converting from it, and both fold what cp1252 cannot show into a
// blank, a bar, a plus or a minus.

#include <QByteArray>

namespace quillon::charset {

// The Windows (cp1252) byte for a DOS byte; bytes below 128 are unchanged.
unsigned char dosToWindows(unsigned char dos);
// The DOS byte for a Windows byte; bytes up to 160 (the euro sign, the
// no-break space) and the cent sign are unchanged.
unsigned char windowsToDos(unsigned char windows);

// One pass over the source, each byte looked up once: same length, line
// ends and everything below 128 untouched.
QByteArray dosToWindows(const QByteArray &dos);
QByteArray windowsToDos(const QByteArray &windows);

} // namespace quillon::charset
