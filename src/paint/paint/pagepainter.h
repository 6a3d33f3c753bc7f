#pragma once

#include "output/pagelayout.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QTransform>

#include <memory>

class QPaintDevice;
class QPagedPaintDevice;
class QPainter;

namespace vx
{

// Measures and sets the sheet's fonts in page units on one device: a PageFont of 12 points
// is a sixth of a thousand units high, so text keeps its designed size on the page at any
// device resolution.
class PageFonts : public TextMeasure
{
public:
    explicit PageFonts(const QPaintDevice *device);
    ~PageFonts() override;

    QFont font(const PageFont &font) const;
    double width(const PageFont &font, const QString &text) const override;
    double height(const PageFont &font, const QString &text) const override;
    double ascent(const PageFont &font) const;

private:
    struct Face;
    const Face &face(const PageFont &font) const;

    const QPaintDevice *m_device;
    mutable QHash<QString, std::shared_ptr<Face>> m_faces;
};

// Maps the 8500 x 11000 page into a printable rectangle: scaled alike in both directions, so
// circles stay round and letters keep their shape on any paper, and centred across.
QTransform PageTransform(const QRectF &printable);

// Paints the items of one page; the painter's transform must map page units to the device.
void paintPage(QPainter &p, const PageItems &items, const PageFonts &fonts);

// Prints sheets page by page onto a printer or a PDF writer.
class SheetPrinter
{
public:
    explicit SheetPrinter(QPagedPaintDevice &device);
    ~SheetPrinter();

    // Starts the job; false when the device cannot be printed on.
    bool begin();
    const PageFonts &fonts() const { return m_fonts; }
    // Prints one page, starting a new one for every page after the first; false on failure.
    bool printPage(const PageItems &items);
    // Ends the job; false when the device reports a failure.
    bool end();

private:
    QPagedPaintDevice &m_device;
    PageFonts m_fonts;
    std::unique_ptr<QPainter> m_painter;
    bool m_started = false;
};

} // namespace vx
