#include "showit.h"

#include "platform/twips.h"
#include "shell/mainform.h"
#include "shell/mainmodule.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace vx
{

ShowIt::ShowIt(MainModule &module, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m(module)
{
    setObjectName(QStringLiteral("ShowIt"));
    setModal(true);
    m.DialogOpen = 1;
    resize(190, 52);
    Command1 = new QPushButton(QStringLiteral("Click here when done"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(10, kTitleBarHeight + 10, width() - 20, height() - kTitleBarHeight - 18);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowIt::view(MainModule &m)
{
    ShowIt window(m, m.mainform);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    const int top = m.mainform ? m.mainform->frameGeometry().top() : 0;
    window.move((screenWidth - window.width()) / 2, top + twips::toPixels(500));
    MainModule::setDefaultPointer();
    window.exec();
}

void ShowIt::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    p.fillRect(QRect(kCloseBoxWidth, 0, width() - kCloseBoxWidth, kTitleBarHeight),
               palette().color(group, QPalette::Highlight));
    // The close box: a raised light-grey button with a dash.
    p.fillRect(QRect(0, 0, kCloseBoxWidth, kTitleBarHeight), QColor(192, 192, 192));
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, 0, kCloseBoxWidth - 1, 0);
    p.drawLine(0, 0, 0, kTitleBarHeight - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(kCloseBoxWidth - 1, 0, kCloseBoxWidth - 1, kTitleBarHeight - 1);
    p.drawLine(0, kTitleBarHeight - 1, kCloseBoxWidth - 1, kTitleBarHeight - 1);
    p.setPen(Qt::black);
    p.drawLine(3, 3, kCloseBoxWidth - 4, 3);
    p.drawLine(0, kTitleBarHeight, width(), kTitleBarHeight);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShowIt::mousePressEvent(QMouseEvent *e)
{
    const QPoint at = e->position().toPoint();
    if (e->button() != Qt::LeftButton || at.y() > kTitleBarHeight)
        return;
    if (at.x() < kCloseBoxWidth) {
        accept();
        return;
    }
    m_dragging = true;
    m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void ShowIt::mouseMoveEvent(QMouseEvent *e)
{
    if (m_dragging)
        move(e->globalPosition().toPoint() - m_dragFrom);
}

void ShowIt::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void ShowIt::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange)
        update();
    QDialog::changeEvent(e);
}

void ShowIt::done(int result)
{
    m.DialogOpen = 0;
    QDialog::done(result);
}

} // namespace vx
