/*
 * Turns a page's layout items into painting in page units on any paint device. PageFonts scales
 * each font so that its pixels on the device equal page units, and keeps one face per family, size
 * and weight. PageTransform fits the page into the printable area, and paintPage draws the items
 * in order, batching strokes. SheetPrinter owns the painter for a paged device and must be driven
 * begin, then printPage for each page, then end.
 */
#include "paint/pagepainter.h"

#include "paint/lettercentre.h"
#include "paint/primitivepainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace vx
{

namespace
{
// About 13.89 units per point, so 12 points is 1000 * 12 / 72, or 166.7 units, a sixth of a
// thousand.
constexpr double kUnitsPerPoint = 1000.0 / 72;
} // namespace

// The metrics are made on the same device as the scaled font, so widths and heights come out in
// page units.
struct PageFonts::Face {
    QFont font;
    QFontMetricsF metrics;
};

PageFonts::PageFonts(const QPaintDevice *device)
    : m_device(device)
{
}

PageFonts::~PageFonts() = default;

const PageFonts::Face &PageFonts::face(const PageFont &font) const
{
    // Italic is always turned off, so it has no place in the key.
    const QString key =
        QStringLiteral("%1|%2|%3").arg(font.family).arg(font.points).arg(font.bold ? 1 : 0);
    // Faces are held by shared pointer, so the reference handed back stays valid when the hash
    // grows.
    auto it = m_faces.constFind(key);
    if (it != m_faces.constEnd())
        return **it;
    QFont f(font.family);
    // The device turns points into its own pixels; asking for this many points gives
    // text of the wanted size in page units.
    f.setPointSizeF(font.points * kUnitsPerPoint * 72 / m_device->logicalDpiY());
    f.setBold(font.bold);
    f.setItalic(false);
    auto made = std::make_shared<Face>(Face{f, QFontMetricsF(f, m_device)});
    m_faces.insert(key, made);
    return *made;
}

QFont PageFonts::font(const PageFont &font) const
{
    return face(font).font;
}

double PageFonts::width(const PageFont &font, const QString &text) const
{
    return face(font).metrics.horizontalAdvance(text);
}

double PageFonts::height(const PageFont &font, const QString &) const
{
    // The line height of the font; the text itself does not change it.
    return face(font).metrics.height();
}

double PageFonts::ascent(const PageFont &font) const
{
    return face(font).metrics.ascent();
}

QTransform PageTransform(const QRectF &printable, const QSizeF &page)
{
    // The smaller ratio makes the page fit both ways. Printable 4800 x 6000 against 8500 x 11000
    // gives a scale of 0.5455, a page 4636 wide, and 82 units of margin on each side; the top
    // stays aligned.
    const double scale =
        std::min(printable.width() / page.width(), printable.height() / page.height());
    QTransform t;
    t.translate(printable.left() + (printable.width() - page.width() * scale) / 2, printable.top());
    t.scale(scale, scale);
    return t;
}

void paintPage(QPainter &p, const PageItems &items, const PageFonts &fonts)
{
    QList<DrawPrimitive> strokes;
    double strokeWidth = 0;
    // Paints the pending run of strokes with one pen of its thickness, then empties it.
    auto flush = [&] {
        if (strokes.isEmpty())
            return;
        p.setPen(QPen(Qt::black, strokeWidth));
        paintPrimitives(p, strokes, 1.0);
        strokes.clear();
    };
    for (const PageItem &item : items) {
        switch (item.kind) {
        case PageItem::Line:
        case PageItem::Circle:
        case PageItem::Arc:
            // A change of thickness paints the run so far first, so strokes keep their order. The
            // first stroke only sets the width.
            if (!strokes.isEmpty() && item.thickness != strokeWidth)
                flush();
            strokeWidth = item.thickness;
            strokes << item.primitive();
            break;
        case PageItem::Rect:
            // Filled rectangles and text also flush first, so they land above the strokes listed
            // before them.
            flush();
            p.fillRect(QRectF(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2)), Qt::black);
            break;
        case PageItem::Text: {
            flush();
            p.setPen(Qt::black);
            p.setFont(fonts.font(item.font));
            if (item.inkCentred) {
                drawTextCentredOn(p, QPointF(item.x1, item.y1), item.text);
            } else {
                // Here item.y1 is the top of the line of text; adding the ascent gives the
                // baseline drawText needs.
                p.drawText(QPointF(item.x1, item.y1 + fonts.ascent(item.font)), item.text);
            }
            break;
        }
        }
    }
    // Paints a run of strokes that ends the page.
    flush();
}

SheetPrinter::SheetPrinter(QPagedPaintDevice &device, const QSizeF &page)
    : m_device(device)
    , m_page(page)
    , m_fonts(&device)
{
}

SheetPrinter::~SheetPrinter() = default;

bool SheetPrinter::begin()
{
    // A fresh painter for each job; its transform fits the page into the device's whole width and
    // height.
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_device))
        return false;
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_painter->setRenderHint(QPainter::TextAntialiasing);
    m_painter->setTransform(
        PageTransform(QRectF(0, 0, m_device.width(), m_device.height()), m_page));
    return true;
}

bool SheetPrinter::printPage(const PageItems &items, double shift)
{
    if (!m_painter || !m_painter->isActive())
        return false;
    // The device opens with its first page ready, so a new page is asked for only from the second
    // on.
    if (m_started && !m_device.newPage())
        return false;
    m_started = true;
    if (shift == 0) {
        paintPage(*m_painter, items, m_fonts);
        return true;
    }
    // The shift is undone afterwards, so the next page starts from the plain page transform.
    m_painter->save();
    m_painter->translate(shift, 0);
    paintPage(*m_painter, items, m_fonts);
    m_painter->restore();
    return true;
}

bool SheetPrinter::end()
{
    if (!m_painter)
        return false;
    const bool ok = m_painter->end();
    // Dropping the painter makes a later printPage return false until begin runs again.
    m_painter.reset();
    return ok;
}

} // namespace vx
