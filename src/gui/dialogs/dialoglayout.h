#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// How the message and question dialogs size themselves to their text. All values in twips;
// the form size is the outer size of the window, as the layout rules count it.
namespace vx
{

struct DialogDesign {
    QRect label;             // designed label
    QRect button;            // designed first button
    QSize client;            // designed client area
    bool extraForThreeLines; // the message dialog moves three-line texts 60 further down
    bool twoButtons;         // the question dialog places Yes and No
};

inline constexpr int kFrameWidthTwips = 120;  // window borders, left and right together
inline constexpr int kFrameHeightTwips = 405; // title bar and borders

// The designs of OKForm and YesNoForm.
DialogDesign okFormDesign();
DialogDesign yesNoFormDesign();

struct DialogLayout {
    QRect label;
    QRect button;   // OK, or Yes
    QRect button2;  // No (question dialog only)
    QSize form;     // outer size
    QPoint formPos; // centred on the screen
};

// Lays a dialog out for a text whose lines measure `lineWidths` (twips, one per line) and
// whose first line is `lineHeight` high, on a screen of `screen` twips.
DialogLayout layoutDialog(const DialogDesign &design, const QList<int> &lineWidths, int lineHeight,
                          QSize screen);

// The room a control's text needs, in pixels at its present font: the whole text on one line
// for labels and buttons, the wrapped height for a word-wrapping label. An empty size for a
// control without text of its own.
QSize textRoom(const QWidget *control);

// For a window whose controls are placed by hand (no layout): a control whose text needs more
// room than its design gives (a larger system font, a longer text) grows to it; the controls to
// its right in the same band and those below it move along, frames around it grow with it, the
// controls centred in the window stay centred, and the window grows by what its contents grew.
// A window whose texts fit is left exactly as designed. Returns the growth of the window.
QSize growToText(QWidget *window);

// For a window of one designed size whose controls sit in a layout: the design, or more where
// the layout needs more at that width (a wrapping text at a larger font).
QSize sizeForContents(const QWidget *window, QSize design);

} // namespace vx
