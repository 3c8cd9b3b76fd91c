#include "Colors.h"

#include "app/AppContext.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QPalette>

namespace quillon {

QColor paletteColor(int index)
{
    static const QRgb palette[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    if (index < 0 || index > 15)
        return {};
    return QColor(palette[index]);
}

void applyPaneColors(AppContext &ctx)
{
    const QPalette system = QApplication::palette();
    const QColor fore = paletteColor(ctx.state.foreColorIndex);
    const QColor back = paletteColor(ctx.state.backColorIndex);
    for (platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
        pane->setColors(fore.isValid() ? fore : system.color(QPalette::Active, QPalette::Text),
                        back.isValid() ? back : system.color(QPalette::Active, QPalette::Base));
    }
}

void applyPaneFont(AppContext &ctx)
{
    for (platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
        QFont f = pane->font();
        if (!ctx.state.fontName.isEmpty())
            f.setFamily(ctx.state.fontName);
        if (ctx.state.fontSize != 0)
            f.setPointSize(ctx.state.fontSize);
        f.setBold(ctx.state.fontBold != 0);
        f.setItalic(ctx.state.fontItalic != 0);
        pane->setFont(f);
    }
}

} // namespace quillon
