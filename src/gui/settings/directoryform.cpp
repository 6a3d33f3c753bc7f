/*
 * Implements the folder chooser: a drive combo and a folder list kept in step by onFolderChosen,
 * with the current folder shown in a label that OK reads back. Folder changes come from a double
 * click or Enter on an entry, and from choosing a drive. Each is checked with CanListFolder first,
 * and a folder that cannot be listed is ignored, or reported when it is a drive. m_drive remembers
 * the last drive that worked so a failed drive choice can be undone, and done() empties the result
 * for every way of closing except accepting.
 */
#include "directoryform.h"

#include "gui/platform/folderlists.h"
#include "gui/state/mainmodule.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

DirectoryForm::DirectoryForm(MainModule &module, const QString &start, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
    , m(module)
{
    setObjectName(QStringLiteral("DirectoryForm"));
    setWindowTitle(tr("Choose a directory"));

    folderList = new QListWidget(this);
    folderList->setObjectName(QStringLiteral("Dir1"));
    driveCombo = new QComboBox(this);
    driveCombo->setObjectName(QStringLiteral("Drive1"));
    foldersCaption = new QLabel(tr("&Directories:"), this);
    foldersCaption->setBuddy(folderList);
    drivesCaption = new QLabel(tr("Dri&ves"), this);
    drivesCaption->setBuddy(driveCombo);
    folderLabel = new QLabel(this);
    folderLabel->setObjectName(QStringLiteral("Label2"));
    folderLabel->setTextFormat(Qt::PlainText);
    folderLabel->setWordWrap(true);
    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("SSCommand1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("SSCommand2"));
    cancelButton->setAutoDefault(false);

    auto *lists = new QVBoxLayout;
    lists->addWidget(foldersCaption);
    lists->addWidget(folderLabel);
    lists->addWidget(folderList, 1);
    lists->addWidget(drivesCaption);
    lists->addWidget(driveCombo);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(420, 340);

    // The drives must be in the combo before onFolderChosen, whose SelectDriveOf picks the entry
    // for the start folder's drive.
    FillDriveBox(driveCombo);
    const QString begin = CanListFolder(start) ? start : QDir::currentPath();
    onFolderChosen(begin);
    // Read after onFolderChosen has selected the start folder's drive, so it names the drive the
    // lists are on.
    m_drive = driveCombo->currentData().toString();

    // activated fires only on the user's choice, so SelectDriveOf moving the combo back after an
    // error does not call onDriveChosen again.
    connect(driveCombo, &QComboBox::activated, this, &DirectoryForm::onDriveChosen);
    connect(folderList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { onFolderChosen(item->data(Qt::UserRole).toString()); });
    connect(okButton, &QPushButton::clicked, this, &DirectoryForm::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &DirectoryForm::onCancel);
    // The filter sees Enter before the list and the default OK button do.
    folderList->installEventFilter(this);
    MainModule::setDefaultPointer();
}

bool DirectoryForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter opens the highlighted folder rather than pressing OK.
    if (watched == folderList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const QListWidgetItem *item = folderList->currentItem())
                onFolderChosen(item->data(Qt::UserRole).toString());
            // Enter is consumed even with no current entry, so it never presses OK from the list.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DirectoryForm::onFolderChosen(const QString &path)
{
    // Relative paths resolve against the working folder and ".." steps are removed: "C:/a/b/.."
    // becomes "C:/a".
    const QString dir = QDir::cleanPath(QDir(path).absolutePath());
    // A folder that cannot be listed leaves the lists and the label on the previous folder.
    if (!CanListFolder(dir))
        return;
    FillFolderList(folderList, dir);
    SelectDriveOf(driveCombo, dir);
    folderLabel->setText(QDir::toNativeSeparators(dir));
}

void DirectoryForm::onDriveChosen()
{
    MainModule::setHourglass();
    const QString root = driveCombo->currentData().toString();
    if (!CanListFolder(root)) {
        // The pointer is reset before the message, so the message is not shown under an hourglass.
        MainModule::setDefaultPointer();
        m.reportError(tr("The selected drive is not active! Make sure a disk is in "
                         "the drive!"),
                      tr("Drive Error"));
        // Puts the combo back on the drive the lists still show.
        SelectDriveOf(driveCombo, m_drive);
        return;
    }
    onFolderChosen(root);
    // Updated only once the new drive has listed successfully.
    m_drive = root;
    MainModule::setDefaultPointer();
}

void DirectoryForm::onOk()
{
    // The label shows native separators; converting them back yields the last folder that listed
    // successfully.
    m_chosen = QDir::fromNativeSeparators(folderLabel->text());
    accept();
}

void DirectoryForm::onCancel()
{
    m_chosen.clear();
    reject();
}

void DirectoryForm::done(int result)
{
    // Covers Escape, the close button and Cancel alike: only an accepted dialog keeps a chosen
    // folder.
    if (result != Accepted)
        m_chosen.clear();
    ModalForm::done(result);
}

} // namespace vx
