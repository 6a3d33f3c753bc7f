/*
 * Shows the input form modally above the active modal dialog, with the given title, prompt and try
 * line, and returns its answer.
 */
#include "gui/dialogs/inputforms.h"
#include "gui/shell/windowdialogs.h"
#include "gui/state/mainmodule.h"

#include <QApplication>
#include <QLabel>

namespace vx
{

std::optional<QString> WindowDialogs::InputHiddenWord(const QString &prompt, const QString &title,
                                                      const QString &tryLine)
{
    InputForm form(QApplication::activeModalWidget());
    form.setWindowTitle(title);
    form.promptLabel->setText(prompt);
    form.tryLabel->setText(tryLine);
    MainModule::setDefaultPointer();
    form.exec();
    return form.answer();
}

} // namespace vx
