/*
 * Builds the message and question dialogs on top of ModalForm. The base constructor creates the
 * picture, the text label and the default button. present() measures the text, gets a layout in
 * twips from layoutDialog, and places the label, the buttons and the window from it. OKForm leaves
 * the clock free and accepts on its one button. YesNoForm holds the clock, adds a No button, and
 * records an Answer before accepting. Call present() before showing, because the text label, the
 * buttons and the window get their size and position only there.
 */
#include "messageforms.h"

#include "gui/platform/twips.h"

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
    // The pixmap is 32 pixels square to match the 32x32 iconLabel. It starts transparent, so only
    // the drawn shape shows.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is a darker shade of the fill, 1.5 pixels wide. The shapes are inset by 1.5 so
    // the antialiased stroke stays inside the pixmap.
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
    // For the triangle the text box starts 4 pixels lower, covering 4 to 32. This sets the sign in
    // the wide lower part of the shape, away from its point.
    p.drawText(QRectF(0, triangle ? 4 : 0, 32, 28), Qt::AlignCenter, glyph);
    return pm;
}

} // namespace

// Kept placement means ModalForm's showEvent leaves the window alone, because present() moves it
// to the computed position itself.
MessageForm::MessageForm(const DialogDesign &design, HoldsClock holdsClock, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Kept, .holdsClock = holdsClock})
    , m_design(design)
{
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("Image1"));
    // The picture's place is fixed; only the text label, the buttons and the window follow the
    // size of the text.
    iconLabel->setGeometry(twips::toPixels(240), twips::toPixels(240), 32, 32);
    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("Label1"));
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLabel->setTextFormat(Qt::PlainText);
    defaultButton = new QPushButton(this);
    defaultButton->setObjectName(QStringLiteral("Command3D1"));
}

void MessageForm::present(const QString &text, const QString &title)
{
    // Each line is measured on its own with the label's font and turned into twips, the unit
    // layoutDialog works in. For example, "Hi\nthere" gives two widths.
    const QFontMetrics fm(textLabel->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<int> widths;
    for (const QString &line : lines)
        widths << twips::fromPixels(fm.horizontalAdvance(line));
    const int lineHeight = twips::fromPixels(fm.height());
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, the layout is worked out for a 1024x768 screen.
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    m_layout = layoutDialog(
        m_design, widths, lineHeight,
        QSize(twips::fromPixels(screenSize.width()), twips::fromPixels(screenSize.height())));

    auto place = [](QWidget *w, const QRect &r) {
        w->setGeometry(twips::toPixels(r.x(), r.y(), r.width(), r.height()));
    };
    place(textLabel, m_layout.label);
    place(defaultButton, m_layout.button);
    // Only YesNoForm creates noButton, so for OKForm the second button rectangle is not used.
    if (noButton)
        place(noButton, m_layout.button2);
    // The layout's form size includes the window frame. Subtracting the frame sizes leaves the
    // client area, which is what setFixedSize sets.
    setFixedSize(twips::toPixels(m_layout.form.width() - kFrameWidthTwips),
                 twips::toPixels(m_layout.form.height() - kFrameHeightTwips));
    move(twips::toPixels(m_layout.formPos.x()), twips::toPixels(m_layout.formPos.y()));
    setWindowTitle(title);
    textLabel->setText(text);
}

// ---- OKForm -----------------------------------------------------------------------------

OKForm::OKForm(QWidget *parent)
    // A message leaves the clock window free to come and go.
    : MessageForm(okFormDesign(), HoldsClock::No, parent)
{
    setObjectName(QStringLiteral("OKForm"));
    // Information is the picture until a caller replaces it with setIcon.
    setIcon(MessageIcon::Information);
    defaultButton->setText(tr("OK"));
    defaultButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    defaultButton->setDefault(true);
    // The button can only accept. Escape and the close box still reject through QDialog.
    connect(defaultButton, &QPushButton::clicked, this, &QDialog::accept);
}

void OKForm::setIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        iconLabel->setPixmap(badge(kInformationColour, QStringLiteral("i")));
        break;
    case MessageIcon::Warning:
        iconLabel->setPixmap(badge(kWarningColour, QStringLiteral("!"), true));
        break;
    case MessageIcon::Critical:
        // U+00D7, the multiplication sign, serves as the cross.
        iconLabel->setPixmap(badge(kCriticalColour, QStringLiteral("\u00d7")));
        break;
    }
}

// ---- YesNoForm --------------------------------------------------------------------------

YesNoForm::YesNoForm(QWidget *parent)
    : MessageForm(yesNoFormDesign(), HoldsClock::Yes, parent)
{
    setObjectName(QStringLiteral("YesNoForm"));
    iconLabel->setPixmap(badge(QColor(60, 140, 80), QStringLiteral("?")));
    defaultButton->setText(tr("&Yes"));
    defaultButton->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    noButton = new QPushButton(tr("&No"), this);
    noButton->setObjectName(QStringLiteral("Command3D2"));
    noButton->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
    defaultButton->setDefault(true);
    connect(defaultButton, &QPushButton::clicked, this, [this] { answerWith(Answer::Yes); });
    connect(noButton, &QPushButton::clicked, this, [this] { answerWith(Answer::No); });
    // The filter is on the form and on both buttons, so Y and N are caught whichever of them has
    // the focus.
    installEventFilter(this);
    defaultButton->installEventFilter(this);
    noButton->installEventFilter(this);
}

bool YesNoForm::answerKey(QKeyEvent *event)
{
    // text() is the typed character, so "y" and "Y" both give "Y". Keys that type nothing, such as
    // arrows or Escape, give an empty string and are passed on.
    const QString key = event->text().toUpper();
    if (key != QLatin1String("Y") && key != QLatin1String("N"))
        return false;
    answerWith(key == QLatin1String("Y") ? Answer::Yes : Answer::No);
    return true;
}

void YesNoForm::answerWith(Answer answer)
{
    // The answer is stored before accept(), so it can be read as soon as exec() returns. Any other
    // way of closing leaves Closed.
    m_answer = answer;
    accept();
}

bool YesNoForm::eventFilter(QObject *watched, QEvent *event)
{
    // The form sees every key first: Y and N answer, whatever has the focus.
    if (event->type() == QEvent::KeyPress && answerKey(static_cast<QKeyEvent *>(event)))
        return true;
    // Keys other than Y and N, and all other events, go on to normal handling.
    return MessageForm::eventFilter(watched, event);
}

} // namespace vx
