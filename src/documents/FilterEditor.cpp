/*
 * Lets the user edit the file-dialog filters in a modal form. Each filter is split over two lists,
 * descriptions in the visible one and wild cards in one outside the window, and the same row
 * number in both means the same filter. Selecting a row copies the pair into the two text boxes,
 * and Enter in a box writes its text back to the lists. AppContext::filtlist is read when the form
 * opens and replaced only by the save button, so cancelling needs no undo. Mouse moves over the
 * controls feed a hint line at the bottom.
 */
#include "FilterEditor.h"

#include "FilterList.h"
#include "app/AppContext.h"
#include "language/Captions.h"
#include "platform/Host.h"
#include "platform/System.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace quillon {

using platform::twipsRect;

namespace {
// The first column names controls as the constructor does with setObjectName; a control renamed
// there has to be renamed here too.
constexpr CaptionRow kFilterEditorCaptions[] = {
    {"", "Edit file filters ", "Datei-Filter bearbeiten"},
    {"Lliste", "File open filters", "Filter zum Datei öffnen"},
    {"ldesc", "Description", "Beschreibung"},
    {"lwild", "Wild card", "Platzhalter"},
};
// Exists for its initializer, which registers the table during static initialization, before any
// form is built. The key "filted" is the form name that the constructor and filterEditorCommand
// use.
[[maybe_unused]] const bool kFilterEditorCaptionsRegistered = registerCaptions("filted", kFilterEditorCaptions);

enum class Picture { Up, Add, Delete, Save, Cancel, Down };

// The buttons' pictures, drawn so they scale with the screen.
QIcon pictureOf(Picture kind, QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content, so it is cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates are fractions of the size. In a 32 by 32 picture the pen is 4 wide and the Up
    // arrow has its tip at y 6.4 and its base at 22.4; Down is the mirror image, with 25.6 and
    // 9.6.
    const qreal w = size.width(), h = size.height();
    auto pen = [&](const QColor &color) { p.setPen(QPen(color, w / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); };
    switch (kind) {
    case Picture::Up:
    case Picture::Down: {
        QPainterPath arrow;
        const qreal tip = kind == Picture::Up ? h * 0.2 : h * 0.8;
        const qreal base = kind == Picture::Up ? h * 0.7 : h * 0.3;
        arrow.moveTo(w * 0.5, tip);
        arrow.lineTo(w * 0.8, base);
        arrow.lineTo(w * 0.2, base);
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(0, 0, 128));
        break;
    }
    case Picture::Add:
        pen(QColor(0, 128, 0));
        p.drawLine(QPointF(w * 0.5, h * 0.2), QPointF(w * 0.5, h * 0.8));
        p.drawLine(QPointF(w * 0.2, h * 0.5), QPointF(w * 0.8, h * 0.5));
        break;
    case Picture::Delete:
        pen(QColor(128, 0, 0));
        p.drawLine(QPointF(w * 0.2, h * 0.5), QPointF(w * 0.8, h * 0.5));
        break;
    case Picture::Save:
        pen(QColor(0, 128, 0));
        p.drawPolyline(QPolygonF({QPointF(w * 0.2, h * 0.55), QPointF(w * 0.42, h * 0.78), QPointF(w * 0.8, h * 0.25)}));
        break;
    case Picture::Cancel:
        pen(QColor(192, 0, 0));
        p.drawLine(QPointF(w * 0.25, h * 0.25), QPointF(w * 0.75, h * 0.75));
        p.drawLine(QPointF(w * 0.75, h * 0.25), QPointF(w * 0.25, h * 0.75));
        break;
    }
    return QIcon(pixmap);
}

QFont arial(qreal points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A control of the form by name and place, in the form's Arial 9.75.
template <typename Control, typename... Leading>
Control *placed(QWidget *parent, const char *name, QRect place, bool bold, Leading... leading)
{
    // Arguments in leading go before the parent, as in QLabel(text, parent); without any, the
    // control is built from the parent alone. The object name set next is what the hint table
    // looks for.
    auto *c = new Control(leading..., parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(place);
    c->setFont(arial(9.75, bold));
    return c;
}

QLabel *label(QWidget *parent, const char *name, const char *caption, QRect place, bool bold)
{
    return placed<QLabel>(parent, name, place, bold, QString::fromLatin1(caption));
}

struct Hint {
    const char *control, *english, *german;
};
// Matched by object name in hintFor. The two text boxes are absent because their hints depend on
// whether they are empty.
constexpr Hint kHints[] = {
    {"filtlist", "Click on entry to edit", "Zum Bearbeiten auf den Eintrag klicken"},
    {"Cadd", "Add new filter", "Neuen Filter hinzufügen"},
    {"Ckill", "Delete filter", "Filter entfernen"},
    {"Csup", "Move filter up", "Filter nach oben verschieben"},
    {"Csdown", "Move filter down", "Filter nach unten verschieben"},
    {"Csok", "Exit and save", "Beenden mit Speichern"},
    {"Cscancel", "Cancel", "Abbrechen"},
};
} // namespace

// Builds the controls once and leaves them unfilled; fillFromFilterList must run before the form
// is shown. The event filter is installed last, when the controls it refers to all exist.
FilterEditor::FilterEditor(AppContext &ctx)
    : OwnForm(ctx, QStringLiteral("filted"), kFixedDialog | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Filter Edit"));
    setFont(arial(8.25, true));
    // The wild-card list lies beyond the right edge: it is never seen.
    setFixedSize(twipsRect(0, 0, 6510, 3645).size());
    // Without tracking, Qt reports mouse moves only while a button is held down, and the hint line
    // would not follow the pointer.
    setMouseTracking(true);

    label(this, "Lliste", "File open filters", twipsRect(120, 120, 3855, 255), false);
    m_filterList = placed<QListWidget>(this, "filtlist", twipsRect(120, 360, 5655, 1740), false);
    label(this, "ldesc", "Description", twipsRect(120, 2160, 3855, 255), true);
    m_descriptionBox = placed<QLineEdit>(this, "tdesc", twipsRect(120, 2430, 5655, 360), true);
    QLabel *lwild = label(this, "lwild", "Wild card", twipsRect(2280, 2900, 1335, 255), true);
    lwild->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_wildcardBox = placed<QLineEdit>(this, "twild", twipsRect(3720, 2850, 2055, 360), true);
    m_tip = label(this, "tip", "", twipsRect(120, 3300, 5655, 315), false);
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setFrameShape(QFrame::Box);
    m_tip->setAutoFillBackground(true);
    QPalette tipColors = m_tip->palette();
    tipColors.setColor(QPalette::WindowText, QColor(0, 255, 0));
    tipColors.setColor(QPalette::Window, Qt::black);
    m_tip->setPalette(tipColors);
    // Its left edge at 6720 lies past the form's width of 6510. It gets no focus, so Tab cannot
    // lead into a list that nobody sees.
    m_patternList = placed<QListWidget>(this, "extlist", twipsRect(6720, 120, 1455, 1740), false);
    m_patternList->setFocusPolicy(Qt::NoFocus);

    addPictureButtons();

    // Needed besides the row signal below: a click on the row that is already current changes no
    // row, yet it should load the entry into the boxes again.
    connect(m_filterList, &QListWidget::itemClicked, this, [this] { selectEntry(m_filterList->currentRow()); });
    // The arrow keys walk the list as clicks do.
    connect(m_filterList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Skips the -1 of a list without a current row, and a row whose wild cards have not been
        // added to the second list yet.
        if (row >= 0 && row < m_patternList->count())
            selectEntry(row);
    });
    connect(m_descriptionBox, &QLineEdit::returnPressed, this, &FilterEditor::confirmDescription);
    connect(m_wildcardBox, &QLineEdit::returnPressed, this, &FilterEditor::confirmWildCards);
    // Also finds the children that the lists make themselves, such as the viewport that receives
    // the moves over their rows. Controls created after this loop would get no hints.
    for (QWidget *control : findChildren<QWidget *>()) {
        control->setMouseTracking(true);
        // A move over a control is not a move over the window's free area.
        control->setAttribute(Qt::WA_NoMousePropagation);
        control->installEventFilter(this);
    }
}

void FilterEditor::addPictureButtons()
{
    // One column of touching buttons, each 600 high at a step of 600; the last ends at 3600,
    // within the form's 3645. The table's order is also the Tab order after the wild-card box.
    const struct { const char *name; Picture picture; int top; void (FilterEditor::*slot)(); } buttons[] = {
        {"Csup", Picture::Up, 0, &FilterEditor::moveUp},
        {"Cadd", Picture::Add, 600, &FilterEditor::addEntry},
        {"Ckill", Picture::Delete, 1200, &FilterEditor::deleteEntry},
        {"Csok", Picture::Save, 1800, &FilterEditor::save},
        {"Cscancel", Picture::Cancel, 2400, &FilterEditor::reject},
        {"Csdown", Picture::Down, 3000, &FilterEditor::moveDown},
    };
    QWidget *previous = m_wildcardBox;
    setTabOrder(m_filterList, m_descriptionBox);
    setTabOrder(m_descriptionBox, m_wildcardBox);
    for (const auto &b : buttons) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(twipsRect(5880, b.top, 600, 600));
        // Set before the picture is drawn, because the next line draws at exactly this size: a
        // button of 40 by 40 gets a picture of 32 by 32.
        button->setIconSize(button->size() - QSize(8, 8));
        button->setIcon(pictureOf(b.picture, button->iconSize()));
        // Reached by Tab; a click leaves the focus where the typing goes on.
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, button);
        previous = button;
        connect(button, &QToolButton::clicked, this, b.slot);
        // Kept because updateButtons switches it on and off, so this method must run before the
        // first selectEntry.
        if (b.picture == Picture::Delete)
            m_deleteButton = button;
    }
}

void FilterEditor::fillFromFilterList()
{
    // The rows are added to one list after the other, so a row signal in between could pair a
    // description with a missing wild card. The final selectEntry fills the boxes directly and
    // needs no signal.
    const QSignalBlocker quiet(m_filterList);
    m_filterList->clear();
    m_patternList->clear();
    for (const QString &entry : std::as_const(context().filtlist)) {
        const documents::FilterEntry parts = documents::splitFilterEntry(entry);
        m_filterList->addItem(parts.description);
        m_patternList->addItem(parts.wildCards);
    }
    m_tip->clear();
    // With an empty filter list row 0 does not exist; selectEntry then clears both boxes and
    // disables the delete button.
    selectEntry(0);
}

int FilterEditor::currentIndex() const
{
    return m_filterList->currentRow();
}

QStringList FilterEditor::entries() const
{
    QStringList out;
    // Pairs the lists by row number and takes each item as present, so both lists must have the
    // same length.
    for (int i = 0; i < m_filterList->count(); ++i)
        out.append(documents::joinFilterEntry({m_filterList->item(i)->text(), m_patternList->item(i)->text()}));
    return out;
}

// Loads a row into the boxes, or clears them when there is no such row. Text typed but not
// confirmed with Enter is replaced.
void FilterEditor::selectEntry(int index)
{
    if (index < 0 || index >= m_filterList->count()) {
        m_descriptionBox->clear();
        m_wildcardBox->clear();
        updateButtons();
        return;
    }
    // A change of row emits currentRowChanged, which calls this method again. The inner call sets
    // the same row, so no further signal follows and the nesting ends after one level.
    m_filterList->setCurrentRow(index);
    m_patternList->setCurrentRow(index);
    m_descriptionBox->setText(m_filterList->item(index)->text());
    m_wildcardBox->setText(m_patternList->item(index)->text());
    updateButtons();
}

void FilterEditor::updateButtons()
{
    // The open and save dialogs need at least one filter.
    m_deleteButton->setEnabled(m_filterList->count() > 1);
}

// Enter in the description box writes to the visible list and moves on to the wild cards, so a new
// filter can be typed in one go.
void FilterEditor::confirmDescription()
{
    if (QListWidgetItem *item = m_filterList->currentItem())
        item->setText(m_descriptionBox->text());
    // Selected, so typing replaces the "*." a new entry starts with.
    m_wildcardBox->selectAll();
    m_wildcardBox->setFocus(Qt::OtherFocusReason);
}

// Accepted text goes to the same row of the unseen list. After a refusal that row keeps its former
// wild cards; Retry returns to the typed text, and any other answer only empties the box.
void FilterEditor::confirmWildCards()
{
    const std::optional<QString> accepted = documents::confirmedWildCards(m_wildcardBox->text());
    if (accepted) {
        if (QListWidgetItem *item = m_patternList->item(currentIndex()))
            item->setText(*accepted);
        return;
    }
    const int answer = context().host->messageBox(
        byLanguage(context().state, QStringLiteral("Input wild card as *.xxx, separate by semi colon ';'"),
                   QStringLiteral("Eingabe Platzhalter als *.xxx, trennen mit Semikolon ';'")),
        platform::mb::RetryCancel | platform::mb::Exclamation, QString::fromLatin1(platform::kAppTitle));
    if (answer == platform::answer::Retry) {
        m_wildcardBox->selectAll();
        m_wildcardBox->setFocus(Qt::OtherFocusReason);
    } else {
        m_wildcardBox->clear();
    }
}

void FilterEditor::addEntry()
{
    m_filterList->addItem(byLanguage(context().state, QStringLiteral("Description"), QStringLiteral("Beschreibung")));
    m_patternList->addItem(QStringLiteral("*."));
    // Both halves are in place before the new row is selected, as selectEntry reads the item from
    // each list. With three filters present, the new one is row 3.
    selectEntry(m_filterList->count() - 1);
    m_descriptionBox->selectAll();
    m_descriptionBox->setFocus(Qt::OtherFocusReason);
}

void FilterEditor::deleteEntry()
{
    // Taken once and used for both lists, because the current row may move as soon as the first
    // item is gone.
    const int index = currentIndex();
    // Keeps the last filter even if this is reached without the button, which updateButtons
    // disables in that case.
    if (index < 0 || m_filterList->count() <= 1)
        return;
    const QString description = m_filterList->item(index)->text();
    const QString cr(QChar(13));
    const QString question =
        byLanguage(context().state,
                   QStringLiteral("Delete '") + description + QStringLiteral("'?") + cr + QStringLiteral("... are you sure?"),
                   QLatin1Char('\'') + description + QStringLiteral("' löschen?") + cr + QStringLiteral("... sind Sie sicher?"));
    if (context().host->messageBox(question, platform::mb::YesNo | platform::mb::Question | platform::mb::DefaultButton2,
                                   QString::fromLatin1(platform::kAppTitle))
        != platform::answer::Yes)
        return;
    {
        const QSignalBlocker quiet(m_filterList); // the two lists are out of step in between
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete m_filterList->takeItem(index);
        delete m_patternList->takeItem(index);
    }
    selectEntry(0);
}

// Exchanges the texts and leaves the items where they are, then moves the selection so that it
// stays with the moved filter. Both rows must exist, which moveUp and moveDown check beforehand.
void FilterEditor::swapWith(int other)
{
    const int index = currentIndex();
    for (QListWidget *l : {m_filterList, m_patternList}) {
        const QString moving = l->item(index)->text();
        l->item(index)->setText(l->item(other)->text());
        l->item(other)->setText(moving);
    }
    selectEntry(other);
}

// The order has an effect outside this form: saveFilterIndex picks the last entry that holds the
// extension.
void FilterEditor::moveUp()
{
    if (currentIndex() > 0)
        swapWith(currentIndex() - 1);
}

// In a list of three, row 1 can still move to row 2, while row 2 is the last and stays.
void FilterEditor::moveDown()
{
    if (currentIndex() >= 0 && currentIndex() < m_filterList->count() - 1)
        swapWith(currentIndex() + 1);
}

// Stores what the lists hold, not what the boxes show. The new list is built in full before it
// replaces filtlist, and accept closes the form.
void FilterEditor::save()
{
    QStringList stored;
    for (int i = 0; i < m_filterList->count(); ++i)
        stored.append(documents::storedFilterEntry({m_filterList->item(i)->text(), m_patternList->item(i)->text()}));
    context().filtlist = stored;
    accept();
}

// The special cases come before the table: the form's free area clears the line, and a text box
// gets one hint while empty and another once it holds text.
QString FilterEditor::hintFor(const QWidget *control) const
{
    const AppState &s = context().state;
    if (control == this)
        return {};
    if (control == m_descriptionBox && m_descriptionBox->text().isEmpty())
        return byLanguage(s, QStringLiteral("keyin a description, (wild card), <ENTER> to confirm"),
                          QStringLiteral("Beschreibung und (Platzhalter) eingeben, <Eingabetaste>"));
    if (control == m_wildcardBox && m_wildcardBox->text().isEmpty())
        return byLanguage(s, QStringLiteral("keyin as '*.xxx', separate by ';' <ENTER> to confirm"),
                          QStringLiteral("als '*.xxx' eingeben, mit ';' trennen, <Eingabetaste>"));
    if (control == m_descriptionBox || control == m_wildcardBox)
        return byLanguage(s, QStringLiteral("Edit entry, press <ENTER> to confirm"),
                          QStringLiteral("Eintrag bearbeiten, <Eingabetaste>"));
    for (const Hint &hint : kHints) {
        if (control && control->objectName() == QLatin1String(hint.control))
            return byLanguage(s, QString::fromUtf8(hint.english), QString::fromUtf8(hint.german));
    }
    return m_tip->text(); // the other controls leave the line as it is
}

bool FilterEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Tested first; an event it takes as a click is consumed here and reaches neither the hints
    // nor the control.
    if (clickedByReturn(watched, event))
        return true;
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        // The list's rows move the pointer over its viewport, a child of the list.
        auto *control = static_cast<QWidget *>(watched);
        // Mapped to the list because the table knows only the name "filtlist", and the viewport is
        // a different widget.
        if (control == m_filterList->viewport())
            control = m_filterList;
        m_tip->setText(hintFor(control));
    }
    return OwnForm::eventFilter(watched, event);
}

// Reached only for the free area, as the controls do not pass their moves up, so the hint
// disappears once the pointer leaves a control.
void FilterEditor::mouseMoveEvent(QMouseEvent *event)
{
    m_tip->setText(hintFor(this));
    OwnForm::mouseMoveEvent(event);
}

void filterEditorCommand(AppContext &ctx)
{
    auto *editor = ownForm<FilterEditor>(ctx, QStringLiteral("filted"));
    // A local object, so it lasts until the function returns and covers the whole modal run.
    TopmostPause pause(ctx);
    // Filled at every opening, so rows edited in a cancelled run do not come back.
    editor->fillFromFilterList();
    editor->centerOverMain();
    editor->runModal();
}

} // namespace quillon
