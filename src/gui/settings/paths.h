#pragma once

#include "gui/dialogs/modalform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx
{

class MainModule;

// "Set Paths": the folder of the puzzle books and the folder of the sound files, each typed
// or chosen with the folder chooser. OK keeps them only when both folders are there.
class Paths : public ModalForm
{
    Q_OBJECT

public:
    explicit Paths(MainModule &m, QWidget *parent = nullptr);

    // A typed folder as it is kept: blanks trimmed, one closing separator dropped (not the
    // root's), the program's folder when nothing is left.
    static QString normalise(const QString &typed, const QString &appDir);

    QLabel *bookFolderCaption = nullptr;                // Label1
    QLabel *soundFolderCaption = nullptr;               // Label3
    QLineEdit *bookFolderEdit = nullptr;                // Text1
    QLineEdit *soundFolderEdit = nullptr;               // Text2
    QPushButton *browseButtons[2] = {nullptr, nullptr}; // SSRibbon1: for the book and the sounds
    QPushButton *okButton = nullptr;                    // Command3D1
    QPushButton *cancelButton = nullptr;                // Command3D2

    void onBrowse(int index);
    void onOk();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainModule &m;
};

} // namespace vx
