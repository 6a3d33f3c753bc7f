#include "paths.h"

#include "core/storage/settings.h"
#include "gui/dialogs/dialogbuttons.h"
#include "gui/platform/folderlists.h"
#include "gui/platform/screencentre.h"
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
    : QDialog(parent)
    , m(module)
{
    setObjectName(QStringLiteral("Paths"));
    setWindowTitle(tr("Set Paths"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    m.DialogOpen = 1;

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Label1 = new QLabel(tr("Path for Vexillograndiana! Puzzle Books (*.pbk):"), this);
    Label1->setBuddy(Text1);
    Label3 = new QLabel(tr("Path for Vexillograndiana! Sound Files (*.WAV):"), this);
    Label3->setBuddy(Text2);
    auto *grid = new QGridLayout;
    QLineEdit *boxes[2] = {Text1, Text2};
    QLabel *labels[2] = {Label1, Label3};
    for (int i = 0; i < 2; ++i) {
        SSRibbon1[i] =
            new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), this);
        SSRibbon1[i]->setObjectName(QStringLiteral("SSRibbon1_%1").arg(i));
        SSRibbon1[i]->setToolTip(tr("Choose a directory"));
        SSRibbon1[i]->setAutoDefault(false);
        connect(SSRibbon1[i], &QPushButton::clicked, this, [this, i] { SSRibbon1_MouseUp(i); });
        grid->addWidget(labels[i], 2 * i, 0, 1, 2);
        grid->addWidget(boxes[i], 2 * i + 1, 0);
        grid->addWidget(SSRibbon1[i], 2 * i + 1, 1);
        boxes[i]->installEventFilter(this);
    }
    Command3D1 = dialogButton(this, QStyle::SP_DialogOkButton, tr("OK"), "Command3D1", true);
    Command3D2 = dialogButton(this, QStyle::SP_DialogCancelButton, tr("Cancel"), "Command3D2");
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({Command3D1, Command3D2}));
    setMinimumWidth(460);
    connect(Command3D1, &QPushButton::clicked, this, &Paths::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Paths::reject);

    Text1->setText(fixedText(m.settings.BookDir));
    Text2->setText(fixedText(m.settings.WaveDir));
    MainModule::setDefaultPointer();
}

void Paths::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

bool Paths::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command3D1_Click();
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

void Paths::SSRibbon1_MouseUp(int index)
{
    QLineEdit *box = index == 0 ? Text1 : Text2;
    DirectoryForm chooser(m, normalise(box->text(), index == 0 ? m.AppDir : m.sharedDir), this);
    chooser.exec();
    m.DialogOpen = 1;
    // Folders keep their spelling: on most file systems case tells two folders apart.
    if (!chooser.chosenFolder().isEmpty())
        box->setText(chooser.chosenFolder());
}

void Paths::Command3D1_Click()
{
    const QString books = fixedText(normalise(Text1->text(), m.AppDir));
    const QString waves = fixedText(normalise(Text2->text(), m.sharedDir));
    // Each folder must be there before either is kept, in memory or in the file.
    for (const QString &dir : {books, waves}) {
        if (!CanListFolder(dir)) {
            m.reportError(tr("The path %1 does not exist!  Try again!").arg(dir), tr("Set Paths"));
            m.DialogOpen = 1;
            return;
        }
    }
    ChangeSetting(m.profile, m.settings, &Settings::BookDir, books);
    ChangeSetting(m.profile, m.settings, &Settings::WaveDir, waves);
    accept();
}

void Paths::done(int result)
{
    m.DialogOpen = 0;
    QDialog::done(result);
}

} // namespace vx
