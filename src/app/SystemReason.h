#pragma once
// The system's reason for a failure in the interface language. The system
// words its reasons in its own language, which need not be the interface's:
// the reasons a user meets (no room, no right, no such folder) have German
// words here, and the rest keep the system's text.

#include <QString>

namespace quillon {

struct AppState;

// systemError is the errno behind systemText (0 where none is known, and
// systemText is then the reason as it stands).
QString systemReason(const AppState &s, int systemError, const QString &systemText);

} // namespace quillon
