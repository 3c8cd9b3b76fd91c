#include "MainWindow.h"

#include "app/Caret.h"
#include "app/Helpers.h"
#include "app/Panes.h"
#include "app/Placement.h"
#include "Startup.h"
#include "app/ToolTips.h"
#include "appearance/ColorDialog.h"
#include "appearance/Fonts.h"
#include "appearance/OnTop.h"
#include "charset/Conversion.h"
#include "documents/Documents.h"
#include "documents/FilterEditor.h"
#include "documents/RecentFiles.h"
#include "documents/TypeActions.h"
#include "language/About.h"
#include "language/Language.h"
#include "platform/BakedIcons.h"
#include "platform/Host.h"
#include "printing/PrintJob.h"
#include "printing/PrintView.h"
#include "platform/System.h"
#include "platform/TextBox.h"
#include "tools/Clipboard.h"
#include "tools/Insert.h"
#include "tools/Sort.h"
#include "tools/Find.h"
#include "tools/GoToLine.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace quillon {

using platform::twipsRect;
using platform::twipsToPixelsX;
using platform::twipsToPixelsY;

namespace {
// The design fonts are classic names; show a sensible face while the program
// keeps seeing the name it set.
void registerFontSubstitutions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString mono = QStringLiteral("DejaVu Sans Mono");
    for (const char *name : {"Fixedsys", "Terminal", "Courier new"})
        QFont::insertSubstitution(QLatin1String(name), mono);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}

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
    m_ctx.exitProgram = [this] { exitProgram(); };
    if (!m_ctx.endProcess) {
        m_ctx.endProcess = [this] {
            hide();
            QCoreApplication::exit(0);
        };
    }
    connectPaneHandlers(m_ctx);
    connectMainWindowTips(m_ctx);
    host.setDialogParent(this);

    // Brings the live tool-bar strip back after a common dialog hid it.
    m_timer1.setInterval(3000);
    connect(&m_timer1, &QTimer::timeout, this, [this] {
        if (m_ctx.tbar && m_ctx.tbar->isHidden())
            m_ctx.tbar->show();
    });
    m_timer1.start();
    resize(twipsToPixelsX(10140), twipsToPixelsY(5115));
}

MainWindow::~MainWindow()
{
    if (m_ctx.host)
        m_ctx.host->setDialogParent(nullptr);
}

void MainWindow::buildPanes()
{
    m_ctx.text2 = new platform::TextBox(m_central);
    m_ctx.text2->setObjectName(QStringLiteral("Text2"));
    m_ctx.wtext = new platform::TextBox(m_central);
    m_ctx.wtext->setObjectName(QStringLiteral("wtext"));
    m_ctx.wtext->setWrap(true);
    const QFont design(QStringLiteral("Fixedsys"), 9);
    for (platform::TextBox *pane : {m_ctx.text2, m_ctx.wtext}) {
        pane->setFont(design);
        pane->setColors(QColor(0, 255, 0), Qt::black);
        pane->setGeometry(twipsRect(120, 600, 9855, 3930));
    }

    m_ctx.lineanz = new QWidget(m_central);
    m_ctx.lineanz->setObjectName(QStringLiteral("lineanz"));
    m_ctx.lineanz->resize(twipsToPixelsX(3135), twipsToPixelsY(495));
    auto label = [this](const char *name, const char *caption, QRect geometry, Qt::Alignment align) {
        auto *l = new QLabel(QString::fromLatin1(caption), m_ctx.lineanz);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setGeometry(geometry);
        return l;
    };
    m_ctx.inskey = label("inskey", "INS", twipsRect(240, 30, 495, 255), Qt::AlignHCenter);
    m_ctx.zeile = label("zeile", "Line:", twipsRect(840, 30, 1095, 255), Qt::AlignLeft);
    m_ctx.spalte = label("spalte", "Col:", twipsRect(2040, 30, 975, 255), Qt::AlignLeft);

    auto *tip = new QLabel(m_central);
    tip->setObjectName(QStringLiteral("tip"));
    tip->setFrameShape(QFrame::Panel);
    tip->setFrameShadow(QFrame::Raised);
    tip->setAutoFillBackground(true);
    tip->setGeometry(twipsRect(4680, 510, 660, 225));
    tip->hide();
    m_ctx.tip = tip;
}

QAction *MainWindow::addEntry(QMenu *menu, const QString &name, const QString &caption, const QString &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut));
    m_ctx.menu.insert(name, a);
    return a;
}

void MainWindow::buildMenus()
{
    auto title = [this](const char *name, const char *caption) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QLatin1String(name));
        m_menus.insert(QLatin1String(name), m);
        return m;
    };
    auto separator = [this](QMenu *m, const char *name) {
        QAction *s = m->addSeparator();
        s->setObjectName(QLatin1String(name));
        m_ctx.menu.insert(QLatin1String(name), s);
        return s;
    };

    QMenu *file = title("menfile", "&File");
    addEntry(file, QStringLiteral("Mnew"), QStringLiteral("&New File"));
    addEntry(file, QStringLiteral("Mload"), QStringLiteral("&Open File"));
    addEntry(file, QStringLiteral("Mappend"), QStringLiteral("&Append File"));
    addEntry(file, QStringLiteral("Msave"), QStringLiteral("&Save File as"));
    addEntry(file, QStringLiteral("Mkill"), QStringLiteral("&Delete File"));
    separator(file, "bar0");
    addEntry(file, QStringLiteral("Mpset"), QStringLiteral("Print &View"));
    addEntry(file, QStringLiteral("Mprint"), QStringLiteral("&Print File"));
    separator(file, "bar1");
    const char *scripts[] = {"&Run VB Script", "&Register File", "&Run DOS Batch", "&Internet Explorer"};
    for (int i = 0; i < 4; ++i)
        addEntry(file, indexed("Mscript", i), QString::fromLatin1(scripts[i]))->setVisible(false);
    separator(file, "Msbar")->setVisible(false);
    addEntry(file, QStringLiteral("Mexit"), QStringLiteral("E&xit"));
    separator(file, "bar2");
    for (int i = 0; i < 6; ++i) {
        m_ctx.mrf[i] = addEntry(file, indexed("mrf", i), recent::captionFor(i, {}));
    }

    QMenu *edit = title("menedit", "&Edit");
    addEntry(edit, QStringLiteral("Msearch"), QStringLiteral("&Find"), QStringLiteral("F3"));
    addEntry(edit, QStringLiteral("Mrepla"), QStringLiteral("Find && &Replace"), QStringLiteral("F4"));
    addEntry(edit, QStringLiteral("Mgoto"), QStringLiteral("&Go To Line ..."), QStringLiteral("F5"));
    separator(edit, "bar3");
    addEntry(edit, QStringLiteral("Mwrap"), QStringLiteral("Word Wra&p"), QStringLiteral("F6"))->setCheckable(true);
    separator(edit, "bar4");
    addEntry(edit, QStringLiteral("Msetclip"), QStringLiteral("&Send Text to Clipboard"), QStringLiteral("F7"));
    addEntry(edit, QStringLiteral("Mgetclip"), QStringLiteral("&Clipboard GET Text"), QStringLiteral("F8"));
    separator(edit, "bar5");
    addEntry(edit, QStringLiteral("Msort"), QStringLiteral("Sort &Lines"), QStringLiteral("F9"));
    separator(edit, "bar6");
    addEntry(edit, indexed("Mdate", 0), QStringLiteral("Insert &Date"), QStringLiteral("Ctrl+D"));
    addEntry(edit, indexed("Mdate", 1), QStringLiteral("Insert &Time"), QStringLiteral("Ctrl+T"));
    addEntry(edit, QStringLiteral("Meuro"), QStringLiteral("Insert &EURO Symbol"), QStringLiteral("F12"));
    separator(edit, "bar61");
    addEntry(edit, QStringLiteral("Maswin"), QStringLiteral("D&OS -> Windows"));
    addEntry(edit, QStringLiteral("Mwindos"), QStringLiteral("&Windows -> DOS"));

    QMenu *opt = title("menopt", "&Options ");
    addEntry(opt, indexed("Mfont", 0), QStringLiteral("&System Font"));
    addEntry(opt, indexed("Mfont", 1), QStringLiteral("&Terminal (DOS) Font"));
    addEntry(opt, indexed("Mfont", 2), QStringLiteral("Set &Font (Screen && Printer)"));
    addEntry(opt, QStringLiteral("Mcmap"), QStringLiteral("C&harmap"));
    separator(opt, "bar7");
    addEntry(opt, QStringLiteral("Mcol"), QStringLiteral("Text &Colors"));
    addEntry(opt, QStringLiteral("Mtoolbar"), QStringLiteral("Show Tool&bar"))->setCheckable(true);
    addEntry(opt, QStringLiteral("Mfilter"), QStringLiteral("Filter &Editor"));
    separator(opt, "bar8");
    QMenu *lang = opt->addMenu(QStringLiteral("&Language"));
    lang->setObjectName(QStringLiteral("menlang"));
    m_menus.insert(QStringLiteral("menlang"), lang);
    addEntry(lang, indexed("Mlang", 0), QStringLiteral("&Deutsch"));
    addEntry(lang, indexed("Mlang", 1), QStringLiteral("&English"));
    addEntry(opt, QStringLiteral("Montop"), QStringLiteral("&On Top"))->setCheckable(true);

    QMenu *help = title("menhelp", "&Help");
    addEntry(help, QStringLiteral("Mhelp"), QStringLiteral("&Hilfe"));
    addEntry(help, QStringLiteral("Minfo"), QStringLiteral("&Info "));
    addEntry(help, QStringLiteral("Minet"), QStringLiteral("&Brenk on the Web"));
}

QAbstractButton *MainWindow::addButton(QWidget *parent, const QString &name, int leftTwips)
{
    auto *b = new PictureButton(parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    b->setGeometry(twipsRect(leftTwips, 0, 600, 600));
    b->setIconSize(QSize(twipsToPixelsX(600) - 8, twipsToPixelsY(600) - 8));
    m_ctx.buttons.insert(name, b);
    return b;
}

void MainWindow::buildToolbar()
{
    m_ctx.tbar = new QWidget(m_central);
    m_ctx.tbar->setObjectName(QStringLiteral("tbar"));
    m_ctx.tbar->setAutoFillBackground(true);
    m_ctx.tbar->setGeometry(twipsRect(0, 0, 6735, 615));
    const struct { const char *name; int left; } inside[] = {
        {"Cnew", 0}, {"Cload", 600}, {"Csave", 1200}, {"Cpset", 1800}, {"Cfont", 2400},
        {"Contop(0)", 3000}, {"Contop(1)", 3000}, {"Csearch", 3720}, {"Crepla", 4320},
        {"Cgoto", 4920}, {"Cwrap", 5520}, {"Csetclip", 6120},
    };
    for (const auto &b : inside)
        addButton(m_ctx.tbar, QLatin1String(b.name), b.left);
    m_ctx.buttons.value(QStringLiteral("Contop(0)"))->raise();
    const struct { const char *name; int left; } outside[] = {
        {"Cgetclip", 6720}, {"Csort", 7320}, {"Cdatum(2)", 7920},
    };
    for (const auto &b : outside)
        addButton(m_central, QLatin1String(b.name), b.left);
    for (int i = 0; i < 4; ++i)
        addButton(m_central, indexed("Cscript", i), 8520)->hide();
    addButton(m_central, QStringLiteral("Cexit"), 9360);

    const struct { const char *button, *file; } faces[] = {
        {"Cnew", "new"}, {"Cload", "open"}, {"Csave", "save"}, {"Cpset", "printview"},
        {"Cfont", "font"}, {"Contop(0)", "ontop0"}, {"Contop(1)", "ontop1"},
        {"Csearch", "find"}, {"Crepla", "replace"}, {"Cgoto", "goto"}, {"Cwrap", "wrap"},
        {"Csetclip", "toclip"}, {"Cgetclip", "fromclip"}, {"Csort", "sort"},
        {"Cdatum(2)", "datum"}, {"Cscript(0)", "script-vbs"}, {"Cscript(1)", "script-reg"},
        {"Cscript(2)", "script-bat"}, {"Cscript(3)", "script-html"}, {"Cexit", "exit"},
    };
    for (const auto &face : faces)
        static_cast<PictureButton *>(m_ctx.buttons.value(QLatin1String(face.button)))->setPicture(QLatin1String(face.file));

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
    AppContext *c = &m_ctx;
    auto onEntry = [this](const QString &name, auto fn) {
        connect(m_ctx.menu.value(name), &QAction::triggered, this, fn);
    };
    auto onButton = [this](const QString &name, auto fn) {
        if (auto *b = qobject_cast<QAbstractButton *>(m_ctx.buttons.value(name)))
            connect(b, &QAbstractButton::clicked, this, fn);
    };
    auto both = [&](const QString &entry, const QString &btn, auto fn) {
        if (!entry.isEmpty())
            onEntry(entry, fn);
        if (!btn.isEmpty())
            onButton(btn, fn);
    };
    both(QStringLiteral("Mnew"), QStringLiteral("Cnew"), [c] { newDocument(*c); });
    both(QStringLiteral("Mload"), QStringLiteral("Cload"), [c] { openCommand(*c); });
    both({}, QStringLiteral("Csave"), [c] { saveDocument(*c); });
    both(QStringLiteral("Msave"), {}, [c] { saveDocumentAs(*c); });
    both(QStringLiteral("Mappend"), {}, [c] { appendCommand(*c); });
    both(QStringLiteral("Mkill"), {}, [c] { deleteCommand(*c); });
    both(QStringLiteral("Mexit"), QStringLiteral("Cexit"), [this] { exitProgram(); });
    both(QStringLiteral("Mwrap"), QStringLiteral("Cwrap"), [c] { toggleWordWrap(*c); });
    both(QStringLiteral("Mtoolbar"), {}, [this] { toggleToolbar(); });
    for (int i = 0; i < 6; ++i)
        onEntry(indexed("mrf", i), [c, i] { openRecentFile(*c, i); });
    for (int i = 0; i < 4; ++i)
        both(indexed("Mscript", i), indexed("Cscript", i), [c] { runTypeAction(*c); });
    onEntry(QStringLiteral("Mhelp"), [c] { showHelp(*c); });
    both(QStringLiteral("Montop"), QStringLiteral("Contop(0)"), [c] { toggleAlwaysOnTop(*c); });
    onButton(QStringLiteral("Contop(1)"), [c] { toggleAlwaysOnTop(*c); });
    for (int i = 0; i < 2; ++i)
        onEntry(indexed("Mlang", i), [c, i] { chooseLanguage(*c, i); });
    onEntry(QStringLiteral("Minfo"), [c] { showAbout(*c); });
    onEntry(QStringLiteral("Minet"), [c] { openMakerPage(*c); });
    // Printing: the print view and the print job.
    both(QStringLiteral("Mpset"), QStringLiteral("Cpset"), [c] { printing::openPrintView(*c); });
    both(QStringLiteral("Mprint"), {}, [c] { printing::printDocument(*c); });

    // Clipboard transfer, sort lines and the insertions.
    both(QStringLiteral("Msetclip"), QStringLiteral("Csetclip"), [c] { sendTextToClipboard(*c); });
    both(QStringLiteral("Mgetclip"), QStringLiteral("Cgetclip"), [c] { getTextFromClipboard(*c); });
    both(QStringLiteral("Msort"), QStringLiteral("Csort"), [c] { sortCommand(*c); });
    onEntry(indexed("Mdate", 0), [c] { insertStamp(*c, tools::Stamp::Date); });
    onEntry(indexed("Mdate", 1), [c] { insertStamp(*c, tools::Stamp::Time); });
    onEntry(QStringLiteral("Meuro"), [c] { insertEuro(*c); });
    connectDatumButton(m_ctx);

    // DOS <-> Windows conversion.
    onEntry(QStringLiteral("Maswin"), [c] { convertDosWin(*c); });
    onEntry(QStringLiteral("Mwindos"), [c] { convertWinDos(*c); });

    // Editor fonts and the character map.
    for (int i = 0; i < 3; ++i)
        onEntry(indexed("Mfont", i), [c, i] { fontCommand(*c, i); });
    onEntry(QStringLiteral("Mcmap"), [c] { startCharacterMap(*c); });
    connectFontButton(m_ctx);

    // Text colours and the filter editor.
    onEntry(QStringLiteral("Mcol"), [c] { colorsCommand(*c); });
    onEntry(QStringLiteral("Mfilter"), [c] { filterEditorCommand(*c); });


    // Find (F3), replace (F4) and go to line (F5).
    const struct { const char *entry, *button; void (*command)(AppContext &); } tools[] = {
        {"Msearch", "Csearch", findCommand},
        {"Mrepla", "Crepla", replaceCommand},
        {"Mgoto", "Cgoto", goToLineCommand},
    };
    for (const auto &tool : tools) {
        const auto command = tool.command;
        both(QLatin1String(tool.entry), QLatin1String(tool.button), [c, command] { command(*c); });
    }
}

void MainWindow::layoutControls()
{
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        recordWindowPlacement(m_ctx.state, this);
    if (isMinimized())
        return;
    const int w = platform::pixelsToTwipsX(width());
    const int h = platform::pixelsToTwipsY(height());
    int x = w <= 9600 ? w - 720 : 8640;
    QWidget *exitButton = m_ctx.buttons.value(QStringLiteral("Cexit"));
    const int datumLeft = platform::pixelsToTwipsX(m_ctx.buttons.value(QStringLiteral("Cdatum(2)"))->x());
    for (int i = 0; i < 4; ++i) {
        QWidget *b = m_ctx.buttons.value(indexed("Cscript", i));
        b->move(twipsToPixelsX(datumLeft + 600), b->y());
        if (b->isVisibleTo(this)) {
            if (w > 9600)
                x += 600;
            exitButton->raise();
        }
    }
    exitButton->move(twipsToPixelsX(x), exitButton->y());
    exitButton->raise();
    const bool toolbar = m_ctx.menu.value(QStringLiteral("Mtoolbar"))->isChecked();
    const QRect panes = twipsRect(120, toolbar ? 600 : 0, w - 300, toolbar ? h - 1845 : h - 1245);
    m_ctx.text2->setGeometry(panes);
    m_ctx.wtext->setGeometry(panes);
    m_ctx.lineanz->move(twipsToPixelsX(w - 3450), twipsToPixelsY(h - 1185));
    m_ctx.lineanz->raise();
    syncPaneFocus(m_ctx);
}

void MainWindow::toggleToolbar()
{
    // The check mark always equals toolbarVisible; the state decides, so it does
    // not matter whether the menu entry has already toggled its own check.
    m_ctx.state.toolbarVisible = m_ctx.state.toolbarVisible == 1 ? 0 : 1;
    m_ctx.menu.value(QStringLiteral("Mtoolbar"))->setChecked(m_ctx.state.toolbarVisible == 1);
    const char *names[] = {"Cnew", "Csave", "Cpset", "Cfont", "Contop(1)", "Contop(0)", "Csearch",
                           "Crepla", "Cgoto", "Cwrap", "Csetclip", "Cgetclip", "Csort", "Cdatum(2)",
                           "Cscript(0)", "Cscript(1)", "Cscript(2)", "Cscript(3)", "Cexit"};
    for (const char *name : names)
        m_ctx.buttons.value(QLatin1String(name))->setVisible(m_ctx.state.toolbarVisible == 1);
    if (m_ctx.state.toolbarVisible == 1)
        showTypeActions(m_ctx);
    layoutControls();
}

void MainWindow::exitProgram()
{
    if (m_exiting || m_ctx.ended)
        return;
    m_exiting = true;
    runExitSequence(m_ctx);
    m_exiting = false;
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
            if (!m_ctx.ended)
                syncPaneFocus(m_ctx);
        }, Qt::QueuedConnection);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_exiting) {
        event->ignore(); // the exit under way decides
        return;
    }
    if (!m_ctx.ended)
        exitProgram();
    if (m_ctx.ended)
        event->accept();
    else
        event->ignore(); // a failed save kept the program open
}

} // namespace quillon
