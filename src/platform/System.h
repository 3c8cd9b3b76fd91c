#pragma once
// Small services of the run time: units, pending events, the busy pointer,
// the date and time in the classic forms, the window's stacking band.

#include <QDateTime>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>


namespace quillon::platform {

// 1440 twips to the inch, at the primary screen's logical DPI (96 without a screen).
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
// A rectangle given in twips, in pixels; a negative size becomes 0.
QRect twipsRect(int left, int top, int width, int height);

// Lets every queued event run once, then returns; does nothing while a
// PendingEventsHold lives.
void processPendingEvents();

// Keeps queued events (paints above all) waiting for its lifetime, so that a
// window built in several steps is painted once, when it is complete. The
// caller runs processPendingEvents() after the hold ends.
class PendingEventsHold {
public:
    PendingEventsHold();
    ~PendingEventsHold();
    PendingEventsHold(const PendingEventsHold &) = delete;
    PendingEventsHold &operator=(const PendingEventsHold &) = delete;
};

// Hourglass pointer for the lifetime of the object.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

QString dateText(const QDateTime &when); // mm-dd-yyyy
QString timeText(const QDateTime &when); // hh:mm:ss

// Keeps the native window, its position and focus; only the band changes.
void setStaysOnTop(QWidget *window, bool onTop);

// Around a modal dialog: the window that was active before it (else the
// fallback) is made active again when the dialog has closed. Without a window
// manager nobody else gives the activation back, and keys would go nowhere.
class ActivationReturn {
public:
    explicit ActivationReturn(QWidget *fallback);
    ~ActivationReturn();
    ActivationReturn(const ActivationReturn &) = delete;
    ActivationReturn &operator=(const ActivationReturn &) = delete;

private:
    QPointer<QWidget> m_window;
};

// While it lives: whenever a question of the dialog's own (a window whose
// parent is the dialog, such as the file dialog's "already exists") closes,
// the dialog is made active again, for the same reason.
class QuestionReturn : public QObject {
public:
    explicit QuestionReturn(QWidget *dialog);
    ~QuestionReturn() override;
    QuestionReturn(const QuestionReturn &) = delete;
    QuestionReturn &operator=(const QuestionReturn &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_dialog;
};

// Appends the platform's separator when the path does not end in one; an
// empty path stays empty.
QString withTrailingSeparator(const QString &dir);

} // namespace quillon::platform
