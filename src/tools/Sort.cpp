#include "Sort.h"

#include "SortBox.h"

#include "app/AppContext.h"
#include "app/Caret.h"
#include "app/Encoding.h"
#include "app/LineEnds.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "documents/Documents.h"
#include "platform/System.h"
#include "platform/TextBox.h"

namespace quillon {

void sortCommand(AppContext &ctx)
{
    if (const std::optional<tools::SortOrder> order = askSortOrder(ctx))
        sortLinesInEditor(ctx, *order);
    else
        syncPaneFocus(ctx);
}

// The lines come from the text in the editor and go back into it: the user's
// file and its folder are never touched, so a crash during the sort cannot
// cost the file, and a document of any name sorts.
void sortLinesInEditor(AppContext &ctx, tools::SortOrder order)
{
    const QByteArray text = ctx.panes.text();
    QByteArray sorted;
    {
        platform::BusyPointer busy;
        // The user's own collation, whatever language the interface speaks.
        sorted = tools::sortText(text, order, QLocale::system(), lineRule(ctx));
    }
    // Every line gains CR LF: a text near the limit could grow past it.
    if (!admitLength(ctx, text.size(), sorted.size())) {
        syncPaneFocus(ctx);
        return;
    }
    const Document::Encoding encoding = ctx.document.encoding();
    ctx.panes.setText(sorted); // classifies it as a new text
    keepEncoding(ctx, sorted, encoding);
    syncPaneFocus(ctx);
    setStatusLineOne(ctx);
}

} // namespace quillon
