/*
 * Edits the two folders kept in the settings: the folder of the puzzle books and the folder of the
 * sound files. The constructor builds a caption, an edit box and a browse button for each folder,
 * fills the boxes from the settings and sends Return in either box to onOk through eventFilter.
 * onBrowse opens the folder chooser at the box's folder, and onOk normalises both boxes and writes
 * either setting only when both folders can be listed. normalise supplies the fallback for a blank
 * box: m.AppDir for books and m.sharedDir for sounds.
 */
#include "paths.h"

#include "core/storage/settings.h"
#include "gui/dialogs/dialogbuttons.h"
#include "gui/platform/folderlists.h"
#include "gui/settings/directoryform.h"
#include "gui/state/mainmodule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vx
{

Paths::Paths(MainModule &module, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
    , m(module)
{
    setObjectName(QStringLiteral("Paths"));
    setWindowTitle(tr("Set Paths"));

    bookFolderEdit = new QLineEdit(this);
    bookFolderEdit->setObjectName(QStringLiteral("Text1"));
    soundFolderEdit = new QLineEdit(this);
    soundFolderEdit->setObjectName(QStringLiteral("Text2"));
    bookFolderCaption = new QLabel(tr("Path for Vexillograndiana! Puzzle Books (*.pbk):"), this);
    bookFolderCaption->setBuddy(bookFolderEdit);
    soundFolderCaption = new QLabel(tr("Path for Vexillograndiana! Sound Files (*.WAV):"), this);
    soundFolderCaption->setBuddy(soundFolderEdit);
    auto *grid = new QGridLayout;
    QLineEdit *boxes[2] = {bookFolderEdit, soundFolderEdit};
    QLabel *labels[2] = {bookFolderCaption, soundFolderCaption};
    // Index 0 is the book folder and 1 the sound folder: row 2*i holds the caption across both
    // columns, row 2*i+1 the box and its button, and the captured i tells onBrowse which box to
    // fill.
    for (int i = 0; i < 2; ++i) {
        browseButtons[i] =
            new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), this);
        browseButtons[i]->setObjectName(QStringLiteral("SSRibbon1_%1").arg(i));
        browseButtons[i]->setToolTip(tr("Choose a directory"));
        // With auto-default off, a browse button that has the focus does not become the button
        // that Return presses.
        browseButtons[i]->setAutoDefault(false);
        connect(browseButtons[i], &QPushButton::clicked, this, [this, i] { onBrowse(i); });
        grid->addWidget(labels[i], 2 * i, 0, 1, 2);
        grid->addWidget(boxes[i], 2 * i + 1, 0);
        grid->addWidget(browseButtons[i], 2 * i + 1, 1);
        // The filter makes Return in either box act as OK.
        boxes[i]->installEventFilter(this);
    }
    okButton = dialogButton(this, QStyle::SP_DialogOkButton, tr("OK"), "Command3D1", true);
    cancelButton = dialogButton(this, QStyle::SP_DialogCancelButton, tr("Cancel"), "Command3D2");
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({okButton, cancelButton}));
    setMinimumWidth(460);
    connect(okButton, &QPushButton::clicked, this, &Paths::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &Paths::reject);

    bookFolderEdit->setText(fixedText(m.settings.BookDir));
    soundFolderEdit->setText(fixedText(m.settings.WaveDir));
    // Setpaths_Click shows the hourglass before building this form, and the normal pointer comes
    // back here once the form is ready.
    MainModule::setDefaultPointer();
}

bool Paths::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == bookFolderEdit || watched == soundFolderEdit) &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onOk();
            // Returning true consumes the key, so OK runs once and the box sees no Return.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString Paths::normalise(const QString &typed, const QString &appDir)
{
    QString dir = typed.trimmed();
    if (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
        dir.chop(1);
    return dir.isEmpty() ? appDir : dir;
}

void Paths::onBrowse(int index)
{
    QLineEdit *box = index == 0 ? bookFolderEdit : soundFolderEdit;
    // The chooser opens at the box's folder, or at the fallback folder when the box is blank.
    DirectoryForm chooser(m, normalise(box->text(), index == 0 ? m.AppDir : m.sharedDir), this);
    chooser.exec();
    // Folders keep their spelling: on most file systems case tells two folders apart.
    if (!chooser.chosenFolder().isEmpty())
        box->setText(chooser.chosenFolder());
}

void Paths::onOk()
{
    const QString books = fixedText(normalise(bookFolderEdit->text(), m.AppDir));
    const QString waves = fixedText(normalise(soundFolderEdit->text(), m.sharedDir));
    // Each folder must be there before either is kept, in memory or in the file.
    for (const QString &dir : {books, waves}) {
        // The first folder that cannot be listed is reported and OK returns at once, so the dialog
        // stays open and neither setting changes.
        if (!CanListFolder(dir)) {
            m.reportError(tr("The path %1 does not exist!  Try again!").arg(dir), tr("Set Paths"));
            return;
        }
    }
    // Both settings are written only after both folders passed the check.
    ChangeSetting(m.profile, m.settings, &Settings::BookDir, books);
    ChangeSetting(m.profile, m.settings, &Settings::WaveDir, waves);
    accept();
}

} // namespace vx
