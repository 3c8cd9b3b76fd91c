#include "Clipboard.h"

#include "app/AppContext.h"
#include "app/Helpers.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "documents/Documents.h"
#include "platform/CharTable.h"
#include "platform/Host.h"
#include "platform/TextBox.h"

namespace quillon {

namespace tools {
QByteArray clipboardBytes(const QString &clipboardText, platform::CharTable table)
{
    return platform::view::fromDisplay(platform::view::cleanInput(clipboardText, table), table);
}
} // namespace tools

void sendTextToClipboard(AppContext &ctx)
{
    // The characters the user sees: cp1252, or code page 437 under the DOS font.
    const platform::TextBox *front = ctx.panes.front();
    ctx.host->setClipboardText(platform::chars::decode(front->charTable(), front->text()));
    syncPaneFocus(ctx);
}

void getTextFromClipboard(AppContext &ctx)
{
    platform::TextBox *front = ctx.panes.front();
    const qsizetype length = front->textLength();
    // Through the table the pane shows: what F7 gave under the DOS font comes back as the same bytes.
    const QByteArray clip = tools::clipboardBytes(ctx.host->clipboardText(), front->charTable());
    if (!admitLength(ctx, length, length + clip.size())) {
        syncPaneFocus(ctx);
        return;
    }
    if (length > 0) {
        const QString question = byLanguage(ctx.state, QStringLiteral("Edit box is not empty !"),
                                            QStringLiteral("Die Datei enthält Text !"))
                                 + kCr
                                 + byLanguage(ctx.state, QStringLiteral("Get text from clipboard ?"),
                                              QStringLiteral("Text von der Zwischenablage holen ?"));
        const int style = platform::mb::YesNo | platform::mb::Question | platform::mb::DefaultButton2;
        if (ctx.host->messageBox(question, style) != platform::answer::Yes) {
            syncPaneFocus(ctx);
            return;
        }
    }
    // Appended as one edit, so Undo takes exactly the clipboard's text away again.
    front->setSelStart(int(length));
    front->setSelText(clip);
    front->setSelStart(0);
    ctx.text1.setText(clip);
    becomeScratchDocument(ctx);
    syncPaneFocus(ctx);
}

} // namespace quillon
