/*
 * Collects the settings for a randomly generated puzzle: the book it goes into, the grid's width
 * and height, title, description, picture, puzzle type, word density and complexity. The free
 * functions turn a typed book name into a .PBK path, create a missing book when the user agrees,
 * check a picture and pack it into an archive, list the books of a folder, and build the linked
 * size box and scroll bar pairs. Form_Load fills the dialog from the settings. onOk tidies the
 * sizes, accepts the book and then the picture, writes the settings back and accepts, and the
 * getters are read after exec. The destructor removes books this dialog created that still hold
 * only a header.
 */
#include "randomform.h"

#include "core/storage/bookfile.h"
#include "core/storage/filenames.h"
#include "core/storage/picturearchive.h"
#include "core/storage/plainfile.h"
#include "gui/platform/services.h"
#include "gui/state/mainmodule.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{

QString titleNew()
{
    return QCoreApplication::translate("vx::Randomform", "Build a New Puzzle");
}

bool isPath(const QString &name)
{
    // Both separators count, so a name typed either way is taken as a path and not as a bare name
    // in the book folder.
    return name.contains(u'/') || name.contains(u'\\');
}

// The leading whole number of a text, 0 when there is none (what the size boxes hold).
int leadingNumber(const QString &text)
{
    // Reading stops at the first non-digit. It also stops once the value passes 9999, so it never
    // exceeds 99999 and cannot overflow: "12ab" gives 12, and "" or "x5" gives 0.
    int value = 0;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit() || value > 9999)
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// A file of the folder named `name` without regard to case; the exact spelling wins.
// Folder part (with its trailing "/") and file-name part of a path written with "/".
std::pair<QString, QString> splitPath(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the folder is empty and the whole text is the name:
    // "a/b.pbk" gives {"a/", "b.pbk"}, and "b" gives {"", "b"}.
    const qsizetype slash = path.lastIndexOf(u'/');
    return {path.left(slash + 1), path.mid(slash + 1)};
}

QString withSlash(QString folder)
{
    folder = folder.trimmed();
    // An empty folder stays empty, so a path joined to it is a bare name and not one starting with
    // "/".
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool looksLikeMetafile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Fewer than 18 bytes cannot hold the header words read below, so such a file is refused
    // before any of them is indexed.
    const QByteArray head = file.read(18);
    if (head.size() < 18)
        return false;
    // Reads a 16-bit little-endian word starting at byte `at` of the header.
    auto word = [&](int at) {
        return static_cast<quint16>(static_cast<quint8>(head[at]) |
                                    (static_cast<quint8>(head[at + 1]) << 8));
    };
    // A placeable metafile starts with its key; a plain one with its type (memory or disk),
    // a header of nine words, and version 1 or 3.
    if (head.startsWith(QByteArrayLiteral("\xD7\xCD\xC6\x9A")))
        return true;
    return (word(0) == 1 || word(0) == 2) && word(2) == 9 &&
           (word(4) == 0x0100 || word(4) == 0x0300);
}

} // namespace

QString ResolveBookPath(const QString &typed, const QString &bookDir)
{
    // Backslashes become slashes before the split, so "Books\mine" splits into folder "Books/" and
    // name "mine".
    QString text = typed.trimmed();
    text.replace(u'\\', u'/');
    auto [folder, name] = splitPath(text);
    // A name that does not already end in .PBK (in any case) loses everything from its first dot
    // onwards and gets ".PBK": "mine.txt" and "mine.a.b" both become "mine.PBK".
    if (!name.endsWith(QLatin1String(".PBK"), Qt::CaseInsensitive)) {
        const qsizetype dot = name.indexOf(u'.');
        name = (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".PBK");
    }
    // A bare name goes into the book folder. Without a separator the split above already gave an
    // empty folder.
    if (!isPath(typed))
        folder = withSlash(bookDir);
    const QString existing = FindFileNoCase(folder, name);
    // A book that already exists keeps its spelling on disk. Otherwise the name is uppercased:
    // "mine" with book folder "C:/Books" and no such file gives "C:/Books/MINE.PBK".
    return folder + (existing.isEmpty() ? name.toUpper() : existing);
}

bool IsPictureFile(const QString &path)
{
    QImageReader reader(path);
    // Formats Qt's image plugins can read are accepted first; only if none can read the file does
    // the metafile header check decide.
    if (reader.canRead())
        return true;
    return looksLikeMetafile(path);
}

QString AcceptBuildBook(MainModule &m, const QString &typedName, bool *created)
{
    const QString typed = typedName.trimmed();
    // A name that ends in a separator, such as "C:/Books/", has no file part and is refused before
    // any path is resolved.
    if (splitPath(QString(typed).replace(u'\\', u'/')).second.isEmpty()) {
        m.reportError(QCoreApplication::translate("vx::Randomform",
                                                  "Choose or type the name of a puzzle book!"),
                      titleNew());
        return {};
    }
    const QString book = ResolveBookPath(typed, m.settings.BookDir);
    if (!FileExists(book)) {
        const Answer answer =
            m.AskYesNo(QCoreApplication::translate(
                           "vx::Randomform", "The puzzle book %1 does not exist!\nDo you wish to "
                                             "create a new book?")
                           .arg(book),
                       QCoreApplication::translate("vx::Randomform", "Puzzle Book Not Found"));
        // Declining the question returns an empty path just as an error does, so the caller keeps
        // the dialog open.
        if (answer != Answer::Yes)
            return {};
        // Records whether something already stood at the path, so a failed create removes only a
        // file it made itself, and *created is set only for a book that is truly new.
        const bool wasThere = QFileInfo::exists(book);
        // A true result from CreateBook is taken as failure here.
        if (CreateBook(book)) {
            if (!wasThere)
                QFile::remove(book);
            m.reportError(QCoreApplication::translate(
                              "vx::Randomform",
                              "An error has occured while creating a puzzle book!\nThe book "
                              "has not been created.  Make sure there is available\nhard "
                              "disk space!"),
                          QCoreApplication::translate("vx::Randomform", "File Error"));
            return {};
        }
        // `created` may be null for callers that do not track new books.
        if (created && !wasThere)
            *created = true;
    } else if (!WriteRefusal(book).isEmpty()) {
        m.reportError(QCoreApplication::translate(
                          "vx::Randomform",
                          "The puzzle book %1 cannot be written to!\nChoose another book, or "
                          "make this one writable.")
                          .arg(book),
                      titleNew());
        return {};
    }
    return book;
}

bool PackBuildPicture(MainModule &m, const QString &typed, const QString &archive)
{
    QString picture = typed.trimmed();
    if (!picture.isEmpty()) {
        // A typed path is used as it is, with backslashes turned into slashes; a bare name is
        // looked up in the application folder, keeping the spelling found on disk if there is one.
        if (isPath(picture)) {
            picture.replace(u'\\', u'/');
        } else {
            const QString found = FindFileNoCase(m.AppDir, picture);
            picture = withSlash(m.AppDir) + (found.isEmpty() ? picture : found);
        }
        // All checks on the typed picture come before the archive is touched, so a refused picture
        // leaves any archive in place.
        if (!FileExists(picture)) {
            m.reportError(QCoreApplication::translate("vx::Randomform",
                                                      "The picture file %1\ndoes not exist!")
                              .arg(picture),
                          titleNew());
            return false;
        }
        if (!IsPictureFile(picture)) {
            m.reportError(QCoreApplication::translate(
                              "vx::Randomform",
                              "The file %1 is not a picture!\nChoose a bitmap (.bmp), an icon "
                              "(.ico) or a metafile (.wmf).")
                              .arg(picture),
                          titleNew());
            return false;
        }
    }
    // An archive left over from an earlier build would otherwise go into this puzzle.
    QFile::remove(archive);
    // With no picture named, success means no archive exists, which is how a puzzle without a
    // picture is told apart.
    if (picture.isEmpty())
        return true;
    // A failed pack may leave a partial archive, so it is removed before the message.
    if (PackPicture(picture, archive) != PictureOk) {
        QFile::remove(archive);
        m.reportError(
            QCoreApplication::translate("vx::Randomform",
                                        "An error has occured processing the puzzle picture.\nMake "
                                        "sure you have free hard disk space."),
            titleNew());
        return false;
    }
    // An archive larger than kMaxPictureArchive is deleted and refused, so nothing oversized is
    // left for the build to pick up.
    if (QFileInfo(archive).size() > Randomform::kMaxPictureArchive) {
        QFile::remove(archive);
        m.reportError(
            QCoreApplication::translate(
                "vx::Randomform", "The picture chosen is too large!  Choose a smaller bitmap!"),
            titleNew());
        return false;
    }
    return true;
}

QStringList BookFolderBooks(const QString &bookDir)
{
    // Only plain files are listed, sorted by name without regard to case; the filter below then
    // keeps names ending in .PBK in any case.
    QStringList names =
        QDir(bookDir.trimmed()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &n) {
                                   return !n.endsWith(QLatin1String(".PBK"), Qt::CaseInsensitive);
                               }),
                names.end());
    return names;
}

SizeBox MakeSizeBox(QWidget *dialog, const char *boxName, const char *barName)
{
    SizeBox s;
    s.box = new QLineEdit(dialog);
    s.box->setObjectName(QLatin1String(boxName));
    // Two characters and digits only, so the box holds 0 to 99; values outside the grid's range
    // are pulled in by onSizeBoxFocusOut.
    s.box->setMaxLength(2);
    s.box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), s.box));
    // Wide enough for four zero digits plus a 12-pixel margin, whatever the dialog's font.
    s.box->setFixedWidth(dialog->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    s.bar = new QScrollBar(Qt::Vertical, dialog);
    s.bar->setObjectName(QLatin1String(barName));
    // The bar's range is the grid's range, so setValue outside it is clamped by Qt.
    s.bar->setRange(Randomform::kMinSide, Randomform::kMaxSide);
    // The arrow pointing up makes the grid larger.
    s.bar->setInvertedAppearance(true);
    // With both appearance and controls inverted, the up arrow and the Up key raise the value.
    s.bar->setInvertedControls(true);
    QLineEdit *box = s.box;
    // Only the bar writes to the box here; the box reaches the bar through onSizeBoxFocusOut,
    // which calls setValue.
    QObject::connect(s.bar, &QScrollBar::valueChanged, box,
                     [box](int value) { box->setText(QString::number(value)); });
    // The row has no parent until the dialog's grid layout takes it in.
    s.row = new QHBoxLayout;
    s.row->addWidget(s.box);
    s.row->addWidget(s.bar);
    s.row->addStretch();
    return s;
}

bool IsEnterPress(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    // Both the main Return key and the keypad Enter count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

Randomform::Randomform(MainModule &module, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
    , m(module)
{
    setObjectName(QStringLiteral("Randomform"));
    setWindowTitle(tr("Random Puzzle Generation"));

    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    auto label = [&](const QString &text, QWidget *buddy, const char *name) {
        auto *l = named(new QLabel(text, this), name);
        l->setBuddy(buddy);
        return l;
    };

    bookCombo = named(new QComboBox(this), "Combo1");
    // The combo is editable so a new book name can be typed, and NoInsert keeps typed names out of
    // its list.
    bookCombo->setEditable(true);
    bookCombo->setInsertPolicy(QComboBox::NoInsert);
    bookCombo->setMinimumContentsLength(32);
    bookLabel = label(tr("Puzzle &Book to Store Puzzle In:"), bookCombo, "BookLabel");
    bookList = named(new QListWidget(this), "File1");
    // The hidden list gets the same names as the combo in Form_Load but is never shown.
    bookList->hide();

    const SizeBox width = MakeSizeBox(this, "Text4", "VScroll1");
    widthEdit = width.box;
    widthBar = width.bar;
    widthLabel = label(tr("Puzzle &Width in Characters:"), widthEdit, "WidthLabel");
    const SizeBox height = MakeSizeBox(this, "Text5", "VScroll2");
    heightEdit = height.box;
    heightBar = height.bar;
    heightLabel = label(tr("Puzzle &Height in Characters:"), heightEdit, "HeightLabel");

    titleEdit = named(new QLineEdit(this), "Text2");
    titleEdit->setMaxLength(100);
    titleLabel = label(tr("Puzzle &Title:"), titleEdit, "TitleLabel");
    descriptionEdit = named(new QLineEdit(this), "Text3");
    descriptionEdit->setMaxLength(250);
    descriptionLabel = label(tr("Puzzle &Description:"), descriptionEdit, "DescriptionLabel");
    pictureEdit = named(new QLineEdit(this), "Text1");
    pictureLabel = label(tr("Puzzle &Picture"), pictureEdit, "PictureLabel");
    browseButton = named(new QToolButton(this), "SSRibbon1");
    // The button is checkable but onBrowse unchecks it at once, so it only flashes down while the
    // chooser runs.
    browseButton->setCheckable(true);
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browseButton->setToolTip(tr("Choose a picture file"));

    // Creates each radio button inside the group box and stores it through the pointer given, so
    // the member pointers are set as the groups are built; the three lists must have the same
    // length.
    auto frame = [&](const QString &title, const char *name, QList<QRadioButton **> options,
                     const QStringList &captions, const QStringList &names) {
        auto *box = named(new QGroupBox(title, this), name);
        auto *layout = new QVBoxLayout(box);
        for (int i = 0; i < options.size(); ++i) {
            *options[i] = new QRadioButton(captions[i], box);
            (*options[i])->setObjectName(names[i]);
            layout->addWidget(*options[i]);
        }
        return box;
    };
    typeGroup = frame(tr("Puzzle Type:"), "Frame1", {&letterPuzzleOption, &numberPuzzleOption},
                      {tr("Letter Puzzle"), tr("Number Puzzle")},
                      {QStringLiteral("Option3D1"), QStringLiteral("Option3D2")});
    densityGroup = frame(
        tr("Word Density:"), "Frame2",
        {&highDensityOption, &mediumDensityOption, &lowDensityOption},
        {tr("H&igh"), tr("&Medium"), tr("L&ow")},
        {QStringLiteral("Option3D3"), QStringLiteral("Option3D4"), QStringLiteral("Option3D5")});
    complexityGroup = frame(
        tr("Puzzle Complexity:"), "Frame3",
        {&highComplexityOption, &mediumComplexityOption, &lowComplexityOption},
        {tr("High"), tr("Medium"), tr("Low")},
        {QStringLiteral("SSOption1"), QStringLiteral("SSOption2"), QStringLiteral("SSOption3")});

    okButton = named(new QPushButton(tr("OK"), this), "Command3D1");
    cancelButton = named(new QPushButton(tr("Cancel"), this), "Command3D2");
    helpButton = named(new QPushButton(tr("Help"), this), "Command3D3");
    // No button is auto-default, so Enter is not taken by a focused button; the event filter turns
    // Enter in the edit fields into onOk.
    for (QPushButton *b : {okButton, cancelButton, helpButton})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(bookLabel, 0, 0, 1, 4);
    grid->addWidget(bookCombo, 1, 0, 1, 4);
    grid->addWidget(widthLabel, 2, 0, 1, 2);
    grid->addLayout(width.row, 3, 0, 1, 2);
    grid->addWidget(heightLabel, 2, 2, 1, 2);
    grid->addLayout(height.row, 3, 2, 1, 2);
    grid->addWidget(titleLabel, 4, 0, 1, 4);
    grid->addWidget(titleEdit, 5, 0, 1, 4);
    grid->addWidget(descriptionLabel, 6, 0, 1, 4);
    grid->addWidget(descriptionEdit, 7, 0, 1, 4);
    grid->addWidget(pictureLabel, 8, 0, 1, 4);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(pictureEdit);
    pictureRow->addWidget(browseButton);
    grid->addLayout(pictureRow, 9, 0, 1, 4);
    auto *frames = new QHBoxLayout;
    frames->addWidget(typeGroup);
    frames->addWidget(densityGroup);
    frames->addWidget(complexityGroup);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    connect(browseButton, &QToolButton::clicked, this, &Randomform::onBrowse);
    connect(okButton, &QPushButton::clicked, this, &Randomform::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &Randomform::onCancel);
    // Help starts at context 0, and setHelpContext changes it later.
    setHelpPage(m.help(), HelpHost::Context, 0);
    connect(helpButton, &QPushButton::clicked, this, &ModalForm::onHelp);
    // The filter is installed on the combo's own line edit as well as the combo, since typed keys
    // go to the line edit.
    for (QWidget *w :
         std::initializer_list<QWidget *>{bookCombo, bookCombo->lineEdit(), pictureEdit, titleEdit,
                                          descriptionEdit, widthEdit, heightEdit})
        w->installEventFilter(this);

    // Called last, because Form_Load fills widgets that must all exist by then.
    Form_Load();
}

Randomform::~Randomform()
{
    // A book this dialog created for a build that then never stored a puzzle (a refused
    // picture, a cancel, an abort) is not left behind empty.
    for (const QString &book : std::as_const(m_createdBooks)) {
        // A book that is still exactly kHeaderSize bytes received no puzzle. Only books listed in
        // m_createdBooks are checked, so books that were already there are never removed.
        if (QFileInfo(book).size() == kHeaderSize)
            QFile::remove(book);
    }
}

void Randomform::Form_Load()
{
    // The abort flag starts cleared for each opening of this dialog.
    m.AbortFlag = false;

    const QStringList names = BookFolderBooks(m.settings.BookDir);
    bookList->addItems(names);
    bookCombo->addItems(names);
    // The first book found is proposed; with none, the box stays empty so AcceptBuildBook asks for
    // a name.
    bookCombo->setEditText(names.isEmpty() ? QString() : names.first());

    // A damaged profile may hold any size; the dialog only offers what a grid can be.
    const int width = std::clamp<int>(m.settings.GridWidth, kMinSide, kMaxSide);
    const int height = std::clamp<int>(m.settings.GridHeight, kMinSide, kMaxSide);
    widthEdit->setText(QString::number(width));
    heightEdit->setText(QString::number(height));
    // The texts are also set directly, because setValue does not emit valueChanged when the bar
    // already holds that value.
    widthBar->setValue(width);
    heightBar->setValue(height);
    widthEdit->selectAll();
    heightEdit->selectAll();

    (m.settings.BuildPuzzleType == 1 ? letterPuzzleOption : numberPuzzleOption)->setChecked(true);
    // Density and complexity use 1 for high and 2 for medium, and any other value, including a
    // damaged one, selects low.
    const int density = m.settings.BuildDensity;
    (density == 1   ? highDensityOption
     : density == 2 ? mediumDensityOption
                    : lowDensityOption)
        ->setChecked(true);
    const int complexity = m.settings.BuildComplexity;
    (complexity == 1   ? highComplexityOption
     : complexity == 2 ? mediumComplexityOption
                       : lowComplexityOption)
        ->setChecked(true);

    MainModule::setDefaultPointer();
}

bool Randomform::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in any watched field runs onOk and is consumed, so it never reaches the dialog's
    // default handling.
    if (IsEnterPress(event)) {
        onOk();
        return true;
    }
    // Focus-out is passed on after its handling, so the field still loses focus normally.
    if (event->type() == QEvent::FocusOut) {
        if (watched == widthEdit)
            onSizeBoxFocusOut(widthEdit, widthBar);
        else if (watched == heightEdit)
            onSizeBoxFocusOut(heightEdit, heightBar);
    }
    return QDialog::eventFilter(watched, event);
}

void Randomform::onSizeBoxFocusOut(QLineEdit *box, QScrollBar *bar)
{
    // Out-of-range or non-numeric text is rewritten to the nearest bound: "x" reads as 0 and
    // becomes kMinSide, and the bar then follows the box.
    int value = leadingNumber(box->text());
    if (value > kMaxSide)
        box->setText(QString::number(value = kMaxSide));
    if (value < kMinSide)
        box->setText(QString::number(value = kMinSide));
    bar->setValue(value);
}

void Randomform::onBrowse()
{
    // A checkable tool button stays down after a click, so it is released before the chooser
    // opens.
    browseButton->setChecked(false);
    // A cancelled chooser keeps what was there.
    if (const std::optional<QString> chosen = m.dialogs().ChooseFile(FileKind::Picture))
        pictureEdit->setText(*chosen);
}

void Randomform::onCancel()
{
    reject();
}

void Randomform::onOk()
{
    // Enter presses OK without leaving a size box, so its rule is applied here as well.
    onSizeBoxFocusOut(widthEdit, widthBar);
    onSizeBoxFocusOut(heightEdit, heightBar);

    bool created = false;
    // The book is accepted before the picture. A book created here is remembered right away, so
    // the destructor can remove it if the picture is then refused or the dialog cancelled.
    const QString book = AcceptBuildBook(m, bookCombo->currentText(), &created);
    if (book.isEmpty()) {
        bookCombo->setFocus();
        return;
    }
    if (created)
        m_createdBooks << book;
    // The archive goes to the module's temporary picture path, which runEditor and the build read.
    if (!PackBuildPicture(m, pictureEdit->text(), m.tempPicturePath())) {
        pictureEdit->setFocus();
        return;
    }

    // Showing the resolved path means bookPath() later returns the same file that was checked
    // here.
    bookCombo->setEditText(book);
    // Written as 1, 2 or 3, the same codes Form_Load reads back.
    const int density = highDensityOption->isChecked()     ? 1
                        : mediumDensityOption->isChecked() ? 2
                                                           : 3;
    ChangeSetting(m.profile, m.settings, &Settings::GridWidth, static_cast<qint16>(gridWidth()));
    ChangeSetting(m.profile, m.settings, &Settings::GridHeight, static_cast<qint16>(gridHeight()));
    ChangeSetting(m.profile, m.settings, &Settings::BuildPuzzleType,
                  static_cast<qint16>(letterPuzzleOption->isChecked() ? 1 : 2));
    ChangeSetting(m.profile, m.settings, &Settings::BuildDensity, static_cast<qint16>(density));
    accept();
}

QString Randomform::bookPath() const
{
    const QString book = bookCombo->currentText().trimmed();
    if (isPath(book))
        return QString(book).replace(u'\\', u'/');
    // A bare name is joined to the book folder as typed, with no .PBK added; after onOk the box
    // holds the resolved path, so that path is returned.
    return withSlash(m.settings.BookDir) + book;
}

int Randomform::gridWidth() const
{
    // Clamped again because the text can be read without a focus-out having tidied it.
    return std::clamp(leadingNumber(widthEdit->text()), kMinSide, kMaxSide);
}

int Randomform::gridHeight() const
{
    return std::clamp(leadingNumber(heightEdit->text()), kMinSide, kMaxSide);
}

bool Randomform::letterPuzzle() const
{
    return letterPuzzleOption->isChecked();
}

int Randomform::cellsPerWord() const
{
    // Returns 7, 8 or 9 for high, medium or low density; a lower number gives more words to a grid
    // of the same size.
    return highDensityOption->isChecked() ? 7 : mediumDensityOption->isChecked() ? 8 : 9;
}

int Randomform::complexity() const
{
    // Returns 1, 2 or 3 for high, medium or low.
    return highComplexityOption->isChecked() ? 1 : mediumComplexityOption->isChecked() ? 2 : 3;
}

void Randomform::setHelpContext(int context)
{
    setHelpPage(m.help(), HelpHost::Context, context);
}

} // namespace vx
