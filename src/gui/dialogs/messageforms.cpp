#include "messageforms.h"

#include "gui/dialogs/dialogframe.h"
#include "gui/platform/twips.h"
#include "gui/state/mainmodule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace vx
{

namespace
{

// A round badge with a white sign on it; a warning is a triangle instead.
QPixmap badge(const QColor &colour, const QString &glyph, bool triangle = false)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1.5));
    p.setBrush(colour);
    if (triangle)
        p.drawPolygon(QPolygonF({QPointF(16, 1.5), QPointF(30.5, 29.5), QPointF(1.5, 29.5)}));
    else
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, triangle ? 4 : 0, 32, 28), Qt::AlignCenter, glyph);
    return pm;
}

} // namespace

MessageForm::MessageForm(MainModule &module, const DialogDesign &design, QWidget *parent)
    : QDialog(parent)
    , m(module)
    , m_design(design)
{
    setModal(true);
    setDialogFrame(this);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips::toPixels(240), twips::toPixels(240), 32, 32);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setTextFormat(Qt::PlainText);
    Command3D1 = new QPushButton(this);
    Command3D1->setObjectName(QStringLiteral("Command3D1"));
}

void MessageForm::present(const QString &text, const QString &title)
{
    const QFontMetrics fm(Label1->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<int> widths;
    for (const QString &line : lines)
        widths << twips::fromPixels(fm.horizontalAdvance(line));
    const int lineHeight = twips::fromPixels(fm.height());
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    m_layout = layoutDialog(
        m_design, widths, lineHeight,
        QSize(twips::fromPixels(screenSize.width()), twips::fromPixels(screenSize.height())));

    auto place = [](QWidget *w, const QRect &r) {
        w->setGeometry(twips::toPixels(r.x(), r.y(), r.width(), r.height()));
    };
    place(Label1, m_layout.label);
    place(Command3D1, m_layout.button);
    if (Command3D2)
        place(Command3D2, m_layout.button2);
    setFixedSize(twips::toPixels(m_layout.form.width() - kFrameWidthTwips),
                 twips::toPixels(m_layout.form.height() - kFrameHeightTwips));
    move(twips::toPixels(m_layout.formPos.x()), twips::toPixels(m_layout.formPos.y()));
    setWindowTitle(title);
    Label1->setText(text);
}

// ---- OKForm -----------------------------------------------------------------------------

OKForm::OKForm(MainModule &module, QWidget *parent)
    : MessageForm(module, okFormDesign(), parent)
{
    setObjectName(QStringLiteral("OKForm"));
    setIcon(MessageIcon::Information);
    Command3D1->setText(tr("OK"));
    Command3D1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Command3D1->setDefault(true);
    connect(Command3D1, &QPushButton::clicked, this, &QDialog::accept);
}

void OKForm::setIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        Image1->setPixmap(badge(kInformationColour, QStringLiteral("i")));
        break;
    case MessageIcon::Warning:
        Image1->setPixmap(badge(kWarningColour, QStringLiteral("!"), true));
        break;
    case MessageIcon::Critical:
        Image1->setPixmap(badge(kCriticalColour, QStringLiteral("\u00d7")));
        break;
    }
}

void OKForm::done(int result)
{
    // The message dialog clears the dialog-open flag when it goes, but never sets it.
    m.DialogOpen = 0;
    MessageForm::done(result);
}

// ---- YesNoForm --------------------------------------------------------------------------

YesNoForm::YesNoForm(MainModule &module, QWidget *parent)
    : MessageForm(module, yesNoFormDesign(), parent)
{
    setObjectName(QStringLiteral("YesNoForm"));
    m.DialogOpen = 1;
    Image1->setPixmap(badge(QColor(60, 140, 80), QStringLiteral("?")));
    Command3D1->setText(tr("&Yes"));
    Command3D1->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    Command3D2 = new QPushButton(tr("&No"), this);
    Command3D2->setObjectName(QStringLiteral("Command3D2"));
    Command3D2->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
    Command3D1->setDefault(true);
    connect(Command3D1, &QPushButton::clicked, this, [this] { answerWith(Answer::Yes); });
    connect(Command3D2, &QPushButton::clicked, this, [this] { answerWith(Answer::No); });
    installEventFilter(this);
    Command3D1->installEventFilter(this);
    Command3D2->installEventFilter(this);
}

bool YesNoForm::answerKey(QKeyEvent *event)
{
    const QString key = event->text().toUpper();
    if (key != QLatin1String("Y") && key != QLatin1String("N"))
        return false;
    answerWith(key == QLatin1String("Y") ? Answer::Yes : Answer::No);
    return true;
}

void YesNoForm::answerWith(Answer answer)
{
    m_answer = answer;
    accept();
}

bool YesNoForm::eventFilter(QObject *watched, QEvent *event)
{
    // The form sees every key first: Y and N answer, whatever has the focus.
    if (event->type() == QEvent::KeyPress && answerKey(static_cast<QKeyEvent *>(event)))
        return true;
    return MessageForm::eventFilter(watched, event);
}

void YesNoForm::done(int result)
{
    m.DialogOpen = 0;
    MessageForm::done(result);
}

} // namespace vx
