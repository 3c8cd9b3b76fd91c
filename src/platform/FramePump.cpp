/*
 * Times each frame from due() to the end of flush(), so that a slow one delays the next.
 */
#include "FramePump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace quillon::platform {

FramePump::FramePump(Clock clock)
    : m_clock(std::move(clock))
{
    if (!m_clock) {
        m_clock = [timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }()] { return timer.elapsed(); };
    }
}

bool FramePump::due()
{
    if (m_ran && m_clock() - m_last < interval())
        return false;
    // pump() calls due() again; a start already noted by the caller's own due() must stay.
    if (m_start < 0)
        m_start = m_clock(); // the frame begins with what the caller does for it
    return true;
}

bool FramePump::pump()
{
    if (!due())
        return false;
    flush();
    m_last = m_clock();
    // After a frame of 50 ms interval() gives 100.
    m_cost = m_last - m_start;
    m_start = -1;
    return true;
}

void FramePump::flush()
{
    m_ran = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace quillon::platform
