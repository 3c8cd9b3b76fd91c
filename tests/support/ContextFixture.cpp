/*
 * Builds a small main window with two text panes, status labels and a few menu actions, and points
 * an AppContext at them, so a feature can be tested without the program's startup. The constructor
 * does the wiring; show() is a separate step that focus tests call afterwards.
 */
#include "ContextFixture.h"

#include "app/Helpers.h"
#include "app/Panes.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

namespace quillon::testing {

ContextFixture::ContextFixture()
    : window(std::make_unique<QMainWindow>())
{
    window->resize(640, 400);
    auto *central = new QWidget(window.get());
    window->setCentralWidget(central);
    ctx.host = &host;
    ctx.form1 = window.get();
    ctx.text2 = new platform::TextBox(central);
    ctx.wtext = new platform::TextBox(central);
    ctx.wtext->setWrap(true);
    for (auto *pane : {ctx.text2, ctx.wtext})
        pane->setGeometry(8, 8, 600, 300);
    ctx.status.build(central);
    auto *mwrap = new QAction(QStringLiteral("Word Wra&p"), window.get());
    mwrap->setCheckable(true);
    ctx.entries.insert(Command::WordWrap, mwrap);
    for (int i = 0; i < 6; ++i)
        ctx.mrf[i] = new QAction(recent::captionFor(i, {}), window.get());
    ctx.state.languageCode = QStringLiteral("ENG");
    // The program folder and the current folder are both the temporary one, so a test that needs
    // them apart sets host.currentDirectory itself.
    host.programDirectory = QDir::toNativeSeparators(dir.path());
    host.currentDirectory = QDir::toNativeSeparators(dir.path());
    ctx.state.appDir = host.programDirectory + QDir::separator();
    ctx.state.workDir = ctx.state.appDir;
    // Leaving the program is counted in exitCalls, so the test process goes on.
    ctx.exitProgram = [this] { ++exitCalls; };
    ctx.endProcess = [] {};
    ctx.layout = [] {};
    ctx.relabelInterface = [] {};
    connectPaneHandlers(ctx);
}

// Defaulted here because unique_ptr needs the complete QMainWindow, which the header only
// forward-declares.
ContextFixture::~ContextFixture() = default;

void ContextFixture::show()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
}

QString ContextFixture::path(const QString &name) const
{
    return QDir::toNativeSeparators(dir.filePath(name));
}

} // namespace quillon::testing
