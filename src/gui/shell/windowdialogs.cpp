/*
 * Implements the DialogHost calls with the program's own modal forms, each parented to the
 * module's dialog parent, so setModule must be called before any of them. Every call resets the
 * mouse pointer to the default just before its form runs, so a busy pointer does not stay over the
 * dialog.
 */
#include "windowdialogs.h"

#include "gui/dialogs/inputforms.h"
#include "gui/dialogs/messageforms.h"
#include "gui/shell/choosepuzzle.h"
#include "gui/shell/mainform.h"
#include "gui/shell/openform.h"
#include "gui/state/mainmodule.h"

#include <QLabel>
#include <QLineEdit>

namespace vx
{

void WindowDialogs::ShowMessage(const QString &text, const QString &title, MessageIcon icon)
{
    OKForm form(m_module->dialogParent());
    form.setIcon(icon);
    form.present(text, title);
    MainModule::setDefaultPointer();
    form.exec();
}

Answer WindowDialogs::AskYesNo(const QString &text, const QString &title)
{
    YesNoForm form(m_module->dialogParent());
    form.present(text, title);
    MainModule::setDefaultPointer();
    form.exec();
    return form.answer();
}

std::optional<QString> WindowDialogs::InputText(const QString &prompt, const QString &title,
                                                const QString &initial)
{
    InputForm2 form(m_module->dialogParent());
    form.setWindowTitle(title);
    form.promptLabel->setText(prompt);
    form.inputEdit->setText(initial);
    // The text is selected so that typing replaces it.
    form.inputEdit->selectAll();
    MainModule::setDefaultPointer();
    // Cancel gives nullopt; OK gives the text, even when it is empty.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.inputEdit->text();
}

std::optional<QString> WindowDialogs::ChooseFile(FileKind kind)
{
    // OpenForm reads its mode from the module, so the mode is set before the form is built.
    m_module->FileDialogMode = static_cast<int>(kind);
    OpenForm form(*m_module, m_module->dialogParent());
    MainModule::setDefaultPointer();
    form.exec();
    const QString path = form.chosenPath();
    // Cancelling leaves chosenPath empty, which becomes nullopt.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<int> WindowDialogs::ChoosePuzzle()
{
    vx::ChoosePuzzle form(*m_module, m_module->dialogParent());
    MainModule::setDefaultPointer();
    // A refused form is never shown, but its chosenRecord is still returned.
    if (form.refused())
        form.reject(); // nothing to choose from: the message said why
    else
        form.exec();
    return form.chosenRecord();
}

} // namespace vx
