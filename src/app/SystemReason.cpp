/*
 * Chooses the wording of a system failure for the interface language: a German phrase looked up by
 * errno, or the system's own text. The text passed in is the fallback wherever the table has no
 * entry, so an unlisted error still gets its reason.
 */
#include "SystemReason.h"

#include "AppState.h"

#include <cerrno>

namespace quillon {

namespace {
// The German words for errno systemError; empty where none are known.
QString germanSystemReason(int systemError)
{
    // Case values must differ or the switch does not compile. On Linux EAGAIN equals EWOULDBLOCK
    // and ENOTSUP equals EOPNOTSUPP, so those are covered without cases of their own.
    switch (systemError) {
    case EACCES: return QStringLiteral("Zugriff verweigert");
    case EPERM: return QStringLiteral("Vorgang nicht erlaubt");
    case ENOENT: return QStringLiteral("Datei oder Ordner nicht gefunden");
    case ENOTDIR: return QStringLiteral("Kein Ordner");
    case EISDIR: return QStringLiteral("Ist ein Ordner");
    case EEXIST: return QStringLiteral("Die Datei ist schon vorhanden");
    case ENOSPC: return QStringLiteral("Kein Platz mehr auf dem Datenträger");
    case EDQUOT: return QStringLiteral("Speicherkontingent überschritten");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler");
    case ENAMETOOLONG: return QStringLiteral("Der Name ist zu lang");
    case ELOOP: return QStringLiteral("Zu viele symbolische Verknüpfungen");
    case EMFILE:
    case ENFILE: return QStringLiteral("Zu viele offene Dateien");
    case ENOMEM: return QStringLiteral("Nicht genug Speicher");
    case EBUSY: return QStringLiteral("Gerät oder Datei belegt");
    case EWOULDBLOCK: return QStringLiteral("Vorübergehend nicht verfügbar");
    case ENOLCK: return QStringLiteral("Keine Sperre verfügbar");
    case EFBIG: return QStringLiteral("Die Datei ist zu groß");
    case EXDEV: return QStringLiteral("Ungültige Verknüpfung über Gerätegrenzen hinweg");
    case EOPNOTSUPP: return QStringLiteral("Der Vorgang wird nicht unterstützt");
    default: return {};
    }
}
} // namespace

QString systemReason(const AppState &s, int systemError, const QString &systemText)
{
    // Zero means no errno is known, so there is nothing to look up and the text stands even in
    // German.
    if (isEnglish(s) || systemError == 0)
        return systemText;
    const QString german = germanSystemReason(systemError);
    // For example, ENOSPC gives the German phrase, while EPIPE has no case and returns systemText
    // unchanged.
    return german.isEmpty() ? systemText : german;
}

} // namespace quillon
