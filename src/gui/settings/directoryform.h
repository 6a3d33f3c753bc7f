#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vx
{

class MainModule;

// "Choose a directory": a drive list and a folder list. OK hands the folder shown back as
// chosenFolder(); Cancel leaves it empty.
class DirectoryForm : public QDialog
{
    Q_OBJECT

public:
    // Opens on `start` when it is a readable folder, otherwise on the working folder.
    DirectoryForm(MainModule &m, const QString &start, QWidget *parent = nullptr);

    QLabel *Label3 = nullptr;          // "Dri&ves"
    QComboBox *Drive1 = nullptr;       // drives
    QLabel *Label1 = nullptr;          // "&Directories:"
    QListWidget *Dir1 = nullptr;       // the folder, its parents and its subfolders
    QLabel *Label2 = nullptr;          // the folder chosen
    QPushButton *SSCommand1 = nullptr; // OK
    QPushButton *SSCommand2 = nullptr; // Cancel

    // Moves the lists to a folder (a double click or Enter on its entry).
    void Dir1_Change(const QString &path);
    void Drive1_Change();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void done(int result) override;
    QString chosenFolder() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    MainModule &m;
    QString m_drive; // the drive the lists are on, for going back after a drive error
    QString m_chosen;
};

} // namespace vx
