#include "TextBox.h"

#include "ByteView.h"
#include "LineLayout.h"
#include "InputBytes.h"
#include "MarkPainter.h"

#include "CharTable.h"
#include "LineRule.h"

#include <QFontMetricsF>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace quillon::platform {

using namespace view;

namespace {
} // namespace

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    auto *lines = new QTextDocument(this);
    lines->setDocumentLayout(new PaneLayout(lines));
    setDocument(lines);
    setUndoRedoEnabled(true);
    viewport()->setMouseTracking(true);
    // Opaque: a pane lying behind another one of the same size is then never painted.
    setAutoFillBackground(true);
    setWrap(false);
    // cp1252 holds no right-to-left letter. Left to itself the layout would
    // look for the first strong letter on every caret or mark position, a
    // walk over the whole line when it holds none (a line of NULs).
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    updateTabStops();
    m_lineFormats = new LineFormats(document(), m_table);
    m_lineFormats->setFont(font());
    // The selection looks the same whether or not the pane has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    // Every edit, whatever its way in (keys, paste, drop, menu, cut()), ends in
    // contentsChanged: the place to merge a lone CR meeting a lone LF. The
    // merge joins the edit's undo step; the ways in make that step an edit block.
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::noteChange);
    connect(document(), &QTextDocument::contentsChanged, this, &TextBox::mergeSplitLineBreaks);
}

QByteArray TextBox::text() const
{
    return bytesFrom(document()->toRawText());
}

TextBox::Breaks TextBox::breaksFor(const QByteArray &bytes) const
{
    return m_loneLfView && countLineEnds(bytes).loneLf > 0 ? Breaks::Lf : Breaks::CrLf;
}

void TextBox::setText(const QByteArray &bytes)
{
    showBytes(bytes, breaksFor(bytes));
}

void TextBox::showBytes(const QByteArray &bytes, Breaks breaks)
{
    m_breaks = breaks;
    m_enterCrLf = bytes.contains("\r\n");
    m_mayHoldLoneCr = holdsLoneCr(bytes);
    // toDisplay never puts a CR mark before an LF mark: nothing to merge.
    m_settingText = true;
    setPlainText(shown(bytes));
    m_settingText = false;
    m_changedFrom = m_changedTo = -1;
    QTextCursor c(document());
    c.movePosition(QTextCursor::Start);
    setTextCursor(c);
}

int TextBox::textLength() const
{
    const QTextDocument *d = document();
    return d->characterCount() - 1 + (m_breaks == Breaks::Lf ? 0 : d->blockCount() - 1);
}

int TextBox::byteOffsetOf(int position) const
{
    return m_breaks == Breaks::Lf ? position : position + document()->findBlock(position).blockNumber();
}

int TextBox::positionOf(int byteOffset, bool roundUp) const
{
    const QTextDocument *d = document();
    if (byteOffset <= 0)
        return 0;
    if (byteOffset >= textLength())
        return d->characterCount() - 1;
    if (m_breaks == Breaks::Lf)
        return byteOffset;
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

void TextBox::placeCursor(QTextCursor &c, int start, int length) const
{
    c.setPosition(positionOf(start));
    c.setPosition(positionOf(byteOffsetOf(c.position()) + qMax(0, length), true), QTextCursor::KeepAnchor);
}

void TextBox::select(int start, int length)
{
    QTextCursor c = textCursor();
    placeCursor(c, start, length);
    setTextCursor(c);
}

QString TextBox::shownBetween(int fromPos, int toPos) const
{
    // A selection's text is built character by character; the document's
    // whole text is copied piece by piece, which wins for a long stretch (a
    // paste of thousands of lines).
    constexpr int kShortStretch = 4096;
    const QTextDocument *d = document();
    const int end = qBound(0, toPos, d->characterCount() - 1);
    const int start = qBound(0, fromPos, end);
    if (end - start > kShortStretch)
        return d->toRawText().mid(start, end - start);
    QTextCursor c(const_cast<QTextDocument *>(d));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    return c.selectedText();
}

QByteArray TextBox::bytesBetween(int fromPos, int toPos) const
{
    return bytesFrom(shownBetween(fromPos, toPos));
}

QByteArray TextBox::textBefore(int byteOffset) const
{
    return bytesBetween(0, positionOf(byteOffset));
}

QByteArray TextBox::selText() const
{
    const QTextCursor c = textCursor();
    return bytesBetween(c.selectionStart(), c.selectionEnd());
}

bool TextBox::admits(qsizetype removed, qsizetype added) const
{
    const qsizetype current = textLength();
    return fitsLimit(current, current - removed + added);
}

bool TextBox::setSelText(const QByteArray &bytes)
{
    if (!admits(selLength(), bytes.size()))
        return false;
    // One edit block, so a merge of a lone CR and a lone LF joins the same undo step.
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.insertText(shown(bytes));
    c.endEditBlock();
    setTextCursor(c);
    return true;
}

bool TextBox::replaceAllText(const QByteArray &bytes)
{
    if (!admits(textLength(), bytes.size()))
        return false;
    const Breaks wanted = breaksFor(bytes);
    // Shown the other way first, which changes no byte: the undo step then
    // brings back the old bytes in the way the new ones are shown.
    if (wanted != m_breaks)
        showAgain([] {}, wanted);
    m_enterCrLf = bytes.contains("\r\n");
    m_mayHoldLoneCr = holdsLoneCr(bytes); // a merge at the end can only take CRs away
    QTextCursor c(document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.insertText(shown(bytes));
    c.endEditBlock();
    c.setPosition(0);
    setTextCursor(c);
    return true;
}

bool TextBox::mayJoinLoneBreaks() const
{
    if (m_breaks == Breaks::Lf)
        return false; // every LF is a line break: no LF mark to meet
    // The lines of the selection and their neighbours hold everything a
    // deleting key can bring together.
    const QTextCursor c = textCursor();
    QTextBlock block = document()->findBlock(c.selectionStart());
    QTextBlock last = document()->findBlock(c.selectionEnd());
    if (block.previous().isValid())
        block = block.previous();
    if (last.next().isValid())
        last = last.next();
    bool cr = false;
    bool lf = false;
    for (; block.isValid(); block = block.next()) {
        const QString line = block.text();
        cr = cr || line.contains(QChar(kLoneCr));
        lf = lf || line.contains(QChar(kLoneLf));
        if (block == last)
            break;
    }
    return cr && lf;
}

void TextBox::noteChange(int position, int removed, int added)
{
    Q_UNUSED(removed);
    m_keyRefused = false;
    if (m_settingText || m_merging)
        return;
    m_changedFrom = position;
    m_changedTo = position + added;
}

// A lone CR that ends up directly before a lone LF (deleting what stood
// between them, inserting one beside the other) makes the bytes CR LF, a line
// break, while the widget would still show two marks in one line. Left so,
// setText(text()) would show something else, and offsets between the two
// would behave unlike those inside every other line break. The pair becomes
// a real break inside the edit that made it, so one undo takes both back.
void TextBox::mergeSplitLineBreaks()
{
    if (m_settingText || m_merging || m_changedFrom < 0)
        return;
    const int from = qMax(0, m_changedFrom - 1);
    const int to = m_changedTo + 1;
    m_changedFrom = m_changedTo = -1;

    QTextDocument *d = document();
    // One copy of the changed stretch: asking each of its lines for its text
    // and place cost more than the paste of a whole file itself. A line break
    // reads as U+2029 there, so no pair is found across two lines.
    const int start = qMin(from, d->characterCount() - 1);
    const QString changed = shownBetween(start, to + 2);
    if (changed.contains(QChar(kLoneCr)))
        m_mayHoldLoneCr = true;
    const QString pair = QString(QChar(kLoneCr)) + QChar(kLoneLf);
    QList<int> marks; // widget positions of the CR marks, ascending
    for (qsizetype i = changed.indexOf(pair); i >= 0; i = changed.indexOf(pair, i + 2))
        marks.append(start + int(i));
    if (marks.isEmpty())
        return;

    m_merging = true;
    QTextCursor c(d);
    c.joinPreviousEditBlock();
    // Back to front, so the positions still ahead stay valid. The break goes
    // between the marks first: a caret before the CR stays before the line
    // break, one between or after the marks ends up behind it.
    for (auto it = marks.crbegin(); it != marks.crend(); ++it) {
        const int cr = *it;
        c.setPosition(cr + 1);
        c.insertBlock();
        c.setPosition(cr + 2);
        c.deleteChar();  // the LF mark, now first in the new line
        c.setPosition(cr);
        c.deleteChar();  // the CR mark
    }
    c.endEditBlock();
    m_merging = false;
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

void TextBox::showAgain(const std::function<void()> &change, std::optional<Breaks> breaks)
{
    const QByteArray bytes = text();
    const int start = selStart();
    const int end = start + selLength();
    change();
    showBytes(bytes, breaks.value_or(breaksFor(bytes)));
    // An end between a CR and its LF, which the other way cannot show, widens
    // the selection instead of moving it.
    QTextCursor c = textCursor();
    c.setPosition(positionOf(start));
    c.setPosition(positionOf(end, true), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TextBox::setCharTable(CharTable table)
{
    if (table == m_table)
        return;
    showAgain([&] {
        m_table = table;
        m_lineFormats->setTable(table);
    });
}

void TextBox::setLoneLfView(bool on)
{
    if (on == m_loneLfView)
        return;
    showAgain([&] { m_loneLfView = on; });
}

QColor TextBox::foreColor() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

QColor TextBox::backColor() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

bool TextBox::typeLineBreak(QKeyEvent *event)
{
    const bool separatorTyped = isSeparatorText(event->text());
    if (m_breaks == Breaks::Lf && m_enterCrLf
        && (event->matches(QKeySequence::InsertParagraphSeparator) || event == QKeySequence::InsertLineSeparator
            || separatorTyped)) {
        QTextCursor c = textCursor();
        c.beginEditBlock();
        c.insertText(lineBreak(form()).shown);
        c.endEditBlock();
        setTextCursor(c);
        ensureCursorVisible();
        return true;
    }
    if (event == QKeySequence::InsertLineSeparator || separatorTyped) {
        // Shift+Enter would insert U+2028; a line break is CR LF like Enter.
        QKeyEvent enter(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&enter);
        return true;
    }
    return false;
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(event);
    const QString typed = event->text();
    // Delete carries DEL (127) as its text, but like the arrows it edits
    // rather than types: no character for it.
    const QTextCursor before = textCursor(); // what a refused key leaves standing
    if (!typed.isEmpty() && event->key() != Qt::Key_Delete) {
        const char16_t c = typed.at(0).unicode();
        const int code = c == kLineSeparator || c == kParagraphSeparator ? 13 : chars::fromUnicode(m_table, c);
        bool consumed = false;
        emit charTyped(code < 0 ? '?' : code, &consumed);
        if (consumed)
            return;
    }
    // Asked after charTyped, which selects the character a key in overwrite mode replaces.
    if (const qsizetype bytes = added(form(), *event).bytes; bytes > 0 && !admits(selLength(), bytes)) {
        setTextCursor(before);
        const bool again = m_keyRefused;
        m_keyRefused = true;
        emit growthRefused(again);
        return;
    }
    if (deleteCrLf(event) || typeLineBreak(event))
        return;
    const QString cleaned = cleanKeyText(typed, m_table);
    const bool changed = cleaned != typed;
    // Re-sent with the cleaned text so a typed run still merges into one undo step.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), cleaned,
                       event->isAutoRepeat(), event->count());
    QKeyEvent *const sent = changed ? &replaced : event;

    // A key that deletes (Backspace, Delete, Cut, a word or a line) can bring a
    // lone CR next to a lone LF. The merge joins the key's undo step, which Qt
    // only does right when that step is an edit block. Typed characters never
    // bring them together and stay outside, so Qt keeps merging typed runs.
    const bool types = !cleaned.isEmpty() && cleaned.at(0).category() != QChar::Other_Control;
    const bool guard = !types && !event->matches(QKeySequence::Undo) && !event->matches(QKeySequence::Redo)
                       && mayJoinLoneBreaks();
    QTextCursor block = textCursor(); // undo puts the caret where the block began
    if (guard)
        block.beginEditBlock();
    QPlainTextEdit::keyPressEvent(sent);
    if (guard)
        block.endEditBlock();
    if (changed)
        event->setAccepted(replaced.isAccepted());
    steerOffCrLf(event->matches(QKeySequence::MoveToNextChar) || event->matches(QKeySequence::SelectNextChar));
}

// With Lf breaks a CR LF is a CR mark at the end of its line and the break.
// True when `position` lies between the two, which the user sees as the end
// of the line but which is not a place to type (it would split the pair).
bool TextBox::insideCrLf(int position) const
{
    if (m_breaks != Breaks::Lf || position <= 0)
        return false;
    const QTextDocument *d = document();
    const QTextBlock block = d->findBlock(position - 1);
    return d->characterAt(position - 1) == QChar(kLoneCr) && position == block.position() + block.length() - 1
           && block.next().isValid();
}

// The caret the user moves (a key, a click) stops before a CR LF's CR, as it
// stops before a line break; a step to the right from there goes over both.
void TextBox::steerOffCrLf(bool stepRight)
{
    QTextCursor c = textCursor();
    const int p = c.position();
    if (!insideCrLf(p))
        return;
    c.setPosition(stepRight ? p + 1 : p - 1, c.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(c);
}

// Backspace at a line's start, or Delete before its CR mark, takes the whole
// CR LF, as they take a line break: one byte of it would leave a lone CR.
bool TextBox::deleteCrLf(const QKeyEvent *event)
{
    const QTextCursor c = textCursor();
    if (m_breaks != Breaks::Lf || c.hasSelection())
        return false;
    int afterCr = -1;
    if (event->key() == Qt::Key_Backspace && (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier)
        afterCr = c.position() - 1;
    else if (event->matches(QKeySequence::Delete))
        afterCr = c.position() + 1;
    if (!insideCrLf(afterCr))
        return false;
    QTextCursor pair = c;
    pair.beginEditBlock();
    pair.setPosition(afterCr - 1);
    pair.setPosition(afterCr + 1, QTextCursor::KeepAnchor);
    pair.removeSelectedText();
    pair.endEditBlock();
    setTextCursor(pair);
    return true;
}

void TextBox::keyReleaseEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    emit keyUp(event);
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    steerOffCrLf(false);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    steerOffCrLf(false);
    emit clicked();
}

void TextBox::mouseMoveEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    emit mouseMoved();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    passFocusChange(event);
    // Another window or a popup menu taking the focus is not a loss inside the window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}

// The bytes a key puts into the text, as QPlainTextEdit takes keys: a line
// break for Enter, else the key's text when it is one the widget types (a
// printable character or a tab, not with Ctrl alone).
void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const Addition clean = added(form(), commit);
    if (!commit.isEmpty() && !admits(selLength(), clean.bytes)) {
        emit growthRefused(false);
        return;
    }
    if (commit.isEmpty() || clean.shown == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(clean.shown, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replaced);
}

bool TextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QLatin1String(kBytesMime)) || QPlainTextEdit::canInsertFromMimeData(source);
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    const Addition inserted = added(form(), *source);
    if (inserted.shown.isEmpty() && !source->hasText() && !source->hasFormat(QLatin1String(kBytesMime)))
        return;
    if (!admits(selLength(), inserted.bytes)) {
        emit growthRefused(false);
        return;
    }
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.insertText(inserted.shown);
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

// Asked before the widget moves the caret to where the text falls. Moved
// inside the pane, the text leaves its place first and grows nothing.
void TextBox::dropEvent(QDropEvent *event)
{
    const bool moveWithin = event->source() == this && event->dropAction() == Qt::MoveAction;
    if (!admits(moveWithin ? selLength() : 0, added(form(), *event->mimeData()).bytes)) {
        event->ignore();
        emit growthRefused(false);
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

QMimeData *TextBox::createMimeDataFromSelection() const
{
    const QByteArray bytes = selText();
    auto *data = new QMimeData;
    data->setData(QLatin1String(kBytesMime), bytes);
    data->setText(chars::decode(m_table, bytes));
    return data;
}

void TextBox::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateTabStops();
        m_lineFormats->setFont(font());
    }
}

void TextBox::updateTabStops()
{
    setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
}

} // namespace quillon::platform
