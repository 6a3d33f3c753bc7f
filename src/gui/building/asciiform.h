#pragma once

#include "gui/dialogs/modalform.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vx
{

class MainModule;

// The text-file build: loads a plain text file into an editable box and, on Build, turns
// the text into the word list of a puzzle. Accepted once the words are ready (words());
// the caller then builds the puzzle.
class AsciiForm : public ModalForm
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxFileSize = 32000;
    static constexpr qint64 kLargeFileSize = 500;

    // The grid the words are for.
    AsciiForm(MainModule &m, int gridWidth, int gridHeight, QWidget *parent = nullptr);
    ~AsciiForm() override;

    void setHelpContext(int context);

    // The unique words of the text, once Build has accepted them.
    const QList<QByteArray> &words() const { return m_words; }

    // Loads a text file into contentsEdit after the size checks; false when nothing was loaded.
    bool LoadFile(const QString &path);

    QLabel *fileLabel = nullptr;
    QLineEdit *fileEdit = nullptr;
    QToolButton *browseButton = nullptr;
    QLabel *contentsLabel = nullptr;
    QPlainTextEdit *contentsEdit = nullptr;
    QPushButton *buildButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;

    void onBrowse();
    void onBuild();
    void onCancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainModule &m;
    int m_width;
    int m_height;
    QList<QByteArray> m_words;
};

} // namespace vx
