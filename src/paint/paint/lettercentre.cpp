#include "paint/lettercentre.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace vx
{

namespace
{

constexpr double kInchesPerMetre = 39.37007874;
constexpr int kVisibleAlpha = 43; // a pixel a sixth covered or more shows ink

// The rectangle the text's ink covers when drawn with its baseline origin at (0, 0), in the
// device's pixels. The glyph metrics fonts carry are often off by a pixel or more once the
// glyphs are hinted (symbol and display fonts worst of all), so the text is drawn once at
// the device's resolution and its ink measured. The results are kept: a grid repeats few
// letters.
QRectF inkRect(const QFont &font, const QPaintDevice *device, const QString &text)
{
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    const QString key = QStringLiteral("%1|%2|%3|").arg(font.key()).arg(dpiX).arg(dpiY) + text;
    thread_local QHash<QString, QRectF> cache;
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return it.value();
    if (cache.size() > 4096)
        cache.clear();

    const QFontMetricsF fm(font, device);
    const QRectF estimate = fm.boundingRect(text) | fm.tightBoundingRect(text);
    const int pad = static_cast<int>(std::ceil(fm.height())) + 2;
    const QPoint origin(pad - static_cast<int>(std::floor(estimate.left())),
                        pad - static_cast<int>(std::floor(estimate.top())));
    QImage image(static_cast<int>(std::ceil(estimate.width())) + 2 * pad,
                 static_cast<int>(std::ceil(estimate.height())) + 2 * pad, QImage::Format_Alpha8);
    // The same resolution as the device, so the font gets the same size in pixels.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX * kInchesPerMetre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY * kInchesPerMetre)));
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(origin, text);
    p.end();

    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] >= kVisibleAlpha) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    QRectF ink;
    if (right >= 0)
        ink = QRectF(left - origin.x(), top - origin.y(), right - left + 1, bottom - top + 1);
    cache.insert(key, ink);
    return ink;
}

} // namespace

void drawTextCentredOn(QPainter &p, QPointF centre, const QString &text)
{
    const QRectF ink = inkRect(p.font(), p.device(), text);
    if (ink.isEmpty())
        return; // a space or an unprintable byte has nothing to show
    QPointF origin = centre - ink.center();
    // The ink was measured with its origin on a whole pixel; a painter that only moves
    // things draws it the same way there, where a fractional origin could shift it by one.
    const QTransform &t = p.worldTransform();
    if (t.type() <= QTransform::TxTranslate) {
        const QPointF device = t.map(origin);
        origin = t.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
    }
    p.drawText(origin, text);
}

} // namespace vx
