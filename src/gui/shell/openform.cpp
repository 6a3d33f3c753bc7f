/*
 * A file-open dialog with a name box, a file list, a type list, a folder list and a drive list;
 * the module's FileDialogMode picks book, WAV, text or picture mode, which sets the caption,
 * pattern and types. Choosing a type, drive or folder changes m_pattern or m_dir and refills the
 * file list through fillFiles. Choosing a file copies its name into the name box and, in picture
 * mode, previews it. OK, Enter on a plain name, or a double-click builds the full path, checks
 * that the file exists and accepts with it in m_chosenPath.
 */
#include "openform.h"

#include "core/storage/bookfile.h"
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

// Folder list entries and drive box entries are read back through this role for the path they
// stand for; their text is only what is shown.
constexpr int kPathRole = Qt::UserRole;

// A name holding * or ? is a pattern to filter the list by, not a file to open; onNameEntered and
// onOk both test for it.
bool hasWildcard(const QString &text)
{
    return text.contains(u'*') || text.contains(u'?');
}

// True only for a key press of the main Return key or the keypad Enter key; releases and other
// events give false.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Modes 2 to 4 are WAV, text and picture; any other number, 1 included, gives the puzzle book
// text. A pattern may hold several parts split by ';', and each type carries its pattern in
// brackets for onTypeChosen to read.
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

// The suffix test ignores case, so "PIC.WMF" is drawn by WmfRenderer too. Other files are decoded
// by their content rather than their extension; a file that cannot be read gives a null image.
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
    // A mode outside 1 to 4 falls back to 1, the puzzle book.
    m_mode = m.FileDialogMode >= 1 && m.FileDialogMode <= 4 ? m.FileDialogMode : 1;
    const ModeText text = modeText(m_mode);
    setWindowTitle(text.caption);

    // The '&' that marks the shortcut key is dropped from the accessible name, so "File &Name:"
    // names its box "File Name:".
    auto label = [this](const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(buddy);
        // Lists do not take their name from a buddy label: they are given it.
        buddy->setAccessibleName(QString(caption).remove(u'&'));
        return l;
    };

    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("Text1"));
    fileList = new QListWidget(this);
    fileList->setObjectName(QStringLiteral("File1"));
    // The name box above it has the "File Name" label; the list is named for itself.
    fileList->setAccessibleName(tr("Files"));
    typeCombo = new QComboBox(this);
    typeCombo->setObjectName(QStringLiteral("Combo1"));
    folderLabel = new QLabel(this);
    folderLabel->setObjectName(QStringLiteral("DirLabel"));
    folderLabel->setTextFormat(Qt::PlainText);
    folderLabel->setMinimumWidth(200);
    // A deep folder, or a larger font, breaks the path after its slashes instead of cutting it.
    folderLabel->setWordWrap(true);
    folderList = new QListWidget(this);
    folderList->setObjectName(QStringLiteral("Dir1"));
    driveCombo = new QComboBox(this);
    driveCombo->setObjectName(QStringLiteral("Drive1"));

    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Cancel and Help never become the default when they take the focus, so Enter elsewhere
    // presses OK.
    cancelButton->setAutoDefault(false);
    helpButton = new QPushButton(tr("&Help"), this);
    helpButton->setObjectName(QStringLiteral("HelpButton"));
    helpButton->setAutoDefault(false);

    previewCaption = new QLabel(tr("Picture Preview:"), this);
    previewCaption->setObjectName(QStringLiteral("PreviewLabel"));
    previewPicture = new QLabel(this);
    previewPicture->setObjectName(QStringLiteral("Picture1"));
    previewCaption->setBuddy(previewPicture);
    // showPreview scales each picture to fit inside this fixed box.
    previewPicture->setFixedSize(160, 160);
    previewPicture->setFrameShape(QFrame::Box);
    previewPicture->setAlignment(Qt::AlignCenter);
    previewCheck = new QCheckBox(tr("&Preview"), this);
    previewCheck->setObjectName(QStringLiteral("Check1"));
    previewCheck->setChecked(true);

    auto *names = new QVBoxLayout;
    names->addWidget(label(tr("File &Name:"), nameEdit));
    names->addWidget(nameEdit);
    names->addWidget(fileList, 1);
    names->addWidget(label(tr("List Files of &Type:"), typeCombo));
    names->addWidget(typeCombo);
    auto *folders = new QVBoxLayout;
    folders->addWidget(label(tr("&Directories:"), folderList));
    folders->addWidget(folderLabel);
    folders->addWidget(folderList, 1);
    folders->addWidget(label(tr("Dri&ves:"), driveCombo));
    folders->addWidget(driveCombo);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    buttons->addStretch();
    buttons->addWidget(previewCaption);
    buttons->addWidget(previewPicture);
    buttons->addWidget(previewCheck);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(names, 1);
    layout->addLayout(folders, 1);
    layout->addLayout(buttons);
    resize(620, 340);

    // The preview caption, box and check box are shown only in picture mode.
    const bool picture = m_mode == 4;
    previewCaption->setVisible(picture);
    previewPicture->setVisible(picture);
    previewCheck->setVisible(picture);

    // Form load: the type list, the name box showing the pattern, and the starting folder.
    typeCombo->addItems(text.types);
    typeCombo->setCurrentIndex(0);
    m_pattern = text.pattern;
    nameEdit->setText(text.pattern);
    // The pattern is selected so that typing a name replaces it.
    nameEdit->selectAll();
    nameEdit->setFocus();
    fillDrives();

    // Books start in the book folder and sounds in the sound folder, where they are kept.
    QString start;
    // Only book and WAV modes have a home folder. Trailing spaces are cut from the setting, so
    // "C:/Books  " becomes "C:/Books"; an empty or unreadable one falls back to the current
    // folder, then to the home folder.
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

    connect(okButton, &QPushButton::clicked, this, &OpenForm::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &OpenForm::reject);
    setHelpPage(m.help(), HelpHost::Contents);
    connect(helpButton, &QPushButton::clicked, this, &ModalForm::onHelp);
    // The first type was made current before this connection, so loading the form does not refill
    // the list a second time.
    connect(typeCombo, &QComboBox::currentIndexChanged, this, &OpenForm::onTypeChosen);
    connect(driveCombo, &QComboBox::activated, this, &OpenForm::onDriveChosen);
    connect(folderList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { onFolderChosen(item->data(kPathRole).toString()); });
    // A file is chosen by clicking it or moving to it with the keys, both of which select
    // it; the list making its first entry current when it takes the focus does not count.
    connect(fileList, &QListWidget::itemSelectionChanged, this, [this] {
        // m_filling is set while fillFiles clears and refills the list, so the selection changes
        // that causes are not taken as choices.
        if (!m_filling && fileList->currentItem() && fileList->currentItem()->isSelected())
            onFileChosen();
    });
    // A click on the item already selected changes no selection, so clicks are handled as well; a
    // click that does change it runs onFileChosen twice, which only repeats the copy and the
    // preview.
    connect(fileList, &QListWidget::itemClicked, this, &OpenForm::onFileChosen);
    // A double-click picks the file and tries OK in one step.
    connect(fileList, &QListWidget::itemDoubleClicked, this, [this] {
        onFileChosen();
        onOk();
    });
    connect(previewCheck, &QCheckBox::toggled, this, &OpenForm::onPreviewToggled);
    nameEdit->installEventFilter(this);
    folderList->installEventFilter(this);
}

bool OpenForm::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the Enter key from also reaching the default OK button.
    if (watched == nameEdit && isEnter(event)) {
        onNameEntered();
        return true;
    }
    // Enter in the folder list opens the folder instead of pressing OK.
    if (watched == folderList && isEnter(event)) {
        if (QListWidgetItem *item = folderList->currentItem())
            onFolderChosen(item->data(kPathRole).toString());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OpenForm::fillDrives()
{
    m_filling = true;
    FillDriveBox(driveCombo);
    m_filling = false;
}

void OpenForm::selectDriveOf(const QString &path)
{
    SelectDriveOf(driveCombo, path);
}

bool OpenForm::setDirectory(const QString &path)
{
    // The stored folder and the label are absolute with no '.' or '..' parts: "/a/b/../c" becomes
    // "/a/c".
    const QString dir = QDir::cleanPath(QDir(path).absolutePath());
    // On a folder that cannot be listed, m_dir and every list keep the old folder; callers use the
    // false result to put the drive box back.
    if (!CanListFolder(dir)) {
        m.reportError(tr("The folder %1 cannot be read!\nChoose another folder.").arg(dir),
                      tr("Directory Error"));
        return false;
    }
    m_dir = dir;
    folderLabel->setText(dir);

    // fillFiles lists m_dir, so m_dir has to be set before this point.
    FillFolderList(folderList, dir);
    selectDriveOf(dir);
    fillFiles();
    return true;
}

void OpenForm::fillFiles()
{
    QStringList filters;
    // Parts are trimmed and empty ones dropped: "*.bmp; *.wmf;" gives two filters. An empty filter
    // list makes entryList list every file.
    for (const QString &part : m_pattern.split(u';')) {
        const QString p = part.trimmed();
        if (!p.isEmpty())
            filters << p;
    }
    // Patterns match without regard to case, as the names on the old disks did.
    const QStringList files =
        QDir(m_dir).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_filling = true;
    fileList->clear();
    fileList->addItems(files);
    m_filling = false;
}

void OpenForm::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    fillFiles();
}

void OpenForm::onTypeChosen()
{
    const QString type = typeCombo->currentText();
    // The pattern is what lies between the first '(' and the next ')': "Bitmap files (*.bmp)"
    // gives "*.bmp". A type with no brackets leaves the pattern as it was.
    const qsizetype open = type.indexOf(u'(');
    const qsizetype close = type.indexOf(u')', open + 1);
    if (open >= 0 && close > open)
        setPattern(type.mid(open + 1, close - open - 1));
}

void OpenForm::onDriveChosen()
{
    const QString root = driveCombo->currentData(kPathRole).toString();
    // An unreadable drive is reported and the box goes back to the drive of the folder shown; so
    // does a drive whose root setDirectory refuses.
    if (!CanListFolder(root)) {
        m.reportError(tr("The drive %1 cannot be read!\nChoose another drive.").arg(root),
                      tr("Drive Error"));
        selectDriveOf(m_dir);
        return;
    }
    if (!setDirectory(root))
        selectDriveOf(m_dir);
}

void OpenForm::onFolderChosen(const QString &path)
{
    // An empty path or the folder already shown does nothing, so there is no needless refill.
    if (path.isEmpty() || path == m_dir)
        return;
    setDirectory(path);
}

void OpenForm::onFileChosen()
{
    const QListWidgetItem *item = fileList->currentItem();
    if (!item)
        return;
    nameEdit->setText(item->text());
    // A preview is drawn only in picture mode with Preview checked.
    if (m_mode == 4 && previewCheck->isChecked())
        showPreview(item->text());
}

void OpenForm::onPreviewToggled()
{
    // Checking Preview shows the file that is current, if any; unchecking it clears the box.
    const QListWidgetItem *item = fileList->currentItem();
    if (previewCheck->isChecked() && item)
        showPreview(item->text());
    else
        previewPicture->clear();
}

void OpenForm::showPreview(const QString &file)
{
    previewPicture->clear();
    // The suffix is compared in upper case, so any case matches; a file with another suffix, or
    // one that cannot be decoded, leaves the box empty.
    const QString suffix = QFileInfo(file).suffix().toUpper();
    if (suffix != QLatin1String("BMP") && suffix != QLatin1String("WMF") &&
        suffix != QLatin1String("ICO"))
        return;
    const QImage image = loadPicture(QDir(m_dir).filePath(file));
    if (image.isNull())
        return;
    // The picture keeps its shape inside the box's contents: a picture twice as wide as it is high
    // fills the box's width at half its height.
    const QSize box = previewPicture->contentsRect().size();
    previewPicture->setPixmap(
        QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void OpenForm::onNameEntered()
{
    // Enter on a name with a wildcard makes the typed text the pattern and refills the list; any
    // other name is treated as OK.
    const QString text = nameEdit->text();
    if (hasWildcard(text))
        setPattern(text.trimmed());
    else
        onOk();
}

void OpenForm::onOk()
{
    const QString name = nameEdit->text().trimmed();
    // An empty name, or one that is still a pattern, is refused and the focus goes back to the
    // name box.
    if (name.isEmpty() || hasWildcard(name)) {
        m.reportError(tr("No filename has been specified.  Choose a filename from "
                         "the filelist."),
                      tr("Missing Filename"));
        nameEdit->setFocus();
        return;
    }
    // A name with a folder in it is a path: taken as typed when it is a full one, otherwise
    // from the folder shown. A bare name is a file of the folder shown.
    QString path;
    // With m_dir "/books", "sub/a.pbk" becomes "/books/sub/a.pbk"; a folder that already ends in a
    // slash, such as "/", gets no second one.
    if (QDir::isAbsolutePath(name))
        path = name;
    else
        path = m_dir.endsWith(u'/') ? m_dir + name : m_dir + u'/' + name;
    // m_chosenPath is set only when the file exists, and before accept so it is ready when the
    // dialog ends.
    if (!FileExists(path)) {
        m.reportError(tr("The specified file does not exist!  Choose a file from "
                         "the filelist!"),
                      tr("File not found"));
        nameEdit->setFocus();
        return;
    }
    m_chosenPath = path;
    accept();
}

} // namespace vx
