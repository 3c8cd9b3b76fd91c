/*
 * Builds and runs the program's information dialog, which doubles as the language choice at first
 * start. showAbout fetches the box, fills its texts, centres it and runs it modally;
 * showFirstRunAbout only raises the height beforehand, and that height alone tells the two uses
 * apart. setHeightTwips turns it into what can be seen and clicked. Clicks on the flags and links
 * arrive through eventFilter, since these are plain labels. A box closed by its own buttons is
 * kept for the next opening, one closed through its frame is discarded.
 */
#include "About.h"

#include "AboutBox.h"
#include "Language.h"
#include "Pictures.h"
#include "VersionLabel.h"
#include "app/AppContext.h"
#include "app/Helpers.h"
#include "platform/Host.h"
#include "platform/System.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace quillon {

namespace {
// Placeholders: the maker's address is not a real one.
const char kWebAddress[] = "http://www.example.org";
const char kMailLink[] = "mailto:quillon@example.org";
// Each row holds at most 31 characters and the terminator; a longer literal does not compile. The
// same goes for kAdvertising.
const char kAddressLines[2][32] = {"Quillon Example Workshop", "00000 Exampletown"};
const char kAdvertising[4][32] = {"Small and quick", "Plain 8-bit text", "English and German",
                                  "Free to use and share"};
// Doubles as a marker: fillOnce takes a version label that still shows this text as not yet
// filled.
const char kDesignVersion[] = "Version";

// Height of the title bar and border: the client area is the form less this.
constexpr int kFrameTwips = 510;
// Width of the client area itself, so setHeightTwips takes no frame off it, unlike the height.
constexpr int kWidthTwips = 5805;

const QColor kGrey(0x80, 0x80, 0x80);
const QColor kDarkGrey(0x40, 0x40, 0x40);
const QColor kCyan(0x00, 0xFF, 0xFF);
const QColor kLinkGreen(0x00, 0x80, 0x00);

// Sets both text roles, so one call suits labels and buttons alike. The default background is an
// invalid QColor, which leaves the background as it is; a valid one also needs auto-fill, because
// a child widget does not otherwise paint its Window colour.
void setColors(QWidget *w, const QColor &text, const QColor &background = {})
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

QFont fontOf(const char *family, qreal points, bool bold)
{
    QFont f{QLatin1String(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect geometry, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    setColors(l, color);
    return l;
}

QLabel *picture(QWidget *parent, const char *name, QRect geometry, const QPixmap &pixmap)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setPixmap(pixmap);
    // Stretches the pixmap to the label, so one that is a pixel off through rounding still fills
    // it.
    l->setScaledContents(true);
    return l;
}

AboutBox *aboutBox(AppContext &ctx)
{
    return ownForm<AboutBox>(ctx, QStringLiteral("info"));
}
} // namespace

AboutBox::AboutBox(AppContext &ctx)
    : OwnForm(ctx, QStringLiteral("info"),
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Programminfo"));
    setColors(this, Qt::black, kGrey);

    picture(this, "Picture2", platform::twipsRect(120, 120, 2655, 2745), pictures::programPicture(platform::twipsRect(0, 0, 2655, 2745).size()));

    m_title = label(this, "titel", {}, platform::twipsRect(2880, 60, 2775, 375), kCyan);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(fontOf("Arial", 14.25, true));
    m_title->setFrameShape(QFrame::Box);
    setColors(m_title, kCyan, kDarkGrey);

    m_version = label(this, "version", QLatin1String(kDesignVersion), platform::twipsRect(3240, 480, 1335, 255), Qt::white);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version->setFont(fontOf("MS Sans Serif", 9.75, true));

    picture(this, "Image2", platform::twipsRect(4560, 480, 1230, 495), pictures::freewarePicture(platform::twipsRect(0, 0, 1230, 495).size()));

    m_copyright = label(this, "cpr", {}, platform::twipsRect(3000, 720, 1695, 255), kCyan);
    m_copyright->setFont(fontOf("MS Sans Serif", 9.75, true));

    buildAddressPanel();

    // Tops run 2040, 2250, 2460, 2670 twips, so the last line ends at 2895, above the 3000 where
    // the language panel begins.
    for (int i = 0; i < 4; ++i) {
        label(this, qPrintable(QStringLiteral("Label%1").arg(5 + i)), QLatin1String(kAdvertising[i]),
              platform::twipsRect(2880, 2040 + 210 * i, 1935, 225), kCyan);
    }

    auto *cweiter = new QToolButton(this);
    cweiter->setObjectName(QStringLiteral("Cweiter"));
    cweiter->setGeometry(platform::twipsRect(5040, 2280, 600, 600));
    cweiter->setIconSize(cweiter->size() - QSize(8, 8));
    cweiter->setIcon(QIcon(pictures::closePicture(cweiter->iconSize())));
    // eventFilter handles this button's keys, and they arrive only while the button has the focus.
    cweiter->setFocusPolicy(Qt::StrongFocus);
    cweiter->installEventFilter(this);
    connect(cweiter, &QToolButton::clicked, this, &QDialog::accept);
    m_continueButton = cweiter;

    // Must come before setHeightTwips, which uses m_panel without testing it for null.
    buildLanguagePanel();
    setHeightTwips(kNormalHeight);
}

// The address with the two links.
void AboutBox::buildAddressPanel()
{
    auto *address = new QFrame(this);
    address->setObjectName(QStringLiteral("Picture1"));
    address->setGeometry(platform::twipsRect(2850, 1020, 2835, 990));
    address->setFrameShape(QFrame::Box);
    setColors(address, Qt::black, kCyan);
    label(address, "Label2", QLatin1String(kAddressLines[0]), platform::twipsRect(60, 30, 2655, 225), Qt::black);
    QLabel *street = label(address, "Label3", QLatin1String(kAddressLines[1]), platform::twipsRect(60, 240, 2655, 225), Qt::black);
    // Starts from the label's own font, so family and size stay as they are.
    QFont streetFont = street->font();
    streetFont.setBold(true);
    streetFont.setUnderline(true);
    street->setFont(streetFont);
    // The label's text is also what openLink hands to the system, so it has to stay a complete
    // address with its scheme.
    m_mailLinks[1] = label(address, "lmail(1)", QLatin1String(kWebAddress), platform::twipsRect(60, 480, 2655, 255), kLinkGreen);
    m_mailLinks[0] = label(address, "lmail(0)", QLatin1String(kMailLink), platform::twipsRect(60, 705, 2655, 225), kLinkGreen);
    for (QLabel *link : m_mailLinks) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
}

// The language choice: a prompt in both languages over two flag buttons.
void AboutBox::buildLanguagePanel()
{
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Picture3"));
    m_panel->setGeometry(platform::twipsRect(120, 3000, 5595, 1455));
    setColors(m_panel, Qt::black, kCyan);
    QLabel *prompt = label(m_panel, "Label4",
                           QStringLiteral("Bitte wählen Sie Ihre Sprache aus ! Please select your language !"),
                           platform::twipsRect(60, 30, 5475, 480), Qt::black);
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    prompt->setFont(fontOf("Arial", 9.75, true));
    // The second button ends at 2955 + 2160 = 5115, which leaves 480 on the right of the 5595 wide
    // panel, the same as on the left.
    const int buttonLeft[2] = {480, 2955};
    // The index is the language, 0 German and 1 English, as in languageCodeOf. Name, handler and
    // flag have to keep this order together.
    for (int i = 0; i < 2; ++i) {
        auto *clan = new QPushButton(m_panel);
        clan->setObjectName(indexed("Clan", i));
        clan->setGeometry(platform::twipsRect(buttonLeft[i], 570, 2160, 810));
        clan->setAccessibleName(i == 0 ? QStringLiteral("Deutsch") : QStringLiteral("English"));
        connect(clan, &QPushButton::clicked, this, [this, i] { chooseLanguage(i); });
        m_languageButtons[i] = clan;
        // Needs the geometry set above. The flag covers the button but for a rim of 6 pixels, so
        // clicks on the picture land on the label and eventFilter has to pass them on.
        const QRect inside = clan->rect().adjusted(6, 6, -6, -6);
        m_flag[i] = picture(clan, qPrintable(indexed("Picture4", i)), inside,
                            i == 0 ? pictures::germanFlag(inside.size()) : pictures::englishFlag(inside.size()));
        m_flag[i]->installEventFilter(this);
    }
}

// Switches between the two states. At 3510 the client area is 3510 - 510 = 3000 twips high and
// ends just where the panel begins; at 5055 it is 4545 and uncovers the panel, whose lower edge is
// at 4455. isFirstRun reads m_heightTwips, so the new value has to be stored before the widgets
// are set.
void AboutBox::setHeightTwips(int twips)
{
    m_heightTwips = twips;
    setFixedSize(platform::twipsToPixelsX(kWidthTwips), platform::twipsToPixelsY(twips - kFrameTwips));
    m_panel->setVisible(isFirstRun());
    for (QLabel *link : m_mailLinks)
        link->setEnabled(!isFirstRun());
    m_continueButton->setVisible(!isFirstRun());
}

// Called at each opening. When the program file yields no label, the one already in the state is
// shown. A version entry of 1.09.0004 becomes V1.904.
void AboutBox::fillOnce()
{
    if (m_version->text() != QLatin1String(kDesignVersion))
        return;
    AppState &state = context().state;
    // Folder and file name are joined as they are, so appDir has to end with a separator.
    if (const auto label = readVersionLabel(state.appDir + programFileName()))
        state.versionLabel = *label;
    m_title->setText(QStringLiteral("Quillon"));
    m_copyright->setText(QStringLiteral("FREEWARE by"));
    m_version->setText(state.versionLabel);
}

// isVisible is true only when the box itself is on screen too, so a hidden button is not given the
// focus.
void AboutBox::activated()
{
    m_continueButton->setVisible(!isFirstRun());
    if (m_continueButton->isVisible())
        m_continueButton->setFocus(Qt::ActiveWindowFocusReason);
}

// accept() hides the dialog without a close event, so the box's own buttons leave the flag alone.
// showAbout reads it after runModal returns.
void AboutBox::closeEvent(QCloseEvent *event)
{
    m_discarded = true;
    QDialog::closeEvent(event);
}

void AboutBox::keyPressEvent(QKeyEvent *event)
{
    // Only the close button closes the box; in the first-run state that leaves
    // the language buttons and the window frame.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(), so the event is not passed on. With the focus
        // on the continue button Escape does not get this far: eventFilter takes it first and
        // accepts the box.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_continueButton && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            accept();
            return true;
        default:
            break;
        }
    }
    // Press and release are both claimed: a label lets an unhandled press go on to its parent, so
    // the button under a flag would react as well.
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if ((press || release) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 2; ++i) {
            // A click on a flag is a click on its button.
            if (watched == m_flag[i]) {
                // The label that got the press also gets the release, wherever the pointer is by
                // then; letting go outside the flag cancels the click.
                if (release && m_flag[i]->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                    m_languageButtons[i]->click();
                return true;
            }
            if (watched == m_mailLinks[i]) {
                if (release)
                    openLink(m_mailLinks[i]);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Sets the language code and writes the settings file, but relabels nothing. Going back to the
// normal height ends the first-run state, so the kept box opens as the plain information box next
// time.
void AboutBox::chooseLanguage(int index)
{
    installLanguageTemplate(context(), index);
    accept();
    setHeightTwips(kNormalHeight); // hidden first: a fixed-size window is not resized on screen

}

// The links are disabled at first run as well, but an event filter sees a click before the label
// does, so the state is tested here too.
void AboutBox::openLink(const QLabel *link)
{
    if (isFirstRun())
        return;
    context().host->openWithDefaultProgram(link->text());
}

void showAbout(AppContext &ctx)
{
    AboutBox *box = aboutBox(ctx);
    box->fillOnce();
    box->centerOverMain();
    box->runModal();
    // A box closed at first run still has its tall height; a new one starts at kNormalHeight
    // again.
    if (box->discarded())
        box->discard(); // closed through its frame: the next opening builds and fills it anew
}

// The height is set first so that the centring in showAbout works with the final size.
void showFirstRunAbout(AppContext &ctx)
{
    aboutBox(ctx)->setHeightTwips(AboutBox::kFirstRunHeight);
    showAbout(ctx);
}

// Uses ctx.host without a test, so the host has to be set by then.
void openMakerPage(AppContext &ctx)
{
    ctx.host->openWithDefaultProgram(makerWebAddress());
}

QString makerWebAddress() { return QLatin1String(kWebAddress); }
QString makerMailLink() { return QLatin1String(kMailLink); }

} // namespace quillon
