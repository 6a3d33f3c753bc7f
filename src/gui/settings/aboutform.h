#pragma once

#include "gui/dialogs/modalform.h"

class QLabel;
class QPushButton;

namespace vx
{

// The about box: the program's name, picture and version, and what it runs on (operating
// system, processor, physical memory). Modal; OK closes it.
class AboutForm : public ModalForm
{
    Q_OBJECT
public:
    explicit AboutForm(QWidget *parent = nullptr);

    QLabel *pictureLabel = nullptr; // Image1
    QLabel *nameLabel = nullptr;
    QLabel *versionLabel = nullptr;
    QLabel *systemValue = nullptr;
    QLabel *cpuValue = nullptr;
    QLabel *memoryValue = nullptr;
    QPushButton *okButton = nullptr; // SSCommand2

private:
    void Form_Load();
    void onOk();
};

} // namespace vx
