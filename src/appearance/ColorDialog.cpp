/*
 * Builds and runs the modal dialog in which the pane colours are picked by mouse or keyboard. The
 * current picks live in m_fore and m_back; each new pick goes through showPicks, which recolours
 * the panes, copies their colours to the sample and moves the marks. The dialog writes AppState
 * only in the OK handler, so reject can restore the panes from it. colorsCommand loads the picks
 * with startFromSettings before it runs the dialog.
 */
#include "ColorDialog.h"

#include "Colors.h"
#include "app/AppContext.h"
#include "language/Captions.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace quillon {

using platform::twipsRect;

namespace {
// The first column holds object names that the constructor gives the controls, so the two have to
// be kept in step.
constexpr CaptionRow kColorCaptions[] = {
    {"", "Text Colors", "Textfarben"},
    {"Label1(0)", "&Fore Color", "&Vordergrund"},
    {"Label1(1)", "&Back Color", "&Hintergrund"},
    {"text", "Sample Text", "Text Ansicht"},
    {"Cdef", "&Default", "&Windows"},
    {"Ccancel", "&Cancel", "&Abbrechen"},
};
// The constant is there for its initializer, which makes registerCaptions run at program start;
// nothing reads the value.
[[maybe_unused]] const bool kColorCaptionsRegistered = registerCaptions("setcolor", kColorCaptions);

// One palette cell: a framed square of its colour. The cell the arrow keys
// start from carries a dashed frame while its palette has the focus.
class ColorCell : public QAbstractButton {
public:
    ColorCell(QWidget *parent, const QColor &color)
        : QAbstractButton(parent), m_color(color)
    {
        // The palette around the cells takes the keyboard focus, not the cell, so markCells can
        // ask the palette alone whether it has the focus.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

    void setMarked(bool marked)
    {
        // markCells visits each cell after a pick, so only a cell whose mark really changes asks
        // for a repaint.
        if (marked != m_marked) {
            m_marked = marked;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_color);
        p.setPen(Qt::black);
        // With a one-pixel pen drawRect reaches one pixel beyond the given width and height, so
        // the rectangle is made smaller to keep the right and bottom lines inside the cell.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (m_marked) {
            // Seen on every colour: light dashes on dark cells, dark on light ones.
            p.setPen(QPen(m_color.lightness() < 128 ? Qt::white : Qt::black, 1, Qt::DashLine));
            p.drawRect(rect().adjusted(2, 2, -3, -3));
        }
    }

private:
    QColor m_color;
    bool m_marked = false;
};

// Cell i of a palette: four to a row (cell 6 stands a little to the right).
QRect cellPlace(int i)
{
    // The same offsets serve for columns and rows: cell 9 has column 9 % 4 = 1 and row 9 / 4 = 2,
    // so it stands at left 300, top 570. Four entries allow indices 0 to 15.
    static constexpr int columns[] = {0, 300, 570, 840};
    const int left = i == 6 ? 600 : columns[i % 4];
    return twipsRect(left, columns[i / 4], 255, 255);
}

QWidget *palettePicture(QWidget *parent, const char *name, QRect place)
{
    auto *picture = new QWidget(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setGeometry(place);
    picture->setFocusPolicy(Qt::StrongFocus); // the label's access key leads here
    return picture;
}

} // namespace

int arrowedColorIndex(int current, int count, int key)
{
    const int columns = 4;
    // An index without a cell in this palette, such as 16, has no neighbours, so the key picks an
    // end instead.
    if (current < 0 || current >= count)
        return key == Qt::Key_Left ? count - 1 : 0;
    // In the palette of 8, Left from 0 wraps to 7 and Right from 7 to 0. Up from 6 gives 2; Down
    // from 5 would give 9, which is no cell, so it stays at 5.
    switch (key) {
    case Qt::Key_Left: return current > 0 ? current - 1 : count - 1;
    case Qt::Key_Right: return current < count - 1 ? current + 1 : 0;
    case Qt::Key_Up: return current >= columns ? current - columns : current;
    case Qt::Key_Down: return current + columns < count ? current + columns : current;
    default: return current;
    }
}

namespace {
template <typename Control>
Control *placed(QWidget *parent, const char *name, const char *caption, QRect place)
{
    auto *c = new Control(QString::fromLatin1(caption), parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(place);
    return c;
}

QLabel *label(QWidget *parent, const char *name, const char *caption, QRect place)
{
    auto *l = placed<QLabel>(parent, name, caption, place);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption, QRect place)
{
    auto *b = placed<QPushButton>(parent, name, caption, place);
    // In a QDialog an auto-default button can answer Return pressed in another control; here
    // eventFilter passes Return to clickedByReturn.
    b->setAutoDefault(false);
    return b;
}
} // namespace

ColorDialog::ColorDialog(AppContext &ctx)
    : OwnForm(ctx, QStringLiteral("setcolor"))
{
    setWindowTitle(QStringLiteral("Text Colors"));
    QFont design(QStringLiteral("MS Sans Serif"));
    design.setPointSizeF(8.25);
    design.setBold(true);
    setFont(design);
    setFixedSize(twipsRect(0, 0, 2520, 2475).size());

    QLabel *foreLabel = label(this, "Label1(0)", "&Fore Color", twipsRect(120, 120, 1140, 255));
    QWidget *forePicture = palettePicture(this, "Picture1", twipsRect(120, 360, 1140, 1110));
    m_forePicture = forePicture;
    for (int i = 0; i < 16; ++i) {
        auto *cell = new ColorCell(forePicture, paletteColor(i));
        cell->setObjectName(QStringLiteral("fc(%1)").arg(i));
        cell->setGeometry(cellPlace(i));
        // i is captured by value, so each cell keeps its own index after the loop has moved on.
        connect(cell, &QAbstractButton::clicked, this, [this, i] { pickText(i); });
        m_foreCells[i] = cell;
    }
    QLabel *backLabel = label(this, "Label1(1)", "&Back Color", twipsRect(120, 1560, 1140, 255));
    QWidget *backPicture = palettePicture(this, "Picture2", twipsRect(120, 1800, 1140, 570));
    m_backPicture = backPicture;
    for (int i = 0; i < 8; ++i) {
        auto *cell = new ColorCell(backPicture, paletteColor(i));
        cell->setObjectName(QStringLiteral("bc(%1)").arg(i));
        cell->setGeometry(cellPlace(i));
        connect(cell, &QAbstractButton::clicked, this, [this, i] { pickBack(i); });
        m_backCells[i] = cell;
    }
    m_sample = label(this, "text", "Sample Text", twipsRect(1440, 360, 975, 495));
    m_sample->setFrameShape(QFrame::Box);
    // Without this the label would not paint the Window colour that activated puts in its palette.
    m_sample->setAutoFillBackground(true);

    QPushButton *def = button(this, "Cdef", "&Default", twipsRect(1440, 1080, 975, 375));
    QPushButton *cancel = button(this, "Ccancel", "&Cancel", twipsRect(1440, 1560, 975, 375));
    QPushButton *ok = button(this, "Cok", "&OK", twipsRect(1440, 2040, 975, 375));
    foreLabel->setBuddy(forePicture);
    backLabel->setBuddy(backPicture);
    connect(def, &QPushButton::clicked, this, &ColorDialog::pickDefault);
    connect(cancel, &QPushButton::clicked, this, &ColorDialog::reject);
    // The panes already show the picks, so OK has only to store the indices; 16 is stored like the
    // others and keeps meaning the system colour.
    connect(ok, &QPushButton::clicked, this, [this] {
        context().state.foreColorIndex = static_cast<int16_t>(m_fore);
        context().state.backColorIndex = static_cast<int16_t>(m_back);
        accept();
    });
    // Key preview: the F and B keys act whichever control has the focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void ColorDialog::startFromSettings()
{
    m_fore = context().state.foreColorIndex;
    m_back = context().state.backColorIndex;
    markCells();
}

void ColorDialog::markCells()
{
    // The lambda is generic because the two arrays differ in size. An index outside the palette,
    // such as 16, puts the mark on cell 0.
    const auto mark = [](const auto &cells, int picked, bool focused) {
        const int current = picked >= 0 && picked < int(cells.size()) ? picked : 0;
        // The cast holds because the constructor fills both arrays with ColorCell objects and
        // nothing else.
        for (int i = 0; i < int(cells.size()); ++i)
            static_cast<ColorCell *>(cells[i])->setMarked(focused && i == current);
    };
    mark(m_foreCells, m_fore, m_forePicture->hasFocus());
    mark(m_backCells, m_back, m_backPicture->hasFocus());
}

void ColorDialog::activated()
{
    // The sample shows what the panes show.
    QPalette pal = m_sample->palette();
    pal.setColor(QPalette::WindowText, context().text2->foreColor());
    pal.setColor(QPalette::Window, context().text2->backColor());
    m_sample->setPalette(pal);
}

void ColorDialog::showPicks()
{
    // The panes must be coloured first: activated reads the colours back from text2, and in the
    // other order the sample would lag one pick behind.
    applyColorIndices(context(), m_fore, m_back);
    activated();
    markCells();
}

void ColorDialog::pickText(int index)
{
    m_fore = index;
    showPicks();
}

void ColorDialog::pickBack(int index)
{
    m_back = index;
    showPicks();
}

void ColorDialog::pickDefault()
{
    // 16 lies outside both palettes, so textColorOf and backColorOf fall back to the system's
    // colours.
    m_fore = 16;
    m_back = 16;
    showPicks();
}

void ColorDialog::reject()
{
    // AppState still holds the indices from before the dialog, or from the last OK, so applying it
    // undoes the picks shown since.
    applyPaneColors(context());
    OwnForm::reject();
}

bool ColorDialog::handleKey(const QKeyEvent *event)
{
    // The keypad flag does not count as a modifier. Ctrl and Alt combinations are refused here,
    // which leaves Alt+F and Alt+B to the labels' access keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return false;
    const bool shift = mods == Qt::ShiftModifier;
    if (event->key() == Qt::Key_F) {
        // From the system colour 16, F gives 0 and Shift+F gives 15; the handling of B below does
        // the same within 0 to 7.
        pickText(steppedColorIndex(m_fore, shift ? ColorStep::PreviousText : ColorStep::NextText));
        return true;
    }
    if (event->key() == Qt::Key_B) {
        pickBack(steppedColorIndex(m_back, shift ? ColorStep::PreviousBack : ColorStep::NextBack));
        return true;
    }
    return false;
}

bool ColorDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The F and B keys come first, then Return, then the arrows. Returning true keeps a used key
    // from the control that has the focus, so it does not act twice.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (clickedByReturn(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && (watched == m_forePicture || watched == m_backPicture)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up
                           || key->key() == Qt::Key_Down;
        // Arrow keys may arrive with the keypad flag set, so it is masked out. An arrow with
        // Shift, Ctrl or Alt is not used here and goes on to OwnForm.
        if (arrow && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (watched == m_forePicture)
                pickText(arrowedColorIndex(m_fore, int(m_foreCells.size()), key->key()));
            else
                pickBack(arrowedColorIndex(m_back, int(m_backCells.size()), key->key()));
            return true;
        }
    }
    // Qt has already moved the focus when it sends these events, so hasFocus in markCells gives
    // the new state. The event itself still goes on.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && (watched == m_forePicture || watched == m_backPicture))
        markCells();
    return OwnForm::eventFilter(watched, event);
}

void ColorDialog::keyPressEvent(QKeyEvent *event)
{
    // The filter sits on the child controls only, so keys that go to the dialog itself are handled
    // here.
    if (!handleKey(event))
        OwnForm::keyPressEvent(event);
}

void colorsCommand(AppContext &ctx)
{
    auto *dialog = ownForm<ColorDialog>(ctx, QStringLiteral("setcolor"));
    // The pause has to be a named local: it then lasts until runModal has returned, while a
    // temporary would end with its own statement.
    TopmostPause pause(ctx);
    dialog->startFromSettings();
    dialog->centerOverMain();
    dialog->runModal();
}

} // namespace quillon
