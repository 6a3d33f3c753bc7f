#pragma once

#include <QImage>
#include <QWidget>

namespace vx
{

class HandTitleBar;
class MainModule;

// The clock's picture: keeps what is drawn into it, as a picture box with its drawing kept.
class ClockPicture : public QWidget
{
    Q_OBJECT
public:
    explicit ClockPicture(QWidget *parent);
    QImage image;
    // Clears the picture to its background.
    void Cls();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Where the clock goes beside a puzzle window (both in screen pixels): 100 twips to its right
// and 1100 below its top, moved back onto `screen` where it would leave it.
QPoint ClockPlacement(const QRect &puzzleWindow, QSize clockSize, const QRect &screen);

// The small floating clock: the time left of the current puzzle as a black sector growing
// clockwise from twelve o'clock over a grey face. It floats above the main window, is
// dragged by its own title bar and closed by its close box (or Escape once it has the focus).
class Clock2 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 1420; // twips
    static constexpr int kHeight = 1220;
    static inline const QColor kFaceColour{192, 192, 192}; // the grey the sectors go back to

    // Created hidden, beside the current puzzle window, with its face drawn.
    Clock2(MainModule &m, QWidget *parent);

    HandTitleBar *titleBar = nullptr;
    ClockPicture *facePicture = nullptr; // Picture1
    int ForSlot = -1;                    // the slot whose time the face shows

    // Draws the face and the hour marks; clears nothing by itself.
    void DrawClockFace();
    // Draws the sector from the start angle (VB-style, negative) to twelve o'clock.
    void DrawSector(float startAngle, const QColor &colour);
    // A fresh face for another puzzle or another setting: no sector is left over.
    void Redraw();
    // Moves beside the current puzzle window.
    void PlaceBesideCurrentPuzzle();
    // Unloads the clock without touching the "Clock View" setting.
    void Unload();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the clock as its close box does, for those who use no pointer.
    void keyPressEvent(QKeyEvent *event) override;

private:
    MainModule &m;
    bool m_unloading = false;
};

} // namespace vx
