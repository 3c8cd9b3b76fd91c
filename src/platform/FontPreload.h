#pragma once

#include <thread>

namespace quillon::platform {

// Reads the system's font configuration on a thread of its own while the
// application connects to the display. The first text box would read it on
// the interface thread, and on a desktop that is a tenth of the start-up.
// Where the toolkit finds its fonts without fontconfig this does nothing.
class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload &) = delete;
    FontPreload &operator=(const FontPreload &) = delete;

    // Waits until the configuration is read. Call before the first font is
    // used; the toolkit would otherwise read it a second time alongside.
    void wait();
    // Whether a reading was started (fontconfig is in the process).
    bool started() const { return m_started; }

private:
    std::thread m_thread;
    bool m_started = false;
};

} // namespace quillon::platform
