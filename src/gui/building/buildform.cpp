/*
 * Collects the target book, title, description, grid size and picture for a new puzzle, or for an
 * existing one when edited is given. The constructor lays out the widgets, routes every input
 * through one event filter and then calls Form_Load. Form_Load fills the book names and seeds the
 * fields from the profile or from the edited puzzle. Width and height each pair an edit box with a
 * scroll bar: sideIn clamps the typed number to the bar's range, and both focus-out and onOk write
 * the clamped value back to the box and the bar. onOk accepts only after the book is accepted and
 * the picture, unless kept, is packed.
 */
#include "buildform.h"

#include "core/building/storedpuzzle.h"
#include "core/storage/codepage.h"
#include "gui/building/randomform.h"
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
    // Folders are compared by canonical paths and the setting is trimmed, so spaces in it do not
    // break the match; a book folder that does not exist never matches, and the whole path is
    // shown.
    if (folder.exists() && book.absoluteDir().canonicalPath() == folder.canonicalFilePath())
        return book.fileName();
    return path;
}

} // namespace

BuildForm::BuildForm(MainModule &module, const StoredPuzzle *edited, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
    , m(module)
    , m_edited(edited)
{
    setObjectName(QStringLiteral("BuildForm"));
    setWindowTitle(tr("Build a New Puzzle"));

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
    bookCombo->setEditable(true);
    // Typed book names are not added to the list; bookPath reads the edit text as it stands.
    bookCombo->setInsertPolicy(QComboBox::NoInsert);
    bookCombo->setMinimumContentsLength(32);
    bookLabel = label(tr("Puzzle &Book to Store Puzzle in:"), bookCombo, "BookLabel");
    // The list stays hidden and is only filled with the same names as the combo.
    bookList = named(new QListWidget(this), "File1");
    bookList->hide();
    titleEdit = named(new QLineEdit(this), "Text2");
    titleEdit->setMaxLength(100);
    titleLabel = label(tr("Puzzle &Title:"), titleEdit, "TitleLabel");
    descriptionEdit = named(new QLineEdit(this), "Text3");
    descriptionEdit->setMaxLength(250);
    descriptionLabel = label(tr("Puzzle &Description:"), descriptionEdit, "DescriptionLabel");

    const SizeBox width = MakeSizeBox(this, "Text4", "VScroll1");
    widthEdit = width.box;
    widthBar = width.bar;
    widthLabel = label(tr("Puzzle &Width in Characters:"), widthEdit, "WidthLabel");
    const SizeBox height = MakeSizeBox(this, "Text5", "VScroll2");
    heightEdit = height.box;
    heightBar = height.bar;
    heightLabel = label(tr("Puzzle &Height in Characters:"), heightEdit, "HeightLabel");
    pictureEdit = named(new QLineEdit(this), "Text1");
    pictureLabel = label(tr("&Puzzle Picture:"), pictureEdit, "PictureLabel");
    browseButton = named(new QToolButton(this), "SSRibbon1");
    // The button is checkable, so onBrowse unchecks it first to keep it from staying pressed.
    browseButton->setCheckable(true);
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browseButton->setToolTip(tr("Choose a picture file"));

    okButton = named(new QPushButton(tr("OK"), this), "Command3D7");
    cancelButton = named(new QPushButton(tr("Cancel"), this), "Command3D8");
    helpButton = named(new QPushButton(tr("Help"), this), "Command3D10");
    for (QPushButton *b : {okButton, cancelButton, helpButton})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(bookLabel, 0, 0, 1, 2);
    grid->addWidget(bookCombo, 1, 0, 1, 2);
    grid->addWidget(titleLabel, 2, 0, 1, 2);
    grid->addWidget(titleEdit, 3, 0, 1, 2);
    grid->addWidget(descriptionLabel, 4, 0, 1, 2);
    grid->addWidget(descriptionEdit, 5, 0, 1, 2);
    grid->addWidget(widthLabel, 6, 0);
    grid->addLayout(width.row, 7, 0);
    grid->addWidget(heightLabel, 6, 1);
    grid->addLayout(height.row, 7, 1);
    grid->addWidget(pictureLabel, 8, 0, 1, 2);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(pictureEdit);
    pictureRow->addWidget(browseButton);
    grid->addLayout(pictureRow, 9, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(browseButton, &QToolButton::clicked, this, &BuildForm::onBrowse);
    connect(okButton, &QPushButton::clicked, this, &BuildForm::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &BuildForm::onCancel);
    // Edit mode and new-puzzle mode open different help contexts.
    setHelpPage(m.help(), HelpHost::Context, editMode() ? 1013 : 1003);
    connect(helpButton, &QPushButton::clicked, this, &ModalForm::onHelp);
    // The combo's own line edit is filtered too, so Enter in any of these inputs runs onOk.
    for (QWidget *w :
         std::initializer_list<QWidget *>{bookCombo, bookCombo->lineEdit(), pictureEdit, titleEdit,
                                          descriptionEdit, widthEdit, heightEdit})
        w->installEventFilter(this);

    // Form_Load runs last because it fills widgets created above.
    Form_Load();
}

BuildForm::~BuildForm() = default;

void BuildForm::Form_Load()
{
    // AbortFlag is cleared each time the form loads.
    m.AbortFlag = false;

    const QStringList names = BookFolderBooks(m.settings.BookDir);
    bookList->addItems(names);
    bookCombo->addItems(names);
    // The first book is preselected; with no books, the box starts empty.
    bookCombo->setEditText(names.isEmpty() ? QString() : names.first());

    // Sizes from the profile are clamped into kMinSide..kMaxSide before use.
    int width = std::clamp<int>(m.settings.GridWidth, kMinSide, kMaxSide);
    int height = std::clamp<int>(m.settings.GridHeight, kMinSide, kMaxSide);
    if (m_edited) {
        const PuzzleRecord &f = m_edited->record.fixed;
        bookCombo->setEditText(shownBook(m_edited->bookPath, m.settings.BookDir));
        titleEdit->setText(fromAnsi(fieldText(f.Title)));
        descriptionEdit->setText(fromAnsi(fieldText(f.Description)));
        // The puzzle cannot be made smaller: its words would fall off the grid. A puzzle built
        // larger elsewhere keeps its size.
        width = f.Width;
        height = f.Height;
        // The bar's minimum becomes the puzzle's size, so sideIn never returns less; for a size
        // above kMaxSide, the range is that size alone.
        widthBar->setRange(width, std::max(width, int(kMaxSide)));
        heightBar->setRange(height, std::max(height, int(kMaxSide)));
        // The placeholder appears only when the puzzle has a picture and a stored archive;
        // keepsPicture recognises it later.
        if (f.hasPicture() && !m_edited->record.pictureArchive.isEmpty())
            pictureEdit->setText(tr("Edit this to change the puzzle picture, otherwise the current "
                                    "picture will be used."));
        setWindowTitle(tr("Edit a puzzle"));
    }
    widthEdit->setText(QString::number(width));
    heightEdit->setText(QString::number(height));
    widthBar->setValue(width);
    heightBar->setValue(height);
    widthEdit->selectAll();
    heightEdit->selectAll();

    MainModule::setDefaultPointer();
}

bool BuildForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in any filtered input runs onOk and is consumed, whichever widget is watched.
    if (IsEnterPress(event)) {
        onOk();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == widthEdit)
            onSizeBoxFocusOut(widthEdit, widthBar);
        else if (watched == heightEdit)
            onSizeBoxFocusOut(heightEdit, heightBar);
    }
    return QDialog::eventFilter(watched, event);
}

int BuildForm::sideIn(const QLineEdit *box, const QScrollBar *bar)
{
    // Text that is not a number converts to 0 and clamps to the bar's minimum; a number above the
    // range, such as 999 with a maximum of 30, gives the maximum.
    return std::clamp(box->text().trimmed().toInt(), bar->minimum(), bar->maximum());
}

void BuildForm::onSizeBoxFocusOut(QLineEdit *box, QScrollBar *bar)
{
    const int value = sideIn(box, bar);
    box->setText(QString::number(value));
    bar->setValue(value);
}

void BuildForm::onBrowse()
{
    browseButton->setChecked(false);
    if (const std::optional<QString> chosen = m.dialogs().ChooseFile(FileKind::Picture))
        pictureEdit->setText(*chosen);
}

void BuildForm::onCancel()
{
    reject();
}

bool BuildForm::keepsPicture() const
{
    // The placeholder is recognised by its first 15 characters in any case, or in full against the
    // translated text; while it stands, the current picture is kept and nothing is packed.
    return pictureEdit->text().left(15).toUpper() == QLatin1String("EDIT THIS TO CH") ||
           pictureEdit->text() ==
               tr("Edit this to change the puzzle picture, otherwise the current "
                  "picture will be used.");
}

void BuildForm::onOk()
{
    // The boxes are normalised first, so gridWidth and gridHeight, read by the caller after
    // accept, match what the boxes show.
    onSizeBoxFocusOut(widthEdit, widthBar);
    onSizeBoxFocusOut(heightEdit, heightBar);

    const QString book = AcceptBuildBook(m, bookCombo->currentText());
    // An empty result means the book was refused; the dialog stays open with focus on the book
    // box.
    if (book.isEmpty()) {
        bookCombo->setFocus();
        return;
    }
    // Packing happens before accepting, so a failure keeps the dialog open with focus on the
    // picture box.
    if (!keepsPicture() && !PackBuildPicture(m, pictureEdit->text(), m.tempPicturePath())) {
        pictureEdit->setFocus();
        return;
    }

    // A puzzle larger than the dialog offers keeps its size rather than go into the profile.
    ChangeSetting(m.profile, m.settings, &Settings::GridWidth,
                  static_cast<qint16>(std::min(gridWidth(), int(kMaxSide))));
    ChangeSetting(m.profile, m.settings, &Settings::GridHeight,
                  static_cast<qint16>(std::min(gridHeight(), int(kMaxSide))));
    // The accepted book name is written back so that bookPath returns it.
    bookCombo->setEditText(book);
    accept();
}

QString BuildForm::bookPath() const
{
    // bookPath trims the edit text, so spaces around the name are not part of the path.
    return bookCombo->currentText().trimmed();
}

int BuildForm::gridWidth() const
{
    return sideIn(widthEdit, widthBar);
}

int BuildForm::gridHeight() const
{
    return sideIn(heightEdit, heightBar);
}

QByteArray BuildForm::title() const
{
    return toAnsi(titleEdit->text().trimmed());
}

QByteArray BuildForm::description() const
{
    return toAnsi(descriptionEdit->text().trimmed());
}

} // namespace vx
