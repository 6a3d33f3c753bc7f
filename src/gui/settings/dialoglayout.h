#pragma once

#include <QList>
#include <QRect>
#include <QSize>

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

} // namespace vx
