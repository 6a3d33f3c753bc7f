/*
 * Builds and shows the frameless modal window that keeps a solved puzzle on view until the user is
 * done. Its hand-drawn title bar's close box and its one default button both accept the dialog,
 * which ends the exec in view.
 */
#include "showit.h"

#include "gui/dialogs/dialoglayout.h"
#include "gui/platform/twips.h"
#include "gui/solve/titlebar.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace vx
{

ShowIt::ShowIt(QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Kept, .frame = Frame::Frameless})
{
    setObjectName(QStringLiteral("ShowIt"));
    resize(190, 52);
    titleBar = new HandTitleBar(this);
    connect(titleBar, &HandTitleBar::closeClicked, this, &QDialog::accept);
    doneButton = new QPushButton(tr("Click here when done"), this);
    doneButton->setObjectName(QStringLiteral("Command1"));
    // The button leaves 10 pixels above it and at each side, and 8 below, under the title bar.
    doneButton->setGeometry(10, HandTitleBar::kHeight + 10, width() - 20,
                            height() - HandTitleBar::kHeight - 18);
    doneButton->setDefault(true);
    connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);
    // A larger system font widens the button and the window with it.
    growToText(this);
}

void ShowIt::view(MainModule &m)
{
    ShowIt window(m.mainWindow());
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window is centred across an assumed width of 1024 pixels.
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    // The window sits 500 twips below the top of the main window's frame, or below the screen's
    // top when there is no main window.
    const int top = m.mainWindow() ? m.mainWindow()->frameGeometry().top() : 0;
    window.move((screenWidth - window.width()) / 2, top + twips::toPixels(500));
    MainModule::setDefaultPointer();
    window.exec();
}

void ShowIt::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(Qt::black);
    // The border is pulled in one pixel at the right and bottom so that all four edges fall inside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vx
