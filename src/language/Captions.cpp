/*
 * Keeps one entry per window, holding its caption rows and its screen-reader rows, and writes the
 * texts onto the live widgets. Registration only stores spans under the window's name.
 * applyCaptions later finds each row's control by object name and sets the text for the language
 * in ctx.state. A window or control that does not exist is skipped, so the same table can be
 * applied again at any time.
 */
#include "Captions.h"

#include "app/AppContext.h"
#include "app/OwnForm.h"

#include <QMenu>
#include <QWidget>

namespace quillon {

namespace {
// Built on the first call, so registrations that run during static initialisation work whichever
// source file is initialised first.
QList<CaptionTable> &registry()
{
    static QList<CaptionTable> tables;
    return tables;
}

QWidget *windowNamed(const AppContext &ctx, const QString &window)
{
    if (window == QLatin1String("form1"))
        return ctx.form1;
    return ctx.forms.value(window);
}

void setCaption(QObject *target, bool isWindowTitle, const QString &text)
{
    // The cast relies on the caller: the flag is set only for an empty control name, for which
    // captionTarget returns the window's own QWidget.
    if (isWindowTitle) {
        static_cast<QWidget *>(target)->setWindowTitle(text);
        return;
    }
    // Actions, labels and buttons carry a "text"; menus and frames a "title".
    if (target->metaObject()->indexOfProperty("text") >= 0)
        target->setProperty("text", text);
    else if (target->metaObject()->indexOfProperty("title") >= 0)
        target->setProperty("title", text);
    else if (target->isWidgetType())
        static_cast<QWidget *>(target)->setWindowTitle(text);
}

// Finds the window's entry or appends an empty one. Use the reference at once, since a later
// append may move the entries.
CaptionTable &tableOf(const char *window)
{
    const QString name = QString::fromLatin1(window);
    for (CaptionTable &table : registry()) {
        if (table.window == name)
            return table;
    }
    registry().append({name, {}, {}});
    return registry().last();
}

void setScreenReaderTexts(QObject *target, bool english, const ScreenReaderRow &row)
{
    auto *widget = qobject_cast<QWidget *>(target);
    if (!widget)
        return;
    // The English pointer alone decides whether a text is set, so a row with only a German one
    // changes nothing.
    if (row.englishName)
        widget->setAccessibleName(QString::fromUtf8(english ? row.englishName : row.germanName));
    if (row.englishDescription)
        widget->setAccessibleDescription(QString::fromUtf8(english ? row.englishDescription : row.germanDescription));
}
} // namespace

bool registerCaptions(const char *window, std::span<const CaptionRow> rows)
{
    // Replaces only this half of the entry; the spoken rows stay, so the two registrations may
    // come in either order.
    tableOf(window).rows = rows;
    return true;
}

bool registerScreenReaderTexts(const char *window, std::span<const ScreenReaderRow> rows)
{
    tableOf(window).spoken = rows;
    return true;
}

QList<CaptionTable> captionTables() { return registry(); }

QString captionText(const AppState &state, const CaptionRow &row)
{
    return QString::fromUtf8(isEnglish(state) ? row.english : row.german);
}

QObject *captionTarget(const AppContext &ctx, const QString &window, const char *control)
{
    QWidget *root = windowNamed(ctx, window);
    if (!root)
        return nullptr;
    const QString name = QString::fromLatin1(control);
    if (name.isEmpty())
        return root;
    // Searches nested children too, so a control's depth in the window does not matter.
    return root->findChild<QObject *>(name);
}

void applyCaptions(AppContext &ctx, const QString &window)
{
    for (const CaptionTable &table : registry()) {
        if (table.window != window)
            continue;
        for (const CaptionRow &row : table.rows) {
            if (QObject *target = captionTarget(ctx, window, row.control))
                setCaption(target, *row.control == '\0', captionText(ctx.state, row));
        }
        for (const ScreenReaderRow &row : table.spoken) {
            if (QObject *target = captionTarget(ctx, window, row.control))
                setScreenReaderTexts(target, isEnglish(ctx.state), row);
        }
    }
}

QString cancelCaption(const AppState &state)
{
    return byLanguage(state, QStringLiteral("&Cancel"), QStringLiteral("&Abbrechen"));
}

// An own form built after the last relabelling starts in the current language.
namespace {
[[maybe_unused]] const bool kOwnFormCaptionsPlugged = (setCaptionApplier(&applyCaptions), true);
} // namespace

} // namespace quillon
