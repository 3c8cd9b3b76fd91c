/*
 * Turns colour indices into colours and puts colours and font on both panes. An invalid QColor
 * from paletteColor stands for the system colour, which textColorOf and backColorOf fill in.
 * applyPaneColors and applyPaneFont read AppState, while the colour dialog passes its unsaved
 * picks straight to applyColorIndices; nothing here writes AppState.
 */
#include "Colors.h"

#include "Fonts.h"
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

QColor textColorOf(int index)
{
    const QColor fore = paletteColor(index);
    return fore.isValid() ? fore : QApplication::palette().color(QPalette::Active, QPalette::Text);
}

QColor backColorOf(int index)
{
    const QColor back = paletteColor(index);
    return back.isValid() ? back : QApplication::palette().color(QPalette::Active, QPalette::Base);
}

void applyColorIndices(AppContext &ctx, int foreIndex, int backIndex)
{
    for (platform::TextBox *pane : {ctx.text2, ctx.wtext})
        pane->setColors(textColorOf(foreIndex), backColorOf(backIndex));
}

void applyPaneColors(AppContext &ctx)
{
    applyColorIndices(ctx, ctx.state.foreColorIndex, ctx.state.backColorIndex);
}

int steppedColorIndex(int current, ColorStep step)
{
    const bool text = step == ColorStep::NextText || step == ColorStep::PreviousText;
    const int last = text ? 15 : 7;
    // For the background the last index is 7: NextBack from 7 or 16 gives 0, PreviousBack from 0
    // or 16 gives 7.
    const bool inRange = current >= 0 && current <= last;
    if (step == ColorStep::NextText || step == ColorStep::NextBack)
        return inRange && current < last ? current + 1 : 0;
    return inRange && current > 0 ? current - 1 : last;
}

void applyPaneFont(AppContext &ctx)
{
    for (platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
        // Starting from the pane's own font is what lets an empty name or a zero size keep the
        // current one.
        QFont f = pane->font();
        if (!ctx.state.fontName.isEmpty())
            f.setFamily(ctx.state.fontName);
        if (ctx.state.fontSize != 0)
            f.setPointSize(ctx.state.fontSize);
        f.setBold(ctx.state.fontBold != 0);
        f.setItalic(ctx.state.fontItalic != 0);
        pane->setFont(f);
        // The family is read from f, not from the settings, so a pane that keeps its font also
        // keeps the matching character table.
        pane->setCharTable(showsDosCharacters(f.family()) ? platform::CharTable::Cp437 : platform::CharTable::Cp1252);
    }
}

} // namespace quillon
