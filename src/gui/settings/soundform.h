#pragma once

#include "core/storage/settings.h"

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
class Soundform : public QDialog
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

    QLabel *Label1 = nullptr;      // "Sound Switch:"
    QCheckBox *SSCheck1 = nullptr; // "ON/OFF"
    std::array<QLabel *, kSoundEvents> EventLabel{};
    std::array<QLineEdit *, kSoundEvents> Text1{};
    std::array<QPushButton *, kSoundEvents> GroupPush3D1{};
    QLabel *Label12 = nullptr, *Label13 = nullptr; // "Current WAV Path:" and the folder
    QPushButton *Command3D1 = nullptr;             // OK
    QPushButton *Command3D2 = nullptr;             // Cancel
    QPushButton *Command3D3 = nullptr;             // Help

    void SSCheck1_Click();
    void GroupPush3D1_MouseUp(int index);
    void Command3D1_Click();
    void Command3D3_Click();
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString waveDir() const;

    MainModule &m;
};

} // namespace vx
