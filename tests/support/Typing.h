#pragma once
// Typing any text, also outside ASCII, as the keyboard does: a key press and
// release carrying each character (QTest::keyClicks asserts on non-ASCII).

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace quillon::testing {

inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

} // namespace quillon::testing
