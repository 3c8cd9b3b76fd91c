#pragma once
// The user at the program's own message box: every question is answered by a
// function that sees what the box shows, through the host's modal seam.

#include "ScriptedHost.h"
#include "tools/MessageBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace quillon::testing {

// answer(prompt, request code, title as shown) -> the user's answer. With
// "Replace All" the box is ticked, which answers with the first button; an
// answer no shown button gives closes the box by its frame, and 0 closes it
// with no answer at all (as when the program ends under it).
using QuestionScript = std::function<MessageAnswer(const QString &, int, const QString &)>;

inline void answerQuestions(ScriptedHost &host, QuestionScript answer)
{
    host.questionAction = [answer = std::move(answer)](QDialog &dialog) {
        auto &box = static_cast<MessBox &>(dialog);
        const MessageAnswer a = answer(box.prompt(), box.code(), box.windowTitle());
        if (a.replaceAll) {
            box.replaceAll()->click();
        } else if (QPushButton *button = box.buttonFor(a.button)) {
            button->click();
        } else if (a.button != 0) {
            dialog.reject();
        } else {
            dialog.done(QDialog::Rejected);
        }
    };
}

} // namespace quillon::testing
