/*
 * Shows the time of a puzzle as a small frameless tool window: a title bar on top and, below it, a
 * ClockPicture that keeps an RGB image and repaints it as it is. The constructor builds both, sets
 * its size from twips, moves beside the current puzzle window, records that slot in ForSlot and
 * draws the face. DrawSector paints filled pie sectors into the same image, and Redraw clears it
 * back to a bare face. Every close resets m.ClockLastAngle, and a close not started by Unload also
 * turns the Clock View setting off.
 */
#include "clock2.h"

#include "core/solve/countdown.h"
#include "gui/platform/twips.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/titlebar.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace vx
{

namespace
{
// Pixels per twip: each painter is scaled by it, so the face and the sectors are drawn in twip
// coordinates.
constexpr double kTwipScale = 1.0 / twips::kPerPixel;
} // namespace

// ---- the picture ------------------------------------------------------------------------

ClockPicture::ClockPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
}

void ClockPicture::Cls()
{
    // The image is reallocated only when the widget's size differs from it, so paintEvent, which
    // draws it at 0,0, always covers the whole widget.
    if (image.size() != size())
        image = QImage(size(), QImage::Format_RGB32);
    image.fill(Clock2::kFaceColour);
    update();
}

void ClockPicture::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, image);
}

// ---- placement --------------------------------------------------------------------------

QPoint ClockPlacement(const QRect &puzzleWindow, QSize clockSize, const QRect &screen)
{
    // Both rects are in screen pixels: right() is the last pixel column, so right() + 1 is the
    // first column past the puzzle window.
    int x = puzzleWindow.right() + 1 + twips::toPixels(100);
    int y = puzzleWindow.top() + twips::toPixels(1100);
    // The clock's right edge may reach at most screen.right() + 1: on a screen of pixels 0..1023,
    // a clock 95 wide starts at most at 929. std::max is applied last, so a clock wider than the
    // screen keeps its left edge on the screen.
    x = std::max(screen.left(), std::min(x, screen.right() + 1 - clockSize.width()));
    y = std::max(screen.top(), std::min(y, screen.bottom() + 1 - clockSize.height()));
    return {x, y};
}

// ---- the window -------------------------------------------------------------------------

Clock2::Clock2(MainModule &module, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m(module)
{
    setObjectName(QStringLiteral("Clock2"));
    setWindowTitle(tr("Clock"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Showing the clock leaves the focus on the puzzle.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A click (or the desktop's window switching) gives it the keyboard, for Escape.
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(twips::toPixels(kWidth), twips::toPixels(kHeight));
    titleBar = new HandTitleBar(this);
    connect(titleBar, &HandTitleBar::closeClicked, this, &QWidget::close);
    facePicture = new ClockPicture(this);
    // The picture fills the window below the title bar, one pixel under it.
    facePicture->setGeometry(0, HandTitleBar::kHeight + 1, width(),
                             height() - HandTitleBar::kHeight - 1);
    // Cls allocates the image at the picture's size; until then it is a null image, and
    // DrawClockFace would draw nothing into it.
    facePicture->Cls();
    // The menu's keys work while the clock has the focus, as in every other window.
    if (m.desktop)
        addActions(m.desktop->shortcutActions());
    PlaceBesideCurrentPuzzle();
    ForSlot = m.CurrentSlot;
    // The last angle is set to 0 here, in Redraw and in closeEvent, whenever the face starts again
    // without a sector.
    m.ClockLastAngle = 0;
    DrawClockFace();
}

void Clock2::PlaceBesideCurrentPuzzle()
{
    // A slot index out of range, an unused slot or one without a window leaves the clock where it
    // is.
    const PuzzleSlot *s = m.CurrentSlot >= 0 && m.CurrentSlot < kSlotCount
                              ? &m.Slots[static_cast<size_t>(m.CurrentSlot)]
                              : nullptr;
    QWidget *puzzle = s && s->used() && s->SlotWindow ? s->SlotWindow.data() : nullptr;
    if (!puzzle)
        return;
    // Inside an MDI area the sub-window, frame included, is what the clock is placed beside.
    if (QMdiSubWindow *sub = s->SlotWindow->subWindow())
        puzzle = sub;
    // A top-level window gives its frame in screen coordinates; a child's position is mapped
    // through its parent to the screen.
    const QRect global(puzzle->isWindow() ? puzzle->frameGeometry().topLeft()
                                          : puzzle->parentWidget()->mapToGlobal(puzzle->pos()),
                       puzzle->isWindow() ? puzzle->frameGeometry().size() : puzzle->size());
    const QScreen *screen = puzzle->screen() ? puzzle->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    move(ClockPlacement(global, size(), area));
}

void Clock2::DrawClockFace()
{
    QPainter p(&facePicture->image);
    p.scale(kTwipScale, kTwipScale);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(kClockCentreX, kClockCentreY), kClockRadius, kClockRadius);
    for (const QPoint &corner : ClockMarkCorners())
        p.fillRect(QRect(corner, QSize(kClockMarkSize, kClockMarkSize)), QColor(0, 0, 255));
    facePicture->update();
}

void Clock2::DrawSector(float startAngle, const QColor &colour)
{
    // The sector runs counter-clockwise from the start angle's size to twelve o'clock.
    const double from = std::fabs(startAngle);
    // Example: a start angle of -pi gives from = pi (nine o'clock) and span = -pi/2 + 2pi = 3pi/2,
    // which runs counter-clockwise through six and three o'clock back to twelve.
    double span = kClockPi / 2 - from;
    if (span <= 0)
        span += kClockTwoPi;
    QPainter p(&facePicture->image);
    p.scale(kTwipScale, kTwipScale);
    p.setPen(QPen(colour, 0));
    p.setBrush(colour);
    const QRectF box(kClockCentreX - kClockRadius, kClockCentreY - kClockRadius, 2 * kClockRadius,
                     2 * kClockRadius);
    // drawPie takes sixteenths of a degree counter-clockwise from three o'clock: from = pi gives
    // 2880 and span = 3pi/2 gives 4320.
    p.drawPie(box, static_cast<int>(std::lround(from * 180 / kClockPi * 16)),
              static_cast<int>(std::lround(span * 180 / kClockPi * 16)));
    facePicture->update();
}

void Clock2::Redraw()
{
    ForSlot = m.CurrentSlot;
    m.ClockLastAngle = 0;
    facePicture->Cls();
    DrawClockFace();
}

void Clock2::Unload()
{
    // Set before close() so closeEvent leaves the Clock View setting as it is.
    m_unloading = true;
    close();
}

void Clock2::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Escape closes the clock; with a modifier the key goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Clock2::closeEvent(QCloseEvent *event)
{
    // Closed by the user (its close box, or the desktop's close key): the clock stays away
    // until it is asked for again in the timer settings.
    if (!m_unloading) {
        ChangeSetting(m.profile, m.settings, &Settings::ClockView, false);
    }
    m.ClockLastAngle = 0;
    event->accept();
}

} // namespace vx
