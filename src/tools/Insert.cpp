/*
 * Inserts ready-made bytes, a date or time stamp or the euro sign, over the selection of the
 * active pane. For a stamp, the height of the mouse press on the button picks the kind, stampText
 * builds the bytes and insertIntoPanes puts them in once the length is admitted. The work is done
 * on the press; the click that follows just tidies up caret and focus.
 */
#include "Insert.h"

#include "app/AppContext.h"
#include "app/Panes.h"
#include "app/SizeLimit.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "platform/TextBox.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace quillon {

namespace tools {

// The date is taken as given, while the time is cut to its first five characters: a time text of
// "14:05:09" becomes " 14:05 ", blanks included.
QByteArray stampText(Stamp stamp, const QString &todayText, const QDateTime &now)
{
    const QByteArray date = todayText.toLatin1();
    const QByteArray time = platform::timeText(now).left(5).toLatin1();
    switch (stamp) {
    case Stamp::Date:
        return ' ' + date + ' ';
    case Stamp::DateAndTime:
        return ' ' + date + ' ' + time + ' ';
    case Stamp::Time:
        break;
    }
    return ' ' + time + ' ';
}

// Splits the button into three bands from its top edge: 199 is still the date, 200 to 399 date and
// time, 400 and beyond the time.
Stamp stampAt(int yTwips)
{
    if (yTwips < 200)
        return Stamp::Date;
    return yTwips < 400 ? Stamp::DateAndTime : Stamp::Time;
}

} // namespace tools

namespace {
// Holds a reference to the context, which must outlive the button that owns this filter.
class DatumPressFilter : public QObject {
public:
    DatumPressFilter(AppContext &ctx, QObject *parent)
        : QObject(parent), m_ctx(ctx)
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *press = static_cast<QMouseEvent *>(event);
            if (press->button() == Qt::LeftButton)
                insertStamp(m_ctx, tools::stampAt(platform::pixelsToTwipsY(press->position().toPoint().y())));
        }
        // The press goes on to the button, which needs it to emit clicked afterwards.
        return false;
    }

private:
    AppContext &m_ctx;
};
} // namespace

bool insertIntoPanes(AppContext &ctx, const QByteArray &bytes)
{
    platform::TextBox *front = ctx.panes.front();
    // The selection is overwritten, so its length comes off first: 1000 bytes with 20 selected and
    // 12 to insert make 992.
    if (!admitLength(ctx, front->textLength(), front->textLength() - front->selLength() + bytes.size()))
        return false;
    return front->setSelText(bytes);
}

void insertStamp(AppContext &ctx, tools::Stamp stamp)
{
    platform::TextBox *front = ctx.panes.front();
    // Read before the insertion changes the selection. From start 10, a stamp of 7 bytes leaves
    // the caret at 17; if refused, the caret is not moved but the focus still goes to the text.
    const int start = front->selStart();
    const QByteArray text = tools::stampText(stamp, ctx.state.todayText, ctx.host->now());
    if (insertIntoPanes(ctx, text))
        front->setSelStart(start + int(text.size()));
    front->setFocus(Qt::OtherFocusReason);
}

void insertEuro(AppContext &ctx)
{
    insertIntoPanes(ctx, QByteArray(1, char(0x80))); // the euro sign in cp1252
}

void connectDatumButton(AppContext &ctx)
{
    auto *button = qobject_cast<QAbstractButton *>(ctx.buttons.value(Command::DateTimeButton));
    if (!button)
        return;
    button->installEventFilter(new DatumPressFilter(ctx, button));
    AppContext *c = &ctx;
    // The press did the work; the click only puts the caret back and the focus in the text.
    QObject::connect(button, &QAbstractButton::clicked, button, [c] {
        platform::TextBox *front = c->panes.front();
        front->setSelStart(front->selStart());
        front->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace quillon
