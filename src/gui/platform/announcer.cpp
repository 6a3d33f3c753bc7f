/*
 * Gives the announcer widget an accessibility interface of its own, a status-bar element whose
 * accessible name is always its latest text, and reports each announcement as a name change. The
 * interface factory is installed by the first announcer built.
 */
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <cmath>

namespace vx
{

namespace
{

class AccessibleAnnouncer : public QAccessibleWidget
{
public:
    explicit AccessibleAnnouncer(Announcer *w)
        : QAccessibleWidget(w, QAccessible::StatusBar)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Announcer *>(object())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *announcerFactory(const QString &, QObject *object)
{
    if (auto *w = qobject_cast<Announcer *>(object))
        return new AccessibleAnnouncer(w);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    // A function-local static runs its initialiser once per process, so later announcers do not
    // install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing to see: a point beneath the window's other controls.
    setGeometry(0, 0, 1, 1);
    lower();
}

void Announcer::announce(const QString &text)
{
    m_text = text;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void Announcer::countdown(double secondsLeft, const QString &text)
{
    // Rounds to the nearest second, with negatives counted as 0. For example, 59.6 gives 60, which
    // is spoken as a whole minute, and 0.3 gives 0, which stays silent. Calls that land in the
    // same rounded second return early.
    const long long second = std::llround(std::max(0.0, secondsLeft));
    if (second == m_lastCountdownSecond)
        return;
    m_lastCountdownSecond = second;
    if (second > 0 && (second % 60 == 0 || second <= 10))
        announce(text);
}

} // namespace vx
