#include "Encoding.h"

#include "AppContext.h"
#include "Notice.h"
#include "Panes.h"
#include "StatusRow.h"
#include "platform/ByteView.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <utility>

namespace quillon {

namespace enc = platform::encoding;
using enc::TextClass;
using enc::isUtf8Class;

namespace {
const QString kNoticeName = QStringLiteral("encodingNotice");

void hideNotice(AppContext &ctx)
{
    if (Notice *n = findNotice(ctx, kNoticeName); n && n->isVisible())
        n->dismiss();
}

void tellMixing(AppContext &ctx)
{
    Notice *n = findNotice(ctx, kNoticeName);
    if (!n) {
        n = new Notice(ctx, kNoticeName);
        n->addButton("convert", [&ctx] {
            hideNotice(ctx);
            if (QAction *entry = ctx.entries.value(Command::EncodingToWindows1252))
                entry->trigger();
        });
        n->addButton("leave", [&ctx] { hideNotice(ctx); });
    }
    const AppState &s = ctx.state;
    n->findChild<QPushButton *>(QStringLiteral("convert"))
        ->setText(byLanguage(s, QStringLiteral("Convert to &Windows-1252"),
                             QStringLiteral("In &Windows-1252 umwandeln")));
    n->findChild<QPushButton *>(QStringLiteral("leave"))
        ->setText(byLanguage(s, QStringLiteral("&Leave it so"), QStringLiteral("So &lassen")));
    n->tell(byLanguage(s,
                       QStringLiteral("This text is UTF-8, but what is added to it is written as Windows-1252: "
                                      "other programs will show those characters broken."),
                       QStringLiteral("Dieser Text ist UTF-8, doch was hinzukommt, wird als Windows-1252 geschrieben: "
                                      "andere Programme zeigen diese Zeichen falsch.")));
}

void tellMixingOnce(AppContext &ctx)
{
    Document::Encoding e = ctx.document.encoding();
    if (e.told)
        return;
    e.told = true;
    ctx.document.setEncoding(e);
    tellMixing(ctx);
}

// The bytes of the lines holding widget positions from..to.
QByteArray linesAround(const platform::TextBox *pane, int from, int to)
{
    const QTextDocument *doc = pane->document();
    const QTextBlock last = doc->findBlock(to);
    const QString lines = pane->shownBetween(doc->findBlock(from).position(), last.position() + last.length() - 1);
    return platform::view::fromDisplay(lines, pane->charTable(), pane->breaks());
}

// Does the change add a byte of 0x80 or above?
bool addsHighByte(const platform::TextBox *pane, int position, int added)
{
    const auto &byteOf = platform::view::bytesOfCharacters(pane->charTable());
    const QString shown = pane->shownBetween(position, position + added);
    return std::any_of(shown.cbegin(), shown.cend(), [&byteOf](QChar c) { return byteOf[c.unicode()] >= 0x80; });
}

// While a command gives the text as a whole: it classifies the text itself.
bool givingWholeText = false;

// `newStep`: the change made a new undo step (Qt tells of one just before
// the change); an undo or a redo makes none.
void onChange(AppContext &ctx, platform::TextBox *pane, int position, int added, bool newStep)
{
    if (pane != ctx.panes.front() || givingWholeText)
        return;
    const QTextDocument *doc = pane->document();
    // A text shown anew (given by a load, a sort, or the same bytes in
    // another table or view) comes without undo: classified where it is
    // given, or not new at all.
    if (!doc->isUndoRedoEnabled())
        return;
    // An undo or a redo that leaves nothing of the text before gives back a
    // text given as a whole. A new step that spans the text is an edit all
    // the same: Replace All with hits first and last.
    if (!newStep && position == 0 && added >= doc->characterCount() - 1) {
        classifyText(ctx, pane->text(), false);
        return;
    }
    const Document::Encoding &e = ctx.document.encoding();
    if (e.told || !isUtf8Class(e.textClass) || added <= 0 || !addsHighByte(pane, position, added))
        return;
    // UTF-8 bytes moved within the text, or given back by an undo, keep it
    // UTF-8. A lead byte just typed at the end is no character cut short.
    if (!enc::isUtf8(linesAround(pane, position, position + added), false))
        tellMixingOnce(ctx);
}
} // namespace

QString encodingWord(TextClass textClass)
{
    switch (textClass) {
    case TextClass::Utf8: return QStringLiteral("UTF-8");
    case TextClass::Utf8Bom: return QStringLiteral("UTF-8 BOM");
    case TextClass::Utf16: return QStringLiteral("UTF-16");
    case TextClass::Ascii:
    case TextClass::Windows1252: break;
    }
    return {};
}

void classifyText(AppContext &ctx, const QByteArray &text, bool loaded)
{
    const TextClass textClass = enc::classify(text);
    const bool hadBom = textClass == TextClass::Utf8Bom || (!loaded && ctx.document.encoding().hadBom);
    ctx.document.setEncoding({textClass, hadBom, false});
    ctx.status.showEncoding(encodingWord(textClass));
    hideNotice(ctx);
}

bool giveWholeText(AppContext &ctx, const QByteArray &text)
{
    givingWholeText = true;
    const bool given = ctx.panes.front()->replaceAllText(text);
    givingWholeText = false;
    if (given)
        classifyText(ctx, text, false);
    return given;
}

void keepEncoding(AppContext &ctx, const QByteArray &text, Document::Encoding before)
{
    if (isUtf8Class(before.textClass))
        before.textClass = text.startsWith(enc::kUtf8Bom) ? TextClass::Utf8Bom : TextClass::Utf8;
    ctx.document.setEncoding(before);
    ctx.status.showEncoding(encodingWord(before.textClass));
}

void textAppended(AppContext &ctx, const QByteArray &text)
{
    if (!isUtf8Class(ctx.document.encoding().textClass))
        classifyText(ctx, text, false);
    else if (!enc::isUtf8(text, true))
        tellMixingOnce(ctx);
}

void relabelEncodingNotice(AppContext &ctx)
{
    if (Notice *n = findNotice(ctx, kNoticeName); n && n->isVisible())
        tellMixing(ctx);
}

void watchEncoding(AppContext &ctx)
{
    AppContext *c = &ctx;
    for (platform::TextBox *pane : {ctx.text2, ctx.wtext}) {
        auto newStep = std::make_shared<bool>(false);
        QObject::connect(pane->document(), &QTextDocument::undoCommandAdded, pane, [newStep] { *newStep = true; });
        QObject::connect(pane->document(), &QTextDocument::contentsChange, pane,
                         [c, pane, newStep](int position, int, int added) {
                             onChange(*c, pane, position, added, std::exchange(*newStep, false));
                         });
    }
}

} // namespace quillon
