/*
 * Builds the picture buttons of the dialogs and lines them up in a row. A button made with
 * isDefault also becomes auto-default, so it is the only one that answers Enter.
 */
#include "dialogbuttons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vx
{

QPushButton *dialogButton(QWidget *parent, QStyle::StandardPixmap picture, const QString &caption,
                          const char *name, bool isDefault)
{
    auto *button = new QPushButton(parent->style()->standardIcon(picture), caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    return button;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right edge, in the order given.
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace vx
