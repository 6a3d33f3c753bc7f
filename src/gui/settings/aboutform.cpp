/*
 * Builds the about box: the program picture beside its name, version and a grid of system facts,
 * with an OK button below. The constructor creates and lays out every widget, then calls
 * Form_Load, which fills the version and facts from sysinfo, sizes the window to its contents and
 * centres it on the primary screen. The fixed size constraint on the layout is what lets
 * adjustSize give the window exactly the space its texts need.
 */
#include "aboutform.h"

#include "gui/dialogs/dialoglayout.h"
#include "gui/platform/systeminfo.h"
#include "gui/platform/toolbaricons.h"
#include "gui/platform/twips.h"
#include "gui/state/mainmodule.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace vx
{

AboutForm::AboutForm(QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Kept, .frame = Frame::Plain})
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About Vexillograndiana!"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("Image1"));
    // The picture is drawn at 96 pixels square.
    pictureLabel->setPixmap(programPicture(96));
    pictureLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    nameLabel = new QLabel(QStringLiteral("Vexillograndiana!"), this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    QFont large(QStringLiteral("Arial"), 20);
    large.setBold(true);
    nameLabel->setFont(large);
    versionLabel = new QLabel(this);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto *facts = new QGridLayout;
    facts->setHorizontalSpacing(12);
    // Puts a caption in column 0 and a mouse-selectable value label in column 1 of the given row,
    // storing the new label in the member passed by reference and naming it.
    auto addFact = [&](int row, const QString &caption, QLabel *&value, const char *name) {
        facts->addWidget(new QLabel(caption, this), row, 0, Qt::AlignLeft | Qt::AlignTop);
        value = new QLabel(this);
        value->setObjectName(QLatin1String(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        facts->addWidget(value, row, 1, Qt::AlignLeft | Qt::AlignTop);
    };
    addFact(0, tr("Operating System:"), systemValue, "systemValue");
    addFact(1, tr("CPU:"), cpuValue, "cpuValue");
    addFact(2, tr("Physical Memory:"), memoryValue, "memoryValue");
    // Only the value column stretches, so long values take the spare width and the captions stay
    // as narrow as their text.
    facts->setColumnStretch(1, 1);

    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("SSCommand2"));
    okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    okButton->setDefault(true);
    // 1155 twips is 77 pixels (1155 / 15).
    okButton->setMinimumWidth(twips::toPixels(1155));
    connect(okButton, &QPushButton::clicked, this, &AboutForm::onOk);

    auto *text = new QVBoxLayout;
    text->addWidget(nameLabel);
    text->addWidget(versionLabel);
    text->addSpacing(8);
    text->addWidget(rule);
    text->addSpacing(4);
    text->addLayout(facts);
    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(pictureLabel, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // SetFixedSize holds the window at the layout's size hint, so the user cannot resize it and
    // adjustSize in Form_Load gives the final size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Called last, once every label it fills exists.
    Form_Load();
}

void AboutForm::Form_Load()
{
    versionLabel->setText(sysinfo::versionLabel(MainModule::kTitle));
    // The facts say "Unknown" in English when the system does not tell; that word is shown in
    // the user's language.
    const auto shown = [](const QString &fact) {
        // Only the exact English word is replaced; any other text, and the memory text below, is
        // shown as given.
        return fact == QLatin1String("Unknown") ? tr("Unknown") : fact;
    };
    systemValue->setText(shown(sysinfo::operatingSystem()));
    cpuValue->setText(shown(sysinfo::processorText(sysinfo::currentProcessor())));
    memoryValue->setText(sysinfo::memoryText(sysinfo::physicalMemoryBytes()));

    // Centred on the screen by the window's outer size, as every dialog of the program is.
    adjustSize();
    // Without a primary screen the window is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The frame adds 120 twips (8 pixels) across and 405 twips (27 pixels) down: a 400 by 200
        // client on a 1920 by 1080 screen at 0,0 gives an outer 408 by 227 and a position of (756,
        // 426).
        const int outerWidth = width() + twips::toPixels(kFrameWidthTwips);
        const int outerHeight = height() + twips::toPixels(kFrameHeightTwips);
        move(area.x() + (area.width() - outerWidth) / 2,
             area.y() + (area.height() - outerHeight) / 2);
    }
    MainModule::setDefaultPointer();
}

void AboutForm::onOk()
{
    // Closes the dialog with the Accepted result.
    accept();
}

} // namespace vx
