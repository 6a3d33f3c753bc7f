#pragma once

#include "gui/dialogs/modalform.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vx
{

class MainModule;

// The file chooser: a name box, the files of one folder filtered by a pattern, the folders
// and the drives (file-system roots and mounted volumes), and for pictures a preview. What it
// is asked for comes from FileDialogMode (1 book, 2 sound, 3 text, 4 picture); the full path
// of an existing file is chosenPath(), which stays empty when cancelled.
class OpenForm : public ModalForm
{
    Q_OBJECT
public:
    explicit OpenForm(MainModule &m, QWidget *parent = nullptr);

    // The caption, the first pattern and the type list of a mode (1 to 4).
    struct ModeText {
        QString caption;
        QString pattern;
        QStringList types;
    };
    static ModeText modeText(int mode);

    // The picture the preview shows for a file: bitmaps and icons through Qt, metafiles
    // through our own renderer; null when the file is no picture or cannot be decoded.
    static QImage loadPicture(const QString &path);

    QString directory() const { return m_dir; }
    // The existing file OK accepted; empty until then and when cancelled.
    QString chosenPath() const { return m_chosenPath; }
    QString pattern() const { return m_pattern; }
    // Moves the folder and file lists; false (and a message) when the folder cannot be read.
    bool setDirectory(const QString &path);

    QLineEdit *nameEdit = nullptr;     // Text1: the name box
    QListWidget *fileList = nullptr;   // File1: files of the folder
    QComboBox *typeCombo = nullptr;    // Combo1: the type box
    QLabel *folderLabel = nullptr;     // the folder shown
    QListWidget *folderList = nullptr; // Dir1: the folder, its parents and its subfolders
    QComboBox *driveCombo = nullptr;   // Drive1: the drives
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;
    QLabel *previewCaption = nullptr;  // "Picture Preview:"
    QLabel *previewPicture = nullptr;  // Picture1: the preview
    QCheckBox *previewCheck = nullptr; // Check1

    void onOk();
    void onTypeChosen();
    void onDriveChosen();
    void onFolderChosen(const QString &path);
    void onFileChosen();
    void onPreviewToggled();
    void onNameEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPattern(const QString &pattern);
    void fillDrives();
    void selectDriveOf(const QString &path);
    void fillFiles();
    void showPreview(const QString &file);

    MainModule &m;
    QString m_chosenPath;
    int m_mode = 1;
    QString m_dir;
    QString m_pattern;
    bool m_filling = false;
};

} // namespace vx
