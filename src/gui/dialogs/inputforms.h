#pragma once

#include "gui/dialogs/modalform.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx
{

class MainModule;

// The one-line input dialogs: a prompt, a text box, OK and Cancel.
//  InputForm2 (the build commands): OK accepts, Cancel rejects; Enter presses OK.
//  InputForm (the hidden word): OK does nothing on a blank text, otherwise accepts the text;
//  Cancel, Escape and the close box reject it.
class InputFormBase : public ModalForm
{
    Q_OBJECT
public:
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr; // second line (InputForm only)
    QLineEdit *Text1 = nullptr;
    QPushButton *Command3D1 = nullptr;
    QPushButton *Command3D2 = nullptr;

protected:
    InputFormBase(MainModule &m, QWidget *parent);
    void done(int result) override;
    MainModule &m;
};

class InputForm2 : public InputFormBase
{
    Q_OBJECT
public:
    explicit InputForm2(MainModule &m, QWidget *parent = nullptr);
};

class InputForm : public InputFormBase
{
    Q_OBJECT
public:
    explicit InputForm(MainModule &m, QWidget *parent = nullptr);
    // The text OK accepted; nothing while the dialog is up or when it was cancelled.
    std::optional<QString> answer() const { return m_answer; }

private:
    std::optional<QString> m_answer;
};

} // namespace vx
