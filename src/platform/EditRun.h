#pragma once

#include "TextBox.h"

#include <QByteArray>
#include <QTextCursor>

namespace quillon::platform {

// A run of replacements (Replace All) that the pane catches up with only at
// show(), once per painted frame, and at the end of the run. In between the
// edits go to the document alone: laying out the changed line and moving the
// caret after each of thousands of edits costs far more than the edits. The
// bytes, the offsets and the undo step are those of select() and setSelText()
// after each hit; the whole run is one undo step.
class EditRun {
public:
    explicit EditRun(TextBox &box);
    ~EditRun(); // the pane shows where the run ended
    EditRun(const EditRun &) = delete;
    EditRun &operator=(const EditRun &) = delete;

    void select(int start, int length); // byte offsets, as TextBox::select
    void replaceSelection(const QByteArray &bytes); // the caret behind the new bytes
    // The pane lays out what changed and takes the run's selection (and
    // scrolls to it), ready to be painted.
    void show();

private:
    void open();
    void close();
    bool joinsLoneBreaks(int position) const;

    TextBox &m_box;
    QTextCursor m_cursor;
    bool m_open = false;
    bool m_edited = false; // the run has an undo step that later edits join
};

} // namespace quillon::platform
