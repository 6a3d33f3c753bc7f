/*
 * Renders a Windows metafile into a transparent image that fits within maxSide. render reads the
 * optional placeable frame and the standard header, splitRecords cuts the rest into records ending
 * at the end record, and a Player replays them one by one through a QPainter on the image. The
 * Player keeps a device-context state (window origin and extent, map mode, selected pen, brush and
 * font, colours and current position), a stack of saved states and an object table that create
 * records fill and select records read. Every record's parameters are read through Params, and one
 * damaged record makes render return a null image.
 */
#include "paint/wmfrenderer.h"

#include "core/storage/codepage.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <vector>

namespace vx
{

namespace
{

// A file whose first four bytes, read little-endian, equal this value carries the 22-byte
// placeable frame that render reads before the standard header.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kMetaHeaderSize = 18;
// Each record begins with a 32-bit size counted in 16-bit words and a 16-bit function number. A
// Record's offset points just past these six bytes.
constexpr qsizetype kRecordHeaderSize = 6;
// These caps keep a file's own counts from growing memory without bound: SAVEDC past the cap is
// ignored, and objects past the table cap are dropped.
constexpr int kMaxSavedStates = 256;
constexpr int kMaxObjects = 65535;
// decodeDib draws a bitmap only when each side is at most 16384 and the area at most 16M pixels,
// which bounds the QImage it allocates.
constexpr int kMaxDibSide = 16384;
constexpr qint64 kMaxDibPixels = 16 * 1024 * 1024;
// Device coordinates beyond this are pulled in: no sane picture reaches them, and the
// painter should never see the products of a damaged extent.
constexpr double kCoordLimit = 1e5;

// The functions the player acts on, plus the end record that splitRecords stops at. Any other
// function falls to play's default case and is skipped.
enum Function : quint16 {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_OFFSETWINDOWORG = 0x020F,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43,
};

// scale() treats any mode above MM_TEXT up to MM_TWIPS as a fixed mode. Apart from that it checks
// MM_ISOTROPIC by name, and every other value stretches each axis on its own.
enum MapMode { MM_TEXT = 1, MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };

// Little-endian reads from one record's parameters. A read past the end returns 0 and marks
// the record damaged, so handlers read first and the player checks once afterwards.
class Params
{
public:
    // Params keeps only a pointer, so the record's bytes must outlive it. A copy shares the bytes
    // but keeps its own damage flag, which is why handlers that need to report damage take Params
    // by reference.
    Params(const char *data, qsizetype size)
        : m_data(data)
        , m_size(size)
    {
    }

    qsizetype size() const { return m_size; }
    bool bad() const { return m_bad; }
    void fail() { m_bad = true; }

    // The test compares count with the room left after offset, not offset+count with the size, so
    // large values cannot wrap the sum. With size 10, offset 8 and count 4, the check 4 > 2 fails.
    // Any failed check sets the damage flag, even when the caller was only probing.
    bool has(qint64 offset, qint64 count)
    {
        if (offset < 0 || count < 0 || offset > m_size || count > m_size - offset) {
            m_bad = true;
            return false;
        }
        return true;
    }
    quint16 u16(qint64 offset)
    {
        return has(offset, 2) ? qFromLittleEndian<quint16>(m_data + offset) : 0;
    }
    quint8 u8(qint64 offset) { return has(offset, 1) ? static_cast<quint8>(m_data[offset]) : 0; }
    // The 16-bit value is reinterpreted, so 0xFFFF reads as −1.
    qint16 i16(qint64 offset) { return static_cast<qint16>(u16(offset)); }
    quint32 u32(qint64 offset)
    {
        return has(offset, 4) ? qFromLittleEndian<quint32>(m_data + offset) : 0;
    }
    qint32 i32(qint64 offset) { return static_cast<qint32>(u32(offset)); }
    // The first three bytes are read as red, green and blue, and the fourth is ignored. A short
    // read gives black and marks the record damaged.
    QColor colour(qint64 offset)
    {
        if (!has(offset, 4))
            return Qt::black;
        const auto *b = reinterpret_cast<const uchar *>(m_data + offset);
        return QColor(b[0], b[1], b[2]);
    }
    QByteArray bytes(qint64 offset, qint64 count)
    {
        // A failed range check gives an empty array as well as setting the damage flag.
        return has(offset, count) ? QByteArray(m_data + offset, static_cast<qsizetype>(count))
                                  : QByteArray();
    }
    // The parameters from `offset` to the end of the record.
    Params tail(qint64 offset)
    {
        // An offset equal to the size gives an empty tail and counts as no damage. An offset past
        // the end gives an empty view and marks this record damaged.
        if (!has(offset, 0))
            return Params(m_data, 0);
        return Params(m_data + offset, m_size - static_cast<qsizetype>(offset));
    }
    // raw does no bounds check, so callers such as decodeDib call has over the whole range first.
    const uchar *raw() const { return reinterpret_cast<const uchar *>(m_data); }

private:
    const char *m_data;
    qsizetype m_size;
    bool m_bad = false;
};

// ---- device-independent bitmaps --------------------------------------------------------

// Decodes a packed DIB (header, colour table, bits) of 1, 4, 8, 24 or 32 bits without
// compression. `paletteIndexes` is the DIB_PAL_COLORS form, whose colour table cannot be
// resolved without the device palette: such bitmaps of 8 bits or fewer are not drawn.
// Returns the image top row first and whether the DIB was stored bottom-up.
QImage decodeDib(Params p, bool paletteIndexes, bool *bottomUp)
{
    // The header size selects the layout. A 12-byte header has 16-bit sides and 3-byte colour
    // entries. A header of 40 to 1024 bytes has signed 32-bit sides, a compression field and a
    // colour count. Any other size is rejected.
    const quint32 headerSize = p.u32(0);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0;
    qint64 colours = 0;
    int entrySize = 4;
    if (headerSize == 12) {
        width = p.u16(4);
        height = p.u16(6);
        bits = p.u16(10);
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 1024) {
        width = p.i32(4);
        height = p.i32(8);
        bits = p.u16(14);
        compression = p.u32(16);
        colours = p.u32(32);
    } else {
        return {};
    }
    // p.bad() here catches a DIB too short for the header fields just read, since each failed read
    // returned 0.
    if (p.bad() || compression != 0 || width <= 0 || height == 0)
        return {};
    *bottomUp = height > 0;
    height = std::abs(height);
    if (width > kMaxDibSide || height > kMaxDibSide || width * height > kMaxDibPixels)
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return {};
    // A zero count means the full table for the depth: a 4-bit DIB with count 0 gets 16 entries.
    if (bits <= 8 && colours == 0)
        colours = qint64(1) << bits;
    // For 24 and 32 bits, no count is defaulted, but a declared table is still skipped over to
    // find where the pixel bits start.
    if (colours > 256)
        return {};
    if (bits <= 8 && paletteIndexes)
        return {};

    const qint64 tableAt = headerSize;
    QList<QRgb> table(static_cast<qsizetype>(colours), qRgb(0, 0, 0));
    if (!p.has(tableAt, colours * entrySize))
        return {};
    // Table entries are stored blue, green, red, so the bytes are reversed into qRgb.
    for (qint64 i = 0; i < colours; ++i) {
        const uchar *c = p.raw() + tableAt + i * entrySize;
        table[static_cast<qsizetype>(i)] = qRgb(c[2], c[1], c[0]);
    }
    // Rows are padded to whole 32-bit words. Width 3 at 4 bits is 12 bits, which gives (12+31)/32
    // = 1 word, or 4 bytes. Width 5 at 24 bits is 120 bits, which gives 4 words, or 16 bytes.
    const qint64 stride = ((width * bits + 31) / 32) * 4;
    const qint64 bitsAt = tableAt + colours * entrySize;
    // All pixel rows are bounds-checked at once, so the loop below reads through raw() with no
    // further checks.
    if (!p.has(bitsAt, stride * height))
        return {};

    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (qint64 y = 0; y < height; ++y) {
        // Output row 0 is always the top, so a bottom-up DIB is read from its last stored row.
        const qint64 row = *bottomUp ? height - 1 - y : y;
        const uchar *src = p.raw() + bitsAt + row * stride;
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(static_cast<int>(y)));
        for (qint64 x = 0; x < width; ++x) {
            QRgb px = qRgb(0, 0, 0);
            switch (bits) {
            case 32:
            case 24: {
                // At 32 bits the fourth byte of each pixel is skipped, and every pixel comes out
                // opaque.
                const uchar *c = src + x * (bits / 8);
                px = qRgb(c[2], c[1], c[0]);
                break;
            }
            default: {
                const int perByte = 8 / bits;
                // Packed pixels are read from the most significant bits first. At 4 bits, x = 2
                // uses a shift of 4 (the high nibble) and x = 3 uses a shift of 0 (the low
                // nibble).
                const int shift = 8 - bits - static_cast<int>(x % perByte) * bits;
                const int index = (src[x / perByte] >> shift) & ((1 << bits) - 1);
                // An index beyond the declared table leaves the pixel black.
                if (index < table.size())
                    px = table[index];
                break;
            }
            }
            dst[x] = px;
        }
    }
    return image;
}

// ---- the device context ----------------------------------------------------------------

struct Pen {
    Qt::PenStyle style = Qt::SolidLine;
    double width = 0; // logical units; 0 is one device pixel
    QColor colour = Qt::black;
};

struct Brush {
    Qt::BrushStyle style = Qt::SolidPattern;
    QColor colour = Qt::white;
};

struct Font {
    double height = 0; // logical units; 0 is the default size
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// One slot of the object table. kind says which member holds the object. Free slots are refilled
// by addObject and ignored by SELECTOBJECT.
struct GdiObject {
    enum Kind { Free, PenObject, BrushObject, FontObject, Other } kind = Free;
    Pen pen;
    Brush brush;
    Font font;
};

// SAVEDC copies this whole state and RESTOREDC puts it back. Selected objects are stored by value,
// so deleting a table entry later does not change a pen or brush already in use.
struct DcState {
    QPointF windowOrg{0, 0};
    QPointF windowExt{1, 1};
    int mapMode = MM_TEXT;
    Pen pen;
    Brush brush;
    Font font;
    QColor textColour = Qt::black;
    QColor backColour = Qt::white;
    bool opaque = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    quint16 textAlign = 0;
    QPointF position{0, 0}; // current position, logical
};

// The Player owns a QPainter on the caller's image. The painter stops when the Player is
// destroyed, which is why render keeps the Player in an inner block and returns the image only
// after it ends.
class Player
{
public:
    Player(QImage &image, const DcState &initial, int objects)
        : m_painter(&image)
        , m_size(image.size())
        , m_state(initial)
        , m_objects(static_cast<size_t>(std::clamp(objects, 0, kMaxObjects)))
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
    }

    // Plays one record; false when its parameters are damaged.
    bool play(quint16 function, Params p);

private:
    // A logical point maps to device coordinates as o + (logical − windowOrg) × s on each axis.
    struct Scale {
        double sx, sy, ox, oy;
    };
    Scale scale() const;
    QPointF map(double x, double y) const;
    QRectF mapRect(double left, double top, double right, double bottom) const;
    double mapLength(double logical) const;

    void usePen();
    void useBrush();
    void noBrush() { m_painter.setBrush(Qt::NoBrush); }
    void useBackground();
    void addObject(const GdiObject &object);
    bool points(Params &p, qint64 at, qint64 count, QPolygonF *out);
    void text(const QByteArray &bytes, double x, double y, quint16 options,
              std::optional<QRectF> rect);
    void arc(quint16 function, Params &p);
    void bitmap(Params dib, bool paletteIndexes, double srcX, double srcY, double srcW, double srcH,
                double dstX, double dstY, double dstW, double dstH);

    QPainter m_painter;
    QSize m_size;
    DcState m_state;
    std::vector<DcState> m_saved;
    std::vector<GdiObject> m_objects;
};

// By default each axis stretches the window extent over the image. An image of 200×100 with extent
// 1000×−500 gives sx 0.2 and sy −0.2. In isotropic and fixed modes the smaller factor is used for
// both axes. With 200×100 and 1000×1000, k is 0.1 and the picture is centred with ox = (200−100)/2
// = 50.
Player::Scale Player::scale() const
{
    // A zero extent counts as 1, so the divisions below never divide by zero.
    const double ex = m_state.windowExt.x() == 0 ? 1 : m_state.windowExt.x();
    const double ey = m_state.windowExt.y() == 0 ? 1 : m_state.windowExt.y();
    Scale s{m_size.width() / ex, m_size.height() / ey, 0, 0};
    const bool fixedMode = m_state.mapMode > MM_TEXT && m_state.mapMode <= MM_TWIPS;
    if (m_state.mapMode == MM_ISOTROPIC || fixedMode) {
        // One scale for both axes, the picture centred in the other direction. The metric
        // modes count y upwards.
        const double k = std::min(std::abs(s.sx), std::abs(s.sy));
        s.sx = std::copysign(k, s.sx);
        s.sy = fixedMode ? -k : std::copysign(k, s.sy);
        s.ox = (m_size.width() - k * std::abs(ex)) / 2;
        s.oy = (m_size.height() - k * std::abs(ey)) / 2;
        // In fixed modes sy is negative, so the origin is moved to the bottom of the centred box.
        // With an image height of 100, k = 0.1 and ey = 1000, oy becomes 100. The window origin's
        // y then lands on the bottom row, and y = 1000 lands on row 0.
        if (fixedMode)
            s.oy += k * std::abs(ey);
    }
    return s;
}

QPointF Player::map(double x, double y) const
{
    const Scale s = scale();
    const double dx = s.ox + (x - m_state.windowOrg.x()) * s.sx;
    const double dy = s.oy + (y - m_state.windowOrg.y()) * s.sy;
    // Clamping stops a damaged extent or origin from producing huge device coordinates.
    return {std::clamp(dx, -kCoordLimit, kCoordLimit), std::clamp(dy, -kCoordLimit, kCoordLimit)};
}

QRectF Player::mapRect(double left, double top, double right, double bottom) const
{
    // Normalizing gives a positive width and height even when an axis is flipped or the corners
    // are given in reverse.
    return QRectF(map(left, top), map(right, bottom)).normalized();
}

double Player::mapLength(double logical) const
{
    const Scale s = scale();
    // Lengths use the mean of the two axis factors. A logical length of 10 with sx 0.2 and sy −0.1
    // maps to 1.5 pixels.
    const double len = std::abs(logical) * (std::abs(s.sx) + std::abs(s.sy)) / 2;
    return std::min(len, kCoordLimit);
}

void Player::usePen()
{
    const Pen &pen = m_state.pen;
    if (pen.style == Qt::NoPen) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    // A zero width gives Qt's cosmetic one-pixel pen. Any other width is mapped and never drawn
    // thinner than one pixel.
    QPen qpen(pen.colour, pen.width > 0 ? std::max(1.0, mapLength(pen.width)) : 0, pen.style);
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(qpen);
}

void Player::useBrush()
{
    m_painter.setBrush(QBrush(m_state.brush.colour, m_state.brush.style));
}

void Player::useBackground()
{
    // Hatched brushes, styled pens and text fill their gaps in opaque mode.
    m_painter.setBackgroundMode(m_state.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(m_state.backColour);
}

// Objects are numbered by slot, and a new object takes the lowest free slot. If slot 1 of three
// has been deleted, the next create fills slot 1, so later SELECTOBJECT indexes point at the same
// objects the file expects.
void Player::addObject(const GdiObject &object)
{
    // An object takes the lowest free place of the table; a file that declared too small a
    // table gets a larger one rather than losing objects.
    for (GdiObject &slot : m_objects) {
        if (slot.kind == GdiObject::Free) {
            slot = object;
            return;
        }
    }
    // Past kMaxObjects the object is dropped, and a later select of that index finds nothing.
    if (m_objects.size() < static_cast<size_t>(kMaxObjects))
        m_objects.push_back(object);
}

bool Player::points(Params &p, qint64 at, qint64 count, QPolygonF *out)
{
    // Each point is a pair of 16-bit x, y values, 4 bytes in all. The whole run is checked before
    // reading. A negative count returns false without setting the damage flag, and play passes
    // that false on directly.
    if (count < 0 || !p.has(at, count * 4))
        return false;
    out->reserve(static_cast<qsizetype>(count));
    for (qint64 i = 0; i < count; ++i)
        out->append(map(p.i16(at + i * 4), p.i16(at + i * 4 + 2)));
    return true;
}

void Player::text(const QByteArray &bytes, double x, double y, quint16 options,
                  std::optional<QRectF> rect)
{
    // The alignment masks overlap. Masking with TA_CENTER (6) gives 0 for left, 2 for right and 6
    // for centre. Masking with TA_BASELINE (24) gives 0 for top, 8 for bottom and 24 for baseline.
    constexpr quint16 TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;
    constexpr quint16 ETO_OPAQUE = 2, ETO_CLIPPED = 4;

    const QString str = fromAnsi(bytes);
    const Font &f = m_state.font;
    QFont font;
    // A height of 0 means 13 pixels. Otherwise the mapped length of the absolute height is used,
    // so a negative height gives the same size. The result is clamped between 1 pixel and four
    // times the image height.
    const double pixels = f.height == 0 ? 13.0 : mapLength(f.height);
    font.setPixelSize(std::clamp(static_cast<int>(std::lround(pixels)), 1, 4 * m_size.height()));
    font.setBold(f.weight >= 600);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    const QFontMetricsF fm(font);
    const double width = fm.horizontalAdvance(str);

    const bool updateCp = (m_state.textAlign & TA_UPDATECP) != 0;
    // When the current-position flag is set, the text starts at the current position and the
    // record's own x and y are ignored.
    QPointF at = updateCp ? map(m_state.position.x(), m_state.position.y()) : map(x, y);
    const quint16 horizontal = m_state.textAlign & TA_CENTER;
    const quint16 vertical = m_state.textAlign & TA_BASELINE;
    double left = at.x();
    if (horizontal == TA_CENTER)
        left -= width / 2;
    else if (horizontal == TA_RIGHT)
        left -= width;
    // With the default top alignment, the reference point is the top of the text and the baseline
    // sits one ascent below it.
    double baseline = at.y() + fm.ascent();
    if (vertical == TA_BASELINE)
        baseline = at.y();
    else if (vertical == TA_BOTTOM)
        baseline = at.y() - fm.descent();

    // save and restore stop the opaque fill, the clip rectangle, the font and the text pen from
    // carrying over to later records.
    m_painter.save();
    if (rect && (options & ETO_OPAQUE))
        m_painter.fillRect(*rect, m_state.backColour);
    if (rect && (options & ETO_CLIPPED))
        m_painter.setClipRect(*rect);
    m_painter.setFont(font);
    m_painter.setPen(m_state.textColour);
    m_painter.drawText(QPointF(left, baseline), str);
    m_painter.restore();

    // The current position moves right by the text width converted back to logical units. A width
    // of 30 pixels with sx 0.2 moves it 150 units. y does not change.
    if (updateCp) {
        const Scale s = scale();
        if (s.sx != 0)
            m_state.position.rx() += width / s.sx;
    }
}

void Player::arc(quint16 function, Params &p)
{
    // The parameters are stored backwards: end y, end x, start y, start x, then bottom, right,
    // top, left.
    const double yEnd = p.i16(0), xEnd = p.i16(2), yStart = p.i16(4), xStart = p.i16(6);
    const QRectF box = mapRect(p.i16(14), p.i16(12), p.i16(10), p.i16(8));
    // A box that is flat on either axis draws nothing. Damage still reaches play, because p is
    // passed by reference and play returns !p.bad().
    if (p.bad() || box.width() <= 0 || box.height() <= 0)
        return;
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // Dividing by the radii before atan2 gives the ellipse's own angle, which is what QPainter's
    // arcs use. y is negated because device y grows downward. A point straight above the centre
    // gives 90.
    auto angle = [&](QPointF pt) {
        // The point where the ray from the centre through pt meets the ellipse, as the angle
        // the painter's arcs count in (degrees, counter-clockwise on screen).
        return std::atan2(-(pt.y() - c.y()) / ry, (pt.x() - c.x()) / rx) * 180 / std::numbers::pi;
    };
    const double start = angle(map(xStart, yStart));
    double sweep = angle(map(xEnd, yEnd)) - start;
    // The arc always runs counter-clockwise on screen from the start ray to the end ray. If both
    // rays are the same, the sweep is a full 360.
    while (sweep <= 0)
        sweep += 360;

    QPainterPath path;
    // A pie runs from the centre, along the arc and back to the centre. A chord joins the two ends
    // of the arc. A plain arc stays open and is drawn with no brush.
    if (function == META_PIE) {
        path.moveTo(c);
        path.arcTo(box, start, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        if (function == META_CHORD)
            path.closeSubpath();
    }
    usePen();
    if (function == META_ARC)
        noBrush();
    else
        useBrush();
    m_painter.drawPath(path);
}

void Player::bitmap(Params dib, bool paletteIndexes, double srcX, double srcY, double srcW,
                    double srcH, double dstX, double dstY, double dstW, double dstH)
{
    bool bottomUp = true;
    const QImage image = decodeDib(dib, paletteIndexes, &bottomUp);
    if (image.isNull())
        return;
    // Source rectangles of bottom-up bitmaps count from the bottom row.
    QRectF src(srcX, srcY, srcW, srcH);
    src = src.normalized();
    // For a bottom-up bitmap the source top is counted from the bottom row. In a 100-row image, a
    // source at y 10 with height 20 becomes rows 70 to 89.
    if (bottomUp)
        src.moveTop(image.height() - src.top() - src.height());
    // Rounding outward and then intersecting with the image clips a source that reaches past the
    // bitmap.
    const QRect part = src.toAlignedRect().intersected(image.rect());
    if (part.isEmpty())
        return;
    const QPointF a = map(dstX, dstY);
    const QPointF b = map(dstX + dstW, dstY + dstH);
    // The image is mirrored on an axis when exactly one of the mapped destination or the source
    // size is reversed on that axis. If both are reversed, they cancel.
    const bool flipH = (b.x() < a.x()) != (srcW < 0);
    const bool flipV = (b.y() < a.y()) != (srcH < 0);
    const QRectF target = QRectF(a, b).normalized();
    if (target.isEmpty())
        return;
    m_painter.drawImage(target, image.copy(part).mirrored(flipH, flipV));
}

bool Player::play(quint16 function, Params p)
{
    DcState &s = m_state;
    switch (function) {
    case META_SAVEDC:
        // Saves past the cap are ignored, but restores still pop, so deep nesting can restore to
        // an older state than the file expects.
        if (m_saved.size() < static_cast<size_t>(kMaxSavedStates))
            m_saved.push_back(s);
        break;
    case META_RESTOREDC: {
        // A negative number counts back from the last save; a positive one names a level.
        const qint16 which = p.i16(0);
        // A negative value counts back from the top of the stack and a positive one is a 1-based
        // level. With three saves, −1 and 3 both restore the last save and leave two on the stack.
        // A value of 1 restores the first save and empties the stack. A value of 0, or any level
        // out of range, does nothing.
        const qint64 level = which < 0 ? static_cast<qint64>(m_saved.size()) + which : which - 1;
        if (level >= 0 && level < static_cast<qint64>(m_saved.size())) {
            s = m_saved[static_cast<size_t>(level)];
            m_saved.resize(static_cast<size_t>(level));
        }
        break;
    }
    case META_SETBKMODE:
        // Only mode 2 is opaque; any other value is transparent.
        s.opaque = p.u16(0) == 2;
        break;
    case META_SETMAPMODE:
        s.mapMode = p.u16(0);
        break;
    case META_SETPOLYFILLMODE:
        s.fillRule = p.u16(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case META_SETTEXTALIGN:
        s.textAlign = p.u16(0);
        break;
    case META_SETBKCOLOR:
        s.backColour = p.colour(0);
        break;
    case META_SETTEXTCOLOR:
        s.textColour = p.colour(0);
        break;
    case META_SETWINDOWORG:
        // Point parameters are stored y first, then x.
        s.windowOrg = QPointF(p.i16(2), p.i16(0));
        break;
    case META_SETWINDOWEXT:
        s.windowExt = QPointF(p.i16(2), p.i16(0));
        break;
    case META_OFFSETWINDOWORG:
        s.windowOrg += QPointF(p.i16(2), p.i16(0));
        break;
    case META_SCALEWINDOWEXT: {
        // The extent is scaled by num/denom on each axis, so an x extent of 1000 with 1/2 becomes
        // 500. A zero denominator leaves the extent unchanged.
        const double yDenom = p.i16(0), yNum = p.i16(2), xDenom = p.i16(4), xNum = p.i16(6);
        if (xDenom != 0 && yDenom != 0)
            s.windowExt = QPointF(s.windowExt.x() * xNum / xDenom, s.windowExt.y() * yNum / yDenom);
        break;
    }
    case META_MOVETO:
        s.position = QPointF(p.i16(2), p.i16(0));
        break;
    case META_LINETO: {
        const QPointF to(p.i16(2), p.i16(0));
        if (p.bad())
            return false;
        usePen();
        // The line starts at the current position, and the end point, still in logical units,
        // becomes the new position.
        m_painter.drawLine(map(s.position.x(), s.position.y()), map(to.x(), to.y()));
        s.position = to;
        break;
    }
    case META_SETPIXEL: {
        const QColor colour = p.colour(0);
        const QPointF at = map(p.i16(6), p.i16(4));
        if (p.bad())
            return false;
        // A set pixel is always one device pixel, whatever the scale.
        m_painter.fillRect(QRectF(at, QSizeF(1, 1)), colour);
        break;
    }
    case META_RECTANGLE:
    case META_ELLIPSE: {
        // The corners are stored bottom, right, top, left.
        const QRectF r = mapRect(p.i16(6), p.i16(4), p.i16(2), p.i16(0));
        if (p.bad())
            return false;
        usePen();
        useBrush();
        if (function == META_RECTANGLE)
            m_painter.drawRect(r);
        else
            m_painter.drawEllipse(r);
        break;
    }
    case META_ROUNDRECT: {
        // The corner ellipse's height and width are mapped as lengths and halved to give the radii
        // that drawRoundedRect expects.
        const double h = mapLength(p.i16(0)), w = mapLength(p.i16(2));
        const QRectF r = mapRect(p.i16(10), p.i16(8), p.i16(6), p.i16(4));
        if (p.bad())
            return false;
        usePen();
        useBrush();
        m_painter.drawRoundedRect(r, w / 2, h / 2);
        break;
    }
    case META_ARC:
    case META_PIE:
    case META_CHORD:
        arc(function, p);
        break;
    case META_POLYGON:
    case META_POLYLINE: {
        QPolygonF poly;
        // The point count is at offset 0 and the points start at offset 2. A count read as
        // negative fails in points.
        if (!points(p, 2, p.i16(0), &poly))
            return false;
        usePen();
        if (function == META_POLYGON) {
            useBrush();
            m_painter.drawPolygon(poly, s.fillRule);
        } else {
            m_painter.drawPolyline(poly);
        }
        break;
    }
    case META_POLYPOLYGON: {
        // An array of per-polygon point counts comes first, then every polygon's points in order.
        // at steps past each polygon's points. Each polygon is closed and filled with the state's
        // fill rule.
        const qint64 polygons = p.u16(0);
        if (!p.has(2, polygons * 2))
            return false;
        qint64 at = 2 + polygons * 2;
        QPainterPath path;
        path.setFillRule(s.fillRule);
        for (qint64 i = 0; i < polygons; ++i) {
            QPolygonF poly;
            const qint64 count = p.u16(2 + i * 2);
            if (!points(p, at, count, &poly))
                return false;
            at += count * 4;
            path.addPolygon(poly);
            path.closeSubpath();
        }
        usePen();
        useBrush();
        m_painter.drawPath(path);
        break;
    }
    case META_CREATEPENINDIRECT: {
        GdiObject o;
        o.kind = GdiObject::PenObject;
        static constexpr Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                                  Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                                  Qt::SolidLine};
        // The low four bits index the style table. Style 5 is no pen, and any value past the table
        // is solid.
        const quint16 style = p.u16(0) & 0x0F;
        o.pen.style = style < std::size(styles) ? styles[style] : Qt::SolidLine;
        // A negative width is clamped to 0, which gives the cosmetic one-pixel pen.
        o.pen.width = std::max<int>(0, p.i16(2));
        o.pen.colour = p.colour(6);
        if (p.bad())
            return false;
        addObject(o);
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        GdiObject o;
        o.kind = GdiObject::BrushObject;
        const quint16 style = p.u16(0);
        o.brush.colour = p.colour(2);
        const quint16 hatch = p.u16(6);
        if (p.bad())
            return false;
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
        // Style 0 is solid and 1 is no brush. Style 2 takes its hatch from the hatch field, or
        // solid if the hatch is out of range. Any other style is drawn as a grey dense pattern.
        if (style == 0)
            o.brush.style = Qt::SolidPattern;
        else if (style == 1)
            o.brush.style = Qt::NoBrush;
        else if (style == 2)
            o.brush.style = hatch < std::size(hatches) ? hatches[hatch] : Qt::SolidPattern;
        else
            o.brush = Brush{Qt::Dense4Pattern, Qt::gray};
        addObject(o);
        break;
    }
    case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH: {
        // The pattern itself is not drawn; a grey stands in for it.
        GdiObject o;
        o.kind = GdiObject::BrushObject;
        o.brush = Brush{Qt::Dense4Pattern, Qt::gray};
        addObject(o);
        break;
    }
    case META_CREATEFONTINDIRECT: {
        GdiObject o;
        o.kind = GdiObject::FontObject;
        o.font.height = p.i16(0);
        o.font.weight = p.i16(8);
        o.font.italic = p.u8(10) != 0;
        o.font.underline = p.u8(11) != 0;
        o.font.strikeOut = p.u8(12) != 0;
        if (p.bad())
            return false;
        addObject(o);
        break;
    }
    case META_CREATEPALETTE:
    case META_CREATEREGION:
        // Palettes and regions take a slot so that later objects get the indexes the file expects.
        // Selecting one leaves the state unchanged.
        addObject(GdiObject{GdiObject::Other, {}, {}, {}});
        break;
    case META_SELECTOBJECT: {
        const quint16 index = p.u16(0);
        if (p.bad())
            return false;
        // An index out of range, or a free slot, is ignored.
        if (index < m_objects.size()) {
            const GdiObject &o = m_objects[index];
            if (o.kind == GdiObject::PenObject)
                s.pen = o.pen;
            else if (o.kind == GdiObject::BrushObject)
                s.brush = o.brush;
            else if (o.kind == GdiObject::FontObject)
                s.font = o.font;
        }
        break;
    }
    case META_DELETEOBJECT: {
        const quint16 index = p.u16(0);
        // Freeing the slot lets the next create reuse it. The state keeps its own copy of a
        // selected object.
        if (index < m_objects.size())
            m_objects[index].kind = GdiObject::Free;
        break;
    }
    case META_TEXTOUT: {
        const qint16 length = p.i16(0);
        if (length < 0)
            return false;
        // The string is padded to an even length. A length of 5 pads to 6, so y is read at offset
        // 8 and x at offset 10.
        const qint64 padded = (qint64(length) + 1) & ~qint64(1);
        const QByteArray bytes = p.bytes(2, length);
        const double y = p.i16(2 + padded), x = p.i16(4 + padded);
        if (p.bad())
            return false;
        useBackground();
        text(bytes, x, y, 0, std::nullopt);
        break;
    }
    case META_EXTTEXTOUT: {
        const double y = p.i16(0), x = p.i16(2);
        const qint16 length = p.i16(4);
        const quint16 options = p.u16(6);
        if (p.bad() || length < 0)
            return false;
        qint64 at = 8;
        std::optional<QRectF> rect;
        // 0x0006 is the opaque and clipping option bits that text() tests, so the clip rectangle
        // is present when either one is set.
        if (options & 0x0006) {
            rect = mapRect(p.i16(8), p.i16(10), p.i16(12), p.i16(14));
            at = 16;
        }
        const QByteArray bytes = p.bytes(at, length);
        if (p.bad())
            return false;
        useBackground();
        text(bytes, x, y, options, rect);
        break;
    }
    case META_STRETCHDIB: {
        // A usage value of 1 marks the palette-index form, which decodeDib refuses at 8 bits or
        // fewer.
        const bool paletteIndexes = p.u16(4) == 1;
        const double srcH = p.i16(6), srcW = p.i16(8), srcY = p.i16(10), srcX = p.i16(12);
        const double dstH = p.i16(14), dstW = p.i16(16), dstY = p.i16(18), dstX = p.i16(20);
        if (p.bad())
            return false;
        // The packed DIB starts after the 22 bytes of parameters. A damaged DIB only skips the
        // drawing, because decodeDib reads through its own Params.
        bitmap(p.tail(22), paletteIndexes, srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH);
        break;
    }
    case META_DIBSTRETCHBLT: {
        // The form without a bitmap (a pattern fill) is left out.
        if (p.size() <= 22)
            break;
        const double srcH = p.i16(4), srcW = p.i16(6), srcY = p.i16(8), srcX = p.i16(10);
        const double dstH = p.i16(12), dstW = p.i16(14), dstY = p.i16(16), dstX = p.i16(18);
        if (p.bad())
            return false;
        bitmap(p.tail(20), false, srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH);
        break;
    }
    case META_DIBBITBLT: {
        if (p.size() <= 18)
            break;
        const double srcY = p.i16(4), srcX = p.i16(6), h = p.i16(8), w = p.i16(10);
        const double dstY = p.i16(12), dstX = p.i16(14);
        if (p.bad())
            return false;
        // A plain bit-block transfer copies at the same size, so the destination size is the
        // source size.
        bitmap(p.tail(16), false, srcX, srcY, w, h, dstX, dstY, w, h);
        break;
    }
    default:
        break; // records without a picture of their own, or not drawn here
    }
    // This final test catches bad reads in cases with no check of their own, such as the colour
    // and mode setters.
    return !p.bad();
}

// One record as found in the file.
struct Record {
    quint16 function;
    qsizetype offset; // of its parameters
    qsizetype size;   // of its parameters
};

// Splits the records after the headers; nullopt when one runs past the end of the data or
// the end record is missing (the file was cut short).
std::optional<std::vector<Record>> splitRecords(const QByteArray &bytes, qsizetype pos)
{
    std::vector<Record> records;
    const qsizetype total = bytes.size();
    while (total - pos >= kRecordHeaderSize) {
        const quint32 words = qFromLittleEndian<quint32>(bytes.constData() + pos);
        const quint16 function = qFromLittleEndian<quint16>(bytes.constData() + pos + 4);
        // The size is in 16-bit words, so 3 words is 6 bytes: a bare header with empty parameters.
        // A size below that, or one that runs past the data, rejects the whole file.
        const qint64 length = qint64(words) * 2;
        if (length < kRecordHeaderSize || length > total - pos)
            return std::nullopt;
        // Bytes after the end record are ignored.
        if (function == META_EOF)
            return records;
        records.push_back({function, pos + kRecordHeaderSize,
                           static_cast<qsizetype>(length - kRecordHeaderSize)});
        pos += static_cast<qsizetype>(length);
    }
    // Running out of data without an end record means the file was cut short.
    return std::nullopt;
}

} // namespace

QImage WmfRenderer::render(const QByteArray &bytes, int maxSide)
{
    // Any maxSide below 1 or above kMaxSide is clamped into that range before fitting.
    maxSide = std::clamp(maxSide, 1, kMaxSide);
    const char *d = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype pos = 0;

    DcState initial;
    double width = 0, height = 0; // picture size in pixels, before fitting
    bool framed = false;
    if (n >= 4 && qFromLittleEndian<quint32>(d) == kPlaceableKey) {
        if (n < kPlaceableSize)
            return {};
        const qint16 left = qFromLittleEndian<qint16>(d + 6);
        const qint16 top = qFromLittleEndian<qint16>(d + 8);
        const qint16 right = qFromLittleEndian<qint16>(d + 10);
        const qint16 bottom = qFromLittleEndian<qint16>(d + 12);
        const quint16 inch = qFromLittleEndian<quint16>(d + 14);
        // A zero units-per-inch field is taken as 1440.
        const double unitsPerInch = inch == 0 ? 1440.0 : inch;
        initial.windowOrg = QPointF(left, top);
        // The frame becomes the window in anisotropic mode, so the picture stretches over the
        // whole image. A frame from 0,0 to 2880,1440 at 1440 units per inch is 192×96 pixels at 96
        // dpi.
        initial.windowExt = QPointF(right - left, bottom - top);
        initial.mapMode = MM_ANISOTROPIC;
        width = std::abs(right - left) * 96.0 / unitsPerInch;
        height = std::abs(bottom - top) * 96.0 / unitsPerInch;
        framed = true;
        pos = kPlaceableSize;
    }
    if (n - pos < kMetaHeaderSize)
        return {};
    const quint16 type = qFromLittleEndian<quint16>(d + pos);
    const quint16 headerWords = qFromLittleEndian<quint16>(d + pos + 2);
    const quint16 version = qFromLittleEndian<quint16>(d + pos + 4);
    const quint16 objects = qFromLittleEndian<quint16>(d + pos + 10);
    // Only memory or disk type, a 9-word (18-byte) header and the two listed versions are
    // accepted. The object count at offset 10 sizes the Player's table.
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return {};
    pos += kMetaHeaderSize;

    const std::optional<std::vector<Record>> records = splitRecords(bytes, pos);
    if (!records)
        return {};

    // The first window origin and extent set up the picture. Later window records still change the
    // mapping during playback.
    if (!framed) {
        // Without the placeable header the picture is the window the file sets up first.
        bool haveOrg = false, haveExt = false;
        for (const Record &r : *records) {
            Params p(d + r.offset, r.size);
            if (r.function == META_SETWINDOWORG && !haveOrg && p.has(0, 4)) {
                initial.windowOrg = QPointF(p.i16(2), p.i16(0));
                haveOrg = true;
            } else if (r.function == META_SETWINDOWEXT && !haveExt && p.has(0, 4)) {
                initial.windowExt = QPointF(p.i16(2), p.i16(0));
                haveExt = true;
            }
        }
        if (!haveExt)
            return {};
        // Without a frame, each logical unit is one pixel before fitting.
        width = std::abs(initial.windowExt.x());
        height = std::abs(initial.windowExt.y());
    }
    if (width <= 0 || height <= 0)
        return {};
    // Fitting only ever shrinks the picture. At 2000×1000 with maxSide 500, fit is 0.25 and the
    // image is 500×250.
    const double fit = std::min(1.0, maxSide / std::max(width, height));
    const int w = std::clamp(static_cast<int>(std::lround(width * fit)), 1, maxSide);
    const int h = std::clamp(static_cast<int>(std::lround(height * fit)), 1, maxSide);

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Whatever no record paints stays transparent.
    image.fill(Qt::transparent);
    {
        Player player(image, initial, objects);
        for (const Record &r : *records) {
            // One damaged record throws away the whole picture rather than returning part of it.
            if (!player.play(r.function, Params(d + r.offset, r.size)))
                return {};
        }
    }
    return image;
}

QImage WmfRenderer::renderFile(const QString &path, int maxSide)
{
    QFile file(path);
    // Files over the size limit are turned away before any bytes are read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return {};
    const QByteArray bytes = file.read(kMaxFileSize);
    // A short read gives a null image rather than a picture decoded from part of the file.
    if (bytes.size() != file.size())
        return {};
    return render(bytes, maxSide);
}

} // namespace vx
