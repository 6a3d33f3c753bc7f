/*
 * Shows the program's modal dialogs and turns what they leave in the module's DialogAnswer into
 * return values. Each dialog is parented to the active modal window when there is one, otherwise
 * to the main form, and the pointer is reset before the dialog's event loop starts. AskYesNo and
 * InputText clear DialogAnswer first, so a value left by an earlier dialog is not read as this
 * one's answer.
 */
#include "windowdialogs.h"

#include "settings/inputforms.h"
#include "settings/messageforms.h"
#include "shell/choosepuzzle.h"
#include "shell/mainform.h"
#include "shell/mainmodule.h"
#include "shell/openform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace vx
{

namespace
{
// Parenting to the open modal dialog keeps a dialog opened from another dialog above it rather
// than behind it.
QWidget *dialogParent(MainModule &m)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return m.mainform;
}
} // namespace

void WindowDialogs::ShowMessage(const QString &text, const QString &title, MessageIcon icon)
{
    OKForm form(*m_module, dialogParent(*m_module));
    form.setIcon(icon);
    form.present(text, title);
    MainModule::setDefaultPointer();
    form.exec();
}

Answer WindowDialogs::AskYesNo(const QString &text, const QString &title)
{
    m_module->DialogAnswer.clear();
    YesNoForm form(*m_module, dialogParent(*m_module));
    form.present(text, title);
    MainModule::setDefaultPointer();
    form.exec();
    // Any other value, such as the empty answer left when the window is closed without a button,
    // counts as Closed.
    if (m_module->DialogAnswer == QLatin1String("Y"))
        return Answer::Yes;
    if (m_module->DialogAnswer == QLatin1String("N"))
        return Answer::No;
    return Answer::Closed;
}

std::optional<QString> WindowDialogs::InputText(const QString &prompt, const QString &title,
                                                const QString &initial)
{
    m_module->DialogAnswer.clear();
    InputForm2 form(*m_module, dialogParent(*m_module));
    form.setWindowTitle(title);
    form.Label1->setText(prompt);
    form.Text1->setText(initial);
    form.Text1->selectAll();
    MainModule::setDefaultPointer();
    form.exec();
    // Only "OK" returns the text; an empty field accepted with OK still returns an empty string,
    // not nullopt.
    if (m_module->DialogAnswer != QLatin1String("OK"))
        return std::nullopt;
    return form.Text1->text();
}

QString WindowDialogs::ChooseFile(int mode)
{
    // The mode reaches the form only through the module, so it must be set before the form is
    // constructed.
    m_module->FileDialogMode = mode;
    OpenForm form(*m_module, dialogParent(*m_module));
    MainModule::setDefaultPointer();
    form.exec();
    return m_module->DialogAnswer;
}

QString WindowDialogs::ChoosePuzzle()
{
    vx::ChoosePuzzle form(*m_module, dialogParent(*m_module));
    MainModule::setDefaultPointer();
    if (form.refused())
        form.reject(); // nothing to choose from: the message said why
    else
        form.exec();
    return m_module->DialogAnswer;
}

} // namespace vx
