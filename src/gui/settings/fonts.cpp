#include "fonts.h"

#include "core/building/generator.h"
#include "core/storage/settings.h"
#include "gui/building/randombuild.h"
#include "gui/platform/screencentre.h"
#include "gui/platform/twips.h"
#include "gui/settings/dialogbuttons.h"
#include "gui/shell/mainmodule.h"
#include "gui/solve/puzzleform.h"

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
    : QDialog(parent)
    , m(module)
{
    setObjectName(QStringLiteral("Fonts"));
    setWindowTitle(tr("Puzzle Font"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    m.DialogOpen = 1;

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(220);
    Label1 = new QLabel(tr("Current Font Name:"), this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label3 = new QLabel(tr("Preview:"), this);
    Label4 = new QLabel(kPreviewText, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Label4->setFrameShape(QFrame::Panel);
    Label4->setFrameShadow(QFrame::Sunken);
    Label4->setMinimumSize(260, 90);
    Label4->setAlignment(Qt::AlignCenter);
    Check3D1 = new QCheckBox(tr("Change Word List Font:"), this);
    Check3D1->setObjectName(QStringLiteral("Check3D1"));
    Check3D1->setLayoutDirection(Qt::RightToLeft);
    Command3D1 = dialogButton(this, QStyle::SP_DialogOkButton, tr("OK"), "Command3D1", true);
    Command3D2 = dialogButton(this, QStyle::SP_DialogCancelButton, tr("Cancel"), "Command3D2");

    auto *right = new QVBoxLayout;
    right->addWidget(Label1);
    right->addWidget(Label2);
    right->addSpacing(8);
    right->addWidget(Label3);
    right->addWidget(Label4, 1);
    right->addWidget(Check3D1, 0, Qt::AlignLeft);
    right->addLayout(buttonRow({Command3D1, Command3D2}));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(List1);
    layout->addLayout(right, 1);
    resize(560, 320);

    Form_Load();

    // A choice is a selected entry: the list making its first entry current when it takes
    // the focus chooses nothing.
    connect(List1, &QListWidget::itemSelectionChanged, this, &Fonts::List1_Click);
    connect(Check3D1, &QCheckBox::clicked, this, &Fonts::Check3D1_Click);
    connect(Command3D1, &QPushButton::clicked, this, &Fonts::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Fonts::reject);
    List1->installEventFilter(this);
}

Fonts::~Fonts() = default;

void Fonts::Form_Load()
{
    // Collecting the fonts can take a while on a machine with many: the progress window
    // shows it (Escape does not stop it), and the event loop runs after each font.
    const QStringList installed = QFontDatabase::families();
    QStringList names;
    {
        RandomBuild progress(m, this, RandomBuild::Work::LoadingFonts);
        progress.messageLabel->setText(tr("Please Wait ... Fonts are loading"));
        progress.progressBar->setRange(0, static_cast<int>(installed.size()));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.show();
        for (const QString &family : installed) {
            names << family;
            progress.progressBar->setValue(static_cast<int>(names.size()));
            QApplication::processEvents();
        }
        progress.hide();
    }
    names = sortedNames(names);
    List1->addItems(names);

    // A font that is no longer there gives way to the program's default, which Qt's font
    // matching always finds a stand-in for.
    QString current = fixedText(m.settings.PuzzleFontName);
    int row = -1;
    for (int i = 0; i < names.size() && row < 0; ++i) {
        if (names[i].toUpper() == current.toUpper())
            row = i;
    }
    if (row < 0) {
        current = kDefaultFont;
        ChangeSetting(m.profile, m.settings, &Settings::PuzzleFontName, current);
        for (int i = 0; i < names.size() && row < 0; ++i) {
            if (names[i].toUpper() == current.toUpper())
                row = i;
        }
    }
    Label2->setText(current);
    if (row >= 0) {
        List1->setCurrentRow(row);
        List1->scrollToItem(List1->item(row), QAbstractItemView::PositionAtCenter);
        List1_Click();
    }
    Check3D1->setChecked(m.settings.FontFlag);
    MainModule::setDefaultPointer();
}

void Fonts::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

double Fonts::previewSize(const QString &family)
{
    static const QString measured = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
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
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void Fonts::List1_Click()
{
    const QString family = chosen();
    if (family.isEmpty())
        return;
    MainModule::setHourglass();
    QFont font(family);
    font.setItalic(false);
    font.setBold(true);
    font.setPointSizeF(previewSize(family));
    Label4->setFont(font);
    Label4->repaint();
    MainModule::setDefaultPointer();
}

void Fonts::Check3D1_Click()
{
    // Held in memory only: the switch lasts until the program ends.
    m.settings.FontFlag = Check3D1->isChecked();
}

bool Fonts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command3D1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Fonts::Command3D1_Click()
{
    // Without a chosen entry (the current font is not installed) the font stays as it is;
    // the word-list switch may still have changed, so the puzzles are redrawn all the same.
    if (const QString family = chosen(); !family.isEmpty()) {
        ChangeSetting(m.profile, m.settings, &Settings::PuzzleFontName, fixedText(family));
    }
    RedrawOpenPuzzles(m);
    accept();
}

void Fonts::done(int result)
{
    m.DialogOpen = 0;
    QDialog::done(result);
}

void RedrawOpenPuzzles(MainModule &m)
{
    const int current = m.CurrentSlot;
    const bool sound = m.settings.SoundOn;
    m.settings.SoundOn = false; // marks drawn again are no new finds
    for (int slot = 0; slot < kSlotCount; ++slot) {
        PuzzleForm *form = m.Slots[static_cast<size_t>(slot)].SlotWindow;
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
