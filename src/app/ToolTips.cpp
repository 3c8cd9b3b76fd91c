#include "ToolTips.h"

#include "AppContext.h"
#include "platform/System.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>

namespace quillon {

namespace {
struct TipRow {
    const char *button, *english, *german;
    bool right;
};

template <std::size_t N>
ToolTip tipIn(const TipRow (&table)[N], const QString &button)
{
    for (const TipRow &row : table) {
        if (button == QLatin1String(row.button))
            return {QString::fromUtf8(row.english), QString::fromUtf8(row.german), row.right};
    }
    return {};
}
} // namespace

ToolTip mainWindowTip(const QString &button, int y)
{
    if (button == QLatin1String("Cfont")) {
        return y < 300 ? ToolTip{QStringLiteral("CharMap"), QStringLiteral("Zeichentabelle")}
                       : ToolTip{QStringLiteral("Set Font"), QStringLiteral("Zeichensatz wählen")};
    }
    if (button == QLatin1String("Cdatum(2)")) {
        if (y < 200)
            return {QStringLiteral("Insert Date at Cursor"), QStringLiteral("Datum einfügen")};
        if (y < 400)
            return {QStringLiteral("Insert Date and Time"), QStringLiteral("Datum und Uhrzeit")};
        return {QStringLiteral("Insert Time at Cursor"), QStringLiteral("Uhrzeit einfügen")};
    }
    static const TipRow table[] = {
        {"Cnew", "New File", "Neue Datei", false},
        {"Cload", "Open File", "Datei öffnen", false},
        {"Csave", "Save File", "Datei speichern", false},
        {"Cpset", "Print Preview / Print File", "Druckvorschau / Datei drucken", false},
        {"Contop(0)", "Always OnTop", "Immer oben", false},
        {"Contop(1)", "Not OnTop", "Nicht oben", false},
        {"Csearch", "Find Text", "Text suchen", false},
        {"Crepla", "Find && Replace", "Suchen und Ersetzen", false},
        {"Cgoto", "Goto line #", "Zu Zeilen-Nummer", false},
        {"Cwrap", "Word Wrap", "Zeilenumbruch", false},
        {"Csetclip", "Entire Text TO Clipboard", "Text ZUR Zwischenablage", false},
        {"Cgetclip", "Get Text FROM Clipboard", "Text VON der Zwischenablage", false},
        {"Csort", "sort lines", "Zeilen sortieren", false},
        {"Cscript(0)", "Run VBscript", "VBscript ausführen", false},
        {"Cscript(1)", "Register File", "Datei registrieren", false},
        {"Cscript(2)", "Run DOS Batch", "DOS Batch ausführen", false},
        {"Cscript(3)", "InternetExplorer", "InternetExplorer", false},
        {"Cexit", "Exit (and save)", "Beenden (mit Speichern)", true},
    };
    return tipIn(table, button);
}

QString accessibleNameOf(const QString &button, bool english)
{
    // A button that acts by the part pressed is named by all its parts, top first.
    QStringList parts;
    for (int y : {0, 300, 500}) {
        const ToolTip tip = mainWindowTip(button, y);
        QString caption = english ? tip.english : tip.german;
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (!caption.isEmpty() && !parts.contains(caption))
            parts.append(caption);
    }
    return parts.join(QStringLiteral(" / "));
}

void nameButtonsForScreenReaders(AppContext &ctx)
{
    const bool english = isEnglish(ctx.state);
    for (auto it = ctx.buttons.cbegin(); it != ctx.buttons.cend(); ++it)
        it.value()->setAccessibleName(accessibleNameOf(it.key(), english));
}

void showTip(QLabel *panel, const QRect &button, const ToolTip &tip, bool english)
{
    // The caption is set as plain text: "&&" in a caption shows one ampersand.
    QString caption = english ? tip.english : tip.german;
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    panel->setText(caption);
    panel->adjustSize();
    const int left = tip.rightAligned ? button.x() + button.width() - panel->width() : button.x();
    panel->move(left, panel->y());
    panel->show();
    panel->raise();
}

namespace {
class TipFilter : public QObject {
public:
    explicit TipFilter(AppContext &ctx)
        : QObject(ctx.form1), m_ctx(ctx)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseMove)
            return false;
        auto *panel = qobject_cast<QLabel *>(m_ctx.tip);
        if (!panel)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget == panel->parentWidget()) {
            panel->hide();
            return false;
        }
        const QString name = widget->objectName();
        const int y = platform::pixelsToTwipsY(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        const ToolTip tip = mainWindowTip(name, y);
        if (tip.english.isEmpty())
            return false;
        // The file-type buttons share one spot; the tip sits at the first one's edge.
        const QWidget *anchor = name.startsWith(QLatin1String("Cscript"))
                                    ? m_ctx.buttons.value(QStringLiteral("Cscript(0)")) : widget;
        const QPoint atAnchor = anchor->mapTo(panel->parentWidget(), QPoint(0, 0));
        showTip(panel, QRect(atAnchor, anchor->size()), tip, isEnglish(m_ctx.state));
        return false;
    }

private:
    AppContext &m_ctx;
};
} // namespace

void connectMainWindowTips(AppContext &ctx)
{
    auto *filter = new TipFilter(ctx);
    if (auto *panel = qobject_cast<QLabel *>(ctx.tip)) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(6.75);
        panel->setFont(f);
        panel->setMargin(1);
    }
    for (QWidget *button : std::as_const(ctx.buttons)) {
        button->setMouseTracking(true);
        // A move over a button is not a move over the free surface behind it.
        button->setAttribute(Qt::WA_NoMousePropagation);
        button->installEventFilter(filter);
    }
    // The window's free surface is the panel's parent.
    if (QWidget *surface = ctx.tip ? ctx.tip->parentWidget() : nullptr) {
        surface->setMouseTracking(true);
        surface->installEventFilter(filter);
    }
}

// The print view's four buttons; the right two end their tips at their right edge.
ToolTip printViewTip(const QString &button)
{
    static const TipRow table[] = {
        {"Corient", "Change Orientation", "Hoch/Querformat", false},
        {"Cfont", "Change Font", "Zeichensatz wählen", false},
        {"Cprint", "Print Text", "Text drucken", true},
        {"Cexit", "Close PrintView", "Druckvorschau beenden", true},
    };
    return tipIn(table, button);
}

} // namespace quillon
