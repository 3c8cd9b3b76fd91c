#pragma once
// A multi-line text box that holds 8-bit bytes, not Unicode, shown through
// the byte view (ByteView.h): cp1252, or code page 437 while the pane shows
// the DOS character set; a byte without a glyph shows as a mark of its own,
// two cells wide. All offsets in the interface are byte offsets into text(),
// so CR LF counts as two.

#include "ByteView.h"
#include "CharTable.h"
#include "InputBytes.h"
#include "LineRule.h"
#include "SizeLimit.h"

#include <QByteArray>
#include <QColor>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>
#include <optional>

namespace quillon::platform {

class LineFormats;

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using Breaks = view::Breaks;

    explicit TextBox(QWidget *parent = nullptr);

    QByteArray text() const;
    void setText(const QByteArray &bytes); // caret to 0
    int textLength() const;                // in bytes
    QByteArray textBefore(int byteOffset) const; // the bytes in front of an offset
    // Up to `count` bytes from an offset on (fewer at the end of the text).
    QByteArray bytesAt(int byteOffset, int count) const;
    // Where line `index` (from 0) starts under `rule`, as rule.lineStart()
    // finds it in text(); nothing past the last line. Where the pane's lines
    // are the rule's (CR LF breaks, no lone CR) without a copy of the text.
    std::optional<int> lineStart(int index, LineRule rule) const;

    int selStart() const;
    void setSelStart(int offset);          // empty selection at offset
    int selLength() const;
    void setSelLength(int length);         // from selStart
    // setSelStart and setSelLength in one step (a loop over many hits moves the caret once per hit).
    void select(int start, int length);
    QByteArray selText() const;
    // Replaces the selection, caret behind it. False, with nothing changed,
    // when the text would pass the size limit.
    bool setSelText(const QByteArray &bytes);
    // Would the text stay within the size limit with `removed` of its bytes
    // replaced by `added` ones?
    bool admits(qsizetype removed, qsizetype added) const;

    // The table the pane shows and takes bytes through. A change keeps the
    // bytes, the caret and the selection; only what they look like changes.
    void setCharTable(CharTable table);
    CharTable charTable() const { return m_table; }
    // The view of a lone LF as a line end. On, a text holding a lone LF is
    // shown with Lf breaks (chosen whenever the pane is given a text); off,
    // or without a lone LF, with CrLf breaks. Like setCharTable, a change
    // keeps the bytes, the caret and the selection.
    void setLoneLfView(bool on);
    Breaks breaks() const { return m_breaks; }
    // The line rule of what the pane shows: a lone LF ends a line under Lf breaks.
    LineRule lineRule() const { return m_breaks == Breaks::Lf ? LineRule::AlsoLoneLf : LineRule::Document; }
    // The whole text replaced by `bytes` as one undo step, caret to 0. False,
    // with nothing changed, when the text would pass the size limit.
    bool replaceAllText(const QByteArray &bytes);

    void setWrap(bool on);
    bool wraps() const;
    void setColors(const QColor &fore, const QColor &back);
    QColor foreColor() const;
    QColor backColor() const;

    // Position in the widget <-> byte offset. A byte offset between CR and LF
    // rounds down to before the CR when roundUp is false, else past the LF.
    int byteOffsetOf(int position) const;
    int positionOf(int byteOffset, bool roundUp = false) const;
    // The widget's characters between two positions, a line break as U+2029.
    QString shownBetween(int fromPos, int toPos) const;

    // With word wrap off, a long line (one that keeps its glyphs, LineLayout.h)
    // is drawn only where the paint's area shows it: drawn whole, each key in
    // it would draw every glyph of the line. Off, the pane paints as the
    // toolkit does, which the pictures of both ways are compared against.
    void setDrawsVisibleStretch(bool on) { m_visibleStretch = on; }

signals:
    void clicked();
    // Before the pane sees the key. Set *consumed to swallow it.
    void keyDown(QKeyEvent *event);
    // For every character the key produces (printable, Enter, Backspace,
    // control characters), before it takes effect. Set *consumed to swallow it.
    void charTyped(int code, bool *consumed);
    void keyUp(QKeyEvent *event);
    void focusLost();
    void mouseMoved();
    // The pane refused a typed key, a paste or a drop that would have passed
    // the size limit. `again`: a key refused again since the text last
    // changed (a held key), which deserves a beep rather than one more message.
    void growthRefused(bool again);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class EditRun;
    // Moves c over the bytes from start on, as select() does with the caret.
    void placeCursor(QTextCursor &c, int start, int length) const;
    QByteArray bytesBetween(int fromPos, int toPos) const;
    void updateTabStops();
    // The toolkit's own handling of a focus change, repainting what it changes.
    void passFocusChange(QFocusEvent *event);
    bool mayJoinLoneBreaks() const;
    bool insideCrLf(int position) const;
    void steerOffCrLf(bool stepRight);
    bool deleteCrLf(const QKeyEvent *event);
    // Enter, Shift+Enter and a typed line separator: the break of the view; true when handled.
    bool typeLineBreak(QKeyEvent *event);
    QString shown(const QByteArray &bytes) const { return view::toDisplay(bytes, m_table, m_breaks); }
    QByteArray bytesFrom(const QString &raw) const { return view::fromDisplay(raw, m_table, m_breaks); }
    PaneForm form() const { return {m_table, m_breaks, m_enterCrLf}; }
    // Shows the same bytes again, caret and selection kept, after a change of
    // how they are shown.
    void showAgain(const std::function<void()> &change, std::optional<Breaks> breaks = std::nullopt);
    Breaks breaksFor(const QByteArray &bytes) const;
    void showBytes(const QByteArray &bytes, Breaks breaks); // caret to 0
    void noteChange(int position, int removed, int added);
    void mergeSplitLineBreaks();
    // The paint's own pass over the lines, where a long line shows.
    bool showsLongLine(const QRect &area);
    void paintLines(QPaintEvent *event);

    bool m_visibleStretch = true;

    // Widget positions the last document change touched, or -1.
    int m_changedFrom = -1;
    int m_changedTo = -1;
    bool m_settingText = false;
    CharTable m_table = CharTable::Cp1252;
    bool m_loneLfView = false;
    Breaks m_breaks = Breaks::CrLf;
    // With Lf breaks, Enter adds CR LF to a text that held a CR LF when it was
    // given, a lone LF to one whose line ends were all lone LFs.
    bool m_enterCrLf = false;
    // Whether a lone CR may be in the text: it ends a line but not the
    // pane's line. Found at every setText, set by any edit that brings a CR mark.
    bool m_mayHoldLoneCr = false;
    bool m_merging = false;
    bool m_keyRefused = false; // a key was refused since the text last changed
    LineFormats *m_lineFormats = nullptr;
};

} // namespace quillon::platform
