/*
 * Builds a small modal dialog that asks how the free cells should be filled, with three mutually
 * exclusive choices and "Letters only" checked at the start. OK accepts and Cancel rejects, and
 * after exec the caller reads the choice through mode().
 */
#include "gridrandom.h"

#include "gui/dialogs/dialogframe.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx
{

GridRandom::GridRandom(QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
{
    setObjectName(QStringLiteral("GridRandom"));
    setWindowTitle(tr("Fill grid with random characters"));

    // Each radio button has this dialog as its parent, so Qt makes them exclusive among
    // themselves; with one set checked below, exactly one stays checked.
    auto option = [this](const QString &caption, const char *name) {
        auto *b = new QRadioButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    lettersOnlyOption = option(tr("Letters only"), "Option3D1");
    numbersOnlyOption = option(tr("Numbers only"), "Option3D2");
    mixedOption = option(tr("Mix of numbers and letters"), "Option3D3");
    lettersOnlyOption->setChecked(true);
    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("Command3D1"));
    // Being the default button, OK is what Enter presses in this dialog.
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command3D2"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    for (QRadioButton *b : {lettersOnlyOption, numbersOnlyOption, mixedOption})
        layout->addWidget(b);
    layout->addLayout(buttons);
    setMinimumWidth(captionWidth(this));

    connect(okButton, &QPushButton::clicked, this, &GridRandom::accept);
    connect(cancelButton, &QPushButton::clicked, this, &GridRandom::reject);
}

FillMode GridRandom::mode() const
{
    // Mixed is returned whenever neither of the first two is checked, which here can only mean the
    // third button is.
    return lettersOnlyOption->isChecked()   ? FillMode::Letters
           : numbersOnlyOption->isChecked() ? FillMode::Numbers
                                            : FillMode::Mixed;
}

} // namespace vx
