#pragma once

#include "gui/dialogs/modalform.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace vx
{

class MainModule;
struct StoredPuzzle;

// The parameter dialog of the grid editor ("Build a New Puzzle"): book, title, description,
// size and picture. Given a stored puzzle it opens in edit mode ("Edit a puzzle") with that
// puzzle's values; the grid may then grow but not shrink, and a picture the puzzle already
// has is kept unless the note in the picture box is changed. OK checks everything, stores
// the size settings, accepts and hides the dialog, which stays alive for the editor.
class BuildForm : public ModalForm
{
    Q_OBJECT

public:
    static constexpr int kMinSide = 8;
    static constexpr int kMaxSide = 25;
    static inline const QString kKeepPicture = QStringLiteral(
        "Edit this to change the puzzle picture, otherwise the current picture will be used.");

    BuildForm(MainModule &m, const StoredPuzzle *edited, QWidget *parent = nullptr);
    ~BuildForm() override;

    bool editMode() const { return m_edited != nullptr; }
    const StoredPuzzle *edited() const { return m_edited; }

    // The values the editor reads after OK.
    QString bookPath() const; // full path
    int gridWidth() const;
    int gridHeight() const;
    QByteArray title() const;
    QByteArray description() const;
    // The picture box still holds the note of edit mode: the puzzle keeps its picture.
    bool keepsPicture() const;

    QLabel *bookLabel = nullptr;
    QComboBox *bookCombo = nullptr;
    QListWidget *bookList = nullptr; // hidden: the books of the book folder
    QLabel *titleLabel = nullptr;
    QLineEdit *titleEdit = nullptr;
    QLabel *descriptionLabel = nullptr;
    QLineEdit *descriptionEdit = nullptr;
    QLabel *widthLabel = nullptr;
    QLineEdit *widthEdit = nullptr;
    QScrollBar *widthBar = nullptr;
    QLabel *heightLabel = nullptr;
    QLineEdit *heightEdit = nullptr;
    QScrollBar *heightBar = nullptr;
    QLabel *pictureLabel = nullptr;
    QLineEdit *pictureEdit = nullptr;
    QToolButton *browseButton = nullptr;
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
    static int sideIn(const QLineEdit *box, const QScrollBar *bar);

    MainModule &m;
    const StoredPuzzle *m_edited = nullptr;
};

} // namespace vx
