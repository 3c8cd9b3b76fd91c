/*
 * Builds the box of small status labels and keeps its right edge steady while its contents change.
 * build() must come first: it sizes the permanent labels and records the width that fit() starts
 * from. The show functions then set a word's text and visibility and call fit(), which lines up
 * the showing words and widens the box to the left. place() applies the same right-edge rule for a
 * given client area.
 */
#include "StatusRow.h"

#include "platform/System.h"

#include <QLabel>

#include <algorithm>
#include <utility>

namespace quillon {

namespace {
// The box's designed size and its right and bottom distance from the client
// area's edges, in twips.
constexpr int kBoxWidth = 3135, kBoxHeight = 495;
// Both distances run to the box's left and top edges: at its designed size the box ends 3450 -
// 3135 = 315 twips before the right edge and 1185 - 495 = 690 above the bottom.
constexpr int kFromRight = 3450, kFromBottom = 1185;
} // namespace

void StatusRow::build(QWidget *parent)
{
    using platform::twipsRect;
    using platform::twipsToPixelsX;
    m_box = new QWidget(parent);
    m_box->setObjectName(QStringLiteral("lineanz"));
    m_box->resize(twipsToPixelsX(kBoxWidth), platform::twipsToPixelsY(kBoxHeight));
    auto label = [this](const char *name, const char *caption, QRect geometry, Qt::Alignment align) {
        auto *l = new QLabel(QString::fromLatin1(caption), m_box);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setGeometry(geometry);
        return l;
    };
    m_mode = label("inskey", "INS", twipsRect(240, 30, 495, 255), Qt::AlignHCenter);
    m_line = label("zeile", "Line:", twipsRect(840, 30, 1095, 255), Qt::AlignLeft);
    m_column = label("spalte", "Col:", twipsRect(2040, 30, 975, 255), Qt::AlignLeft);
    // The designed widths were made for another system's font: each label
    // holds its widest text (65,000 bytes: five digits), the column label
    // keeps its distance from the line label, and the box holds both.
    const int gap = m_column->x() - m_line->geometry().right();
    for (auto [l, widest] : {std::pair{m_line, "Line:88888"}, std::pair{m_column, "Row:88888"}}) {
        const QString caption = l->text();
        // The size hint follows the current text, so the widest text goes in just for measuring
        // and the caption is put back afterwards.
        l->setText(QLatin1String(widest));
        l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
        l->setText(caption);
    }
    m_column->move(std::max(m_column->x(), m_line->geometry().right() + gap), m_column->y());
    m_box->resize(std::max(m_box->width(), m_column->geometry().right() + 1 + twipsToPixelsX(120)), m_box->height());
    // Taken before the optional words exist, so this is the least width fit() ever gives the box.
    m_baseWidth = m_box->width();
    // Beside the column label, shown only for a text holding lone LFs.
    m_lineEnds = label("lineEnds", "mixed", m_column->geometry(), Qt::AlignHCenter);
    m_lineEnds->move(m_column->geometry().right() + gap, m_column->y());
    m_lineEnds->resize(m_lineEnds->sizeHint().width() + twipsToPixelsX(120), m_column->height());
    m_lineEnds->setCursor(Qt::PointingHandCursor);
    m_lineEnds->hide();
    m_encoding = label("encoding", "UTF-8 BOM", m_column->geometry(), Qt::AlignHCenter);
    m_encoding->resize(m_encoding->sizeHint().width() + twipsToPixelsX(120), m_column->height());
    m_encoding->hide();
    m_saveNote = label("saveNote", "", m_column->geometry(), Qt::AlignHCenter);
    m_saveNote->hide();
}

void StatusRow::fit()
{
    // QRect::right() is the last pixel inside, so this margin carries the extra one. With a base
    // width of 200 and the column label's right() at 190, the margin is 10; a 40 pixel word after
    // a gap of 8 starts at 198, ends at 237, and the box becomes 247 wide.
    const int margin = m_baseWidth - m_column->geometry().right();
    const int gap = m_column->x() - m_line->geometry().right();
    int right = m_column->geometry().right();
    for (QLabel *word : {m_lineEnds, m_encoding, m_saveNote}) {
        // isHidden() tells whether the word itself was hidden; isVisible() would also be false
        // while the window is not yet shown.
        if (word->isHidden())
            continue;
        word->move(right + gap, m_column->y());
        right = word->geometry().right();
    }
    const int width = std::max(m_baseWidth, right + margin);
    m_box->setGeometry(m_box->geometry().right() + 1 - width, m_box->y(), width, m_box->height());
}

void StatusRow::showLineEnds(const QString &word, bool visible)
{
    if (!m_box)
        return;
    m_lineEnds->setText(word);
    m_lineEnds->setVisible(visible);
    fit();
}

void StatusRow::showEncoding(const QString &word)
{
    // An empty word on a label already hidden changes nothing, so the layout is left alone.
    if (!m_box || (word.isEmpty() && m_encoding->isHidden()))
        return;
    m_encoding->setText(word);
    m_encoding->setVisible(!word.isEmpty());
    fit();
}

void StatusRow::showSaveNote(const QString &note)
{
    if (!m_box || (note.isEmpty() && m_saveNote->isHidden()))
        return;
    m_saveNote->setText(note);
    // The width must follow the new text before fit() reads it.
    if (!note.isEmpty())
        m_saveNote->resize(m_saveNote->sizeHint().width() + m_saveNote->height() / 2, m_saveNote->height());
    m_saveNote->setVisible(!note.isEmpty());
    fit();
}

void StatusRow::place(int clientWidthTwips, int clientHeightTwips)
{
    // The pixels gained over the designed width are taken off the left position, so the right edge
    // stays put.
    const int grown = m_box->width() - platform::twipsToPixelsX(kBoxWidth);
    m_box->move(platform::twipsToPixelsX(clientWidthTwips - kFromRight) - grown,
                platform::twipsToPixelsY(clientHeightTwips - kFromBottom));
    m_box->raise();
}

} // namespace quillon
