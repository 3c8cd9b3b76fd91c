#include "shell/CommandLine.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "language/Language.h"
#include "platform/BakedIcons.h"
#include "platform/FontPreload.h"
#include "platform/ProgramStyle.h"
#include "platform/QtHost.h"

#include <QApplication>
#include <QIcon>
#include <QSessionManager>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Answered before any window or display is needed.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    if (const quillon::InfoRequest request = quillon::infoRequestOf(arguments);
        request != quillon::InfoRequest::None) {
        const QByteArray text = quillon::infoText(request);
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    QApplication app(argc, argv);
    const quillon::platform::FontPreload fonts; // awaited before the first pane
    quillon::platform::useProgramStyle();
    QApplication::setApplicationName(QStringLiteral("quillon"));
    QApplication::setWindowIcon(quillon::platform::bakedIcon(QStringLiteral("quillon")));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillon.Quillon"));
    // Qt's own texts (standard dialogs, shortcut names) speak the system's
    // language until the settings name the interface language; then they follow it.
    quillon::installSystemTranslations(app);
    quillon::platform::QtHost host(QApplication::arguments().mid(1));
    quillon::MainWindow window(host);
    // The desktop session's end does not pass through the window's close: answer it here.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager &manager) {
        bool asked = false;
        const auto mayInteract = [&] { return asked = manager.allowsInteraction(); };
        if (quillon::answerSessionEnd(window.context(), mayInteract) == quillon::SessionAnswer::CancelIt)
            manager.cancel();
        if (asked)
            manager.release();
    });
    quillon::runStartup(window.context());
    if (window.hasEnded())
        return 0;
    return app.exec();
}
