#include "timerform.h"

#include "gui/dialogs/dialogframe.h"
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
    m.DialogOpen = 1;

    Check1 = new QCheckBox(tr("ON/OFF"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(tr("YES/NO"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    auto *switches = new QGridLayout;
    switches->addWidget(new QLabel(tr("Timer Switch:"), this), 0, 0);
    switches->addWidget(Check1, 0, 1);
    switches->addWidget(new QLabel(tr("Graphical Clock?"), this), 1, 0);
    switches->addWidget(Check2, 1, 1);

    auto *methods = new QGroupBox(this);
    Option1 = new QRadioButton(tr("Set absolute time"), methods);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(tr("Set time per word in puzzle"), methods);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto *methodLayout = new QVBoxLayout(methods);
    methodLayout->addWidget(Option1);
    methodLayout->addWidget(Option2);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaximumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    Text1->installEventFilter(this);
    VScroll1 = new AmountBar(this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The bar runs over the negated amounts, so the highest amount is at the top and every
    // way of moving up (arrow, page, keys, wheel) raises it.
    VScroll1->setFixedHeight(Text1->sizeHint().height() + 8);
    auto *amount = new QHBoxLayout;
    amount->addWidget(Label3, 1);
    amount->addWidget(Text1);
    amount->addWidget(VScroll1);

    Command1 = new QPushButton(tr("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(tr("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(tr("Help"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(switches);
    layout->addWidget(methods);
    layout->addLayout(amount);
    layout->addLayout(buttons);

    Check1->setChecked(m.settings.TimerOn);
    Check2->setChecked(m.settings.ClockView);
    showMethod(m.settings.TimerMethod == 1);
    (m.settings.TimerMethod == 1 ? Option1 : Option2)->setChecked(true);
    Text1->setText(QString::number(m.settings.TimerAmount));
    VScroll1->setValue(-m.settings.TimerAmount);
    enableAmount(m.settings.TimerOn);
    Text1->selectAll();
    Text1->setFocus();

    connect(Option1, &QRadioButton::clicked, this, [this] { showMethod(true); });
    connect(Option2, &QRadioButton::clicked, this, [this] { showMethod(false); });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { Text1->setText(QString::number(-value)); });
    // A typed amount moves the bar along, so that the next step up or down starts from it;
    // an amount outside the range puts the bar at that end.
    connect(Text1, &QLineEdit::textChanged, this, [this] {
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setValue(static_cast<int>(
            -std::clamp<long long>(typedAmount(), -VScroll1->maximum(), -VScroll1->minimum())));
    });
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
        m_switchClicked = true;
        enableAmount(on);
    });
    setTabOrder(Text1, VScroll1);
    connect(Command1, &QPushButton::clicked, this, &TimerForm::OK_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this,
            [this] { m.help().showHelp(HelpHost::Context, 1037); });
    adjustSize();
}

int TimerForm::lowestAmount() const
{
    return Option1->isChecked() ? 2 : 5;
}

void TimerForm::showMethod(bool wholePuzzle)
{
    Label3->setText(wholePuzzle ? tr("Time to solve entire puzzle (in Mins)")
                                : tr("Time allowed per word (in Seconds)"));
    // Setting the range may move the value; the typed amount stays as it is.
    const QSignalBlocker quiet(VScroll1);
    VScroll1->setRange(-kHighestAmount, wholePuzzle ? -2 : -5);
}

void TimerForm::enableAmount(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(VScroll1),
                       static_cast<QWidget *>(Option1), static_cast<QWidget *>(Option2)})
        w->setEnabled(on);
}

long long TimerForm::typedAmount() const
{
    // Read as a number is read from text: a sign and the digits that follow, nothing else.
    const QString text = Text1->text().trimmed();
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
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const long long typed = typedAmount();
            if (typed >= lowestAmount() && typed <= kHighestAmount)
                OK_Click();
            return true;
        }
        // The bar holds the negated amount: raising the amount lowers its value.
        const QHash<int, QAbstractSlider::SliderAction> steps = {
            {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
            {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
            {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
            {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd}};
        if (steps.contains(key)) {
            VScroll1->triggerAction(steps.value(key));
            // At an end of the range the bar stays; the box then shows that end too.
            Text1->setText(QString::number(-VScroll1->value()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TimerForm::OK_Click()
{
    long long amount = typedAmount();
    if (amount > kHighestAmount) {
        m.reportError(tr("The time you have entered is too large!  Please re-enter!"),
                      tr("Set The Timer"));
        return;
    }
    amount = std::clamp<long long>(amount, lowestAmount(), kHighestAmount);
    ChangeSetting(m.profile, m.settings, &Settings::TimerOn, Check1->isChecked());
    ChangeSetting(m.profile, m.settings, &Settings::TimerAmount, static_cast<qint16>(amount));
    ChangeSetting(m.profile, m.settings, &Settings::TimerMethod,
                  static_cast<qint16>(Option1->isChecked() ? 1 : 2));
    ChangeSetting(m.profile, m.settings, &Settings::ClockView, Check2->isChecked());

    const bool puzzleOpen = m.OpenPuzzleCount() > 0 && m.CurrentSlot >= 0 &&
                            m.CurrentSlot < kSlotCount &&
                            m.Slots[static_cast<size_t>(m.CurrentSlot)].used();
    if (m.settings.TimerOn && m_switchClicked && puzzleOpen)
        m.Slots[static_cast<size_t>(m.CurrentSlot)].SlotSession->startCount(m.TimerSeconds());
    if (puzzleOpen && m.settings.ClockView && m.ClockWindow)
        m.ClockWindow->Redraw();
    accept();
}

void TimerForm::done(int result)
{
    m.DialogOpen = 0;
    QDialog::done(result);
}

} // namespace vx
