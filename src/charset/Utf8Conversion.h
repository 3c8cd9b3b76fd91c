#pragma once
// The text rewritten between UTF-8 and Windows-1252, as pure functions over
// bytes. Each character becomes what `iconv` (glibc) writes for it; what iconv
// refuses is never turned into "?" unseen: it is listed, and the '?' that
// stands for it in the result is only taken when the user says so.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace quillon::charset {

// A character that the conversion cannot write: where it stands in the
// source, its bytes there, and what it is (a Unicode code point read from
// UTF-8, or the Windows-1252 byte itself).
struct Unwritable {
    qsizetype offset = 0;
    qsizetype length = 1;
    char32_t code = 0;
    bool operator==(const Unwritable &) const = default;
};

struct Converted {
    QByteArray text;               // each unwritable character as one '?'
    QList<Unwritable> unwritable;  // in the order of the text
    // Bytes of the source that were no UTF-8 character and were kept as
    // they are (to Windows-1252), or taken as Windows-1252 (to UTF-8 with
    // its UTF-8 kept); where the first of them stood.
    qsizetype strays = 0;
    qsizetype firstStray = -1;
};

// Each UTF-8 character of `text` as its Windows-1252 byte; one that
// Windows-1252 lacks (the five bytes it leaves undefined included, as iconv
// has it) is listed. The byte-order mark at the start is left out: in a
// Windows-1252 file those three bytes would read "ï»¿" everywhere. A byte that
// is no UTF-8 character (one typed as Windows-1252 into the text, a character
// cut short at its end) is kept as it is: it is a Windows-1252 character already.
Converted utf8ToWindows1252(QByteArrayView text);

// Each byte of `text` as the UTF-8 form of its Windows-1252 character; the
// five bytes Windows-1252 leaves undefined are listed. `withBom` puts the
// byte-order mark in front. `keepUtf8`: the well-formed UTF-8 characters of
// a UTF-8 text stay as they are, and only the bytes between them (typed as
// Windows-1252) are converted.
Converted windows1252ToUtf8(QByteArrayView text, bool withBom = false, bool keepUtf8 = false);

} // namespace quillon::charset
