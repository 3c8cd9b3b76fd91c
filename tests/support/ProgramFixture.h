#pragma once
// The whole program in a folder of its own: the real main window with a
// scripted host; the end of the process is counted, not carried out.

#include "ScriptedHost.h"
#include "platform/Files.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace quillon::testing {

struct Program {
    Program()
    {
        host.programDirectory = QDir::toNativeSeparators(dir.path());
        host.currentDirectory = host.programDirectory;
        window = std::make_unique<MainWindow>(host);
        window->context().endProcess = [this] { ++ended; };
    }
    QString ini() const { return dir.filePath(QStringLiteral("squillon.ini")); }
    QString path(const QString &name) const { return QDir::toNativeSeparators(dir.filePath(name)); }
    void start()
    {
        runStartup(window->context());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Starts with these settings and `file` written at `doc` and named on the
    // command line; the window active.
    void startWithFile(const QByteArray &settings, const QString &doc, const QByteArray &file)
    {
        QVERIFY(platform::files::writeAll(ini(), settings));
        QVERIFY(platform::files::writeAll(doc, file));
        host.commandLineText = doc;
        start();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    AppContext &ctx() { return window->context(); }

    QTemporaryDir dir;
    ScriptedHost host;
    std::unique_ptr<MainWindow> window;
    int ended = 0;
};

} // namespace quillon::testing
