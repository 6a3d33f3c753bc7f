#include "buildform.h"

#include "core/building/storedpuzzle.h"
#include "core/storage/codepage.h"
#include "gui/building/randomform.h"
#include "gui/platform/screencentre.h"
#include "gui/state/mainmodule.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{

// The name alone for a book of the book folder (it resolves back to the same file); any other
// book by its whole path.
QString shownBook(const QString &path, const QString &bookDir)
{
    const QFileInfo book(path);
    const QFileInfo folder(bookDir.trimmed());
    if (folder.exists() && book.absoluteDir().canonicalPath() == folder.canonicalFilePath())
        return book.fileName();
    return path;
}

} // namespace

BuildForm::BuildForm(MainModule &module, const StoredPuzzle *edited, QWidget *parent)
    : QDialog(parent)
    , m(module)
    , m_edited(edited)
{
    setObjectName(QStringLiteral("BuildForm"));
    setWindowTitle(tr("Build a New Puzzle"));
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
    BookLabel = label(tr("Puzzle &Book to Store Puzzle in:"), Combo1, "BookLabel");
    File1 = named(new QListWidget(this), "File1");
    File1->hide();
    Text2 = named(new QLineEdit(this), "Text2");
    Text2->setMaxLength(100);
    TitleLabel = label(tr("Puzzle &Title:"), Text2, "TitleLabel");
    Text3 = named(new QLineEdit(this), "Text3");
    Text3->setMaxLength(250);
    DescriptionLabel = label(tr("Puzzle &Description:"), Text3, "DescriptionLabel");

    const SizeBox width = MakeSizeBox(this, "Text4", "VScroll1");
    Text4 = width.box;
    VScroll1 = width.bar;
    WidthLabel = label(tr("Puzzle &Width in Characters:"), Text4, "WidthLabel");
    const SizeBox height = MakeSizeBox(this, "Text5", "VScroll2");
    Text5 = height.box;
    VScroll2 = height.bar;
    HeightLabel = label(tr("Puzzle &Height in Characters:"), Text5, "HeightLabel");
    Text1 = named(new QLineEdit(this), "Text1");
    PictureLabel = label(tr("&Puzzle Picture:"), Text1, "PictureLabel");
    SSRibbon1 = named(new QToolButton(this), "SSRibbon1");
    SSRibbon1->setCheckable(true);
    SSRibbon1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    SSRibbon1->setToolTip(tr("Choose a picture file"));

    Command3D7 = named(new QPushButton(tr("OK"), this), "Command3D7");
    Command3D8 = named(new QPushButton(tr("Cancel"), this), "Command3D8");
    Command3D10 = named(new QPushButton(tr("Help"), this), "Command3D10");
    for (QPushButton *b : {Command3D7, Command3D8, Command3D10})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(BookLabel, 0, 0, 1, 2);
    grid->addWidget(Combo1, 1, 0, 1, 2);
    grid->addWidget(TitleLabel, 2, 0, 1, 2);
    grid->addWidget(Text2, 3, 0, 1, 2);
    grid->addWidget(DescriptionLabel, 4, 0, 1, 2);
    grid->addWidget(Text3, 5, 0, 1, 2);
    grid->addWidget(WidthLabel, 6, 0);
    grid->addLayout(width.row, 7, 0);
    grid->addWidget(HeightLabel, 6, 1);
    grid->addLayout(height.row, 7, 1);
    grid->addWidget(PictureLabel, 8, 0, 1, 2);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(Text1);
    pictureRow->addWidget(SSRibbon1);
    grid->addLayout(pictureRow, 9, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3D7);
    buttons->addWidget(Command3D8);
    buttons->addWidget(Command3D10);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(SSRibbon1, &QToolButton::clicked, this, &BuildForm::SSRibbon1_Click);
    connect(Command3D7, &QPushButton::clicked, this, &BuildForm::Command3D7_Click);
    connect(Command3D8, &QPushButton::clicked, this, &BuildForm::Command3D8_Click);
    connect(Command3D10, &QPushButton::clicked, this, &BuildForm::Command3D10_Click);
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, Combo1->lineEdit(), Text1, Text2,
                                                       Text3, Text4, Text5})
        w->installEventFilter(this);

    Form_Load();
}

BuildForm::~BuildForm()
{
    m.DialogOpen = 0;
}

void BuildForm::Form_Load()
{
    m.AbortFlag = false;
    m.DialogOpen = 1;

    const QStringList names = BookFolderBooks(m.settings.BookDir);
    File1->addItems(names);
    Combo1->addItems(names);
    Combo1->setEditText(names.isEmpty() ? QString() : names.first());

    int width = std::clamp<int>(m.settings.GridWidth, kMinSide, kMaxSide);
    int height = std::clamp<int>(m.settings.GridHeight, kMinSide, kMaxSide);
    if (m_edited) {
        const PuzzleRecord &f = m_edited->record.fixed;
        Combo1->setEditText(shownBook(m_edited->bookPath, m.settings.BookDir));
        Text2->setText(fromAnsi(fieldText(f.Title)));
        Text3->setText(fromAnsi(fieldText(f.Description)));
        // The puzzle cannot be made smaller: its words would fall off the grid. A puzzle built
        // larger elsewhere keeps its size.
        width = f.Width;
        height = f.Height;
        VScroll1->setRange(width, std::max(width, int(kMaxSide)));
        VScroll2->setRange(height, std::max(height, int(kMaxSide)));
        if (f.hasPicture() && !m_edited->record.pictureArchive.isEmpty())
            Text1->setText(tr("Edit this to change the puzzle picture, otherwise the current "
                              "picture will be used."));
        setWindowTitle(tr("Edit a puzzle"));
    }
    Text4->setText(QString::number(width));
    Text5->setText(QString::number(height));
    VScroll1->setValue(width);
    VScroll2->setValue(height);
    Text4->selectAll();
    Text5->selectAll();

    MainModule::setDefaultPointer();
}

void BuildForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

bool BuildForm::eventFilter(QObject *watched, QEvent *event)
{
    if (IsEnterPress(event)) {
        Command3D7_Click();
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

int BuildForm::sideIn(const QLineEdit *box, const QScrollBar *bar)
{
    return std::clamp(box->text().trimmed().toInt(), bar->minimum(), bar->maximum());
}

void BuildForm::sizeBox_LostFocus(QLineEdit *box, QScrollBar *bar)
{
    const int value = sideIn(box, bar);
    box->setText(QString::number(value));
    bar->setValue(value);
}

void BuildForm::SSRibbon1_Click()
{
    SSRibbon1->setChecked(false);
    const QString chosen = m.dialogs().ChooseFile(4);
    if (!chosen.isEmpty())
        Text1->setText(chosen);
}

void BuildForm::Command3D8_Click()
{
    reject();
}

void BuildForm::reject()
{
    QDialog::reject();
    m.DialogOpen = 0;
}

void BuildForm::Command3D10_Click()
{
    m.help().showHelp(HelpHost::Context, editMode() ? 1013 : 1003);
}

bool BuildForm::keepsPicture() const
{
    return Text1->text().left(15).toUpper() == QLatin1String("EDIT THIS TO CH") ||
           Text1->text() == tr("Edit this to change the puzzle picture, otherwise the current "
                               "picture will be used.");
}

void BuildForm::Command3D7_Click()
{
    sizeBox_LostFocus(Text4, VScroll1);
    sizeBox_LostFocus(Text5, VScroll2);

    const QString book = AcceptBuildBook(m, Combo1->currentText());
    if (book.isEmpty()) {
        Combo1->setFocus();
        return;
    }
    if (!keepsPicture() && !PackBuildPicture(m, Text1->text(), m.tempPicturePath())) {
        Text1->setFocus();
        return;
    }

    // A puzzle larger than the dialog offers keeps its size rather than go into the profile.
    ChangeSetting(m.profile, m.settings, &Settings::GridWidth,
                  static_cast<qint16>(std::min(gridWidth(), int(kMaxSide))));
    ChangeSetting(m.profile, m.settings, &Settings::GridHeight,
                  static_cast<qint16>(std::min(gridHeight(), int(kMaxSide))));
    Combo1->setEditText(book);
    accept();
}

QString BuildForm::bookPath() const
{
    return Combo1->currentText().trimmed();
}

int BuildForm::gridWidth() const
{
    return sideIn(Text4, VScroll1);
}

int BuildForm::gridHeight() const
{
    return sideIn(Text5, VScroll2);
}

QByteArray BuildForm::title() const
{
    return toAnsi(Text2->text().trimmed());
}

QByteArray BuildForm::description() const
{
    return toAnsi(Text3->text().trimmed());
}

} // namespace vx
