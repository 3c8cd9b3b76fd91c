#pragma once
// The pure halves of Find and Replace: upper-casing, hits and the replacement
// plan, over the document's bytes.

#include "platform/CharTable.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillon {

// The upper case of one byte in the table the text is shown with: the byte
// of the capital of its character, where the table holds that capital. In
// cp1252: a-z, the accented small letters (0xE0-0xFE without the division
// sign 0xF7), and š œ ž ÿ (0x9A 0x9C 0x9E 0xFF); ß and µ have no capital and
// stay. Code page 437 has capitals of its own (ü 0x81 -> Ü 0x9A). Letter case
// is ignored by applying this to both the text and the search text, so ä finds Ä.
using platform::CharTable;
unsigned char upperByte(unsigned char byte, CharTable table = CharTable::Cp1252);
QByteArray upperCased(QByteArray bytes, CharTable table = CharTable::Cp1252);
// A typed search text as the upper-case bytes to look for, or nothing when
// the table lacks one of its characters (so it cannot occur in the text).
std::optional<QByteArray> searchBytes(const QString &typed, CharTable table = CharTable::Cp1252);
// The typed text upper-cased as the search sees it, for titles and messages;
// a character the table lacks stays as typed.
QString upperCasedText(const QString &typed, CharTable table = CharTable::Cp1252);

// The 0-based place of the first hit of needle in text at or after from, or -1
// (also for an empty needle). Both are upper-cased already. A hit that would
// begin or end between the CR and the LF of a line break is passed over: a
// selection never holds half a line break.
int findHit(const QByteArray &text, const QByteArray &needle, int from);

// Replace walks the hits of the text as it was when Replace began, so a
// replacement never makes new hits. Each hit's place in the edited text is its
// place in that copy, moved by the length difference once for every earlier
// replacement.
class ReplacePlan {
public:
    struct Hit {
        int inCopy = 0;
        int inText = 0;
    };

    // upperCopy: the whole text upper-cased; needle: the upper-cased search text.
    ReplacePlan(QByteArray upperCopy, QByteArray needle, int replacementLength);

    // The hit on offer, or nothing when no hit is left.
    std::optional<Hit> current() const;
    // The hit on offer was replaced: the next search starts behind it, so an
    // occurrence that overlaps it is not offered.
    void replace();
    // The hit on offer stays: the next search starts one place behind its
    // start, so overlapping occurrences are offered.
    void skip();

    // How much longer the text gets when the hit on offer and every later
    // one are replaced (negative when it gets shorter): Replace All asks the
    // size limit this before its first replacement.
    qsizetype growthIfTheRestIsReplaced() const;

    bool foundAny() const { return m_foundAny; }
    const QByteArray &copy() const { return m_copy; }
    qsizetype needleLength() const { return m_needle.size(); }

private:
    void searchFrom(int from);

    QByteArray m_copy;
    QByteArray m_needle;
    int m_difference = 0; // search length minus replacement length
    int m_hit = -1;
    int m_replaced = 0;
    bool m_foundAny = false;
};

} // namespace quillon
