#pragma once
// The box of status labels below the panes: typing mode, caret line and
// column, and the words that show only now and then (the line ends, the
// encoding, why a save went in place). It owns its labels and the one rule for its size.

#include <QString>

class QLabel;
class QWidget;

namespace quillon {

class StatusRow {
public:
    // Makes the box and its labels in parent (the main window's client area).
    void build(QWidget *parent);

    QWidget *box() const { return m_box; }
    QLabel *mode() const { return m_mode; }     // "INS" / "OVR"
    QLabel *line() const { return m_line; }     // "Line:n"
    QLabel *column() const { return m_column; } // "Row:n"
    QLabel *lineEnds() const { return m_lineEnds; } // "LF" or "mixed"; hidden for CR LF
    QLabel *encoding() const { return m_encoding; } // "UTF-8", "UTF-8 BOM", "UTF-16"; hidden for ASCII and Windows-1252
    QLabel *saveNote() const { return m_saveNote; } // hidden unless the last save went in place

    // The line-end word; a hidden word keeps its place for when it shows.
    void showLineEnds(const QString &word, bool visible);
    // The encoding's word, beside the line ends; an empty word hides it.
    void showEncoding(const QString &word);
    // Why the last save rewrote its file in place; an empty note hides it.
    void showSaveNote(const QString &note);
    // The box in a client area of the given size in twips: its right edge
    // where the window's design has it, however far its words grew it.
    void place(int clientWidthTwips, int clientHeightTwips);

private:
    // The box takes in the words that show, right of the column label, and
    // keeps its right edge.
    void fit();

    QWidget *m_box = nullptr; // lineanz
    QLabel *m_mode = nullptr;
    QLabel *m_line = nullptr;
    QLabel *m_column = nullptr;
    QLabel *m_lineEnds = nullptr;
    QLabel *m_encoding = nullptr;
    QLabel *m_saveNote = nullptr;
    int m_baseWidth = 0; // the box's width without the words
};

} // namespace quillon
