#include "MessageBox.h"

#include "app/AppContext.h"
#include "language/Captions.h"
#include "platform/System.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace quillon {

namespace {
constexpr CaptionRow kMessBoxCaptions[] = {
    {"repall", "&Replace All", "Alle &Ersetzen"},
};
[[maybe_unused]] const bool kMessBoxCaptionsRegistered = registerCaptions("messbox", kMessBoxCaptions);
// The symbols say what kind of message it is.
constexpr ScreenReaderRow kMessBoxSpoken[] = {
    {.control = "sym(0)", .englishName = "Error", .germanName = "Fehler"},
    {.control = "sym(1)", .englishName = "Question", .germanName = "Frage"},
    {.control = "sym(2)", .englishName = "Warning", .germanName = "Warnung"},
    {.control = "sym(3)", .englishName = "Information", .germanName = "Hinweis"},
};
[[maybe_unused]] const bool kMessBoxSpokenRegistered = registerScreenReaderTexts("messbox", kMessBoxSpoken);

const QString kName = QStringLiteral("messbox");

// Client area and controls, in twips.
constexpr int kWidth = 4680, kHeight = 795;
constexpr int kButtonTop = 360, kButtonWidth = 1215, kButtonHeight = 375;
constexpr int kLeft[3] = {720, 2040, 3360};
constexpr int kInnerLeft[3] = {1320, 2040, 2880}; // the two outer buttons of a two-button set
constexpr int kOffsetFromMain = 120;

// A button of a set: its caption in English and German and the answer number it gives.
struct Choice {
    const char *english = nullptr; // nullptr: the button is not shown
    const char *german = nullptr;
    int answer = 0;
};
constexpr Choice kNone{};
constexpr Choice kOk{"&OK", "&OK", 1};
constexpr Choice kCancel{"&Cancel", "&Abbrechen", 2};
constexpr Choice kRetry{"&Retry", "&Wiederholen", 4};
constexpr Choice kIgnore{"&Ignore", "&Ignorieren", 5};
constexpr Choice kYes{"&Yes", "&Ja", 6};
constexpr Choice kNo{"&No", "&Nein", 7};

struct ButtonSet {
    bool twoButtons;
    Choice buttons[3];
};
// Set 1 alone names its Cancel button in German only for "DEU" (see prepare).
constexpr ButtonSet kSets[6] = {
    {false, {kNone, kOk, kNone}},
    {true, {kOk, kNone, kCancel}},
    {false, {kCancel, kRetry, kIgnore}},
    {false, {kYes, kNo, kCancel}},
    {true, {kYes, kNone, kNo}},
    {true, {kRetry, kNone, kCancel}},
};

const QStyle::StandardPixmap kSymbols[4] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                            QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
} // namespace

MessBox::MessBox(AppContext &ctx)
    : OwnFormWithResult(ctx, kName)
{
    setWindowTitle(QStringLiteral("Meldung"));
    keepTitleWhole();
    setFixedSize(platform::twipsRect(0, 0, kWidth, kHeight).size());

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Label1"));
    m_message->move(platform::twipsRect(720, 60, 0, 0).topLeft());

    m_replaceAll = new QCheckBox(QStringLiteral("&Replace all?"), this);
    m_replaceAll->setObjectName(QStringLiteral("repall"));
    m_replaceAll->setGeometry(platform::twipsRect(3360, 60, 1335, 255));
    m_replaceAll->hide();
    m_replaceAll->installEventFilter(this);
    connect(m_replaceAll, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            press(shown(0) ? 0 : (shown(1) ? 1 : 2));
    });

    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("but(%1)").arg(i));
        b->setGeometry(platform::twipsRect(kLeft[i], kButtonTop, kButtonWidth, kButtonHeight));
        b->setAutoDefault(true);
        b->hide();
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        m_buttons[i] = b;
    }
    const QSize symbolSize = platform::twipsRect(0, 0, 540, 540).size();
    for (int i = 0; i < 4; ++i) {
        auto *s = new QLabel(this);
        s->setObjectName(QStringLiteral("sym(%1)").arg(i));
        s->setGeometry(QRect(platform::twipsRect(120, 120, 0, 0).topLeft(), symbolSize));
        s->setPixmap(style()->standardIcon(kSymbols[i], nullptr, this).pixmap(symbolSize));
        s->hide();
        m_symbols[i] = s;
    }
}

bool MessBox::shown(int i) const
{
    return !m_buttons[i]->isHidden();
}

QPushButton *MessBox::buttonFor(int answer) const
{
    for (int i = 0; i < 3; ++i) {
        if (shown(i) && m_answers[i] == answer)
            return m_buttons[i];
    }
    return nullptr;
}

QString MessBox::prompt() const
{
    return m_message->text();
}

void MessBox::prepare(const QString &prompt, int code, const QString &title)
{
    AppContext &ctx = context();
    // A prompt breaks its lines at CR (CR LF); most are one line.
    m_message->setText(QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_message->adjustSize(); // as wide as the prompt's longest line
    if (!title.isEmpty())
        setWindowTitle(title);
    m_code = code;
    if (ctx.form1) {
        const QPoint main = ctx.form1->frameGeometry().topLeft();
        move(main.x() + platform::twipsToPixelsX(kOffsetFromMain), main.y() + platform::twipsToPixelsY(kOffsetFromMain));
    }

    // A prompt longer or taller than the box widens it and moves the buttons
    // below it, still centred; one that fits leaves the box as it is.
    const QSize size = platform::twipsRect(0, 0, kWidth, kHeight).size();
    const int buttonTop = platform::twipsToPixelsY(kButtonTop);
    const int wider = qMax(0, m_message->geometry().right() + platform::twipsToPixelsX(120) - size.width());
    const int taller = qMax(0, m_message->geometry().bottom() + platform::twipsToPixelsY(60) - buttonTop);
    setFixedSize(size.width() + wider, size.height() + taller);
    for (int i = 0; i < 3; ++i) {
        m_buttons[i]->hide();
        m_buttons[i]->move(platform::twipsToPixelsX(kLeft[i]), buttonTop);
    }
    const int set = code >= 0 ? code % 16 : -1;
    if (set >= 0 && set < 6) {
        const ButtonSet &buttons = kSets[set];
        const bool german = set == 1 ? ctx.state.languageCode == QLatin1String("DEU") : !isEnglish(ctx.state);
        for (int i = 0; i < 3; ++i) {
            const Choice &choice = buttons.buttons[i];
            if (!choice.english)
                continue;
            if (buttons.twoButtons)
                m_buttons[i]->move(platform::twipsToPixelsX(kInnerLeft[i]), buttonTop);
            m_buttons[i]->setText(QString::fromUtf8(german ? choice.german : choice.english));
            m_answers[i] = choice.answer;
            m_buttons[i]->show();
        }
    }

    for (QPushButton *b : m_buttons)
        b->move(b->x() + wider / 2, b->y() + taller);
    for (QLabel *s : m_symbols)
        s->hide();
    int rest = code;
    if (rest > 511)
        rest -= 512;
    else if (rest > 255)
        rest -= 256;
    const int symbol = rest / 16;
    if (symbol >= 1 && symbol <= 4)
        m_symbols[symbol - 1]->show();
}

void MessBox::activated()
{
    // The default button: 512 the third, 256 the second (the middle one when
    // it shows, else the third), otherwise the first.
    QPushButton *focus = nullptr;
    if (m_code > 511) {
        if (shown(2))
            focus = m_buttons[2];
    } else if (m_code > 255) {
        if (shown(2))
            focus = m_buttons[2];
        if (shown(1))
            focus = m_buttons[1];
    } else if (shown(0)) {
        focus = m_buttons[0];
    }
    // Otherwise the first button that shows, as the tab order would have it.
    for (int i = 0; i < 3 && !focus; ++i) {
        if (shown(i))
            focus = m_buttons[i];
    }
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

void MessBox::press(int i)
{
    const MessageAnswer answer{m_answers[i], m_replaceAll->isChecked()};
    for (QLabel *s : m_symbols)
        s->hide();
    const QSignalBlocker quiet(m_replaceAll); // unticking does not answer again
    m_replaceAll->setChecked(false);
    finish(answer);
}

bool MessBox::previewKey(QKeyEvent *event)
{
    const bool middle = shown(1);
    const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event->key()) {
    case Qt::Key_F3:
        if (!middle && shown(0)) {
            press(0);
            return true;
        }
        return false;
    case Qt::Key_N:
        if (middle && mods == Qt::NoModifier) {
            press(1);
            return true;
        }
        return false;
    case Qt::Key_Escape:
        if (!middle && shown(2))
            press(2);
        return true; // never the dialog's own Escape: with the middle button it does nothing
    default:
        return false;
    }
}

void MessBox::keyPressEvent(QKeyEvent *event)
{
    if (previewKey(event))
        return;
    OwnFormWithResult::keyPressEvent(event);
}

// The shown control whose access key (the letter after "&") the key is, with Alt.
QAbstractButton *MessBox::accessKeyControl(const QKeyEvent *event) const
{
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods != Qt::AltModifier || event->key() < Qt::Key_A || event->key() > Qt::Key_Z)
        return nullptr;
    const QKeySequence pressed(Qt::ALT | Qt::Key(event->key()));
    const auto matches = [&pressed](const QAbstractButton *control) {
        return QKeySequence::mnemonic(control->text()) == pressed;
    };
    if (!m_replaceAll->isHidden() && matches(m_replaceAll))
        return m_replaceAll;
    for (int i = 0; i < 3; ++i) {
        if (shown(i) && matches(m_buttons[i]))
            return m_buttons[i];
    }
    return nullptr;
}

bool MessBox::eventFilter(QObject *watched, QEvent *event)
{
    // An access key (Alt+R, Alt+Y, ...) answers at once, as a click does: as a
    // shortcut the toolkit would first show the control pressed for a tenth of
    // a second. Claimed from the shortcuts, it arrives here as a key.
    if (event->type() == QEvent::ShortcutOverride && accessKeyControl(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (QAbstractButton *control = accessKeyControl(key)) {
            control->setFocus(Qt::ShortcutFocusReason);
            control->click();
            return true;
        }
        if (previewKey(key))
            return true;
    }
    return OwnFormWithResult::eventFilter(watched, event);
}

void MessBox::reject()
{
    // Closed by the window manager: the answer of its Cancel button, else of
    // its last button (No, OK), so a caller's loop always learns to stop.
    for (int i = 0; i < 3; ++i) {
        if (shown(i) && m_answers[i] == kCancel.answer) {
            press(i);
            return;
        }
    }
    for (int i = 2; i >= 0; --i) {
        if (shown(i)) {
            press(i);
            return;
        }
    }
    finish({});
}

MessageAnswer askMessage(AppContext &ctx, const QString &prompt, int code, const QString &title)
{
    MessBox *box = ownForm<MessBox>(ctx, kName);
    box->prepare(prompt, code, title);
    return box->ask();
}

void showReplaceAll(AppContext &ctx, bool visible)
{
    auto *box = qobject_cast<MessBox *>(ctx.forms.value(kName));
    if (!box && !visible)
        return;
    if (!box)
        box = ownForm<MessBox>(ctx, kName);
    box->replaceAll()->setVisible(visible);
}

} // namespace quillon
