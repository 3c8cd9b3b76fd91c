#include "FitText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace quillon {

namespace {
// The fitting's own record on each widget: the place it had before it grew,
// and the place the fitting gave it.
const char kDesignedPlace[] = "quillonDesignedPlace";
const char kFittedPlace[] = "quillonFittedPlace";
const char kDesignedSize[] = "quillonDesignedSize";
const char kFittedSize[] = "quillonFittedSize";

QString shownText(QString text)
{
    // "&&" shows one ampersand, a lone "&" marks the access key and shows nothing.
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

int pushButtonNeed(const QPushButton *b)
{
    const QStyle *style = b->style();
    int need = b->fontMetrics().horizontalAdvance(shownText(b->text()));
    if (!b->icon().isNull())
        need += b->iconSize().width() + 4;
    // The style's own padding on both sides, so the caption does not touch the edges.
    need += 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                 + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    return need;
}

// Back to what the form's code set, when the place is still the fitting's own.
void takeBackWidth(QWidget *w)
{
    const QVariant fitted = w->property(kFittedPlace);
    if (fitted.isValid() && fitted.toRect() == w->geometry())
        w->setGeometry(w->property(kDesignedPlace).toRect());
    w->setProperty(kFittedPlace, QVariant());
}

void growWidth(QWidget *w, int width, Qt::Alignment align)
{
    if (width <= w->width())
        return;
    const int more = width - w->width();
    int left = w->x();
    if (align & Qt::AlignRight)
        left -= more;
    else if (align & Qt::AlignHCenter)
        left -= more / 2;
    left = std::max(0, left);
    w->setProperty(kDesignedPlace, w->geometry());
    w->setGeometry(left, w->y(), width, w->height());
    w->setProperty(kFittedPlace, w->geometry());
}

Qt::Alignment growDirection(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->alignment();
    return Qt::AlignLeft; // a button keeps its designed left edge, as a check box does
}

// The children of parent that a user sees (hidden ones are passed over).
QList<QWidget *> shownChildren(const QWidget *parent)
{
    QList<QWidget *> out;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && !w->isHidden())
            out.append(w);
    }
    return out;
}

// Fits the children of parent, then returns how far right and down those
// reach that begin inside it: a control placed beyond the edge is out of
// sight by design (a panel cut short, a list kept aside) and makes nothing grow.
QPoint fitChildren(QWidget *parent)
{
    QPoint reach(0, 0);
    for (QWidget *child : shownChildren(parent)) {
        if (!parent->rect().contains(child->pos()))
            continue;
        takeBackWidth(child);
        // A container grows round its children: as far as the rightmost reaches, and its frame.
        const QPoint inner = fitChildren(child);
        int need = captionWidthNeeded(child);
        if (inner.x() > 0) {
            const auto *frame = qobject_cast<const QFrame *>(child);
            need = std::max(need, inner.x() + std::max(child->contentsMargins().right(), frame ? frame->frameWidth() : 0));
        }
        growWidth(child, need, growDirection(child));
        reach = QPoint(std::max(reach.x(), child->geometry().right() + 1), std::max(reach.y(), child->geometry().bottom() + 1));
    }
    return reach;
}
} // namespace

int captionWidthNeeded(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return 0;
        // A caption centred in a frame keeps a blank's width from it on both
        // sides, as a button's caption keeps its padding; the label's own
        // measure lets the letters touch the frame.
        const bool centredInFrame = label->frameWidth() > 0 && label->margin() == 0
                                    && (label->alignment() & Qt::AlignHCenter);
        const int gap = centredInFrame ? label->fontMetrics().horizontalAdvance(QLatin1Char(' ')) : 0;
        return label->sizeHint().width() + 2 * gap;
    }
    if (const auto *button = qobject_cast<const QPushButton *>(control))
        return button->text().isEmpty() ? 0 : pushButtonNeed(button);
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control))
        return static_cast<const QAbstractButton *>(control)->text().isEmpty() ? 0 : control->sizeHint().width();
    if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
        if (group->title().isEmpty())
            return 0;
        // The title sits inside the frame, an indent from either side.
        return group->fontMetrics().horizontalAdvance(shownText(group->title()))
               + 4 * group->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, group) + 16;
    }
    return 0;
}

int titleWidthNeeded(const QWidget *window)
{
    const QStyle *style = window->style();
    const int bar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    // The caption bar draws its title in bold, as window managers mostly do;
    // the icon at the left, and up to three buttons at the right.
    QFont titleFont = window->font();
    titleFont.setBold(true);
    const int need = QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + 4 * bar + 16;
    // The frame too must lie on the screen (nothing of it is known before the first showing).
    const int frameWidth = window->frameGeometry().width() - window->width();
    const QScreen *screen = window->screen();
    return screen ? std::min(need, screen->availableGeometry().width() - frameWidth) : need;
}

void fitCaptions(QWidget *window, int minimumWidth)
{
    // The window: back to the size its code set, when it is still the fitting's.
    const QVariant fitted = window->property(kFittedSize);
    if (!fitted.isValid() || fitted.toSize() != window->size())
        window->setProperty(kDesignedSize, window->size());
    const QSize designed = window->property(kDesignedSize).toSize();
    const QPoint reach = fitChildren(window);
    // As wide a margin at the right and below as the leftmost and topmost controls have.
    int left = window->width(), top = window->height();
    for (QWidget *child : shownChildren(window)) {
        left = std::min(left, child->x());
        top = std::min(top, child->y());
    }
    // Only a control that sticks out makes the window grow.
    const int width = reach.x() > designed.width() ? reach.x() + std::min(left, 8) : designed.width();
    const int height = reach.y() > designed.height() ? reach.y() + std::min(top, 8) : designed.height();
    const QSize need(std::max(width, minimumWidth), height);
    if (need != window->size()) {
        const bool fixed = window->minimumSize() == window->maximumSize();
        if (fixed)
            window->setFixedSize(need);
        else
            window->resize(need);
    }
    window->setProperty(kFittedSize, window->size());
}

} // namespace quillon
