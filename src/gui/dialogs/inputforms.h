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

// The one-line input dialogs: a prompt, a text box, OK and Cancel.
//  InputForm2 (the build commands): OK accepts, Cancel rejects; Enter presses OK.
//  InputForm (the hidden word): OK does nothing on a blank text, otherwise accepts the text;
//  Cancel, Escape and the close box reject it.
class InputFormBase : public ModalForm
{
    Q_OBJECT
public:
    QLabel *promptLabel = nullptr;       // Label1
    QLabel *tryLabel = nullptr;          // Label2: second line (InputForm only)
    QLineEdit *inputEdit = nullptr;      // Text1
    QPushButton *okButton = nullptr;     // Command3D1
    QPushButton *cancelButton = nullptr; // Command3D2

protected:
    explicit InputFormBase(QWidget *parent);
};

class InputForm2 : public InputFormBase
{
    Q_OBJECT
public:
    explicit InputForm2(QWidget *parent = nullptr);
};

class InputForm : public InputFormBase
{
    Q_OBJECT
public:
    explicit InputForm(QWidget *parent = nullptr);
    // The text OK accepted; nothing while the dialog is up or when it was cancelled.
    std::optional<QString> answer() const { return m_answer; }

private:
    std::optional<QString> m_answer;
};

} // namespace vx
