#include "randomform.h"

#include "core/storage/bookfile.h"
#include "core/storage/filenames.h"
#include "core/storage/picturearchive.h"
#include "core/storage/plainfile.h"
#include "gui/platform/screencentre.h"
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
    return name.contains(u'/') || name.contains(u'\\');
}

// The leading whole number of a text, 0 when there is none (what the size boxes hold).
int leadingNumber(const QString &text)
{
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
    const qsizetype slash = path.lastIndexOf(u'/');
    return {path.left(slash + 1), path.mid(slash + 1)};
}

QString withSlash(QString folder)
{
    folder = folder.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool looksLikeMetafile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(18);
    if (head.size() < 18)
        return false;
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
    QString text = typed.trimmed();
    text.replace(u'\\', u'/');
    auto [folder, name] = splitPath(text);
    if (!name.endsWith(QLatin1String(".PBK"), Qt::CaseInsensitive)) {
        const qsizetype dot = name.indexOf(u'.');
        name = (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".PBK");
    }
    if (!isPath(typed))
        folder = withSlash(bookDir);
    const QString existing = FindFileNoCase(folder, name);
    return folder + (existing.isEmpty() ? name.toUpper() : existing);
}

bool IsPictureFile(const QString &path)
{
    QImageReader reader(path);
    if (reader.canRead())
        return true;
    return looksLikeMetafile(path);
}

QString AcceptBuildBook(MainModule &m, const QString &typedName, bool *created)
{
    const QString typed = typedName.trimmed();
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
        if (answer != Answer::Yes)
            return {};
        const bool wasThere = QFileInfo::exists(book);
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
        if (isPath(picture)) {
            picture.replace(u'\\', u'/');
        } else {
            const QString found = FindFileNoCase(m.AppDir, picture);
            picture = withSlash(m.AppDir) + (found.isEmpty() ? picture : found);
        }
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
    if (picture.isEmpty())
        return true;
    if (PackPicture(picture, archive) != PictureOk) {
        QFile::remove(archive);
        m.reportError(
            QCoreApplication::translate("vx::Randomform",
                                        "An error has occured processing the puzzle picture.\nMake "
                                        "sure you have free hard disk space."),
            titleNew());
        return false;
    }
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
    s.box->setMaxLength(2);
    s.box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), s.box));
    s.box->setFixedWidth(dialog->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    s.bar = new QScrollBar(Qt::Vertical, dialog);
    s.bar->setObjectName(QLatin1String(barName));
    s.bar->setRange(Randomform::kMinSide, Randomform::kMaxSide);
    // The arrow pointing up makes the grid larger.
    s.bar->setInvertedAppearance(true);
    s.bar->setInvertedControls(true);
    QLineEdit *box = s.box;
    QObject::connect(s.bar, &QScrollBar::valueChanged, box,
                     [box](int value) { box->setText(QString::number(value)); });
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
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

Randomform::Randomform(MainModule &module, QWidget *parent)
    : QDialog(parent)
    , m(module)
{
    setObjectName(QStringLiteral("Randomform"));
    setWindowTitle(tr("Random Puzzle Generation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    auto label = [&](const QString &text, QWidget *buddy, const char *name) {
        auto *l = named(new QLabel(text, this), name);
        l->setBuddy(buddy);
        return l;
    };

    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumContentsLength(32);
    BookLabel = label(tr("Puzzle &Book to Store Puzzle In:"), Combo1, "BookLabel");
    File1 = named(new QListWidget(this), "File1");
    File1->hide();

    const SizeBox width = MakeSizeBox(this, "Text4", "VScroll1");
    Text4 = width.box;
    VScroll1 = width.bar;
    WidthLabel = label(tr("Puzzle &Width in Characters:"), Text4, "WidthLabel");
    const SizeBox height = MakeSizeBox(this, "Text5", "VScroll2");
    Text5 = height.box;
    VScroll2 = height.bar;
    HeightLabel = label(tr("Puzzle &Height in Characters:"), Text5, "HeightLabel");

    Text2 = named(new QLineEdit(this), "Text2");
    Text2->setMaxLength(100);
    TitleLabel = label(tr("Puzzle &Title:"), Text2, "TitleLabel");
    Text3 = named(new QLineEdit(this), "Text3");
    Text3->setMaxLength(250);
    DescriptionLabel = label(tr("Puzzle &Description:"), Text3, "DescriptionLabel");
    Text1 = named(new QLineEdit(this), "Text1");
    PictureLabel = label(tr("Puzzle &Picture"), Text1, "PictureLabel");
    SSRibbon1 = named(new QToolButton(this), "SSRibbon1");
    SSRibbon1->setCheckable(true);
    SSRibbon1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    SSRibbon1->setToolTip(tr("Choose a picture file"));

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
    Frame1 = frame(tr("Puzzle Type:"), "Frame1", {&Option3D1, &Option3D2},
                   {tr("Letter Puzzle"), tr("Number Puzzle")},
                   {QStringLiteral("Option3D1"), QStringLiteral("Option3D2")});
    Frame2 = frame(
        tr("Word Density:"), "Frame2", {&Option3D3, &Option3D4, &Option3D5},
        {tr("H&igh"), tr("&Medium"), tr("L&ow")},
        {QStringLiteral("Option3D3"), QStringLiteral("Option3D4"), QStringLiteral("Option3D5")});
    Frame3 = frame(
        tr("Puzzle Complexity:"), "Frame3", {&SSOption1, &SSOption2, &SSOption3},
        {tr("High"), tr("Medium"), tr("Low")},
        {QStringLiteral("SSOption1"), QStringLiteral("SSOption2"), QStringLiteral("SSOption3")});

    Command3D1 = named(new QPushButton(tr("OK"), this), "Command3D1");
    Command3D2 = named(new QPushButton(tr("Cancel"), this), "Command3D2");
    Command3D3 = named(new QPushButton(tr("Help"), this), "Command3D3");
    for (QPushButton *b : {Command3D1, Command3D2, Command3D3})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(BookLabel, 0, 0, 1, 4);
    grid->addWidget(Combo1, 1, 0, 1, 4);
    grid->addWidget(WidthLabel, 2, 0, 1, 2);
    grid->addLayout(width.row, 3, 0, 1, 2);
    grid->addWidget(HeightLabel, 2, 2, 1, 2);
    grid->addLayout(height.row, 3, 2, 1, 2);
    grid->addWidget(TitleLabel, 4, 0, 1, 4);
    grid->addWidget(Text2, 5, 0, 1, 4);
    grid->addWidget(DescriptionLabel, 6, 0, 1, 4);
    grid->addWidget(Text3, 7, 0, 1, 4);
    grid->addWidget(PictureLabel, 8, 0, 1, 4);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(Text1);
    pictureRow->addWidget(SSRibbon1);
    grid->addLayout(pictureRow, 9, 0, 1, 4);
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame1);
    frames->addWidget(Frame2);
    frames->addWidget(Frame3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3D1);
    buttons->addWidget(Command3D2);
    buttons->addWidget(Command3D3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    connect(SSRibbon1, &QToolButton::clicked, this, &Randomform::SSRibbon1_Click);
    connect(Command3D1, &QPushButton::clicked, this, &Randomform::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Randomform::Command3D2_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Randomform::Command3D3_Click);
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, Combo1->lineEdit(), Text1, Text2,
                                                       Text3, Text4, Text5})
        w->installEventFilter(this);

    Form_Load();
}

Randomform::~Randomform()
{
    // A book this dialog created for a build that then never stored a puzzle (a refused
    // picture, a cancel, an abort) is not left behind empty.
    for (const QString &book : std::as_const(m_createdBooks)) {
        if (QFileInfo(book).size() == kHeaderSize)
            QFile::remove(book);
    }
    m.DialogOpen = 0;
}

void Randomform::Form_Load()
{
    m.AbortFlag = false;
    m.DialogOpen = 1;

    const QStringList names = BookFolderBooks(m.settings.BookDir);
    File1->addItems(names);
    Combo1->addItems(names);
    Combo1->setEditText(names.isEmpty() ? QString() : names.first());

    // A damaged profile may hold any size; the dialog only offers what a grid can be.
    const int width = std::clamp<int>(m.settings.GridWidth, kMinSide, kMaxSide);
    const int height = std::clamp<int>(m.settings.GridHeight, kMinSide, kMaxSide);
    Text4->setText(QString::number(width));
    Text5->setText(QString::number(height));
    VScroll1->setValue(width);
    VScroll2->setValue(height);
    Text4->selectAll();
    Text5->selectAll();

    (m.settings.BuildPuzzleType == 1 ? Option3D1 : Option3D2)->setChecked(true);
    const int density = m.settings.BuildDensity;
    (density == 1 ? Option3D3 : density == 2 ? Option3D4 : Option3D5)->setChecked(true);
    const int complexity = m.settings.BuildComplexity;
    (complexity == 1 ? SSOption1 : complexity == 2 ? SSOption2 : SSOption3)->setChecked(true);

    MainModule::setDefaultPointer();
}

void Randomform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

bool Randomform::eventFilter(QObject *watched, QEvent *event)
{
    if (IsEnterPress(event)) {
        Command3D1_Click();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == Text4)
            sizeBox_LostFocus(Text4, VScroll1);
        else if (watched == Text5)
            sizeBox_LostFocus(Text5, VScroll2);
    }
    return QDialog::eventFilter(watched, event);
}

void Randomform::sizeBox_LostFocus(QLineEdit *box, QScrollBar *bar)
{
    int value = leadingNumber(box->text());
    if (value > kMaxSide)
        box->setText(QString::number(value = kMaxSide));
    if (value < kMinSide)
        box->setText(QString::number(value = kMinSide));
    bar->setValue(value);
}

void Randomform::SSRibbon1_Click()
{
    SSRibbon1->setChecked(false);
    const QString chosen = m.dialogs().ChooseFile(4);
    // A cancelled chooser keeps what was there.
    if (!chosen.isEmpty())
        Text1->setText(chosen);
}

void Randomform::Command3D2_Click()
{
    reject();
}

void Randomform::reject()
{
    QDialog::reject();
    m.DialogOpen = 0;
}

void Randomform::Command3D3_Click()
{
    m.help().showHelp(HelpHost::Context, m_helpContext);
}

void Randomform::Command3D1_Click()
{
    // Enter presses OK without leaving a size box, so its rule is applied here as well.
    sizeBox_LostFocus(Text4, VScroll1);
    sizeBox_LostFocus(Text5, VScroll2);

    bool created = false;
    const QString book = AcceptBuildBook(m, Combo1->currentText(), &created);
    if (book.isEmpty()) {
        Combo1->setFocus();
        return;
    }
    if (created)
        m_createdBooks << book;
    if (!PackBuildPicture(m, Text1->text(), m.tempPicturePath())) {
        Text1->setFocus();
        return;
    }

    Combo1->setEditText(book);
    const int density = Option3D3->isChecked() ? 1 : Option3D4->isChecked() ? 2 : 3;
    ChangeSetting(m.profile, m.settings, &Settings::GridWidth, static_cast<qint16>(gridWidth()));
    ChangeSetting(m.profile, m.settings, &Settings::GridHeight, static_cast<qint16>(gridHeight()));
    ChangeSetting(m.profile, m.settings, &Settings::BuildPuzzleType,
                  static_cast<qint16>(Option3D1->isChecked() ? 1 : 2));
    ChangeSetting(m.profile, m.settings, &Settings::BuildDensity, static_cast<qint16>(density));
    accept();
}

QString Randomform::bookPath() const
{
    const QString book = Combo1->currentText().trimmed();
    if (isPath(book))
        return QString(book).replace(u'\\', u'/');
    return withSlash(m.settings.BookDir) + book;
}

int Randomform::gridWidth() const
{
    return std::clamp(leadingNumber(Text4->text()), kMinSide, kMaxSide);
}

int Randomform::gridHeight() const
{
    return std::clamp(leadingNumber(Text5->text()), kMinSide, kMaxSide);
}

bool Randomform::letterPuzzle() const
{
    return Option3D1->isChecked();
}

int Randomform::cellsPerWord() const
{
    return Option3D3->isChecked() ? 7 : Option3D4->isChecked() ? 8 : 9;
}

int Randomform::complexity() const
{
    return SSOption1->isChecked() ? 1 : SSOption2->isChecked() ? 2 : 3;
}

} // namespace vx
