/*
 * Works out which characters an input puts into a pane and how many bytes they make. Keys that
 * type and pasted text end in the overload for given text, which cleans them; of() then counts the
 * bytes by converting the shown characters back. A pane's own bytes from the clipboard skip the
 * cleaning.
 */
#include "InputBytes.h"

#include <QKeyEvent>
#include <QMimeData>

namespace quillon::platform {

namespace {
Addition of(const PaneForm &form, QString shown)
{
    // Counted first, because the move below empties the string.
    const qsizetype bytes = view::fromDisplay(shown, form.table, form.breaks).size();
    return {std::move(shown), bytes};
}
} // namespace

bool isSeparatorText(const QString &typed)
{
    return typed.size() == 1
           && (typed.at(0) == QChar(view::kLineSeparator) || typed.at(0) == QChar(view::kParagraphSeparator));
}

Addition lineBreak(const PaneForm &form)
{
    // The line break of a text with CR LF line ends under Lf breaks: a CR mark and a break.
    const bool crMark = form.breaks == view::Breaks::Lf && form.enterCrLf;
    return of(form, crMark ? QString(QChar(view::kLoneCr)) + QChar(u'\n') : QStringLiteral("\n"));
}

Addition added(const PaneForm &form, const QString &given)
{
    QString out = view::cleanInput(given, form.table);
    // With cleaned text "a\nb" the result is a, CR mark, \n, b.
    if (form.breaks == view::Breaks::Lf && form.enterCrLf)
        out.replace(QChar(u'\n'), lineBreak(form).shown);
    return of(form, out);
}

Addition added(const PaneForm &form, const QMimeData &source)
{
    // Asked before the text, which may not carry every byte.
    if (source.hasFormat(QLatin1String(kBytesMime))) {
        const QByteArray data = source.data(QLatin1String(kBytesMime));
        return {view::toDisplay(data, form.table, form.breaks), data.size()};
    }
    if (source.hasText())
        return added(form, source.text());
    return {};
}

Addition added(const PaneForm &form, const QKeyEvent &key)
{
    const QString typed = key.text();
    if (key.matches(QKeySequence::InsertParagraphSeparator) || key.matches(QKeySequence::InsertLineSeparator)
        || isSeparatorText(typed))
        return lineBreak(form);
    if (typed.isEmpty())
        return {};
    // Without the keypad flag, Ctrl with a keypad key compares equal to plain Ctrl below.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const QChar first = typed.at(0);
    // The match is exact, so Ctrl+Alt still types; format characters pass even with Ctrl.
    if (first.category() != QChar::Other_Format
        && (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier)))
        return {};
    // Backspace's U+0008 fails every test. A lone high surrogate is not printable to QChar, yet
    // starts a character beyond U+FFFF.
    const bool types = first.isPrint() || first == u'\t' || first.category() == QChar::Other_Format
                       || first.category() == QChar::Other_PrivateUse || first.isHighSurrogate();
    return types ? added(form, typed) : Addition{};
}

} // namespace quillon::platform
