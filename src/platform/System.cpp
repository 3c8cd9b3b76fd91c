#include "System.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace quillon::platform {

namespace {
double dpiX()
{
    const QScreen *s = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                           ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->logicalDotsPerInchX() : 96.0;
}
double dpiY()
{
    const QScreen *s = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                           ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->logicalDotsPerInchY() : 96.0;
}
} // namespace

// Rounds to the nearest pixel, so small values do not survive a round trip: at 96 DPI 8 twips give
// 0.53, hence 1 pixel, which converts back to 15 twips.
int twipsToPixelsX(int twips) { return static_cast<int>(std::lround(twips * dpiX() / 1440.0)); }
int twipsToPixelsY(int twips) { return static_cast<int>(std::lround(twips * dpiY() / 1440.0)); }
int pixelsToTwipsX(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / dpiX())); }
int pixelsToTwipsY(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / dpiY())); }

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixelsX(left), twipsToPixelsY(top), qMax(0, twipsToPixelsX(width)), qMax(0, twipsToPixelsY(height))};
}

namespace {
// A count, not a flag, so that holds may nest: events run again only after the last one ends.
int heldCount = 0;
}

void processPendingEvents()
{
    if (heldCount > 0)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

PendingEventsHold::PendingEventsHold()
{
    ++heldCount;
}

PendingEventsHold::~PendingEventsHold()
{
    --heldCount;
}

BusyPointer::BusyPointer()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QApplication::restoreOverrideCursor();
}

QString dateText(const QDateTime &when)
{
    return when.date().toString(QStringLiteral("MM-dd-yyyy"));
}

QString timeText(const QDateTime &when)
{
    // Without an AM/PM marker in the format, hh counts from 00 to 23.
    return when.time().toString(QStringLiteral("hh:mm:ss"));
}

void setStaysOnTop(QWidget *window, bool onTop)
{
    if (!window)
        return;
    // Once a native window exists the flag goes straight to it, because QWidget::setWindowFlag
    // would hide a window already shown.
    if (QWindow *handle = window->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
    else
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

namespace {
// The returns alive, innermost last.
QList<const ActivationReturn *> &liveReturns()
{
    static QList<const ActivationReturn *> live;
    return live;
}
} // namespace

ActivationReturn::ActivationReturn(QWidget *fallback)
    : m_window(QApplication::activeWindow() ? QApplication::activeWindow() : fallback)
{
    liveReturns().append(this);
}

ActivationReturn::~ActivationReturn()
{
    QList<const ActivationReturn *> &live = liveReturns();
    live.removeOne(this);
    // A return around this one gives the same window the activation a moment
    // later (a form run through the host has one of its own): each request
    // waits for the system's answer, so one is enough.
    if (!live.isEmpty() && live.back()->m_window == m_window)
        return;
    if (!m_window || !m_window->isVisible() || m_window->isMinimized())
        return;
    // Also when Qt still counts it active: the system's focus may have gone
    // to the root window with the dialog.
    m_window->activateWindow();
    // Asked for, the window counts as active only when the system's answer
    // comes, after what the command does next is painted, which then paints
    // again for the caret. Where no window counts as active, it does at once.
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
        QApplication::setActiveWindow(m_window);
}

QuestionReturn::QuestionReturn(QWidget *dialog)
    : m_dialog(dialog)
{
    // Filters the whole application, as the question's window does not exist yet.
    qApp->installEventFilter(this);
}

QuestionReturn::~QuestionReturn()
{
    qApp->removeEventFilter(this);
}

bool QuestionReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide || !m_dialog)
        return false;
    const auto *window = qobject_cast<QWidget *>(watched);
    // The question's parent may be a widget inside the dialog, so its top-level window is
    // compared.
    if (!window || !window->isWindow() || !window->parentWidget() || window->parentWidget()->window() != m_dialog)
        return false;
    // Once the question has gone, not while it is still closing.
    QTimer::singleShot(0, m_dialog, [dialog = m_dialog] {
        // Checked again because the dialog itself may have closed or gone before the timer fires.
        if (dialog && dialog->isVisible())
            dialog->activateWindow();
    });
    return false;
}

QString withTrailingSeparator(const QString &dir)
{
    const QString native = QDir::toNativeSeparators(dir);
    // No folder stays no folder: a lone separator would name the root.
    if (native.isEmpty() || native.endsWith(QDir::separator()))
        return native;
    return native + QDir::separator();
}

} // namespace quillon::platform
