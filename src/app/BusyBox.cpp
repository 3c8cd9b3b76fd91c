/*
 * Builds a grey notice panel the first time one is asked for and finds it again by object name
 * afterwards, so the context holds no pointer to it. Showing, hiding and captioning go through
 * busyBox, so whichever runs first creates the panel. ctx.text2 must already have a parent widget,
 * because the panel becomes that widget's child and is deleted with it.
 */
#include "BusyBox.h"

#include "AppContext.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace quillon {

using platform::twipsRect;

QWidget *busyBox(AppContext &ctx)
{
    // It lies among the panes, on the same surface.
    QWidget *surface = ctx.text2->parentWidget();
    if (auto *box = surface->findChild<QWidget *>(QStringLiteral("printmess"), Qt::FindDirectChildrenOnly))
        return box;
    auto *box = new QWidget(surface);
    // The lookup above searches for this name; without it each call would build another panel.
    box->setObjectName(QStringLiteral("printmess"));
    box->setAutoFillBackground(true);
    QPalette grey = box->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    grey.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(grey);
    box->setGeometry(twipsRect(3120, 2160, 2655, 945));

    auto *icon = new QLabel(box);
    icon->setObjectName(QStringLiteral("Picture2"));
    icon->setGeometry(twipsRect(120, 240, 495, 465));
    const QRect iconArea = icon->geometry();
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation)
                        .pixmap(qMin(iconArea.width(), iconArea.height())));

    auto *label = new QLabel(QString::fromLatin1(kBusyDesignCaption), box);
    label->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    label->setGeometry(twipsRect(720, 330, 1695, 375));
    // Hidden explicitly, because a child built before its parent is first shown would otherwise
    // appear together with it.
    box->hide();
    return box;
}

QLabel *busyCaption(AppContext &ctx)
{
    return busyBox(ctx)->findChild<QLabel *>(QStringLiteral("Label1"));
}

void showBusyBox(AppContext &ctx, const QString &caption)
{
    busyCaption(ctx)->setText(caption);
    showBusyBox(ctx);
}

void showBusyBox(AppContext &ctx)
{
    QWidget *box = busyBox(ctx);
    box->raise();
    box->show();
}

void hideBusyBox(AppContext &ctx)
{
    busyBox(ctx)->hide();
}

} // namespace quillon
