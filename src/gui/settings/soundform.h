#pragma once

#include "core/storage/settings.h"
#include "gui/dialogs/modalform.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx
{

class MainModule;

// "Define Sounds": the sound switch and the sound file of each of the eight events. OK keeps
// them only when every named file is there.
class Soundform : public ModalForm
{
    Q_OBJECT

public:
    explicit Soundform(MainModule &m, QWidget *parent = nullptr);

    // A typed sound name as it is kept: blanks trimmed, the file name (never its folder)
    // upper-cased and given the extension ".WAV" in place of any other (after its first ".").
    static QString normaliseName(const QString &typed);
    // Where a kept name is looked for: itself when it holds a folder, else in the sound
    // folder.
    static QString fullPath(const QString &name, const QString &waveDir);

    QLabel *soundSwitchCaption = nullptr; // Label1, "Sound Switch:"
    QCheckBox *soundOnCheck = nullptr;    // SSCheck1, "ON/OFF"
    std::array<QLabel *, kSoundEvents> eventCaptions{};
    std::array<QLineEdit *, kSoundEvents> soundFileEdits{};  // Text1
    std::array<QPushButton *, kSoundEvents> browseButtons{}; // GroupPush3D1
    QLabel *soundFolderCaption = nullptr;                    // Label12, "Current WAV Path:"
    QLabel *soundFolderLabel = nullptr;                      // Label13: the folder
    QPushButton *okButton = nullptr;                         // Command3D1
    QPushButton *cancelButton = nullptr;                     // Command3D2
    QPushButton *helpButton = nullptr;                       // Command3D3

    void onSoundOnToggled();
    void onBrowse(int index);
    void onOk();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString waveDir() const;

    MainModule &m;
};

} // namespace vx
