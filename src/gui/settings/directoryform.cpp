#include "directoryform.h"

#include "gui/platform/folderlists.h"
#include "gui/platform/screencentre.h"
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
    : QDialog(parent)
    , m(module)
{
    setObjectName(QStringLiteral("DirectoryForm"));
    setWindowTitle(tr("Choose a directory"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    m.DialogOpen = 1;

    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Label1 = new QLabel(tr("&Directories:"), this);
    Label1->setBuddy(Dir1);
    Label3 = new QLabel(tr("Dri&ves"), this);
    Label3->setBuddy(Drive1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    SSCommand1 = new QPushButton(tr("OK"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setDefault(true);
    SSCommand2 = new QPushButton(tr("Cancel"), this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setAutoDefault(false);

    auto *lists = new QVBoxLayout;
    lists->addWidget(Label1);
    lists->addWidget(Label2);
    lists->addWidget(Dir1, 1);
    lists->addWidget(Label3);
    lists->addWidget(Drive1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(SSCommand1);
    buttons->addWidget(SSCommand2);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(420, 340);

    FillDriveBox(Drive1);
    const QString begin = CanListFolder(start) ? start : QDir::currentPath();
    Dir1_Change(begin);
    m_drive = Drive1->currentData().toString();

    connect(Drive1, &QComboBox::activated, this, &DirectoryForm::Drive1_Change);
    connect(Dir1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Dir1_Change(item->data(Qt::UserRole).toString()); });
    connect(SSCommand1, &QPushButton::clicked, this, &DirectoryForm::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &DirectoryForm::SSCommand2_Click);
    Dir1->installEventFilter(this);
    MainModule::setDefaultPointer();
}

void DirectoryForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

bool DirectoryForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter opens the highlighted folder rather than pressing OK.
    if (watched == Dir1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const QListWidgetItem *item = Dir1->currentItem())
                Dir1_Change(item->data(Qt::UserRole).toString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DirectoryForm::Dir1_Change(const QString &path)
{
    const QString dir = QDir::cleanPath(QDir(path).absolutePath());
    if (!CanListFolder(dir))
        return;
    FillFolderList(Dir1, dir);
    SelectDriveOf(Drive1, dir);
    Label2->setText(QDir::toNativeSeparators(dir));
}

void DirectoryForm::Drive1_Change()
{
    MainModule::setHourglass();
    const QString root = Drive1->currentData().toString();
    if (!CanListFolder(root)) {
        MainModule::setDefaultPointer();
        m.reportError(tr("The selected drive is not active! Make sure a disk is in "
                         "the drive!"),
                      tr("Drive Error"));
        m.DialogOpen = 1;
        SelectDriveOf(Drive1, m_drive);
        return;
    }
    Dir1_Change(root);
    m_drive = root;
    MainModule::setDefaultPointer();
}

void DirectoryForm::SSCommand1_Click()
{
    m_chosen = QDir::fromNativeSeparators(Label2->text());
    accept();
}

void DirectoryForm::SSCommand2_Click()
{
    m_chosen.clear();
    reject();
}

void DirectoryForm::done(int result)
{
    if (result != Accepted)
        m_chosen.clear();
    m.DialogOpen = 0;
    QDialog::done(result);
}

} // namespace vx
