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

bool FramePump::due() const
{
    return !m_ran || m_clock() - m_last >= kFrameMs;
}

bool FramePump::pump()
{
    const qint64 now = m_clock();
    if (m_ran && now - m_last < kFrameMs)
        return false;
    flush();
    m_last = now;
    return true;
}

void FramePump::flush()
{
    m_ran = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace quillon::platform
