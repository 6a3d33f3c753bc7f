#pragma once

#include "core/building/editorgrid.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace vx
{

class MainModule;

// "Fill grid with random characters": letters, digits or both. OK accepts, Cancel rejects.
class GridRandom : public QDialog
{
    Q_OBJECT

public:
    explicit GridRandom(MainModule &m, QWidget *parent = nullptr);
    ~GridRandom() override;

    FillMode mode() const;

    QRadioButton *Option3D1 = nullptr; // Letters only
    QRadioButton *Option3D2 = nullptr; // Numbers only
    QRadioButton *Option3D3 = nullptr; // Mix of numbers and letters
    QPushButton *Command3D1 = nullptr; // OK
    QPushButton *Command3D2 = nullptr; // Cancel

protected:
    void showEvent(QShowEvent *event) override;

private:
    MainModule &m;
};

} // namespace vx
