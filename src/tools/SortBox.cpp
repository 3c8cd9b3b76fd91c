/*
 * Builds a fixed-size box with three buttons and turns the button pressed into an optional sort
 * order. The constructor ties each button to its answer, and a click passes that answer to
 * finish(), so mouse, keyboard and the N shortcut all end on the same path. askSortOrder() fetches
 * the form and waits in ask() for the result. Captions and screen reader texts are registered
 * under the name sortbox, the same name the form is built with.
 */
#include "SortBox.h"

#include "language/Captions.h"
#include "platform/System.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace quillon {

namespace {
// Alt+A belongs to "A >>> Z": the German Cancel takes Alt+B.
constexpr CaptionRow kSortBoxCaptions[] = {
    {"", "Sort lines", "Zeilen sortieren"},
    {"but(2)", "&Cancel", "A&bbrechen"},
};
// The bool exists only so that the call runs while static objects are initialised, before any box
// is built.
[[maybe_unused]] const bool kSortBoxCaptionsRegistered = registerCaptions("sortbox", kSortBoxCaptions);
// The arrows on the buttons are the same in both languages.
constexpr ScreenReaderRow kSortBoxSpoken[] = {
    {.control = "sym(1)", .englishName = "Question", .germanName = "Frage"},
    {.control = "but(0)", .englishDescription = "Sorts the lines from A to Z",
     .germanDescription = "Sortiert die Zeilen von A bis Z"},
    {.control = "but(1)", .englishDescription = "Sorts the lines from Z to A",
     .germanDescription = "Sortiert die Zeilen von Z bis A"},
};
[[maybe_unused]] const bool kSortBoxSpokenRegistered = registerScreenReaderTexts("sortbox", kSortBoxSpoken);

} // namespace

SortBox::SortBox(AppContext &ctx)
    : OwnFormWithResult(ctx, QStringLiteral("sortbox"))
{
    setWindowTitle(QStringLiteral("Meldung"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(platform::twipsRect(0, 0, 4680, 795).size());

    auto *sym = new QLabel(this);
    sym->setObjectName(QStringLiteral("sym(1)"));
    sym->setGeometry(platform::twipsRect(120, 120, 540, 540));
    sym->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(sym->size()));
    sym->setScaledContents(true);

    // captions, lefts and answers are read with the same index, so a change in one needs the same
    // change in the others. Index 1 must stay Z to A, since eventFilter() clicks it by number.
    const char *captions[] = {"&A >>> Z", "&Z >>> A", "&Cancel"};
    const int lefts[] = {720, 2040, 3360};
    const std::optional<tools::SortOrder> answers[] = {tools::SortOrder::AToZ, tools::SortOrder::ZToA,
                                                       std::nullopt};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QLatin1String(captions[i]), this);
        b->setObjectName(QStringLiteral("but(%1)").arg(i));
        b->setGeometry(platform::twipsRect(lefts[i], 180, 1215, 375));
        // Enter presses the button that has the focus, as the space bar does.
        b->setAutoDefault(true);
        b->installEventFilter(this);
        // The answer is captured by value because the array is gone once the constructor returns.
        connect(b, &QPushButton::clicked, this, [this, answer = answers[i]] { finish(answer); });
        m_buttons[i] = b;
    }
}

void SortBox::activated()
{
    // Without a main window the box stays where it is.
    if (QWidget *main = context().form1)
        move(main->pos() + QPoint(platform::twipsToPixelsX(4320), platform::twipsToPixelsY(120)));
    m_buttons[0]->setFocus(Qt::ActiveWindowFocusReason);
}

void SortBox::keyPressEvent(QKeyEvent *event)
{
    // Escape and F3 do nothing here; only the buttons close the box.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F3) {
        event->accept();
        return;
    }
    OwnFormWithResult::keyPressEvent(event);
}

bool SortBox::eventFilter(QObject *watched, QEvent *event)
{
    // The box sees the N key before the focused button does.
    if (event->type() == QEvent::KeyPress && watched->parent() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift is not in the mask, so a capital N works too, while combinations with Ctrl, Alt or
        // Meta go on to the base class.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (key->key() == Qt::Key_N && plain) {
            m_buttons[1]->click();
            // Returning true keeps the key from the focused button.
            return true;
        }
    }
    return OwnFormWithResult::eventFilter(watched, event);
}

std::optional<tools::SortOrder> askSortOrder(AppContext &ctx)
{
    // The pause must outlive ask(), so it is a named local that ends when the function returns.
    TopmostPause pause(ctx);
    return ownForm<SortBox>(ctx, QStringLiteral("sortbox"))->ask();
}

} // namespace quillon
