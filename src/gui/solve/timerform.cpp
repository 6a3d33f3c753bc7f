#include "timerform.h"

#include "gui/solve/clock2.h"
#include "gui/state/mainmodule.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

namespace vx
{

namespace
{
constexpr int kHighestAmount = 99;

// The amount's up/down bar. It takes the keyboard focus like every other control, and shows
// that it has it: the desktop's style draws no focus mark on a scroll bar.
class AmountBar : public QScrollBar
{
public:
    explicit AmountBar(QWidget *parent)
        : QScrollBar(Qt::Vertical, parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter p(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
};
} // namespace

TimerForm::TimerForm(MainModule &module, QWidget *parent)
    : ModalForm(parent)
    , m(module)
{
    setObjectName(QStringLiteral("TimerForm"));
    setWindowTitle(tr("Set the Timer"));

    timerOnCheck = new QCheckBox(tr("ON/OFF"), this);
    timerOnCheck->setObjectName(QStringLiteral("Check1"));
    clockCheck = new QCheckBox(tr("YES/NO"), this);
    clockCheck->setObjectName(QStringLiteral("Check2"));
    auto *switches = new QGridLayout;
    switches->addWidget(new QLabel(tr("Timer Switch:"), this), 0, 0);
    switches->addWidget(timerOnCheck, 0, 1);
    switches->addWidget(new QLabel(tr("Graphical Clock?"), this), 1, 0);
    switches->addWidget(clockCheck, 1, 1);

    auto *methods = new QGroupBox(this);
    absoluteTimeOption = new QRadioButton(tr("Set absolute time"), methods);
    absoluteTimeOption->setObjectName(QStringLiteral("Option1"));
    perWordOption = new QRadioButton(tr("Set time per word in puzzle"), methods);
    perWordOption->setObjectName(QStringLiteral("Option2"));
    auto *methodLayout = new QVBoxLayout(methods);
    methodLayout->addWidget(absoluteTimeOption);
    methodLayout->addWidget(perWordOption);

    amountLabel = new QLabel(this);
    amountLabel->setObjectName(QStringLiteral("Label3"));
    amountEdit = new QLineEdit(this);
    amountEdit->setObjectName(QStringLiteral("Text1"));
    amountEdit->setMaximumWidth(
        amountEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    amountEdit->installEventFilter(this);
    amountBar = new AmountBar(this);
    amountBar->setObjectName(QStringLiteral("VScroll1"));
    // The bar runs over the negated amounts, so the highest amount is at the top and every
    // way of moving up (arrow, page, keys, wheel) raises it.
    amountBar->setFixedHeight(amountEdit->sizeHint().height() + 8);
    auto *amount = new QHBoxLayout;
    amount->addWidget(amountLabel, 1);
    amount->addWidget(amountEdit);
    amount->addWidget(amountBar);

    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    helpButton = new QPushButton(tr("Help"), this);
    helpButton->setObjectName(QStringLiteral("Command3"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(switches);
    layout->addWidget(methods);
    layout->addLayout(amount);
    layout->addLayout(buttons);

    timerOnCheck->setChecked(m.settings.TimerOn);
    clockCheck->setChecked(m.settings.ClockView);
    showMethod(m.settings.TimerMethod == 1);
    (m.settings.TimerMethod == 1 ? absoluteTimeOption : perWordOption)->setChecked(true);
    amountEdit->setText(QString::number(m.settings.TimerAmount));
    amountBar->setValue(-m.settings.TimerAmount);
    enableAmount(m.settings.TimerOn);
    amountEdit->selectAll();
    amountEdit->setFocus();

    connect(absoluteTimeOption, &QRadioButton::clicked, this, [this] { showMethod(true); });
    connect(perWordOption, &QRadioButton::clicked, this, [this] { showMethod(false); });
    connect(amountBar, &QScrollBar::valueChanged, this,
            [this](int value) { amountEdit->setText(QString::number(-value)); });
    // A typed amount moves the bar along, so that the next step up or down starts from it;
    // an amount outside the range puts the bar at that end.
    connect(amountEdit, &QLineEdit::textChanged, this, [this] {
        const QSignalBlocker quiet(amountBar);
        amountBar->setValue(static_cast<int>(
            -std::clamp<long long>(typedAmount(), -amountBar->maximum(), -amountBar->minimum())));
    });
    connect(timerOnCheck, &QCheckBox::clicked, this, [this](bool on) {
        m_switchClicked = true;
        enableAmount(on);
    });
    setTabOrder(amountEdit, amountBar);
    connect(okButton, &QPushButton::clicked, this, &TimerForm::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setHelpPage(m.help(), HelpHost::Context, 1037);
    connect(helpButton, &QPushButton::clicked, this, &ModalForm::onHelp);
    adjustSize();
}

int TimerForm::lowestAmount() const
{
    return absoluteTimeOption->isChecked() ? 2 : 5;
}

void TimerForm::showMethod(bool wholePuzzle)
{
    amountLabel->setText(wholePuzzle ? tr("Time to solve entire puzzle (in Mins)")
                                     : tr("Time allowed per word (in Seconds)"));
    // Setting the range may move the value; the typed amount stays as it is.
    const QSignalBlocker quiet(amountBar);
    amountBar->setRange(-kHighestAmount, wholePuzzle ? -2 : -5);
}

void TimerForm::enableAmount(bool on)
{
    for (QWidget *w :
         {static_cast<QWidget *>(amountEdit), static_cast<QWidget *>(amountBar),
          static_cast<QWidget *>(absoluteTimeOption), static_cast<QWidget *>(perWordOption)})
        w->setEnabled(on);
}

long long TimerForm::typedAmount() const
{
    // Read as a number is read from text: a sign and the digits that follow, nothing else.
    const QString text = amountEdit->text().trimmed();
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        value = std::min(value * 10 + (text[i].unicode() - '0'), 1000000LL);
    return negative ? -value : value;
}

bool TimerForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the amount box is OK, but only for an amount the method allows. Up and Down
    // (and the page keys) step the amount as the bar beside it does.
    if (watched == amountEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const long long typed = typedAmount();
            if (typed >= lowestAmount() && typed <= kHighestAmount)
                onOk();
            return true;
        }
        // The bar holds the negated amount: raising the amount lowers its value.
        const QHash<int, QAbstractSlider::SliderAction> steps = {
            {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
            {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
            {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
            {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd}};
        if (steps.contains(key)) {
            amountBar->triggerAction(steps.value(key));
            // At an end of the range the bar stays; the box then shows that end too.
            amountEdit->setText(QString::number(-amountBar->value()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TimerForm::onOk()
{
    long long amount = typedAmount();
    if (amount > kHighestAmount) {
        m.reportError(tr("The time you have entered is too large!  Please re-enter!"),
                      tr("Set The Timer"));
        return;
    }
    amount = std::clamp<long long>(amount, lowestAmount(), kHighestAmount);
    ChangeSetting(m.profile, m.settings, &Settings::TimerOn, timerOnCheck->isChecked());
    ChangeSetting(m.profile, m.settings, &Settings::TimerAmount, static_cast<qint16>(amount));
    ChangeSetting(m.profile, m.settings, &Settings::TimerMethod,
                  static_cast<qint16>(absoluteTimeOption->isChecked() ? 1 : 2));
    ChangeSetting(m.profile, m.settings, &Settings::ClockView, clockCheck->isChecked());

    const bool puzzleOpen = m.OpenPuzzleCount() > 0 && m.CurrentSlot >= 0 &&
                            m.CurrentSlot < kSlotCount &&
                            m.Slots[static_cast<size_t>(m.CurrentSlot)].used();
    if (m.settings.TimerOn && m_switchClicked && puzzleOpen)
        m.Slots[static_cast<size_t>(m.CurrentSlot)].SlotSession->startCount(m.TimerSeconds());
    if (puzzleOpen && m.settings.ClockView && m.ClockWindow)
        m.ClockWindow->Redraw();
    accept();
}

} // namespace vx
