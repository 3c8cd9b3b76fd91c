#pragma once
// The program's line rule: where a line ends. Every split into lines, every
// count of lines and every line and column the program shows comes from here,
// so the caret status, go to line, sort, printing and the settings file cannot
// disagree on a text. Bytes only: no widgets, no files.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace quillon::platform {

// Lines end at CR LF or a lone CR; a lone LF stays inside its line, a
// character like any other. AlsoLoneLf ends a line at a lone LF too: the Unix
// line-end view, and a file edited by hand on Linux (the settings). A final
// line end makes no empty line: "a\r\n" holds one line, as "a" does.
class LineRule {
public:
    enum class Kind { Document, AlsoLoneLf };
    using enum Kind;

    // Not explicit: LineRule::AlsoLoneLf stands for the rule itself.
    constexpr LineRule(Kind kind = Document) : m_kind(kind) {}
    bool operator==(const LineRule &) const = default;

    // The lines, without their line ends.
    QList<QByteArray> split(QByteArrayView bytes) const;
    // The same lines as views into the bytes, without a copy of each.
    QList<QByteArrayView> splitViews(QByteArrayView bytes) const;
    qsizetype lineCount(QByteArrayView bytes) const; // split(bytes).size(), without the copies
    // Where line `index` (from 0) starts; nothing when the text has no such line.
    std::optional<qsizetype> lineStart(QByteArrayView bytes, qsizetype index) const;

    // Where an offset stands: line is the number of line ends before it (so
    // the offset behind a final line end stands on a line that split() does
    // not hold, as the caret does), column the bytes of its line before it.
    // Both count from 0; an offset outside the text counts as its nearer end.
    struct Position {
        qsizetype line = 0;
        qsizetype column = 0;
    };
    Position positionAt(QByteArrayView bytes, qsizetype offset) const;

private:
    Kind m_kind;
};

// The same walk over a text handed in pieces, as a loop that visits many
// places in turn hands it: a CR closing one piece and an LF opening the next
// are one line end.
class LineCounter {
public:
    explicit LineCounter(LineRule rule = LineRule::Document) : m_rule(rule) {}
    // Counts the piece's line ends and returns its bytes behind the last of
    // them: the part of the piece in the line now open, all of it when it ends
    // no line.
    QByteArrayView feed(QByteArrayView piece);
    qsizetype lineEnds() const { return m_ends; }

private:
    LineRule m_rule;
    qsizetype m_ends = 0;
    bool m_afterCr = false; // an LF opening the next piece belongs to this CR
};

// How many CR LFs and how many lone LFs the bytes hold, whatever the rule:
// which line ends a text was written with.
struct LineEndCount {
    qsizetype crLf = 0;
    qsizetype loneLf = 0;
};
LineEndCount countLineEnds(QByteArrayView bytes);

// Whether a CR stands without an LF behind it: it ends a line, though no line
// of a pane that breaks its lines at CR LF.
bool holdsLoneCr(QByteArrayView bytes);

} // namespace quillon::platform
