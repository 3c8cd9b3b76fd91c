#include "Clipboard.h"

#include "Insert.h"

#include "app/AppContext.h"
#include "app/Panes.h"
#include "documents/DocumentRules.h"
#include "documents/Documents.h"
#include "platform/Cp1252.h"
#include "platform/Host.h"
#include "platform/TextBox.h"

namespace quillon {

namespace tools {
QByteArray clipboardBytes(const QString &clipboardText)
{
    return platform::TextBox::fromDisplay(platform::TextBox::cleanInput(clipboardText));
}
} // namespace tools

void sendTextToClipboard(AppContext &ctx)
{
    ctx.host->setClipboardText(platform::cp1252::decode(activePane(ctx)->text()));
    syncPaneFocus(ctx);
}

void getTextFromClipboard(AppContext &ctx)
{
    syncPaneText(ctx);
    const QByteArray text = ctx.text2->text();
    const QByteArray clip = tools::clipboardBytes(ctx.host->clipboardText());
    // A document over the limit could not be opened again once saved.
    if (text.size() + clip.size() > documents::kMaxDocumentBytes) {
        documents::showSizeMessage(ctx);
        syncPaneFocus(ctx);
        return;
    }
    if (!text.isEmpty()) {
        const QString question = byLanguage(ctx.state, QStringLiteral("Edit box is not empty !"),
                                            QStringLiteral("Die Datei enthält Text !"))
                                 + QChar(13)
                                 + byLanguage(ctx.state, QStringLiteral("Get text from clipboard ?"),
                                              QStringLiteral("Text von der Zwischenablage holen ?"));
        const int style = platform::mb::YesNo | platform::mb::Question | platform::mb::DefaultButton2;
        if (ctx.host->messageBox(question, style) != platform::answer::Yes) {
            syncPaneFocus(ctx);
            return;
        }
    }
    replacePaneTexts(ctx, text + clip);
    ctx.text1.setText(clip);
    becomeScratchDocument(ctx);
    syncPaneFocus(ctx);
}

} // namespace quillon
