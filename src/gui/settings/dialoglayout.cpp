/*
 * Computes the layout of the message and question dialogs in twips from their designed rectangles
 * and the measured lines of text. The label grows in height with every line and in width with the
 * first three. The form widens to fit the label, and the buttons and the form's height follow from
 * where the label ends. The form is then centred on the screen.
 */
#include "dialoglayout.h"

#include <cmath>

namespace vx
{

DialogDesign okFormDesign()
{
    return {QRect(870, 240, 1695, 825), QRect(780, 1260, 1155, 465), QSize(2760, 1860), true,
            false};
}

DialogDesign yesNoFormDesign()
{
    return {QRect(960, 240, 3015, 855), QRect(600, 1200, 1155, 465), QSize(4185, 1875), false,
            true};
}

namespace
{
// (a - b) \ 2: the difference rounded to a whole number, then divided towards zero.
int halfOf(double difference)
{
    // Examples: halfOf(-3) is -3 / 2 = -1, towards zero; halfOf(2.5) rounds to 3, then 3 / 2 = 1.
    return static_cast<int>(std::lround(difference)) / 2;
}
} // namespace

DialogLayout layoutDialog(const DialogDesign &d, const QList<int> &lineWidths, int lineHeight,
                          QSize screen)
{
    DialogLayout out;
    // breaks is the number of line breaks; an empty list gives 0, so an empty text still gets one
    // line's height.
    const int breaks = std::max<int>(0, static_cast<int>(lineWidths.size()) - 1);
    QSize form(d.client.width() + kFrameWidthTwips, d.client.height() + kFrameHeightTwips);

    QRect label = d.label;
    // Each line takes its height plus 15: three lines of 195 give (195 + 15) * 3 = 630.
    label.setHeight(static_cast<int>(std::lround((lineHeight + 15.0) * (breaks + 1))));
    // Only the first three lines widen the label; it never becomes narrower than designed.
    for (int i = 0; i < std::min<int>(3, static_cast<int>(lineWidths.size())); ++i) {
        if (lineWidths[i] + 15 > label.width())
            label.setWidth(lineWidths[i] + 15);
    }
    // The label needs 870 on its left and 300 on its right: for the message dialog the form is
    // 2760 + 120 = 2880 wide, so a 1800-wide label needs 2970 and widens the form to that.
    if (label.width() + 870 + 300 > form.width())
        form.setWidth(label.width() + 1170);
    // The label is centred on y = 440: a 630-high label starts at 440 - 315 = 125.
    int top = static_cast<int>(std::lround(440 - label.height() / 2.0));
    if (d.extraForThreeLines && breaks == 2)
        top += 60;
    label.moveTop(top);
    out.label = label;

    QRect button = d.button;
    button.moveTop(label.top() + label.height() + 270);
    if (d.twoButtons) {
        // Yes goes at a quarter of the spare width and No at three times that: a 4305-wide form
        // with 1155-wide buttons gives 3150 / 4 = 787 and 2361.
        button.moveLeft(static_cast<int>(std::lround(form.width() - button.width())) / 4);
        out.button2 = button;
        out.button2.moveLeft(3 * button.left());
    } else {
        button.moveLeft(halfOf(form.width() - button.width()));
    }
    out.button = button;
    // The form ends 560 below the last button's bottom edge.
    form.setHeight(button.top() + button.height() + 560);
    out.form = form;
    out.formPos =
        QPoint(halfOf(screen.width() - form.width()), halfOf(screen.height() - form.height()));
    return out;
}

} // namespace vx
