#pragma once

#include "gui/dialogs/modalform.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

namespace vx
{

class MainModule;

// The full path of the book a name typed into a build dialog stands for. A name that holds
// "/" or "\" is a path, anything else lies in bookDir. The file-name part gets the extension
// ".PBK" (replacing everything from its first "."; folders are never touched). An existing
// file is found without regard to case and keeps its own spelling; a new one is named in
// upper case.
QString ResolveBookPath(const QString &typed, const QString &bookDir);

// Whether the file holds a picture a puzzle can show: anything the image readers take, or a
// Windows metafile.
bool IsPictureFile(const QString &path);

// The checks of the build dialogs' OK. Each tells the user what it refuses.
// The full path of the book to store in (ResolveBookPath), created when it does not exist and
// the user agrees; empty after a refusal. *created (when given) is set when this call made
// the book, so a build that then stores nothing can remove it again.
QString AcceptBuildBook(MainModule &m, const QString &typed, bool *created = nullptr);
// Packs the picture named in a picture box (a bare name lies in the program directory) into
// the archive, which must not exceed Randomform::kMaxPictureArchive bytes; a blank box only
// removes an old archive. False after a refusal.
bool PackBuildPicture(MainModule &m, const QString &typed, const QString &archive);

// Parts both build dialogs are made of.
// The books of the book folder: every *.PBK file, however the extension is spelled.
QStringList BookFolderBooks(const QString &bookDir);
// A box for a grid side (two digits) and its scroll bar (8 to 25, the arrow pointing up makes
// the grid larger, the box shows where it is), side by side in a row.
struct SizeBox {
    QLineEdit *box = nullptr;
    QScrollBar *bar = nullptr;
    QHBoxLayout *row = nullptr;
};
SizeBox MakeSizeBox(QWidget *dialog, const char *boxName, const char *barName);
// Enter or Return, which the build dialogs' fields take for OK.
bool IsEnterPress(const QEvent *event);

// The parameter dialog of the automatic builds: book, size, title, description, picture,
// puzzle type, word density and complexity. The caller sets the caption and the help context
// and shows it modally; OK checks everything, stores the build settings, accepts and
// hides the dialog, which stays alive so that the caller can read it.
class Randomform : public ModalForm
{
    Q_OBJECT

public:
    static constexpr int kMinSide = 8;
    static constexpr int kMaxSide = 25;
    static constexpr qint64 kMaxPictureArchive = 30000;

    explicit Randomform(MainModule &m, QWidget *parent = nullptr);
    ~Randomform() override;

    void setHelpContext(int context);

    // The values the builds read after OK.
    QString bookPath() const;
    int gridWidth() const;
    int gridHeight() const;
    bool letterPuzzle() const;
    int cellsPerWord() const; // 7, 8 or 9
    int complexity() const;   // 1, 2 or 3

    QLabel *bookLabel = nullptr;
    QComboBox *bookCombo = nullptr;
    QListWidget *bookList = nullptr; // hidden: the books of the book folder
    QLabel *widthLabel = nullptr;
    QLineEdit *widthEdit = nullptr;
    QScrollBar *widthBar = nullptr;
    QLabel *heightLabel = nullptr;
    QLineEdit *heightEdit = nullptr;
    QScrollBar *heightBar = nullptr;
    QLabel *titleLabel = nullptr;
    QLineEdit *titleEdit = nullptr;
    QLabel *descriptionLabel = nullptr;
    QLineEdit *descriptionEdit = nullptr;
    QLabel *pictureLabel = nullptr;
    QLineEdit *pictureEdit = nullptr;
    QToolButton *browseButton = nullptr;
    QGroupBox *typeGroup = nullptr;
    QRadioButton *letterPuzzleOption = nullptr;
    QRadioButton *numberPuzzleOption = nullptr;
    QGroupBox *densityGroup = nullptr;
    QRadioButton *highDensityOption = nullptr;
    QRadioButton *mediumDensityOption = nullptr;
    QRadioButton *lowDensityOption = nullptr;
    QGroupBox *complexityGroup = nullptr;
    QRadioButton *highComplexityOption = nullptr;
    QRadioButton *mediumComplexityOption = nullptr;
    QRadioButton *lowComplexityOption = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;

    void onOk();
    void onCancel();
    void onBrowse();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void onSizeBoxFocusOut(QLineEdit *box, QScrollBar *bar);

    MainModule &m;
    QStringList m_createdBooks; // books OK created; removed again while they hold no puzzle
};

} // namespace vx
