#pragma once
// The filter list's entries ("description|wild cards") and the rule for wild
// cards typed into the filter editor. No widgets.

#include <QString>
#include <optional>

namespace quillon::documents {

struct FilterEntry {
    QString description;
    QString wildCards;
};

// Split at the first "|". An entry without one (a hand-edited settings file)
// is all description, with no wild cards.
FilterEntry splitFilterEntry(const QString &entry);
QString joinFilterEntry(const FilterEntry &entry);
// The entry as the settings file gives it back at the next start: the writer
// keeps each entry on its one line (a pasted line break becomes a blank) and
// the reader trims blanks and tabs from both ends, so Save does the same.
QString storedFilterEntry(const FilterEntry &entry);

// Wild cards confirmed with Enter: the first "," becomes ";", then there
// must be exactly one "*" more than ";" ("*.txt;*.ini", "*."). The accepted
// text, or nothing when the rule refuses it.
std::optional<QString> confirmedWildCards(const QString &typed);

} // namespace quillon::documents
