/*
 * Draws the start-up splash and keeps it out of the way of dialogs. The constructor centres it,
 * plays event sound 1 and records when it appeared. A filter on the whole application then hides
 * it as soon as any top-level dialog is shown.
 */
#include "splashwindow.h"

#include "gui/platform/toolbaricons.h"
#include "gui/state/mainmodule.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QScreen>

namespace vx
{

Opening::Opening(MainModule &m, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Opening"));
    // Closing deletes the window, which also clears the QPointer that Program keeps to it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(420, 260);
    // Centred on the primary screen; without a screen it keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m.PlayEventSound(1);
    SplashStart = m.clock().secondsSinceMidnight();
    // The splash stays on top of the main window; a dialog that comes up while it is
    // shown (Open at start-up) must not be hidden behind it.
    qApp->installEventFilter(this);
}

bool Opening::eventFilter(QObject *watched, QEvent *event)
{
    // Only Show events of other objects count, and the event is always passed on, never consumed.
    if (event->type() == QEvent::Show && watched != this) {
        const auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow() && isVisible())
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void Opening::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(214, 232, 248));
    sky.setColorAt(1, QColor(246, 250, 253));
    p.fillRect(rect(), sky);
    p.setPen(QPen(QColor(40, 48, 64), 2));
    // The rectangle is inset by one pixel so the 2-pixel border lies wholly inside the window.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    p.drawPixmap(24, 40, programPicture(150));
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(40, 48, 64));
    p.drawText(QRect(170, 70, 240, 80), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("Vexillo-\ngrandiana!"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(13);
    p.setFont(small);
    p.drawText(QRect(172, 150, 240, 24), Qt::AlignLeft, tr("Word-search puzzles  \u2022  v2.01"));
    p.drawText(QRect(172, 176, 240, 24), Qt::AlignLeft, tr("Loading..."));
}

} // namespace vx
