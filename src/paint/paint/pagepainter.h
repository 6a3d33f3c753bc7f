#pragma once

#include "core/output/pagelayout.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QSizeF>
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

// Maps a page of so many page units (the sheet's 8500 x 11000 unless told) into a printable
// rectangle: scaled alike in both directions, so circles stay round and letters keep their
// shape on any paper, and centred across.
QTransform PageTransform(const QRectF &printable, const QSizeF &page = {kPageWidth, kPageHeight});

// Paints the items of one page; the painter's transform must map page units to the device.
void paintPage(QPainter &p, const PageItems &items, const PageFonts &fonts);

// Prints sheets page by page onto a printer or a PDF writer.
class SheetPrinter
{
public:
    // `page` is the page's size in page units, mapped into the device's printable area.
    explicit SheetPrinter(QPagedPaintDevice &device,
                          const QSizeF &page = {kPageWidth, kPageHeight});
    ~SheetPrinter();

    // Starts the job; false when the device cannot be printed on.
    bool begin();
    const PageFonts &fonts() const { return m_fonts; }
    // Prints one page, starting a new one for every page after the first, its items moved
    // `shift` page units across (a bound book's pages lean away from the binding); false on
    // failure.
    bool printPage(const PageItems &items, double shift = 0);
    // Ends the job; false when the device reports a failure.
    bool end();

private:
    QPagedPaintDevice &m_device;
    QSizeF m_page;
    PageFonts m_fonts;
    std::unique_ptr<QPainter> m_painter;
    bool m_started = false;
};

} // namespace vx
