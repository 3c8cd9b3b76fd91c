#pragma once
// The program's own forms (message box, input panel, sort box, colour dialog,
// filter editor, print view, about box) share this base:
// - built once, registered in ctx.forms under their name (also their objectName);
// - their captions set by the caption tables when built and on every relabelling;
// - topmost whenever they become active while alwaysOnTop is set;
// - hidden, not destroyed, when they close, so their controls keep their contents;
// - shown modally through the Host, so tests drive them with real keys;
// - shown within the screen's available area, cut to it where they are larger;
// - a typed result instead of text in a Tag (OwnFormWithResult).
//
//     class SortBox : public OwnFormWithResult<SortOrder> {
//     public:
//         explicit SortBox(AppContext &ctx) : OwnFormWithResult(ctx, QStringLiteral("sortbox")) { ... }
//     };
//     SortOrder order = ownForm<SortBox>(ctx, QStringLiteral("sortbox"))->ask();

#include "AppContext.h"

#include <QDialog>
#include <QString>
#include <utility>

namespace quillon {

class OwnForm : public QDialog {
    Q_OBJECT
public:
    // A fixed dialog window with a caption bar and no system-menu box.
    static constexpr Qt::WindowFlags kFixedDialog =
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

    // Child of the main window; registers itself in ctx.forms under name.
    OwnForm(AppContext &ctx, const QString &name, Qt::WindowFlags flags = kFixedDialog);

    AppContext &context() const { return m_ctx; }
    QString name() const { return objectName(); }

    // Centred over the main window; showing keeps it on the screen.
    void centerOverMain();
    // Shows the form modally through the host; returns once it is hidden
    // again, with QDialog's result.
    int runModal();
    // Takes the form out of ctx.forms and destroys it: the next use builds it anew.
    void discard();
    // The form grows, up to the screen's width, so its caption bar shows the whole title.
    void keepTitleWhole() { m_titleWhole = true; }

protected:
    // Each time the form becomes the active window (and when it is shown):
    // the place for a form's own "when it becomes active" steps.
    virtual void activated() {}

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // For a form's event filter: Return or Enter on a button with the focus
    // clicks it, as Space does, where the button would let the key pass to
    // the form. True when the key was taken.
    static bool clickedByReturn(QObject *watched, const QEvent *event);

private:
    void becomeActive();

    AppContext &m_ctx;
    bool m_titleWhole = false;
    QSize m_whole; // the size the form needs, before a small screen cut it
    QSize m_cutTo; // the size the screen allowed, where that was smaller
};

// An own form that answers its caller with a value of type Result. The value
// starts as Result{} at every ask(), so a form closed by other means than its
// own buttons answers Result{}.
template <typename Result>
class OwnFormWithResult : public OwnForm {
public:
    using OwnForm::OwnForm;

    Result ask()
    {
        m_result = Result{};
        runModal();
        return m_result;
    }
    const Result &result() const { return m_result; }

protected:
    // Ends the modal run with this answer; the form hides.
    void finish(Result result)
    {
        m_result = std::move(result);
        accept();
    }

private:
    Result m_result{};
};

// How a newly built form gets its captions. The caption tables live above
// app/ (language/), so they plug themselves in here when they are linked.
using CaptionApplier = void (*)(AppContext &ctx, const QString &window);
void setCaptionApplier(CaptionApplier applier);
// Sets the captions of one window in the current language (nothing without tables).
void applyOwnFormCaptions(AppContext &ctx, const QString &window);

// The form registered under name, or a new Form(ctx) built, registered and
// captioned in the current language. Form has the Q_OBJECT macro.
template <typename Form>
Form *ownForm(AppContext &ctx, const QString &name);

// While it lives, the main window stands outside the topmost band (when it is
// in it, alwaysOnTop set), so one of the program's own forms can come to the
// front; it goes back into the band at the end of the scope.
class TopmostPause {
public:
    explicit TopmostPause(AppContext &ctx);
    ~TopmostPause();
    TopmostPause(const TopmostPause &) = delete;
    TopmostPause &operator=(const TopmostPause &) = delete;

private:
    AppContext &m_ctx;
    bool m_paused = false;
};

template <typename Form>
Form *ownForm(AppContext &ctx, const QString &name)
{
    if (auto *form = qobject_cast<Form *>(ctx.forms.value(name)))
        return form;
    auto *form = new Form(ctx);
    applyOwnFormCaptions(ctx, name);
    return form;
}

} // namespace quillon
