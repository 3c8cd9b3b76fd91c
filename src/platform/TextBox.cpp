#include "TextBox.h"

#include "Cp1252.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace quillon::platform {

namespace {
constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;
const char *const kBytesMime = "application/x-quillon-bytes";

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == kLineSeparator || c == kParagraphSeparator;
}
} // namespace

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setUndoRedoEnabled(true);
    viewport()->setMouseTracking(true);
    setWrap(false);
    updateTabStops();
}

QString TextBox::toDisplay(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            if (i + 1 < n && bytes[i + 1] == '\n') {
                out.append(QChar(u'\n'));
                ++i;
            } else {
                out.append(QChar(kLoneCr));
            }
        } else if (b == '\n') {
            out.append(QChar(kLoneLf));
        } else {
            out.append(QChar(cp1252::toUnicode(b)));
        }
    }
    return out;
}

QByteArray TextBox::fromDisplay(const QString &raw)
{
    QByteArray out;
    out.reserve(raw.size() + raw.size() / 16);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t c = raw.at(i).unicode();
        if (isLineBreak(c)) {
            out.append("\r\n", 2);
        } else if (c == kLoneCr) {
            out.append('\r');
        } else if (c == kLoneLf) {
            out.append('\n');
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < raw.size() && raw.at(i + 1).isLowSurrogate())
                ++i;
            const int b = cp1252::fromUnicode(c);
            out.append(b < 0 ? '?' : static_cast<char>(b));
        }
    }
    return out;
}

QString TextBox::cleanInput(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            out.append(QChar(u'\n'));
            ++i;
        } else if (isLineBreak(c)) {
            out.append(QChar(u'\n'));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(QChar(u'?'));
            ++i;
        } else if (cp1252::fromUnicode(c) < 0) {
            out.append(QChar(u'?'));
        } else {
            out.append(QChar(c));
        }
    }
    return out;
}

QByteArray TextBox::text() const
{
    return fromDisplay(document()->toRawText());
}

void TextBox::setText(const QByteArray &bytes)
{
    setPlainText(toDisplay(bytes));
    QTextCursor c(document());
    c.movePosition(QTextCursor::Start);
    setTextCursor(c);
}

int TextBox::textLength() const
{
    const QTextDocument *d = document();
    return d->characterCount() - 1 + (d->blockCount() - 1);
}

int TextBox::byteOffsetOf(int position) const
{
    return position + document()->findBlock(position).blockNumber();
}

int TextBox::positionOf(int byteOffset, bool roundUp) const
{
    const QTextDocument *d = document();
    if (byteOffset <= 0)
        return 0;
    if (byteOffset >= textLength())
        return d->characterCount() - 1;
    // Last block whose first byte lies at or before the offset.
    int lo = 0;
    int hi = d->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (d->findBlockByNumber(mid).position() + mid <= byteOffset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = d->findBlockByNumber(lo);
    const int inBlock = byteOffset - (block.position() + lo);
    const int contentLength = block.length() - 1;
    if (inBlock <= contentLength)
        return block.position() + inBlock;
    // Between the CR and the LF of a line break.
    return block.position() + contentLength + (roundUp ? 1 : 0);
}

int TextBox::selStart() const
{
    return byteOffsetOf(textCursor().selectionStart());
}

void TextBox::setSelStart(int offset)
{
    QTextCursor c = textCursor();
    c.setPosition(positionOf(offset));
    setTextCursor(c);
}

int TextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return byteOffsetOf(c.selectionEnd()) - byteOffsetOf(c.selectionStart());
}

void TextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int startByte = byteOffsetOf(start);
    c.setPosition(start);
    c.setPosition(positionOf(startByte + qMax(0, length), true), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QByteArray TextBox::bytesBetween(int fromPos, int toPos) const
{
    QTextCursor c(document());
    c.setPosition(fromPos);
    c.setPosition(toPos, QTextCursor::KeepAnchor);
    return fromDisplay(c.selectedText());
}

QByteArray TextBox::selText() const
{
    const QTextCursor c = textCursor();
    return bytesBetween(c.selectionStart(), c.selectionEnd());
}

void TextBox::setSelText(const QByteArray &bytes)
{
    QTextCursor c = textCursor();
    c.insertText(toDisplay(bytes));
    setTextCursor(c);
}

void TextBox::setWrap(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool TextBox::wraps() const
{
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TextBox::setColors(const QColor &fore, const QColor &back)
{
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Text, fore);
        p.setColor(group, QPalette::Base, back);
    }
    // The selection stays visible, in the same colour, while the pane has no focus.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
}

QColor TextBox::foreColor() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

QColor TextBox::backColor() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(event);
    const QString typed = event->text();
    if (!typed.isEmpty()) {
        const char16_t c = typed.at(0).unicode();
        const int code = c == kLineSeparator ? 13 : cp1252::fromUnicode(c);
        bool consumed = false;
        emit charTyped(code < 0 ? '?' : code, &consumed);
        if (consumed)
            return;
    }
    if (event == QKeySequence::InsertLineSeparator) {
        // Shift+Enter would insert U+2028; a line break is CR LF like Enter.
        QKeyEvent enter(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&enter);
        return;
    }
    QString cleaned = typed;
    bool changed = false;
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        const char16_t c = cleaned.at(i).unicode();
        if (c != u'\r' && c != u'\n' && cp1252::fromUnicode(c) < 0) {
            cleaned[i] = QChar(u'?');
            changed = true;
            if (QChar::isHighSurrogate(c) && i + 1 < cleaned.size()) {
                cleaned.remove(i + 1, 1);
            }
        }
    }
    if (!changed) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Re-send with the cleaned text so the edit still merges into one undo step.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), cleaned,
                       event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void TextBox::keyReleaseEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    emit keyUp(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    emit clicked();
}

void TextBox::mouseMoveEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    emit mouseMoved();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Another window or a popup menu taking the focus is not a loss inside the window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty() || cleanInput(commit) == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cleaned(event->preeditString(), event->attributes());
    cleaned.setCommitString(cleanInput(commit), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cleaned);
}

bool TextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QLatin1String(kBytesMime)) || QPlainTextEdit::canInsertFromMimeData(source);
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    QTextCursor c = textCursor();
    if (source->hasFormat(QLatin1String(kBytesMime)))
        c.insertText(toDisplay(source->data(QLatin1String(kBytesMime))));
    else if (source->hasText())
        c.insertText(cleanInput(source->text()));
    else
        return;
    setTextCursor(c);
    ensureCursorVisible();
}

QMimeData *TextBox::createMimeDataFromSelection() const
{
    const QByteArray bytes = selText();
    auto *data = new QMimeData;
    data->setData(QLatin1String(kBytesMime), bytes);
    data->setText(cp1252::decode(bytes));
    return data;
}

void TextBox::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateTabStops();
}

void TextBox::updateTabStops()
{
    setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
}

} // namespace quillon::platform
