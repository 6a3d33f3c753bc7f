#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx
{

class MainModule;

// "Set Paths": the folder of the puzzle books and the folder of the sound files, each typed
// or chosen with the folder chooser. OK keeps them only when both folders are there.
class Paths : public QDialog
{
    Q_OBJECT

public:
    explicit Paths(MainModule &m, QWidget *parent = nullptr);

    // A typed folder as it is kept: blanks trimmed, one closing separator dropped (not the
    // root's), the program's folder when nothing is left.
    static QString normalise(const QString &typed, const QString &appDir);

    QLabel *Label1 = nullptr, *Label3 = nullptr;
    QLineEdit *Text1 = nullptr;                     // book folder
    QLineEdit *Text2 = nullptr;                     // sound folder
    QPushButton *SSRibbon1[2] = {nullptr, nullptr}; // browse, for Text1 and Text2
    QPushButton *Command3D1 = nullptr;              // OK
    QPushButton *Command3D2 = nullptr;              // Cancel

    void SSRibbon1_MouseUp(int index);
    void Command3D1_Click();
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    MainModule &m;
};

} // namespace vx
