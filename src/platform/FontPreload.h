#pragma once

#include <thread>

namespace quillon::platform {

// Reads the system's font configuration on a thread of its own while the
// window's menus and tool bar are built. The first text box would read it on
// the interface thread, and on a desktop that is a tenth of the start-up.
// Start it once the application exists: the toolkit sets the locale and
// changes the environment while it starts, which the reading looks at.
// Where the toolkit finds its fonts without fontconfig this does nothing.
class FontPreload {
public:
    FontPreload();
    ~FontPreload(); // waits
    FontPreload(const FontPreload &) = delete;
    FontPreload &operator=(const FontPreload &) = delete;

    // Whether a reading was started (fontconfig is in the process).
    bool started() const { return m_started; }

    // Waits until the reading under way is done, if any. Call before the
    // first font is used; the toolkit would otherwise read the configuration
    // a second time alongside.
    static void awaitReading();

private:
    void wait();

    std::thread m_thread;
    bool m_started = false;
};

} // namespace quillon::platform
