#include "EditRun.h"

#include "ByteView.h"

#include <QTextDocument>

namespace quillon::platform {

EditRun::EditRun(TextBox &box)
    : m_box(box)
    , m_cursor(box.textCursor())
{
}

EditRun::~EditRun()
{
    show();
}

// While an edit block is open the document tells its layout nothing and the
// cursor skips finding its place in the line: both happen once, at close().
void EditRun::open()
{
    if (m_open)
        return;
    if (m_edited)
        m_cursor.joinPreviousEditBlock();
    else
        m_cursor.beginEditBlock();
    m_open = true;
}

void EditRun::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_cursor.endEditBlock(); // the pane's layout catches up; lone CR and LF merge
}

void EditRun::select(int start, int length)
{
    open();
    m_box.placeCursor(m_cursor, start, length);
}

void EditRun::replaceSelection(const QByteArray &bytes)
{
    open();
    const int begin = m_cursor.selectionStart();
    const QString shown = m_box.shown(bytes);
    m_cursor.insertText(shown);
    m_edited = true;
    // Known at once, not at the end of the block: a line is looked up meanwhile.
    if (shown.contains(QChar(view::kLoneCr)))
        m_box.m_mayHoldLoneCr = true;
    // A lone CR and a lone LF brought together merge at the end of the edit
    // block; end it now, so the next hit meets the text as after setSelText().
    // Only an LF mark at the front or a CR mark at the back can meet another.
    const bool atBegin = shown.isEmpty() || shown.front() == QChar(view::kLoneLf);
    const bool atEnd = shown.isEmpty() || shown.back() == QChar(view::kLoneCr);
    if ((atBegin && joinsLoneBreaks(begin)) || (atEnd && joinsLoneBreaks(m_cursor.position())))
        close();
}

bool EditRun::joinsLoneBreaks(int position) const
{
    const QTextDocument *d = m_box.document();
    return position > 0 && d->characterAt(position - 1) == QChar(view::kLoneCr)
           && d->characterAt(position) == QChar(view::kLoneLf);
}

void EditRun::show()
{
    close();
    // Placed again outside the edit block, so the caret knows its place in the line.
    const int anchor = m_cursor.anchor();
    const int position = m_cursor.position();
    m_cursor.setPosition(anchor);
    m_cursor.setPosition(position, QTextCursor::KeepAnchor);
    m_box.setTextCursor(m_cursor);
}

} // namespace quillon::platform
