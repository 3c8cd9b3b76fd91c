#include "StatusRow.h"

#include "AppContext.h"

#include <QLabel>

#include <algorithm>

namespace quillon {

void fitStatusBox(AppContext &ctx)
{
    if (!ctx.lineanz || !ctx.spalte)
        return;
    const int margin = ctx.lineanzWidth - ctx.spalte->geometry().right();
    const int gap = ctx.spalte->x() - ctx.zeile->geometry().right();
    int right = ctx.spalte->geometry().right();
    for (QLabel *label : {ctx.lineEnds, ctx.saveNote}) {
        if (!label || label->isHidden())
            continue;
        label->move(right + gap, ctx.spalte->y());
        right = label->geometry().right();
    }
    const int width = std::max(ctx.lineanzWidth, right + margin);
    ctx.lineanz->setGeometry(ctx.lineanz->geometry().right() + 1 - width, ctx.lineanz->y(), width,
                             ctx.lineanz->height());
}

void showSaveNote(AppContext &ctx, const QString &note)
{
    QLabel *label = ctx.saveNote;
    if (!label || (note.isEmpty() && label->isHidden()))
        return;
    label->setText(note);
    if (!note.isEmpty())
        label->resize(label->sizeHint().width() + label->height() / 2, label->height());
    label->setVisible(!note.isEmpty());
    fitStatusBox(ctx);
}

} // namespace quillon
