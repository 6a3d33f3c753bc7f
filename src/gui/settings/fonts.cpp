/*
 * Implements the puzzle font dialog and the redraw of open puzzles after a font change. Form_Load
 * lists the installed font families in the program's word-sort order under a progress window, then
 * selects the saved puzzle font. When that font is not installed, the default replaces it in the
 * settings. Selecting an entry previews that family at a size fitted by previewSize. OK, or Enter
 * in the list, saves the selected family and redraws every open puzzle through RedrawOpenPuzzles,
 * while the word-list switch is written to the settings the moment it is clicked.
 */
#include "fonts.h"

#include "core/building/generator.h"
#include "core/storage/settings.h"
#include "gui/dialogs/dialogbuttons.h"
#include "gui/dialogs/progresswindow.h"
#include "gui/platform/twips.h"
#include "gui/solve/puzzleform.h"
#include "gui/state/mainmodule.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace vx
{

namespace
{

const QString kDefaultFont = QStringLiteral("MS Sans Serif");

// The names in the order of the program's word sort: by character codes.
QStringList sortedNames(const QStringList &names)
{
    // SortWordList works on byte arrays, so the names go through UTF-8; UTF-8 byte order matches
    // code point order, so names with non-ASCII letters sort after the plain ASCII ones.
    QList<QByteArray> bytes;
    for (const QString &n : names)
        bytes << n.toUtf8();
    SortWordList(bytes);
    QStringList out;
    for (const QByteArray &b : bytes)
        out << QString::fromUtf8(b);
    return out;
}

} // namespace

const QString Fonts::kPreviewText = QStringLiteral("THE QUICK BROWN FOX JUMPED OVER THE LAZY DOG");

Fonts::Fonts(MainModule &module, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
    , m(module)
{
    setObjectName(QStringLiteral("Fonts"));
    setWindowTitle(tr("Puzzle Font"));

    fontList = new QListWidget(this);
    fontList->setObjectName(QStringLiteral("List1"));
    fontList->setMinimumWidth(220);
    fontNameCaption = new QLabel(tr("Current Font Name:"), this);
    fontNameLabel = new QLabel(this);
    fontNameLabel->setObjectName(QStringLiteral("Label2"));
    fontNameLabel->setTextFormat(Qt::PlainText);
    previewCaption = new QLabel(tr("Preview:"), this);
    previewLabel = new QLabel(kPreviewText, this);
    previewLabel->setObjectName(QStringLiteral("Label4"));
    previewLabel->setWordWrap(true);
    previewLabel->setFrameShape(QFrame::Panel);
    previewLabel->setFrameShadow(QFrame::Sunken);
    previewLabel->setMinimumSize(260, 90);
    previewLabel->setAlignment(Qt::AlignCenter);
    wordListFontCheck = new QCheckBox(tr("Change Word List Font:"), this);
    wordListFontCheck->setObjectName(QStringLiteral("Check3D1"));
    // Right-to-left puts the box to the right of its text.
    wordListFontCheck->setLayoutDirection(Qt::RightToLeft);
    okButton = dialogButton(this, QStyle::SP_DialogOkButton, tr("OK"), "Command3D1", true);
    cancelButton = dialogButton(this, QStyle::SP_DialogCancelButton, tr("Cancel"), "Command3D2");

    auto *right = new QVBoxLayout;
    right->addWidget(fontNameCaption);
    right->addWidget(fontNameLabel);
    right->addSpacing(8);
    right->addWidget(previewCaption);
    right->addWidget(previewLabel, 1);
    right->addWidget(wordListFontCheck, 0, Qt::AlignLeft);
    right->addLayout(buttonRow({okButton, cancelButton}));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(fontList);
    layout->addLayout(right, 1);
    resize(560, 320);

    // Runs before the connections, so selecting the saved font there does not fire onFontSelected;
    // Form_Load calls it itself.
    Form_Load();

    // A choice is a selected entry: the list making its first entry current when it takes
    // the focus chooses nothing.
    connect(fontList, &QListWidget::itemSelectionChanged, this, &Fonts::onFontSelected);
    connect(wordListFontCheck, &QCheckBox::clicked, this, &Fonts::onWordListFontClicked);
    connect(okButton, &QPushButton::clicked, this, &Fonts::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &Fonts::reject);
    // Lets Enter in the list act as OK.
    fontList->installEventFilter(this);
}

Fonts::~Fonts() = default;

void Fonts::Form_Load()
{
    // Collecting the fonts can take a while on a machine with many: the progress window
    // shows it (Escape does not stop it), and the event loop runs after each font.
    const QStringList installed = QFontDatabase::families();
    QStringList names;
    {
        // The progress window lives only in this block and is gone before the list is filled.
        RandomBuild progress(m, this, RandomBuild::Work::LoadingFonts);
        progress.messageLabel->setText(tr("Please Wait ... Fonts are loading"));
        // The range is the family count, so the bar is full after the last family.
        progress.progressBar->setRange(0, static_cast<int>(installed.size()));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.show();
        for (const QString &family : installed) {
            names << family;
            progress.progressBar->setValue(static_cast<int>(names.size()));
            // Lets the progress bar repaint between fonts.
            QApplication::processEvents();
        }
        progress.hide();
    }
    names = sortedNames(names);
    fontList->addItems(names);

    // A font that is no longer there gives way to the program's default, which Qt's font
    // matching always finds a stand-in for.
    QString current = fixedText(m.settings.PuzzleFontName);
    int row = -1;
    // Names are compared case-insensitively through toUpper, and the first match wins.
    for (int i = 0; i < names.size() && row < 0; ++i) {
        if (names[i].toUpper() == current.toUpper())
            row = i;
    }
    if (row < 0) {
        current = kDefaultFont;
        // The missing name is replaced in the settings by the default before the default is looked
        // up in the list.
        ChangeSetting(m.profile, m.settings, &Settings::PuzzleFontName, current);
        for (int i = 0; i < names.size() && row < 0; ++i) {
            if (names[i].toUpper() == current.toUpper())
                row = i;
        }
    }
    fontNameLabel->setText(current);
    // When even the default is not in the list, nothing is selected: the label shows the default
    // and the preview keeps its initial font.
    if (row >= 0) {
        fontList->setCurrentRow(row);
        fontList->scrollToItem(fontList->item(row), QAbstractItemView::PositionAtCenter);
        // Called directly because the selection signal is not connected yet.
        onFontSelected();
    }
    wordListFontCheck->setChecked(m.settings.FontFlag);
    MainModule::setDefaultPointer();
}

double Fonts::previewSize(const QString &family)
{
    static const QString measured = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // Tries 8 to 12 points in quarter steps, which are exact in binary, so 12 itself is reached.
    // It returns the first size at which the 36-character sample averages over 125 twips a
    // character (about 8.4 pixels) and falls back to 12.25 when no size gets there.
    for (double size = 8; size <= 12; size += 0.25) {
        QFont font(family);
        font.setBold(true);
        font.setPointSizeF(size);
        const QFontMetricsF fm(font);
        if (std::lround(fm.horizontalAdvance(measured) * twips::kPerPixel / 36) > 125)
            return size;
    }
    return 12.25;
}

QString Fonts::chosen() const
{
    const QList<QListWidgetItem *> selected = fontList->selectedItems();
    // Empty when nothing is selected; both onFontSelected and onOk read an empty name as no
    // choice.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void Fonts::onFontSelected()
{
    const QString family = chosen();
    if (family.isEmpty())
        return;
    MainModule::setHourglass();
    QFont font(family);
    font.setItalic(false);
    font.setBold(true);
    font.setPointSizeF(previewSize(family));
    previewLabel->setFont(font);
    // repaint draws at once, so the new preview is on screen before the pointer goes back.
    previewLabel->repaint();
    MainModule::setDefaultPointer();
}

void Fonts::onWordListFontClicked()
{
    // Held in memory only: the switch lasts until the program ends.
    m.settings.FontFlag = wordListFontCheck->isChecked();
}

bool Fonts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fontList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter saves and closes just as the OK button does.
            onOk();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Fonts::onOk()
{
    // Without a chosen entry (the current font is not installed) the font stays as it is;
    // the word-list switch may still have changed, so the puzzles are redrawn all the same.
    if (const QString family = chosen(); !family.isEmpty()) {
        ChangeSetting(m.profile, m.settings, &Settings::PuzzleFontName, fixedText(family));
    }
    // Runs even when no family is selected, since the word-list switch may have changed.
    RedrawOpenPuzzles(m);
    accept();
}

void RedrawOpenPuzzles(MainModule &m)
{
    // Each form is redrawn with CurrentSlot set to its own slot; the caller's slot and the sound
    // setting are put back afterwards.
    const int current = m.CurrentSlot;
    const bool sound = m.settings.SoundOn;
    m.settings.SoundOn = false; // marks drawn again are no new finds
    for (int slot = 0; slot < kSlotCount; ++slot) {
        PuzzleForm *form = m.Slots[static_cast<size_t>(slot)].SlotWindow;
        // Skips slots that are not in use or have no window.
        if (!m.Slots[static_cast<size_t>(slot)].used() || !form)
            continue;
        MainModule::setHourglass();
        m.CurrentSlot = slot;
        form->RedrawFoundWords();
        form->SetWordListFont();
        form->layoutWindow();
    }
    m.settings.SoundOn = sound;
    m.CurrentSlot = current;
    MainModule::setDefaultPointer();
}

} // namespace vx
