#include "toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace vx
{
namespace
{

const QColor kInk(40, 48, 64);
const QColor kPaper(250, 250, 244);
const QColor kAccent(200, 40, 52);
const QColor kBlue(40, 86, 170);

void page(QPainter &p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(5, 2.5, 14, 19));
}

void arrow(QPainter &p, bool right)
{
    QPainterPath path;
    const qreal s = right ? 1 : -1;
    const qreal c = 12;
    path.moveTo(c - 7 * s, 9);
    path.lineTo(c + 1 * s, 9);
    path.lineTo(c + 1 * s, 4);
    path.lineTo(c + 9 * s, 12);
    path.lineTo(c + 1 * s, 20);
    path.lineTo(c + 1 * s, 15);
    path.lineTo(c - 7 * s, 15);
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawPath(path);
}

void letters(QPainter &p, const QString &text, const QColor &colour, int size = 9)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(size);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, text);
}

QPixmap draw(const QString &key)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("new")) {
        page(p);
    } else if (key == QLatin1String("open")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(236, 196, 90));
        p.drawRect(QRectF(2.5, 6.5, 19, 13));
        p.setBrush(QColor(250, 222, 130));
        QPolygonF lid{{2.5, 19.5}, {6, 10.5}, {22.5, 10.5}, {21.5, 19.5}};
        p.drawPolygon(lid);
    } else if (key == QLatin1String("save")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 3.5, 10, 6));
        p.drawRect(QRectF(6, 13, 12, 7.5));
    } else if (key == QLatin1String("print")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 2.5, 10, 8));
        p.setBrush(QColor(170, 176, 186));
        p.drawRect(QRectF(2.5, 9.5, 19, 9));
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 15, 10, 7));
    } else if (key == QLatin1String("jump")) {
        page(p);
        p.setPen(QPen(kInk, 1.5));
        for (int y : {7, 11, 15})
            p.drawLine(8, y, 16, y);
        p.setPen(QPen(kAccent, 2));
        p.drawLine(8, 19, 16, 19);
    } else if (key == QLatin1String("forward")) {
        arrow(p, true);
    } else if (key == QLatin1String("back")) {
        arrow(p, false);
    } else if (key == QLatin1String("one")) {
        letters(p, QStringLiteral("ABC"), kInk);
        p.setPen(QPen(kAccent, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(2, 7, 20, 10), 5, 5);
    } else if (key == QLatin1String("many")) {
        p.setPen(QPen(kInk, 1));
        for (int i = 0; i <= 4; ++i) {
            p.drawLine(QPointF(3 + i * 4.5, 3), QPointF(3 + i * 4.5, 21));
            p.drawLine(QPointF(3, 3 + i * 4.5), QPointF(21, 3 + i * 4.5));
        }
        p.setPen(QPen(kAccent, 2));
        p.drawLine(5, 5, 19, 19);
        p.drawLine(5, 12, 19, 12);
    } else if (key == QLatin1String("hidden")) {
        letters(p, QStringLiteral("?"), kAccent, 18);
    } else if (key == QLatin1String("stats")) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(4, 12, 4, 9));
        p.setBrush(kAccent);
        p.drawRect(QRectF(10, 6, 4, 15));
        p.setBrush(QColor(60, 150, 80));
        p.drawRect(QRectF(16, 9, 4, 12));
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(2, 21, 22, 21);
    } else if (key == QLatin1String("font")) {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
    } else if (key == QLatin1String("timer")) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(12, 13), 9, 9);
        p.setBrush(kInk);
        p.drawPie(QRectF(3, 4, 18, 18), 90 * 16, -120 * 16);
        p.drawLine(10, 2, 14, 2);
    } else if (key == QLatin1String("circle")) {
        p.setPen(QPen(kAccent, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 9, 6);
        letters(p, QStringLiteral("W"), kInk, 10);
    } else if (key == QLatin1String("sound")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        QPolygonF speaker{{3, 9}, {8, 9}, {13, 4}, {13, 20}, {8, 15}, {3, 15}};
        p.drawPolygon(speaker);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(11, 7, 8, 10), -60 * 16, 120 * 16);
        p.drawArc(QRectF(11, 3, 12, 18), -60 * 16, 120 * 16);
    }
    return pm;
}

} // namespace

QIcon toolbarIcon(const QString &key)
{
    return QIcon(draw(key));
}

QPixmap programPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 80, 50));
    p.drawRect(QRectF(14, 6, 5, 90));
    const QColor bands[3] = {QColor(200, 30, 45), QColor(250, 250, 245), QColor(30, 70, 160)};
    for (int b = 0; b < 3; ++b) {
        QPainterPath path;
        const qreal top = 10 + b * 13.3, bottom = top + 13.3;
        path.moveTo(19, top);
        for (int x = 19; x <= 90; ++x)
            path.lineTo(x, top + 5 * std::sin((x - 19) / 11.0));
        for (int x = 90; x >= 19; --x)
            path.lineTo(x, bottom + 5 * std::sin((x - 19) / 11.0));
        path.closeSubpath();
        p.setBrush(bands[b]);
        p.drawPath(path);
    }
    return pm;
}

} // namespace vx
