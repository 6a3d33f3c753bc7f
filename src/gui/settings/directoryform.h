#pragma once

#include "gui/dialogs/modalform.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vx
{

class MainModule;

// "Choose a directory": a drive list and a folder list. OK hands the folder shown back as
// chosenFolder(); Cancel leaves it empty.
class DirectoryForm : public ModalForm
{
    Q_OBJECT

public:
    // Opens on `start` when it is a readable folder, otherwise on the working folder.
    DirectoryForm(MainModule &m, const QString &start, QWidget *parent = nullptr);

    QLabel *drivesCaption = nullptr;     // Label3, "Dri&ves"
    QComboBox *driveCombo = nullptr;     // Drive1
    QLabel *foldersCaption = nullptr;    // Label1, "&Directories:"
    QListWidget *folderList = nullptr;   // Dir1: the folder, its parents and its subfolders
    QLabel *folderLabel = nullptr;       // Label2: the folder chosen
    QPushButton *okButton = nullptr;     // SSCommand1
    QPushButton *cancelButton = nullptr; // SSCommand2

    // Moves the lists to a folder (a double click or Enter on its entry).
    void onFolderChosen(const QString &path);
    void onDriveChosen();
    void onOk();
    void onCancel();
    void done(int result) override;
    QString chosenFolder() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainModule &m;
    QString m_drive; // the drive the lists are on, for going back after a drive error
    QString m_chosen;
};

} // namespace vx
