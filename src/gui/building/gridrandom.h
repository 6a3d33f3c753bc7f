#pragma once

#include "core/building/editorgrid.h"
#include "gui/dialogs/modalform.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace vx
{

class MainModule;

// "Fill grid with random characters": letters, digits or both. OK accepts, Cancel rejects.
class GridRandom : public ModalForm
{
    Q_OBJECT

public:
    explicit GridRandom(MainModule &m, QWidget *parent = nullptr);
    ~GridRandom() override;

    FillMode mode() const;

    QRadioButton *lettersOnlyOption = nullptr;
    QRadioButton *numbersOnlyOption = nullptr;
    QRadioButton *mixedOption = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
private:
    MainModule &m;
};

} // namespace vx
