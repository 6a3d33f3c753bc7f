#include "dialoglayout.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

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
    return static_cast<int>(std::lround(difference)) / 2;
}
} // namespace

DialogLayout layoutDialog(const DialogDesign &d, const QList<int> &lineWidths, int lineHeight,
                          QSize screen)
{
    DialogLayout out;
    const int breaks = std::max<int>(0, static_cast<int>(lineWidths.size()) - 1);
    QSize form(d.client.width() + kFrameWidthTwips, d.client.height() + kFrameHeightTwips);

    QRect label = d.label;
    label.setHeight(static_cast<int>(std::lround((lineHeight + 15.0) * (breaks + 1))));
    // Only the first three lines widen the label; it never becomes narrower than designed.
    for (int i = 0; i < std::min<int>(3, static_cast<int>(lineWidths.size())); ++i) {
        if (lineWidths[i] + 15 > label.width())
            label.setWidth(lineWidths[i] + 15);
    }
    if (label.width() + 870 + 300 > form.width())
        form.setWidth(label.width() + 1170);
    int top = static_cast<int>(std::lround(440 - label.height() / 2.0));
    if (d.extraForThreeLines && breaks == 2)
        top += 60;
    label.moveTop(top);
    out.label = label;

    QRect button = d.button;
    button.moveTop(label.top() + label.height() + 270);
    if (d.twoButtons) {
        button.moveLeft(static_cast<int>(std::lround(form.width() - button.width())) / 4);
        out.button2 = button;
        out.button2.moveLeft(3 * button.left());
    } else {
        button.moveLeft(halfOf(form.width() - button.width()));
    }
    out.button = button;
    form.setHeight(button.top() + button.height() + 560);
    out.form = form;
    out.formPos =
        QPoint(halfOf(screen.width() - form.width()), halfOf(screen.height() - form.height()));
    return out;
}

QSize textRoom(const QWidget *control)
{
    // The editor inside a spin box or an editable combo box is sized by its box.
    const QWidget *parent = control->parentWidget();
    if (qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent))
        return {};
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        const int frameWidth = label->width() - label->contentsRect().width() + 2 * label->margin();
        const int frameHeight =
            label->height() - label->contentsRect().height() + 2 * label->margin();
        if (label->wordWrap())
            return {label->width(), label->heightForWidth(label->width())};
        const bool rich =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich)
            return label->minimumSizeHint();
        // A label shows its "&" as an underline only when it names a buddy.
        const QSize text =
            label->fontMetrics().size(label->buddy() ? Qt::TextShowMnemonic : 0, label->text());
        return {text.width() + frameWidth, text.height() + frameHeight};
    }
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        // Not the size hint: that keeps a minimum width the designs never had.
        const QStyle *style = button->style();
        QStyleOptionButton option;
        option.initFrom(button);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button) * 2 +
                          style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        QSize text = button->text().isEmpty()
                         ? QSize(0, 0)
                         : button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        if (!button->icon().isNull())
            text = QSize(text.width() + button->iconSize().width() + 4,
                         std::max(text.height(), button->iconSize().height()));
        return {text.width() + frame, text.height() + frame};
    }
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control))
        return control->sizeHint();
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QComboBox *>(control) ||
        qobject_cast<const QAbstractSpinBox *>(control))
        return {0, control->minimumSizeHint().height()};
    return {};
}

namespace
{

struct Placed {
    QWidget *widget;
    QRect design;             // where it stands before growing
    QSize grow;               // how much larger it becomes
    QPoint shift;             // how far it moves
    QList<Placed *> contents; // for a frame: the controls inside it
};

int right(const QRect &r)
{
    return r.x() + r.width();
}
int bottom(const QRect &r)
{
    return r.y() + r.height();
}
bool sameBand(const QRect &a, const QRect &b)
{
    return a.y() < bottom(b) && b.y() < bottom(a);
}

void growFrame(Placed &frame);

// How far some controls reach past their old right and bottom edges, once moved and grown
// (each frame among them grown first).
template <typename Items, typename Get> QSize pushedPast(Items &items, Get get)
{
    int oldRight = 0, newRight = 0, oldBottom = 0, newBottom = 0;
    for (auto &each : items) {
        Placed &c = get(each);
        growFrame(c);
        oldRight = std::max(oldRight, right(c.design));
        newRight = std::max(newRight, right(c.design) + c.shift.x() + c.grow.width());
        oldBottom = std::max(oldBottom, bottom(c.design));
        newBottom = std::max(newBottom, bottom(c.design) + c.shift.y() + c.grow.height());
    }
    return {newRight - oldRight, newBottom - oldBottom};
}

// A frame grows as much as the controls inside it pushed past their old extent, as far as their
// moves are known yet.
void growFrame(Placed &frame)
{
    if (frame.contents.isEmpty())
        return;
    const QSize pushed = pushedPast(frame.contents, [](Placed *c) -> Placed & { return *c; });
    frame.grow = QSize(std::max(0, pushed.width() - frame.shift.x()),
                       std::max(0, pushed.height() - frame.shift.y()));
}

} // namespace

QSize growToText(QWidget *window)
{
    if (window->layout())
        return {};
    std::vector<Placed> items;
    for (QObject *o : window->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && !w->isHidden())
            items.push_back({w, w->geometry(), {}, {}, {}});
    }
    for (Placed &item : items) {
        const bool frame = qobject_cast<QFrame *>(item.widget) &&
                           !qobject_cast<QLabel *>(item.widget) &&
                           qobject_cast<QFrame *>(item.widget)->frameShape() != QFrame::NoFrame;
        if (frame || qobject_cast<QGroupBox *>(item.widget)) {
            for (Placed &inner : items) {
                if (&inner != &item && item.design.contains(inner.design))
                    item.contents.append(&inner);
            }
        }
        if (!item.contents.isEmpty())
            continue;
        const QSize room = textRoom(item.widget);
        item.grow = QSize(std::max(0, room.width() - item.design.width()),
                          std::max(0, room.height() - item.design.height()));
    }

    // Top to bottom, each control moves down by the most that any control wholly above it
    // moved and grew; left to right, by the most that any control before it in its band did.
    std::vector<Placed *> order;
    for (Placed &item : items)
        order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](const Placed *a, const Placed *b) {
        return a->design.y() < b->design.y();
    });
    for (Placed *s : order) {
        for (Placed *c : order) {
            if (c != s && bottom(c->design) <= s->design.y()) {
                growFrame(*c);
                s->shift.ry() = std::max(s->shift.y(), c->shift.y() + c->grow.height());
            }
        }
    }
    // A column (the controls that start at one left edge) moves as one, so that the values
    // beside a longer caption stay in line with the others.
    std::stable_sort(order.begin(), order.end(), [](const Placed *a, const Placed *b) {
        return a->design.x() < b->design.x();
    });
    for (auto column = order.begin(); column != order.end();) {
        const int left = (*column)->design.x();
        const auto end = std::find_if(column, order.end(),
                                      [left](const Placed *p) { return p->design.x() != left; });
        int shift = 0;
        for (auto it = column; it != end; ++it) {
            for (Placed *c : order) {
                if (c != *it && right(c->design) <= left && sameBand(c->design, (*it)->design)) {
                    growFrame(*c);
                    shift = std::max(shift, c->shift.x() + c->grow.width());
                }
            }
        }
        for (auto it = column; it != end; ++it)
            (*it)->shift.rx() = shift;
        column = end;
    }

    const QSize pushed = pushedPast(items, [](Placed &item) -> Placed & { return item; });
    const QSize growth(std::max(0, pushed.width()), std::max(0, pushed.height()));
    if (growth.isNull())
        return growth;

    const QSize size = window->size() + growth;
    for (Placed &item : items) {
        QRect r(item.design.topLeft() + item.shift, item.design.size() + item.grow);
        // What stood in the middle of the window stays in the middle of the wider one.
        const bool centred =
            std::abs(item.design.x() - (window->width() - right(item.design))) <= 1;
        if (centred && item.grow.width() == 0)
            r.moveLeft((size.width() - r.width()) / 2);
        item.widget->setGeometry(r);
    }
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
    return growth;
}

QSize sizeForContents(const QWidget *window, QSize design)
{
    const QLayout *layout = window->layout();
    if (!layout)
        return design;
    const int width = std::max(design.width(), layout->totalMinimumSize().width());
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalMinimumSize().height();
    return {width, std::max(design.height(), height)};
}

} // namespace vx
