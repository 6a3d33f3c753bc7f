#include "inputforms.h"

#include "gui/dialogs/dialogframe.h"
#include "gui/state/mainmodule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

InputFormBase::InputFormBase(MainModule &module, QWidget *parent)
    : ModalForm(parent)
    , m(module)
{
    m.DialogOpen = 1;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(250);
    Command3D1 = new QPushButton(tr("OK"), this);
    Command3D1->setObjectName(QStringLiteral("Command3D1"));
    Command3D1->setDefault(true);
    Command3D2 = new QPushButton(tr("Cancel"), this);
    Command3D2->setObjectName(QStringLiteral("Command3D2"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3D1);
    buttons->addWidget(Command3D2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

void InputFormBase::done(int result)
{
    m.DialogOpen = 0;
    QDialog::done(result);
}

InputForm2::InputForm2(MainModule &module, QWidget *parent)
    : InputFormBase(module, parent)
{
    setObjectName(QStringLiteral("InputForm2"));
    connect(Command3D1, &QPushButton::clicked, this, &InputForm2::accept);
    connect(Command3D2, &QPushButton::clicked, this, &InputForm2::reject);
}

InputForm::InputForm(MainModule &module, QWidget *parent)
    : InputFormBase(module, parent)
{
    setObjectName(QStringLiteral("InputForm"));
    Label2->show();
    connect(Command3D1, &QPushButton::clicked, this, [this] {
        if (Text1->text().trimmed().isEmpty())
            return;
        m_answer = Text1->text();
        accept();
    });
    connect(Command3D2, &QPushButton::clicked, this, &InputForm::reject);
}

} // namespace vx
