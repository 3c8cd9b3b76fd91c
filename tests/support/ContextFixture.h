#pragma once
// A bare main window for tests of one feature: real panes, status labels and
// the menu entries the panes need, wired into an AppContext with a scripted host.

#include "ScriptedHost.h"
#include "app/AppContext.h"

#include <QTemporaryDir>
#include <memory>

class QMainWindow;

namespace quillon::testing {

struct ContextFixture {
    ContextFixture();
    ~ContextFixture();

    // Shows the window and waits until it is exposed (needed for focus tests).
    void show();
    QString path(const QString &name) const; // inside a fresh temporary folder

    QTemporaryDir dir;
    ScriptedHost host;
    AppContext ctx;
    std::unique_ptr<QMainWindow> window;
    int exitCalls = 0;
};

// Every byte value once, 0 to 255: a document that holds each character of a table.
inline QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

} // namespace quillon::testing
