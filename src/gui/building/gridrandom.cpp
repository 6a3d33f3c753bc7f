#include "gridrandom.h"

#include "gui/dialogs/dialogframe.h"
#include "gui/state/mainmodule.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx
{

GridRandom::GridRandom(MainModule &module, QWidget *parent)
    : QDialog(parent)
    , m(module)
{
    setObjectName(QStringLiteral("GridRandom"));
    setWindowTitle(tr("Fill grid with random characters"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    m.DialogOpen = 1;

    auto option = [this](const QString &caption, const char *name) {
        auto *b = new QRadioButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Option3D1 = option(tr("Letters only"), "Option3D1");
    Option3D2 = option(tr("Numbers only"), "Option3D2");
    Option3D3 = option(tr("Mix of numbers and letters"), "Option3D3");
    Option3D1->setChecked(true);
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
    for (QRadioButton *b : {Option3D1, Option3D2, Option3D3})
        layout->addWidget(b);
    layout->addLayout(buttons);
    setMinimumWidth(captionWidth(this));

    connect(Command3D1, &QPushButton::clicked, this, &GridRandom::accept);
    connect(Command3D2, &QPushButton::clicked, this, &GridRandom::reject);
}

GridRandom::~GridRandom()
{
    m.DialogOpen = 0;
}

FillMode GridRandom::mode() const
{
    return Option3D1->isChecked()   ? FillMode::Letters
           : Option3D2->isChecked() ? FillMode::Numbers
                                    : FillMode::Mixed;
}

void GridRandom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

} // namespace vx
