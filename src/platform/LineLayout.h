#pragma once
// How the text box lays its lines out: a mark (ByteView.h) gets the room of a
// second cell, and a long line goes without the shaping step where that
// changes nothing. Only the layout changes: the text keeps its characters, so
// offsets, the caret and the saved bytes stay as they are.

#include "CharTable.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPlainTextDocumentLayout>
#include <QTextCharFormat>
#include <QTextLayout>

#include <bitset>
#include <utility>

namespace quillon::platform {

// The shaping step of text layout (ligatures, kerning, accents set on
// letters, alternate forms) costs two thirds of laying out a long line, and
// a long line is laid out again at every key in it. Most monospaced faces
// shape none of the characters a pane shows; for them, glyphs straight from
// the face's character map are the same glyphs in the same places. Marks stay
// shaped: unshaped, a character without a glyph gets no width.
//
// Whether the step can be skipped for a line is told by the pairs of
// neighbouring characters in it: the pairs a long line holds that were not
// met before are laid out both ways, and the answer is kept, per face and
// character table, until forget().
//
// Blind spot: a rule of a face that needs three characters or more to act (a
// ligature of three letters that has no pair of its own) goes unseen.
class FaceShaping {
public:
    // Shorter lines cost little to lay out, and the check is not worth making for them.
    static constexpr qsizetype kLongLine = 1024;
    // A line whose stretches between marks are shorter on average stays shaped.
    static constexpr qsizetype kShortestAverageStretch = 32;

    // The stretches of `line` between its `marks`, as (start, length), that
    // may be laid out without the shaping step in `font`; none where the line
    // is short, dense with marks, or holds a pair the face shapes.
    QList<std::pair<int, int>> unshapedStretches(const QString &line, const QList<int> &marks, const QFont &font,
                                                 CharTable table);
    // The face laid out without the shaping step; the rest of its strategy stays.
    static QTextCharFormat unshapedFormat(const QFont &font);
    // What is known of the faces is forgotten (a test starts afresh).
    void forget();
    // What every pane knows.
    static FaceShaping &shared();

private:
    bool changesNothingIn(const QString &line, const QFont &font, CharTable table);

    // By the two bytes a pair of characters stands for.
    struct Known {
        std::bitset<65536> plain;
        std::bitset<65536> shaped;
    };
    QHash<QString, Known> m_faces;
};

// The layout formats of a pane's lines. A line is scanned when it changes
// (once per edit, once per edit block for a run of replacements), before the
// layout hears of the change; only a line whose formats change is laid out
// again. Most lines (short, no mark) get none, and cost the scan alone.
class LineFormats : public QObject {
public:
    LineFormats(QTextDocument *document, CharTable table);
    // The pane's face; the lines are laid out again where that changes them.
    void setFont(const QFont &font);
    // The pane's table; the pane shows its text again after a change.
    void setTable(CharTable table) { m_table = table; }

private:
    static constexpr qsizetype kMostRoomyMarks = 64;
    void linesChanged(int from, int removed, int added);
    void formatLines(QTextBlock first, int end);
    void formatLine(QTextBlock block, const QString &text);
    static constexpr int kFormatted = 1; // a line's state once it was given formats or the cache
    QList<QTextLayout::FormatRange> formatsOf(const QString &text, const QList<int> &marks) const;

    QTextDocument *m_document;
    QFont m_font;
    CharTable m_table;
    QTextCharFormat m_room;
    bool m_formatting = false; // the lines it marks changed are not scanned again
    // A long line was laid out, which a change of face may lay out another way.
    bool m_sawLongLine = false;
};

// The pane's layout of its lines. A long line in which the toolkit finds no
// place to break (a base64 block, a minified file, a data URI) is wrapped at
// any character: the word rule gives it the same screen lines, but it looks
// through the rest of the line for a break at every screen line, which at
// every key in such a line costs several frames. Every other line wraps by
// the pane's own rule.
class PaneLayout : public QPlainTextDocumentLayout {
public:
    explicit PaneLayout(QTextDocument *document);
    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    bool breaksNowhere(const QTextBlock &block) const;
    // Runs `layOut` with the document's lines wrapped at any character.
    template <typename LayOut>
    void anywhere(LayOut layOut) const;
    mutable bool m_switching = false;
};

} // namespace quillon::platform
