#pragma once

#include <QWidget>

namespace vx
{

class MainModule;

// The splash window: the program's picture and name, centred on the screen while the
// program starts.
class Opening : public QWidget
{
    Q_OBJECT
public:
    explicit Opening(MainModule &m, QWidget *parent = nullptr);
    // Seconds since midnight when the splash appeared.
    double SplashStart = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vx
