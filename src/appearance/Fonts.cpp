/*
 * Carries out the font commands and starts a character map. fontCommand takes the fixed fonts
 * through setPlainFont and the dialog through chooseFont; both store the choice in AppState first
 * and then call applyPaneFont, which reads it from there. A mouse release on the font button comes
 * through FontButtonFilter to fontButtonReleased, which chooses between the character map and the
 * dialog by the height of the click.
 */
#include "Fonts.h"

#include "Colors.h"
#include "app/AppContext.h"
#include "app/Panes.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QMouseEvent>
#include <QStandardPaths>
#include <cmath>

namespace quillon {

QFont startingPaneFont()
{
    return QFont(QStringLiteral("Fixedsys"), 9);
}

void registerFontSubstitutions()
{
    // Substitutions hold for the whole program, not for one QFont, so one run is enough.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString mono = QStringLiteral("DejaVu Sans Mono");
    for (const char *name : {"Fixedsys", "Terminal", "Courier new"})
        QFont::insertSubstitution(QLatin1String(name), mono);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}

QFont shownFace(const QFont &font)
{
    // QFontInfo tells which font is really used, so a substituted name such as Fixedsys comes out
    // as the face that stands in for it.
    const QFontInfo shown(font);
    QFont face(shown.family());
    face.setStyleName(shown.styleName());
    // pointSize is -1 for a font sized in pixels; the size in use is taken then. Either is held
    // within the allowed range.
    face.setPointSize(qBound(kSmallestFontSize, font.pointSize() > 0 ? font.pointSize() : shown.pointSize(),
                             kLargestFontSize));
    face.setBold(shown.bold());
    face.setItalic(shown.italic());
    return face;
}

namespace {
void setPlainFont(AppContext &ctx, const QFont &font)
{
    ctx.state.fontName = font.family();
    ctx.state.fontSize = static_cast<int16_t>(font.pointSize());
    // applyPaneFont always follows these two fields, so clearing them removes a bold or italic
    // chosen earlier.
    ctx.state.fontBold = 0;
    ctx.state.fontItalic = 0;
    applyPaneFont(ctx);
}

void chooseFont(AppContext &ctx)
{
    if (ctx.tbar)
        ctx.tbar->hide(); // the timer brings it back
    const QFont offered = shownFace(ctx.text2->font());
    const std::optional<QFont> chosen = ctx.host->fontDialog(offered, {});
    // Cancelled: the font stays exactly as it was.
    if (!chosen)
        return;
    // A font sized in pixels reports no point size, so the offered size stands in.
    const double points = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : offered.pointSizeF();
    const int size = qBound(kSmallestFontSize, roundedFontSize(points), kLargestFontSize);
    // The dialog only knows the face behind a substituted name: the same face
    // keeps the name the user chose, so OK alone changes nothing.
    const QString name = chosen->family() == offered.family() ? ctx.text2->font().family() : chosen->family();
    // The size is compared with the offered one, which shownFace has already rounded into range,
    // so a pane size outside the range is not changed by OK alone. For Fixedsys shown as DejaVu
    // Sans Mono, getting that face back keeps the name Fixedsys.
    if (name == ctx.text2->font().family() && size == offered.pointSize() && chosen->bold() == offered.bold()
        && chosen->italic() == offered.italic())
        return;
    ctx.state.fontName = name;
    ctx.state.fontSize = static_cast<int16_t>(size);
    ctx.state.fontBold = chosen->bold() ? 1 : 0;
    ctx.state.fontItalic = chosen->italic() ? 1 : 0;
    applyPaneFont(ctx);
}
} // namespace

bool showsDosCharacters(const QString &fontName)
{
    // The test is on the requested name, not on the face shown, so the DOS characters depend on
    // the name Terminal being kept when a substitute is displayed.
    return fontName.compare(QLatin1String("Terminal"), Qt::CaseInsensitive) == 0;
}

int roundedFontSize(double points)
{
    // An exact half goes to the even number: 10.5 gives 10, 11.5 gives 12, while 10.6 gives 11.
    const double whole = std::floor(points);
    const double fraction = points - whole;
    if (fraction > 0.5)
        return static_cast<int>(whole) + 1;
    if (fraction < 0.5)
        return static_cast<int>(whole);
    return static_cast<int>(whole) % 2 == 0 ? static_cast<int>(whole) : static_cast<int>(whole) + 1;
}

void fontCommand(AppContext &ctx, int index)
{
    switch (index) {
    case 0: setPlainFont(ctx, startingPaneFont()); break;
    case 1: setPlainFont(ctx, QFont(QStringLiteral("Terminal"), 11)); break;
    case 2: chooseFont(ctx); break;
    default: break;
    }
    // The focus is settled after an unknown index or a cancelled dialog too.
    syncPaneFocus(ctx);
}

QStringList characterMapPrograms()
{
    return {QStringLiteral("gucharmap"), QStringLiteral("kcharselect"), QStringLiteral("charmap")};
}

bool startCharacterMap(AppContext &ctx)
{
    for (const QString &name : characterMapPrograms()) {
        const QString program = QStandardPaths::findExecutable(name);
        // A program that is found but fails to start does not end the search; the message comes
        // only after the last name has failed.
        if (!program.isEmpty() && ctx.host->startProgram(program, {})) {
            syncPaneFocus(ctx);
            return true;
        }
    }
    ctx.host->messageBox(
        byLanguage(ctx.state,
                   QStringLiteral("No character map could be started (gucharmap, kcharselect or charmap)."),
                   QStringLiteral("Es konnte keine Zeichentabelle gestartet werden (gucharmap, kcharselect oder charmap).")),
        platform::mb::OkOnly | platform::mb::Exclamation);
    return false;
}

void fontButtonReleased(AppContext &ctx, Qt::MouseButton button, int yTwips)
{
    if (button != Qt::LeftButton) {
        syncPaneFocus(ctx);
        return;
    }
    // A click at 299 twips starts the character map, one at 300 opens the font dialog.
    if (yTwips < 300)
        startCharacterMap(ctx);
    else
        fontCommand(ctx, 2);
}

namespace {
class FontButtonFilter : public QObject {
public:
    FontButtonFilter(AppContext &ctx, QObject *parent)
        : QObject(parent), m_ctx(ctx)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        // The cast holds because connectFontButton installs this filter on a widget only.
        auto *widget = static_cast<QWidget *>(watched);
        const auto *release = static_cast<QMouseEvent *>(event);
        const QPoint at = release->position().toPoint();
        // A release after the pointer left the button is no choice.
        if (!widget->rect().contains(at))
            return false;
        fontButtonReleased(m_ctx, release->button(), platform::pixelsToTwipsY(at.y()));
        return false;
    }

private:
    AppContext &m_ctx;
};
} // namespace

void connectFontButton(AppContext &ctx)
{
    // The button is the filter's parent, so the filter goes when the button does. Without a font
    // button nothing is connected.
    if (QWidget *button = ctx.buttons.value(Command::FontButton))
        button->installEventFilter(new FontButtonFilter(ctx, button));
}

} // namespace quillon
