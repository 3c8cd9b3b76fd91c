#pragma once

#include <thread>

namespace quillon::platform {

// Connects to the desktop's session bus on a thread of its own while the
// window is built. The menu bar asks the bus whether the desktop shows menus
// of its own, and connecting takes a thread and several round trips that the
// interface thread would otherwise wait for. Start once the application
// exists; ends with the connection made or refused.
class SessionBusAhead {
public:
    SessionBusAhead();
    ~SessionBusAhead();
    SessionBusAhead(const SessionBusAhead &) = delete;
    SessionBusAhead &operator=(const SessionBusAhead &) = delete;

private:
    std::thread m_thread;
};

} // namespace quillon::platform
