#pragma once

#include "core/building/editorgrid.h"
#include "gui/dialogs/modalform.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace vx
{

// "Fill grid with random characters": letters, digits or both. OK accepts, Cancel rejects.
class GridRandom : public ModalForm
{
    Q_OBJECT

public:
    explicit GridRandom(QWidget *parent = nullptr);

    FillMode mode() const;

    QRadioButton *lettersOnlyOption = nullptr;
    QRadioButton *numbersOnlyOption = nullptr;
    QRadioButton *mixedOption = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace vx
