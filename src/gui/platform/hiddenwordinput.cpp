/*
 * Shows the hidden-word form modally, over any modal dialog already open, and returns the answer
 * the form leaves in the module.
 */
#include "platform/windowdialogs.h"
#include "settings/inputforms.h"
#include "shell/mainmodule.h"

#include <QApplication>
#include <QLabel>

namespace vx
{

QString WindowDialogs::InputHiddenWord(const QString &prompt, const QString &title,
                                       const QString &tryLine)
{
    // Cleared first, so a stale answer never counts; still empty after exec() means cancelled.
    m_module->DialogAnswer.clear();
    InputForm form(*m_module, QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                : static_cast<QWidget *>(nullptr));
    form.setWindowTitle(title);
    form.Label1->setText(prompt);
    form.Label2->setText(tryLine);
    MainModule::setDefaultPointer();
    form.exec();
    return m_module->DialogAnswer.isEmpty() ? InputForm::cancelAnswer() : m_module->DialogAnswer;
}

} // namespace vx
