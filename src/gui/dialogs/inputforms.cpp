/*
 * Builds two text-input dialogs on one base: a word-wrapping prompt, a second label, a line edit
 * of at most 250 characters and OK and Cancel at the bottom right, stacked in a vertical layout.
 * InputForm2 accepts on any OK. InputForm refuses OK while the text is blank and keeps the typed
 * text as its answer before accepting.
 */
#include "inputforms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

InputFormBase::InputFormBase(QWidget *parent)
    : ModalForm(parent)
{
    promptLabel = new QLabel(this);
    promptLabel->setObjectName(QStringLiteral("Label1"));
    promptLabel->setWordWrap(true);
    tryLabel = new QLabel(this);
    tryLabel->setObjectName(QStringLiteral("Label2"));
    // Hidden in the base; InputForm shows it, InputForm2 leaves it hidden.
    tryLabel->hide();
    inputEdit = new QLineEdit(this);
    inputEdit->setObjectName(QStringLiteral("Text1"));
    inputEdit->setMaxLength(250);
    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("Command3D1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command3D2"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(tryLabel);
    layout->addWidget(inputEdit);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

InputForm2::InputForm2(QWidget *parent)
    : InputFormBase(parent)
{
    setObjectName(QStringLiteral("InputForm2"));
    connect(okButton, &QPushButton::clicked, this, &InputForm2::accept);
    connect(cancelButton, &QPushButton::clicked, this, &InputForm2::reject);
}

InputForm::InputForm(QWidget *parent)
    : InputFormBase(parent)
{
    setObjectName(QStringLiteral("InputForm"));
    tryLabel->show();
    connect(okButton, &QPushButton::clicked, this, [this] {
        // An empty or whitespace-only entry leaves the dialog open; the stored answer keeps the
        // untrimmed text.
        if (inputEdit->text().trimmed().isEmpty())
            return;
        m_answer = inputEdit->text();
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, &InputForm::reject);
}

} // namespace vx
