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
    // widgets catch up asks first, and brings them up to date for the frame
    // only; what that costs counts as part of the frame.
    bool due();
    // Runs the pending events now, such as at the end of the loop.
    void flush();

private:
    // A frame that costs more than a frame's time (laying out a very long
    // line) spaces the next ones out, so that frames never take more than a
    // third of the loop's time and the loop's cost follows its steps.
    qint64 interval() const { return qMax<qint64>(kFrameMs, 2 * m_cost); }

    Clock m_clock;
    qint64 m_last = 0;          // when the last frame ended
    qint64 m_cost = 0;          // what the last frame took
    qint64 m_start = -1;        // when the frame under way began, or -1
    bool m_ran = false;
};

} // namespace quillon::platform
