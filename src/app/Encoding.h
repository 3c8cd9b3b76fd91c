#pragma once
// What the document's bytes are, said in the status row, and the one warning
// before Windows-1252 characters go into a UTF-8 text. The bytes themselves
// are never changed here: the conversions are commands of their own.

#include "Document.h"
#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QString>

namespace quillon {

struct AppContext;

// The status row's word: "UTF-8", "UTF-8 BOM", "UTF-16"; empty for ASCII
// and Windows-1252, the texts the program was made for.
QString encodingWord(platform::encoding::TextClass textClass);

// The text was given as a whole: classified, and the word shown. `loaded`
// (a load, New, a restored copy): a new document, whose mark is forgotten
// unless it has one; else the same document given anew (a conversion, a
// reload, undoing either).
void classifyText(AppContext &ctx, const QByteArray &text, bool loaded);

// The pane in front given `text` as a whole, as one undo step (a
// conversion, a reload), and the text classified as the same document given
// anew. False, with nothing changed, past the size limit.
bool giveWholeText(AppContext &ctx, const QByteArray &text);

// The same characters given back as a new text (its lines sorted, other
// line ends): the text stays what it was before (`before`), a UTF-8 one
// mixed with Windows-1252 included; only the mark follows the first line.
void keepEncoding(AppContext &ctx, const QByteArray &text, Document::Encoding before);

// A file's bytes were appended, making `text`: a UTF-8 text that is no
// longer one tells the notice (once, as for typing); any other is classified
// anew, so ASCII with UTF-8 behind it says "UTF-8".
void textAppended(AppContext &ctx, const QByteArray &text);

// The notice, while it shows, in the interface language after a switch of it.
void relabelEncodingNotice(AppContext &ctx);

// From now on the panes are watched (the main window calls it once): a
// whole text given back by an undo or a redo is classified; the first
// character of 0x80 or above added to a UTF-8 text, where it is no UTF-8,
// tells the notice.
void watchEncoding(AppContext &ctx);

} // namespace quillon
