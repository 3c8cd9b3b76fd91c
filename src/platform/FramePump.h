#pragma once
// Lets pending events run at most once per frame inside a long loop (find,
// replace, conversion, printing): running them after every step would cost
// more than the steps, and every frame still paints the step it reached.

#include <QtGlobal>
#include <functional>

namespace quillon::platform {

class FramePump {
public:
    // Milliseconds on a monotonic clock; the default is the system's.
    using Clock = std::function<qint64()>;
    static constexpr int kFrameMs = 16;

    explicit FramePump(Clock clock = {});

    // Runs the pending events when a frame has passed since they last ran
    // (always on the first call); returns whether they ran. The user's input
    // waits until the loop is over: a key or click in the middle of the loop
    // must not edit the text the loop walks through.
    bool pump();
    // Whether pump() would run them now. A loop whose steps are cheap until the
    // widgets catch up asks first, and brings them up to date for the frame only.
    bool due() const;
    // Runs the pending events now, such as at the end of the loop.
    void flush();

private:
    Clock m_clock;
    qint64 m_last = 0;
    bool m_ran = false;
};

} // namespace quillon::platform
