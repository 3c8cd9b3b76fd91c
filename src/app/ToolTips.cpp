/*
 * Chooses, words and places the tips of the picture buttons, and gives those buttons their
 * accessible names. A mouse move over a main-window button reaches TipFilter, which looks up the
 * button's ButtonTip, lets tipAt pick the caption for the pointer's height and passes it to
 * showTip, which fills, sizes and moves the one shared panel. A move over the panel's parent hides
 * it again. connectMainWindowTips wires this up, so the panel and the buttons must already be in
 * the AppContext when it runs.
 */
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

// N is deduced from the array, so a row can be added without keeping a count. A button name found
// in no row gives an empty ToolTip.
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

ToolTip tipAt(const ButtonTip &tip, int y)
{
    // The last band that matches wins, so fromTwips has to rise along the array. With bands from
    // 300 and 600, y = 400 takes the first, y = 700 passes both and ends with the second, and y =
    // 299 keeps the top caption.
    const char *english = tip.english;
    const char *german = tip.german;
    for (const ButtonTip::Band &band : tip.lower) {
        // An unused band has fromTwips 0, so without the caption test it would match from the top
        // edge down and wipe out the caption found so far.
        if (band.english && y >= band.fromTwips) {
            english = band.english;
            german = band.german;
        }
    }
    if (!english)
        return {};
    return {QString::fromUtf8(english), QString::fromUtf8(german), tip.rightAligned};
}

QString accessibleNameOf(const ButtonTip &tip, bool english)
{
    // A button that acts by the part pressed is named by all its parts, top first.
    QStringList parts;
    // An unused band passes null pointers, which fromUtf8 turns into an empty string, so it adds
    // nothing. Parts with the same caption are named once.
    const auto add = [&parts, english](const char *inEnglish, const char *inGerman) {
        QString caption = QString::fromUtf8(english ? inEnglish : inGerman);
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (!caption.isEmpty() && !parts.contains(caption))
            parts.append(caption);
    };
    add(tip.english, tip.german);
    for (const ButtonTip::Band &band : tip.lower)
        add(band.english, band.german);
    return parts.join(QStringLiteral(" / "));
}

void nameButtonsForScreenReaders(AppContext &ctx)
{
    const bool english = isEnglish(ctx.state);
    for (const ToolbarButtons::Button &b : ctx.buttons.all())
        b.widget->setAccessibleName(accessibleNameOf(b.tip, english));
}

void showTip(QLabel *panel, const QRect &button, const ToolTip &tip, bool english)
{
    // The caption is set as plain text: "&&" in a caption shows one ampersand.
    QString caption = english ? tip.english : tip.german;
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    panel->setText(caption);
    // The panel must have its new size before left is worked out: for a right-aligned tip, a
    // button at x 100 that is 40 wide and a panel 90 wide give 100 + 40 - 90 = 50.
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
        // Each path returns false: the filter only watches, and the button or surface still gets
        // its mouse move.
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
        const ButtonTip *buttonTip = m_ctx.buttons.tipOf(widget);
        if (!buttonTip)
            return false;
        const int y = platform::pixelsToTwipsY(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        const ToolTip tip = tipAt(*buttonTip, y);
        if (tip.english.isEmpty())
            return false;
        const QPoint at = widget->mapTo(panel->parentWidget(), QPoint(0, 0));
        showTip(panel, QRect(at, widget->size()), tip, isEnglish(m_ctx.state));
        return false;
    }

private:
    AppContext &m_ctx;
};
} // namespace

void connectMainWindowTips(AppContext &ctx)
{
    // One filter serves all the buttons and the surface; form1 is its parent and deletes it.
    auto *filter = new TipFilter(ctx);
    if (auto *panel = qobject_cast<QLabel *>(ctx.tip)) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(6.75);
        panel->setFont(f);
        panel->setMargin(1);
    }
    for (const ToolbarButtons::Button &b : ctx.buttons.all()) {
        QWidget *button = b.widget;
        // Without tracking, Qt reports moves only while a mouse button is held down.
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
