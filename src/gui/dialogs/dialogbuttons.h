#pragma once

#include <QStyle>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace vx
{

// A picture button of the option and print dialogs (OK, Cancel, Help, Print), named as its
// control. Only the default button answers Enter; the others wait for a click.
QPushButton *dialogButton(QWidget *parent, QStyle::StandardPixmap picture, const QString &caption,
                          const char *name, bool isDefault = false);

// The dialog's buttons in a row on the right.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);

} // namespace vx
