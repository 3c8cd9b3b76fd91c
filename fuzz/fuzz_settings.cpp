// The settings reader takes any file; what the writer makes of it reads back
// to the same settings: writing twice gives the same bytes.
#include "FuzzApp.h"
#include "app/AppContext.h"
#include "platform/Files.h"
#include "settings/Settings.h"

#include <QAction>
#include <QTemporaryDir>
#include <QWidget>

using namespace quillon;

namespace {
QByteArray readThenWrite(const QString &path)
{
    QWidget form1;
    QAction toolbar(QStringLiteral("Mtoolbar"));
    toolbar.setCheckable(true);
    QAction onTop(QStringLiteral("Montop"));
    onTop.setCheckable(true);
    std::array<QAction, 6> recent;
    AppContext ctx;
    ctx.form1 = &form1;
    ctx.entries.insert(Command::Toolbar, &toolbar);
    ctx.entries.insert(Command::OnTop, &onTop);
    for (int i = 0; i < 6; ++i)
        ctx.mrf[i] = &recent[i];
    ctx.state.settingsPath = path;
    readSettings(ctx);
    // The reader stores word wrap inverted because start-up switches it once.
    ctx.state.wordWrap = ctx.state.wordWrap ? 0 : 1;
    if (!writeSettings(ctx))
        fuzz::fail("the settings could not be written");
    return platform::files::readAll(path).value_or(QByteArray());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("squillon.ini"));
    if (!platform::files::writeAll(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        fuzz::fail("the input could not be stored");
    const QByteArray first = readThenWrite(path);
    const QByteArray second = readThenWrite(path);
    if (first != second) {
        const QByteArray report = "--- written once:\n" + first + "\n--- written again:\n" + second + "\n";
        std::fwrite(report.constData(), 1, size_t(report.size()), stderr);
        fuzz::fail("the written settings read back differently");
    }
    return 0;
}
