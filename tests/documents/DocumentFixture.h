#pragma once
// A ContextFixture with what the document commands touch beyond the panes:
// the file-type buttons and menu entries, the tool-bar strip, the filter
// list, and helpers for files in the temporary folder.

#include "ContextFixture.h"
#include "app/Panes.h"
#include "documents/Documents.h"
#include "platform/Files.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QLabel>
#include <QDir>
#include <QMainWindow>
#include <QTest>

namespace quillon::testing {

// Each string is one "description|patterns" entry. The order matters, because the save filter
// index tests count these entries from 1.
inline QStringList englishDefaultFilters()
{
    return {QStringLiteral("Text files, ini files (*.txt,*.ini)|*.txt;*.ini"),
            QStringLiteral("VBScripts, Registry files (*.vbs,*.reg)|*.vbs;*.reg"),
            QStringLiteral("HTML files, batch files (*.html,*.bat)|*.htm*;*.bat"),
            QStringLiteral("All files (*.*)|*.*")};
}

// Same order and patterns as the English list; only the descriptions differ, which matters to
// searches that look at the whole entry.
inline QStringList germanDefaultFilters()
{
    return {QStringLiteral("Text- und Ini-Dateien (*.txt,*.ini)|*.txt;*.ini"),
            QStringLiteral("VBScripts, Registrierungsdateien (*.vbs,*.reg)|*.vbs;*.reg"),
            QStringLiteral("HTML- und Batchdateien (*.html,*.bat)|*.htm*;*.bat"),
            QStringLiteral("Alle Dateien (*.*)|*.*")};
}

struct DocumentFixture : ContextFixture {
    DocumentFixture()
    {
        for (int i = 0; i < 4; ++i) {
            auto *button = new QWidget(window->centralWidget());
            button->hide();
            // Relies on the four script commands having consecutive values from RunScript0 on. The
            // widget and the action belong to their Qt parents.
            ctx.buttons.insert(Command(int(Command::RunScript0) + i), button);
            auto *entry = new QAction(QStringLiteral("script %1").arg(i), window.get());
            entry->setVisible(false);
            ctx.entries.insert(Command(int(Command::RunScript0) + i), entry);
        }
        auto *bar = new QAction(window.get());
        bar->setSeparator(true);
        bar->setVisible(false);
        ctx.separatorsAbove.insert(Command::Exit, bar);
        ctx.tbar = new QWidget(window->centralWidget());
        ctx.filtlist = englishDefaultFilters();
        // Counts layout requests instead of doing them. The lambda keeps `this`, so the fixture
        // must stay where it was built.
        ctx.layout = [this] { ++layouts; };
    }

    // Makes missing folders first, so `name` may contain subfolders. A failed write aborts the
    // run, since later checks would mean nothing.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        if (!platform::files::writeAll(p, bytes))
            qFatal("cannot prepare %s", qPrintable(p));
        return p;
    }
    // Loads a file as the command line does.
    QString load(const QString &name, const QByteArray &bytes) { return loadPath(write(name, bytes)); }
    // Returns the path the document holds afterwards, not `p`, so a test can see whether the load
    // took effect.
    QString loadPath(const QString &p)
    {
        (void)loadDocument(ctx, p);
        return ctx.state.filePath;
    }
    // An unreadable or absent file gives the marker "<no file>", which keeps it distinct from an
    // empty file.
    static QByteArray read(const QString &p) { return platform::files::readAll(p).value_or("<no file>"); }

    // The document as the user sees it, and typing over it.
    QByteArray text() const { return ctx.panes.front()->text(); }
    // Replaces the whole text of the front pane in one go.
    void type(const QByteArray &bytes) { ctx.panes.front()->setText(bytes); }
    bool changed() const { return differsFromBaseline(ctx); }

    QStringList recentCaptions() const
    {
        QStringList captions;
        for (QAction *a : ctx.mrf)
            captions << a->text();
        return captions;
    }
    // Index of the visible file-type menu entry, -1 for none; checks Msbar agrees.
    int visibleTypeAction() const
    {
        int shown = -1;
        for (int i = 0; i < 4; ++i) {
            // A second visible entry turns the index into 99, and it stays there: entries 1 and 2
            // give 1, then 99. A separator that disagrees gives 98, so one comparison with the
            // expected index catches both errors.
            if (ctx.entries.value(Command(int(Command::RunScript0) + i))->isVisible())
                shown = shown == -1 ? i : 99;
        }
        if (ctx.separatorsAbove.value(Command::Exit)->isVisible() != (shown != -1))
            return 98;
        return shown;
    }
    QString caption() const { return window->windowTitle(); }

    int layouts = 0;
};

} // namespace quillon::testing
