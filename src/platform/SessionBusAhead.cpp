#include "platform/SessionBusAhead.h"

#include <system_error>

#ifdef QUILLON_HAS_DBUS
#include <QDBusConnection>
#endif

namespace quillon::platform {

SessionBusAhead::SessionBusAhead()
{
#ifdef QUILLON_HAS_DBUS
    try {
        // The toolkit keeps the connection; whoever asks next is handed it.
        m_thread = std::thread([] { (void)QDBusConnection::sessionBus(); });
    } catch (const std::system_error &) {
        // No thread to spare: the menu bar connects as before.
    }
#endif
}

SessionBusAhead::~SessionBusAhead()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace quillon::platform
