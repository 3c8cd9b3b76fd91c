#include "MainWindow.h"

#include "Commands.h"
#include "Startup.h"

#include "app/Encoding.h"
#include "app/Helpers.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "app/Placement.h"
#include "app/RecentList.h"
#include "app/ToolTips.h"
#include "appearance/Fonts.h"
#include "appearance/OnTop.h"
#include "documents/DiskChanges.h"
#include "documents/TypeActions.h"
#include "language/Captions.h"
#include "language/Language.h"
#include "platform/FontPreload.h"
#include "platform/BakedIcons.h"
#include "platform/Host.h"
#include "platform/ScreenReader.h"
#include "platform/System.h"
#include "platform/TextBox.h"
#include "tools/Insert.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace quillon {

using platform::twipsRect;
using platform::twipsToPixelsX;
using platform::twipsToPixelsY;

namespace {
// What the layout's numbers take off the outer size for the frame.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 690;
} // namespace

namespace {
// A tool-bar button whose picture is loaded the first time it is painted:
// buttons that are never uncovered cost nothing at start-up.
class PictureButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    void setPicture(const QString &name) { m_name = name; }

    QIcon face() const
    {
        // The @2x picture is taken on high-DPI screens.
        if (m_face.isNull() && !m_name.isEmpty())
            m_face = platform::bakedIcon(m_name);
        return m_face;
    }

protected:
    void initStyleOption(QStyleOptionToolButton *option) const override
    {
        QToolButton::initStyleOption(option);
        option->icon = face();
    }

private:
    QString m_name;
    mutable QIcon m_face;
};

class FaceStrip : public QWidget {
public:
    FaceStrip(QWidget *parent, QList<PictureButton *> buttons)
        : QWidget(parent), m_buttons(std::move(buttons))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        for (PictureButton *b : std::as_const(m_buttons)) {
            const QPoint at = b->geometry().topLeft() - pos()
                              + QPoint((b->width() - b->iconSize().width()) / 2,
                                       (b->height() - b->iconSize().height()) / 2);
            p.drawPixmap(at, b->face().pixmap(b->iconSize(), b->isEnabled() ? QIcon::Normal : QIcon::Disabled));
        }
    }

private:
    QList<PictureButton *> m_buttons;
};

} // namespace

MainWindow::MainWindow(platform::Host &host, QWidget *parent)
    : QMainWindow(parent)
{
    registerFontSubstitutions();
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Quillon"));
    m_ctx.host = &host;
    m_ctx.form1 = this;
    m_central = new QWidget(this);
    setCentralWidget(m_central);
    buildMenus();
    buildToolbar();
    buildPanes();
    wireCommands();
    m_ctx.layout = [this] { layoutControls(); };
    m_ctx.relabelInterface = [this] { relabelInterface(m_ctx); };
    m_ctx.exitProgram = [this] { (void)exitProgram(); }; // the window stays or goes by itself
    if (!m_ctx.endProcess) {
        m_ctx.endProcess = [this] {
            hide();
            QCoreApplication::exit(0);
        };
    }
    connectPaneHandlers(m_ctx);
    connectLineEndsLabel(m_ctx);
    watchEncoding(m_ctx);
    connectMainWindowTips(m_ctx);
    disableOnTopWhereUnsupported(m_ctx);
    host.setDialogParent(this);

    // Brings the live tool-bar strip back after a common dialog hid it.
    m_toolStripTimer = new QTimer(this);
    m_toolStripTimer->setObjectName(QStringLiteral("Timer1"));
    m_toolStripTimer->setInterval(3000);
    connect(m_toolStripTimer, &QTimer::timeout, this, [this] {
        if (m_ctx.tbar && m_ctx.tbar->isHidden())
            m_ctx.tbar->show();
    });
    m_toolStripTimer->start();
    resize(twipsToPixelsX(10140), twipsToPixelsY(5115));
}

QAction *MainWindow::entry(const QString &name) const
{
    return findChild<QAction *>(name);
}

MainWindow::~MainWindow()
{
    if (m_ctx.host)
        m_ctx.host->setDialogParent(nullptr);
}

namespace {
// The panes and the status row have no caption of their own.
constexpr ScreenReaderRow kMainWindowSpoken[] = {
    {.control = "Text2", .englishName = "Text editor", .germanName = "Texteditor"},
    {.control = "wtext", .englishName = "Text editor", .germanName = "Texteditor"},
    {.control = "lineanz", .englishName = "Status row", .germanName = "Statuszeile"},
};
[[maybe_unused]] const bool kMainWindowSpokenRegistered = registerScreenReaderTexts("form1", kMainWindowSpoken);
} // namespace

void MainWindow::buildPanes()
{
    platform::FontPreload::awaitReading(); // the first pane asks for its font
    m_ctx.text2 = new platform::TextBox(m_central);
    m_ctx.text2->setObjectName(QStringLiteral("Text2"));
    m_ctx.wtext = new platform::TextBox(m_central);
    m_ctx.wtext->setObjectName(QStringLiteral("wtext"));
    m_ctx.wtext->setWrap(true);
    for (platform::TextBox *pane : {m_ctx.text2, m_ctx.wtext}) {
        pane->setFont(startingPaneFont());
        pane->setColors(QColor(0, 255, 0), Qt::black);
        pane->setGeometry(twipsRect(120, 600, 9855, 3930));
    }

    m_ctx.status.build(m_central);
    platform::setAccessibleRole(m_ctx.status.box(), QAccessible::StatusBar);

    auto *tip = new QLabel(m_central);
    tip->setObjectName(QStringLiteral("tip"));
    tip->setFrameShape(QFrame::Panel);
    tip->setFrameShadow(QFrame::Raised);
    tip->setAutoFillBackground(true);
    tip->setGeometry(twipsRect(4680, 510, 660, 225));
    tip->hide();
    m_ctx.tip = tip;
}

namespace {
const MenuTitleRow &titleRow(const char *name)
{
    for (const MenuTitleRow &title : menuTitleTable()) {
        if (qstrcmp(title.name, name) == 0)
            return title;
    }
    Q_UNREACHABLE();
}
} // namespace

QAction *MainWindow::addSeparatorAbove(QMenu *menu, const CommandRow &below)
{
    QAction *s = menu->addSeparator();
    s->setObjectName(QLatin1String(below.separator));
    m_ctx.separatorsAbove.insert(below.id, s);
    return s;
}

// Titles are made where their first entry falls; a submenu's separator goes
// into its parent, above it.
QMenu *MainWindow::menuFor(const CommandRow &row)
{
    const QString name = QLatin1String(row.menu);
    if (QMenu *known = m_menus.value(name)) {
        if (row.separator)
            addSeparatorAbove(known, row)->setVisible(!(row.flags & CommandRow::HiddenSeparator));
        return known;
    }
    const MenuTitleRow &title = titleRow(row.menu);
    const QString caption = QString::fromUtf8(title.design ? title.design : title.english);
    QMenu *menu = nullptr;
    if (title.parent) {
        QMenu *parent = m_menus.value(QLatin1String(title.parent));
        if (row.separator)
            addSeparatorAbove(parent, row);
        menu = parent->addMenu(caption);
    } else {
        menu = menuBar()->addMenu(caption);
        if (row.separator)
            addSeparatorAbove(menu, row);
    }
    menu->setObjectName(name);
    m_menus.insert(name, menu);
    return menu;
}

void MainWindow::buildMenus()
{
    for (const CommandRow &row : commandTable()) {
        if (!row.entry)
            continue;
        QMenu *menu = menuFor(row);
        const QString entryName = QLatin1String(row.entry);
        const int recentIndex = int(row.id) - int(Command::Recent0);
        QString caption;
        if (row.flags & CommandRow::RecentFile)
            caption = recent::captionFor(recentIndex, {});
        else
            caption = QString::fromUtf8(row.design ? row.design : row.english);
        QAction *a = menu->addAction(caption);
        a->setObjectName(entryName);
        if (row.shortcut)
            a->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
        a->setCheckable(row.flags & CommandRow::Checkable);
        a->setVisible(!(row.flags & CommandRow::Hidden));
        m_ctx.entries.insert(row.id, a);
        if (row.flags & CommandRow::RecentFile)
            m_ctx.mrf[size_t(recentIndex)] = a;
    }
}

QWidget *MainWindow::button(const QString &name) const
{
    for (const ToolbarButtons::Button &b : m_ctx.buttons.all()) {
        if (b.widget->objectName() == name)
            return b.widget;
    }
    return nullptr;
}

QWidget *MainWindow::placedButton(Command id) const
{
    QWidget *b = m_ctx.buttons.value(id);
    if (!b)
        qFatal("The command table gives command %d no button, but the window places one", int(id));
    return b;
}

void MainWindow::addButton(const CommandRow &row)
{
    auto *b = new PictureButton(row.button.strip == ButtonStrip::Live ? m_ctx.tbar : m_central);
    b->setObjectName(QLatin1String(row.button.name));
    b->setPicture(QLatin1String(row.button.picture));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    b->setGeometry(twipsRect(row.button.leftTwips, 0, 600, 600));
    b->setIconSize(QSize(twipsToPixelsX(600) - 8, twipsToPixelsY(600) - 8));
    if (row.flags & CommandRow::Hidden)
        b->hide();
    m_ctx.buttons.insert(row.id, b, row.button.tip);
}

void MainWindow::buildToolbar()
{
    m_ctx.tbar = new QWidget(m_central);
    m_ctx.tbar->setObjectName(QStringLiteral("tbar"));
    m_ctx.tbar->setAutoFillBackground(true);
    m_ctx.tbar->setGeometry(twipsRect(0, 0, 6735, 615));
    // The live strip's first, then each side left to right: a later sibling
    // is drawn over an earlier one where they meet.
    std::vector<const CommandRow *> rows;
    for (const CommandRow &row : commandTable()) {
        if (row.button.name)
            rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const CommandRow *a, const CommandRow *b) {
        return std::pair(a->button.strip, a->button.leftTwips) < std::pair(b->button.strip, b->button.leftTwips);
    });
    for (const CommandRow *row : rows)
        addButton(*row);
    // The window starts not on top: the face that puts it there is in front.
    placedButton(Command::OnTop)->raise();

    QList<PictureButton *> first, second;
    for (QObject *child : m_ctx.tbar->children()) {
        if (auto *b = dynamic_cast<PictureButton *>(child))
            (b->x() < twipsToPixelsX(3600) ? first : second).append(b);
    }
    const QRect stripPlaces[] = {twipsRect(15, -15, 3615, 615), twipsRect(3705, -15, 3030, 615)};
    for (int i = 0; i < 2; ++i) {
        auto *strip = new FaceStrip(m_central, i == 0 ? first : second);
        strip->setObjectName(indexed("Picture1", i));
        strip->setGeometry(stripPlaces[i]);
        strip->stackUnder(m_ctx.tbar);
    }
}

void MainWindow::wireCommands()
{
    for (const CommandRow &row : commandTable()) {
        if (!row.run)
            continue; // the feature wires its own button below
        const auto run = [this, &row] { runCommand(row); };
        if (row.entry)
            connect(m_ctx.entries.value(row.id), &QAction::triggered, this, run);
        if (auto *b = qobject_cast<QAbstractButton *>(m_ctx.buttons.value(row.id)))
            connect(b, &QAbstractButton::clicked, this, run);
    }
    // These buttons act by the part that was pressed.
    connectDatumButton(m_ctx);
    connectFontButton(m_ctx);
}

void MainWindow::runCommand(const CommandRow &row)
{
    if (m_commandObserver && m_commandObserver(row.id))
        return;
    row.run(*this);
}

void MainWindow::layoutControls()
{
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        recordWindowPlacement(m_ctx.state, this);
    if (isMinimized())
        return;
    // W and H are the outer size the design's numbers count from: the client
    // area below the menu bar plus the classic frame (borders 2 x 60 twips;
    // caption bar, menu bar and borders 690 twips). The window's own size has
    // no caption bar or borders to take off, so the status row reaches the
    // client area's lower edge. The central widget's height lags while the
    // window is hidden; the menu bar's does not.
    const int w = platform::pixelsToTwipsX(width()) + kFrameWidthTwips;
    const int h = platform::pixelsToTwipsY(height() - m_central->y()) + kFrameHeightTwips;
    int x = w <= 9600 ? w - 720 : 8640;
    QWidget *exitButton = placedButton(Command::Exit);
    const int datumLeft = platform::pixelsToTwipsX(placedButton(Command::DateTimeButton)->x());
    for (Command script : {Command::RunScript0, Command::RunScript1, Command::RunScript2, Command::RunScript3}) {
        QWidget *b = placedButton(script);
        b->move(twipsToPixelsX(datumLeft + 600), b->y());
        if (b->isVisibleTo(this)) {
            if (w > 9600)
                x += 600;
            exitButton->raise();
        }
    }
    exitButton->move(twipsToPixelsX(x), exitButton->y());
    exitButton->raise();
    const bool toolbar = m_ctx.entries.value(Command::Toolbar)->isChecked();
    const QRect panes = twipsRect(120, toolbar ? 600 : 0, w - 300, toolbar ? h - 1845 : h - 1245);
    m_ctx.text2->setGeometry(panes);
    m_ctx.wtext->setGeometry(panes);
    m_ctx.status.place(w, h);
    syncPaneFocus(m_ctx);
}

void MainWindow::toggleToolbar()
{
    // The check mark always equals toolbarVisible; the state decides, so it does
    // not matter whether the menu entry has already toggled its own check.
    m_ctx.state.toolbarVisible = m_ctx.state.toolbarVisible == 1 ? 0 : 1;
    m_ctx.entries.value(Command::Toolbar)->setChecked(m_ctx.state.toolbarVisible == 1);
    for (const CommandRow &row : commandTable()) {
        if (row.button.name && !row.button.staysWithoutToolbar)
            m_ctx.buttons.value(row.id)->setVisible(m_ctx.state.toolbarVisible == 1);
    }
    if (m_ctx.state.toolbarVisible == 1)
        showTypeActions(m_ctx);
    layoutControls();
}

ExitOutcome MainWindow::exitProgram()
{
    if (m_ctx.ended)
        return ExitOutcome::Ended;
    if (m_exiting)
        return ExitOutcome::StayedOpen; // the exit under way decides
    m_exiting = true;
    const ExitOutcome outcome = runExitSequence(m_ctx);
    m_exiting = false;
    return outcome;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Without a window manager a new window is not given the keys, least of
    // all after the first-run box has closed: it takes them itself.
    if (!QApplication::activeWindow())
        activateWindow();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutControls();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        layoutControls();
    else if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_exiting && !m_focusQueued) {
        // Queued: the focus moves once Qt has finished delivering the activation.
        m_focusQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_focusQueued = false;
            if (!m_ctx.ended) {
                syncPaneFocus(m_ctx);
                // Back from another program, which may have changed the file.
                checkDisk(m_ctx);
            }
        }, Qt::QueuedConnection);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_exiting) {
        event->ignore(); // the exit under way decides
        return;
    }
    if (exitProgram() == ExitOutcome::Ended)
        event->accept();
    else
        event->ignore(); // a failed save kept the program open
}

} // namespace quillon
