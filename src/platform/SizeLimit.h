#pragma once
// How large a document may grow.

#include <QtGlobal>

namespace quillon::platform {

// The largest document, in bytes: what Open reads, and what no edit may pass,
// since a saved document over it could not be opened again.
inline constexpr qsizetype kMaxDocumentBytes = 65000;

// The one rule every way text enters a document asks before it changes
// anything: may a text of `current` bytes become one of `result` bytes? A
// change that does not make the text longer is always taken.
constexpr bool fitsLimit(qsizetype current, qsizetype result)
{
    return result <= kMaxDocumentBytes || result <= current;
}

} // namespace quillon::platform
