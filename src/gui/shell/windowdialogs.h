#pragma once

#include "gui/platform/services.h"

namespace vx
{

class MainModule;

// The real dialogs behind DialogHost: the program's own message, question, input and
// chooser windows, shown modally.
class WindowDialogs : public DialogHost
{
public:
    void setModule(MainModule *m) { m_module = m; }

    void ShowMessage(const QString &text, const QString &title, MessageIcon icon) override;
    Answer AskYesNo(const QString &text, const QString &title) override;
    std::optional<QString> InputText(const QString &prompt, const QString &title,
                                     const QString &initial) override;
    std::optional<QString> InputHiddenWord(const QString &prompt, const QString &title,
                                           const QString &tryLine) override;
    std::optional<QString> ChooseFile(FileKind kind) override;
    std::optional<int> ChoosePuzzle() override;

private:
    MainModule *m_module = nullptr;
};

} // namespace vx
