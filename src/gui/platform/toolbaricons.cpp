/*
 * Draws the toolbar pictures and the program picture with QPainter. Each toolbar picture is drawn
 * by key in a 24-unit square scaled to the requested size, with colours picked from the palette's
 * window background by inksFor. toolbarIcon wraps a key in an icon engine that draws anew for each
 * size, mode and palette and caches the pixmaps; programPicture draws a waving flag on a pole in a
 * 100-unit square.
 */
#include "toolbaricons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace vx
{
namespace
{

// The colours of one drawing. Strokes that stand on the toolbar's background take the
// palette's text colour where the background is dark; strokes on the paper and the fills keep
// their colours, lightened on a dark background where they would sink into it.
struct Inks {
    QColor ink;   // outlines and letters on the background
    QColor print; // lines drawn on the white paper
    QColor paper;
    QColor accent;
    QColor blue;
    QColor green;
};

const QColor kInk(40, 48, 64);
const QColor kPaper(250, 250, 244);

int luma(const QColor &c)
{
    // Weighted brightness from 0 to 255 (the BT.601 weights): white gives 255, grey 128 gives 128.
    return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
}

Inks inksFor(const QPalette &palette)
{
    const QColor background = palette.color(QPalette::Window);
    // A background of luma 128 or more counts as light and keeps the original colours.
    if (luma(background) >= 128)
        return {kInk, kInk, kPaper, QColor(200, 40, 52), QColor(40, 86, 170), QColor(60, 150, 80)};
    // A palette whose text hardly differs from its background would hide the strokes again.
    QColor text = palette.color(QPalette::WindowText);
    // Text less than 100 brighter than the background, or darker, is replaced: background 40 with
    // text 120 differ by 80, so the strokes turn light grey.
    if (luma(text) - luma(background) < 100)
        text = QColor(236, 236, 236);
    // Print and paper stay as on a light background, since they sit on the paper; the three fill
    // colours are lighter.
    return {
        text, kInk, kPaper, QColor(255, 122, 128), QColor(108, 150, 232), QColor(104, 200, 124)};
}

void page(QPainter &p, const Inks &c)
{
    p.setPen(QPen(c.ink, 1.2));
    p.setBrush(c.paper);
    p.drawRect(QRectF(5, 2.5, 14, 19));
}

void arrow(QPainter &p, const Inks &c, bool right)
{
    QPainterPath path;
    // s mirrors every x about 12: the tip lies at 21 for right and 3 for left, the tail at 5 or
    // 19.
    const qreal s = right ? 1 : -1;
    const qreal x = 12;
    path.moveTo(x - 7 * s, 9);
    path.lineTo(x + 1 * s, 9);
    path.lineTo(x + 1 * s, 4);
    path.lineTo(x + 9 * s, 12);
    path.lineTo(x + 1 * s, 20);
    path.lineTo(x + 1 * s, 15);
    path.lineTo(x - 7 * s, 15);
    path.closeSubpath();
    p.setPen(QPen(c.ink, 1));
    p.setBrush(c.blue);
    p.drawPath(path);
}

void letters(QPainter &p, const QString &text, const QColor &colour, int size = 9)
{
    // Chosen by family name; Qt substitutes another font where it is missing. The pixel size
    // counts in design units, so it scales with the picture.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(size);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, text);
}

// Draws the picture `key` in a 24 by 24 square.
void draw(QPainter &p, const QString &key, const Inks &c)
{
    // An unknown key draws nothing and leaves a transparent picture.
    if (key == QLatin1String("new")) {
        page(p, c);
    } else if (key == QLatin1String("open")) {
        p.setPen(QPen(c.ink, 1.2));
        p.setBrush(QColor(236, 196, 90));
        p.drawRect(QRectF(2.5, 6.5, 19, 13));
        p.setBrush(QColor(250, 222, 130));
        QPolygonF lid{{2.5, 19.5}, {6, 10.5}, {22.5, 10.5}, {21.5, 19.5}};
        p.drawPolygon(lid);
    } else if (key == QLatin1String("save")) {
        p.setPen(QPen(c.ink, 1.2));
        p.setBrush(c.blue);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.setBrush(c.paper);
        p.drawRect(QRectF(7, 3.5, 10, 6));
        p.drawRect(QRectF(6, 13, 12, 7.5));
    } else if (key == QLatin1String("print")) {
        p.setPen(QPen(c.ink, 1.2));
        p.setBrush(c.paper);
        p.drawRect(QRectF(7, 2.5, 10, 8));
        p.setBrush(QColor(170, 176, 186));
        p.drawRect(QRectF(2.5, 9.5, 19, 9));
        p.setBrush(c.paper);
        p.drawRect(QRectF(7, 15, 10, 7));
    } else if (key == QLatin1String("jump")) {
        page(p, c);
        p.setPen(QPen(c.print, 1.5));
        // Three text lines in print colour, which stays dark because it lies on the paper.
        for (int y : {7, 11, 15})
            p.drawLine(8, y, 16, y);
        // The red line is on the paper: the paper's red, whatever the background.
        p.setPen(QPen(QColor(200, 40, 52), 2));
        p.drawLine(8, 19, 16, 19);
    } else if (key == QLatin1String("forward")) {
        arrow(p, c, true);
    } else if (key == QLatin1String("back")) {
        arrow(p, c, false);
    } else if (key == QLatin1String("one")) {
        letters(p, QStringLiteral("ABC"), c.ink);
        p.setPen(QPen(c.accent, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(2, 7, 20, 10), 5, 5);
    } else if (key == QLatin1String("many")) {
        p.setPen(QPen(c.ink, 1));
        for (int i = 0; i <= 4; ++i) {
            p.drawLine(QPointF(3 + i * 4.5, 3), QPointF(3 + i * 4.5, 21));
            p.drawLine(QPointF(3, 3 + i * 4.5), QPointF(21, 3 + i * 4.5));
        }
        p.setPen(QPen(c.accent, 2));
        p.drawLine(5, 5, 19, 19);
        p.drawLine(5, 12, 19, 12);
    } else if (key == QLatin1String("hidden")) {
        letters(p, QStringLiteral("?"), c.accent, 18);
    } else if (key == QLatin1String("stats")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.blue);
        p.drawRect(QRectF(4, 12, 4, 9));
        p.setBrush(c.accent);
        p.drawRect(QRectF(10, 6, 4, 15));
        p.setBrush(c.green);
        p.drawRect(QRectF(16, 9, 4, 12));
        p.setPen(QPen(c.ink, 1.2));
        p.drawLine(2, 21, 22, 21);
    } else if (key == QLatin1String("font")) {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(c.ink);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
    } else if (key == QLatin1String("timer")) {
        p.setPen(QPen(c.ink, 1.5));
        p.setBrush(c.paper);
        p.drawEllipse(QPointF(12, 13), 9, 9);
        p.drawLine(10, 2, 14, 2);
        // The elapsed part is printed on the clock's face.
        p.setPen(QPen(c.print, 1.5));
        p.setBrush(c.print);
        // Angles count in sixteenths of a degree: from 12 o'clock, 120 degrees clockwise to 4
        // o'clock.
        p.drawPie(QRectF(3, 4, 18, 18), 90 * 16, -120 * 16);
    } else if (key == QLatin1String("circle")) {
        p.setPen(QPen(c.accent, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 9, 6);
        letters(p, QStringLiteral("W"), c.ink, 10);
    } else if (key == QLatin1String("sound")) {
        p.setPen(QPen(c.ink, 1.2));
        p.setBrush(c.blue);
        QPolygonF speaker{{3, 9}, {8, 9}, {13, 4}, {13, 20}, {8, 15}, {3, 15}};
        p.drawPolygon(speaker);
        p.setBrush(Qt::NoBrush);
        // Both arcs run from -60 to 60 degrees around 3 o'clock, waves to the right of the
        // speaker.
        p.drawArc(QRectF(11, 7, 8, 10), -60 * 16, 120 * 16);
        p.drawArc(QRectF(11, 3, 12, 18), -60 * 16, 120 * 16);
    }
}

// Draws the picture afresh for the palette of the moment, so the toolbar follows a change of
// palette as soon as it repaints; the drawings are kept until the palette changes.
class ToolbarIconEngine final : public QIconEngine
{
public:
    explicit ToolbarIconEngine(const QString &key)
        : m_key(key)
    {
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(state);
        // Read at each call, not kept, so a new application palette shows at the next request.
        const QPalette palette = QGuiApplication::palette();
        // The icon is square: 32 by 24 asks for side 24; at least 1 so an empty size still gives a
        // pixmap.
        const int side = std::max(1, std::min(size.width(), size.height()));
        // Side, mode and palette make the key; state is ignored, so On and Off share drawings.
        const QString cacheKey =
            QStringLiteral("%1/%2/%3").arg(side).arg(int(mode)).arg(palette.cacheKey());
        if (const auto it = m_cache.constFind(cacheKey); it != m_cache.cend())
            return *it;
        // Reached only on a miss: a new palette empties the cache, so it holds drawings of one
        // palette at a time.
        if (m_cachedPalette != palette.cacheKey()) {
            m_cache.clear();
            m_cachedPalette = palette.cacheKey();
        }
        QPixmap pm = toolbarPixmap(m_key, palette, side);
        // Disabled, active and selected pictures are restyled by the application style, only when
        // an application object exists; a null result keeps the plain drawing.
        if (mode != QIcon::Normal && qApp) {
            QStyleOption option;
            option.palette = palette;
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &option);
            if (!generated.isNull())
                pm = generated;
        }
        m_cache.insert(cacheKey, pm);
        return pm;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Drawn at device pixels and marked with the ratio: a 24 by 24 rect at ratio 2 takes a
        // 48-pixel pixmap that still fills 24 logical pixels.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Square like the drawings, the smaller side of the request.
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QIconEngine *clone() const override { return new ToolbarIconEngine(m_key); }
    QString key() const override { return QStringLiteral("vx-toolbar"); }

private:
    QString m_key;
    QHash<QString, QPixmap> m_cache;
    qint64 m_cachedPalette = 0;
};

} // namespace

QPixmap toolbarPixmap(const QString &key, const QPalette &palette, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 24-unit design onto the pixmap: size 48 doubles everything, so the page at (5, 2.5,
    // 14, 19) covers (10, 5, 28, 38).
    p.scale(size / 24.0, size / 24.0);
    draw(p, key, inksFor(palette));
    return pm;
}

QIcon toolbarIcon(const QString &key)
{
    // The icon owns the engine and deletes it.
    return QIcon(new ToolbarIconEngine(key));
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
    // The pole, left of the flag, which starts at x = 19.
    p.drawRect(QRectF(14, 6, 5, 90));
    const QColor bands[3] = {QColor(200, 30, 45), QColor(250, 250, 245), QColor(30, 70, 160)};
    for (int b = 0; b < 3; ++b) {
        QPainterPath path;
        // Three bands of 13.3 units, from 10 down to about 50.
        const qreal top = 10 + b * 13.3, bottom = top + 13.3;
        path.moveTo(19, top);
        // The top edge runs left to right and the bottom edge back with the same wave, so each
        // band is 13.3 high at every x and the bands meet without gaps; amplitude 5, one wave
        // every 2π × 11, about 69 units.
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
