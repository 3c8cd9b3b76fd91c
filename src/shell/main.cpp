#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "language/Language.h"
#include "platform/QtHost.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillon"));
    // Standard dialogs speak the system's language; the program's own captions follow its setting.
    quillon::installSystemTranslations(app);
    quillon::platform::QtHost host(QApplication::arguments().mid(1));
    quillon::MainWindow window(host);
    quillon::runStartup(window.context());
    if (window.hasEnded())
        return 0;
    return app.exec();
}
