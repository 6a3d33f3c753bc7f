#include "openform.h"

#include "core/storage/bookfile.h"
#include "gui/dialogs/dialogframe.h"
#include "gui/platform/folderlists.h"
#include "gui/state/mainmodule.h"
#include "paint/wmfrenderer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{

constexpr int kPathRole = Qt::UserRole;

bool hasWildcard(const QString &text)
{
    return text.contains(u'*') || text.contains(u'?');
}

bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

OpenForm::ModeText OpenForm::modeText(int mode)
{
    switch (mode) {
    case 2:
        return {tr("Select a WAV File"), QStringLiteral("*.wav"), {tr("Wav files (*.wav)")}};
    case 3:
        return {
            tr("Select an ASCII Text File"), QStringLiteral("*.txt"), {tr("Text files (*.txt)")}};
    case 4:
        return {tr("Select a Picture File"),
                QStringLiteral("*.bmp;*.wmf;*.ico"),
                {tr("All Picture Files (*.bmp;*.wmf;*.ico)"), tr("Bitmap files (*.bmp)"),
                 tr("Metafiles (*.wmf)"), tr("Icons (*.ico)")}};
    default:
        return {tr("Select a Puzzle Book"), QStringLiteral("*.pbk"), {tr("Puzzle books (*.pbk)")}};
    }
}

QImage OpenForm::loadPicture(const QString &path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0)
        return WmfRenderer::renderFile(path);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

OpenForm::OpenForm(MainModule &module, QWidget *parent)
    : ModalForm(parent)
    , m(module)
{
    setObjectName(QStringLiteral("OpenForm"));
    m.DialogOpen = 1;
    m_mode = m.FileDialogMode >= 1 && m.FileDialogMode <= 4 ? m.FileDialogMode : 1;
    const ModeText text = modeText(m_mode);
    setWindowTitle(text.caption);

    auto label = [this](const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(buddy);
        // Lists do not take their name from a buddy label: they are given it.
        buddy->setAccessibleName(QString(caption).remove(u'&'));
        return l;
    };

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    // The name box above it has the "File Name" label; the list is named for itself.
    File1->setAccessibleName(tr("Files"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    DirLabel = new QLabel(this);
    DirLabel->setObjectName(QStringLiteral("DirLabel"));
    DirLabel->setTextFormat(Qt::PlainText);
    DirLabel->setMinimumWidth(200);
    // A deep folder, or a larger font, breaks the path after its slashes instead of cutting it.
    DirLabel->setWordWrap(true);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(tr("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAutoDefault(false);

    PreviewLabel = new QLabel(tr("Picture Preview:"), this);
    PreviewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    PreviewLabel->setBuddy(Picture1);
    Picture1->setFixedSize(160, 160);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAlignment(Qt::AlignCenter);
    Check1 = new QCheckBox(tr("&Preview"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);

    auto *names = new QVBoxLayout;
    names->addWidget(label(tr("File &Name:"), Text1));
    names->addWidget(Text1);
    names->addWidget(File1, 1);
    names->addWidget(label(tr("List Files of &Type:"), Combo1));
    names->addWidget(Combo1);
    auto *folders = new QVBoxLayout;
    folders->addWidget(label(tr("&Directories:"), Dir1));
    folders->addWidget(DirLabel);
    folders->addWidget(Dir1, 1);
    folders->addWidget(label(tr("Dri&ves:"), Drive1));
    folders->addWidget(Drive1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    buttons->addStretch();
    buttons->addWidget(PreviewLabel);
    buttons->addWidget(Picture1);
    buttons->addWidget(Check1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(names, 1);
    layout->addLayout(folders, 1);
    layout->addLayout(buttons);
    resize(620, 340);

    const bool picture = m_mode == 4;
    PreviewLabel->setVisible(picture);
    Picture1->setVisible(picture);
    Check1->setVisible(picture);

    // Form load: the type list, the name box showing the pattern, and the starting folder.
    Combo1->addItems(text.types);
    Combo1->setCurrentIndex(0);
    m_pattern = text.pattern;
    Text1->setText(text.pattern);
    Text1->selectAll();
    Text1->setFocus();
    fillDrives();

    // Books start in the book folder and sounds in the sound folder, where they are kept.
    QString start;
    QString home = m_mode == 1 ? m.settings.BookDir : m_mode == 2 ? m.settings.WaveDir : QString();
    while (home.endsWith(u' '))
        home.chop(1);
    if (!home.isEmpty() && CanListFolder(home))
        start = home;
    else if (CanListFolder(QDir::currentPath()))
        start = QDir::currentPath();
    else
        start = QDir::homePath();
    setDirectory(start);

    connect(OKButton, &QPushButton::clicked, this, &OpenForm::OK_Click);
    connect(CancelButton, &QPushButton::clicked, this, &OpenForm::reject);
    connect(HelpButton, &QPushButton::clicked, this, &OpenForm::Help_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &OpenForm::Combo1_Click);
    connect(Drive1, &QComboBox::activated, this, &OpenForm::Drive1_Change);
    connect(Dir1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Dir1_Change(item->data(kPathRole).toString()); });
    // A file is chosen by clicking it or moving to it with the keys, both of which select
    // it; the list making its first entry current when it takes the focus does not count.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling && File1->currentItem() && File1->currentItem()->isSelected())
            File1_Click();
    });
    connect(File1, &QListWidget::itemClicked, this, &OpenForm::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] {
        File1_Click();
        OK_Click();
    });
    connect(Check1, &QCheckBox::toggled, this, &OpenForm::Check1_Click);
    Text1->installEventFilter(this);
    Dir1->installEventFilter(this);
}

bool OpenForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && isEnter(event)) {
        Text1_Enter();
        return true;
    }
    // Enter in the folder list opens the folder instead of pressing OK.
    if (watched == Dir1 && isEnter(event)) {
        if (QListWidgetItem *item = Dir1->currentItem())
            Dir1_Change(item->data(kPathRole).toString());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OpenForm::fillDrives()
{
    m_filling = true;
    FillDriveBox(Drive1);
    m_filling = false;
}

void OpenForm::selectDriveOf(const QString &path)
{
    SelectDriveOf(Drive1, path);
}

bool OpenForm::setDirectory(const QString &path)
{
    const QString dir = QDir::cleanPath(QDir(path).absolutePath());
    if (!CanListFolder(dir)) {
        m.reportError(tr("The folder %1 cannot be read!\nChoose another folder.").arg(dir),
                      tr("Directory Error"));
        m.DialogOpen = 1;
        return false;
    }
    m_dir = dir;
    DirLabel->setText(dir);

    FillFolderList(Dir1, dir);
    selectDriveOf(dir);
    fillFiles();
    return true;
}

void OpenForm::fillFiles()
{
    QStringList filters;
    for (const QString &part : m_pattern.split(u';')) {
        const QString p = part.trimmed();
        if (!p.isEmpty())
            filters << p;
    }
    // Patterns match without regard to case, as the names on the old disks did.
    const QStringList files =
        QDir(m_dir).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_filling = true;
    File1->clear();
    File1->addItems(files);
    m_filling = false;
}

void OpenForm::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    fillFiles();
}

void OpenForm::Combo1_Click()
{
    const QString type = Combo1->currentText();
    const qsizetype open = type.indexOf(u'(');
    const qsizetype close = type.indexOf(u')', open + 1);
    if (open >= 0 && close > open)
        setPattern(type.mid(open + 1, close - open - 1));
}

void OpenForm::Drive1_Change()
{
    const QString root = Drive1->currentData(kPathRole).toString();
    if (!CanListFolder(root)) {
        m.reportError(tr("The drive %1 cannot be read!\nChoose another drive.").arg(root),
                      tr("Drive Error"));
        m.DialogOpen = 1;
        selectDriveOf(m_dir);
        return;
    }
    if (!setDirectory(root))
        selectDriveOf(m_dir);
}

void OpenForm::Dir1_Change(const QString &path)
{
    if (path.isEmpty() || path == m_dir)
        return;
    setDirectory(path);
}

void OpenForm::File1_Click()
{
    const QListWidgetItem *item = File1->currentItem();
    if (!item)
        return;
    Text1->setText(item->text());
    if (m_mode == 4 && Check1->isChecked())
        showPreview(item->text());
}

void OpenForm::Check1_Click()
{
    const QListWidgetItem *item = File1->currentItem();
    if (Check1->isChecked() && item)
        showPreview(item->text());
    else
        Picture1->clear();
}

void OpenForm::showPreview(const QString &file)
{
    Picture1->clear();
    const QString suffix = QFileInfo(file).suffix().toUpper();
    if (suffix != QLatin1String("BMP") && suffix != QLatin1String("WMF") &&
        suffix != QLatin1String("ICO"))
        return;
    const QImage image = loadPicture(QDir(m_dir).filePath(file));
    if (image.isNull())
        return;
    const QSize box = Picture1->contentsRect().size();
    Picture1->setPixmap(
        QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void OpenForm::Text1_Enter()
{
    const QString text = Text1->text();
    if (hasWildcard(text))
        setPattern(text.trimmed());
    else
        OK_Click();
}

void OpenForm::OK_Click()
{
    const QString name = Text1->text().trimmed();
    if (name.isEmpty() || hasWildcard(name)) {
        m.reportError(tr("No filename has been specified.  Choose a filename from "
                         "the filelist."),
                      tr("Missing Filename"));
        m.DialogOpen = 1;
        Text1->setFocus();
        return;
    }
    // A name with a folder in it is a path: taken as typed when it is a full one, otherwise
    // from the folder shown. A bare name is a file of the folder shown.
    QString path;
    if (QDir::isAbsolutePath(name))
        path = name;
    else
        path = m_dir.endsWith(u'/') ? m_dir + name : m_dir + u'/' + name;
    if (!FileExists(path)) {
        m.reportError(tr("The specified file does not exist!  Choose a file from "
                         "the filelist!"),
                      tr("File not found"));
        m.DialogOpen = 1;
        Text1->setFocus();
        return;
    }
    m_chosenPath = path;
    accept();
}

void OpenForm::Help_Click()
{
    m.help().showHelp(HelpHost::Contents);
}

void OpenForm::done(int result)
{
    m.DialogOpen = 0;
    QDialog::done(result);
}

} // namespace vx
