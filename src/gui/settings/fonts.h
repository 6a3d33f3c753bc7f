#pragma once

#include "gui/dialogs/modalform.h"

#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vx
{

class MainModule;

// "Puzzle Font": chooses the font of every puzzle grid (and of the word lists when the
// word-list switch is on), with a preview. OK redraws every open puzzle in the new font,
// its found words marked again.
class Fonts : public ModalForm
{
    Q_OBJECT

public:
    // Collects the screen fonts while a "please wait" window shows the progress.
    explicit Fonts(MainModule &m, QWidget *parent = nullptr);
    ~Fonts() override;

    static const QString kPreviewText;
    // The preview's size for a font: the first size from 8 points up, in quarter points,
    // whose average bold letter is wider than 125 twips; 12.25 when none to 12 is.
    static double previewSize(const QString &family);

    QListWidget *fontList = nullptr;        // List1
    QLabel *fontNameCaption = nullptr;      // Label1, "Current Font Name:"
    QLabel *fontNameLabel = nullptr;        // Label2: the font
    QLabel *previewCaption = nullptr;       // Label3, "Preview:"
    QLabel *previewLabel = nullptr;         // Label4: the preview
    QCheckBox *wordListFontCheck = nullptr; // Check3D1
    QPushButton *okButton = nullptr;        // Command3D1
    QPushButton *cancelButton = nullptr;    // Command3D2

    void onFontSelected();
    void onWordListFontClicked();
    void onOk();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    // The selected entry, or empty when none is.
    QString chosen() const;

    MainModule &m;
};

// Redraws every open puzzle after a change of font: grid letters, the marks of the words
// already found (silently, the word lists left alone) and the word list in its font.
void RedrawOpenPuzzles(MainModule &m);

} // namespace vx
