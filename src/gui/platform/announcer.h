#pragma once

#include <QString>
#include <QWidget>

namespace vx
{

// What a screen reader is told of things that happen away from the focus: a word found or
// refused, the time running out, the puzzle solved. A status element of the main window with
// nothing to show; each announcement becomes its accessible name, with a name-changed event
// that assistive technology speaks.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);

    // Tells assistive technology, even when the text is the same as the last one.
    void announce(const QString &text);
    // The latest announcement.
    QString text() const { return m_text; }

    // The countdown: told at every whole minute and in each of the last ten seconds, never
    // twice for the same second.
    void countdown(double secondsLeft, const QString &text);

private:
    QString m_text;
    long long m_lastCountdownSecond = -1;
};

} // namespace vx
