#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vx
{

// Paints Windows metafiles (.wmf), with or without the placeable header, onto an image.
// Qt reads bitmaps and icons but not metafiles, and puzzle pictures may be either.
//
// The common drawing records are played: window origin and extent, the mapping mode (text,
// isotropic and anisotropic; the fixed metric modes are drawn isotropic with y upwards),
// pens, brushes and fonts, lines, rectangles, ellipses, polygons, text and device-independent
// bitmaps of 1, 4, 8, 24 and 32 bits. Other records are skipped.
//
// Metafiles come from anywhere: every size and count is checked against the bytes really
// there, and damage gives a null image, never a read outside the data.
class WmfRenderer
{
public:
    // The longest side of an image the renderer makes; larger pictures are scaled down.
    static constexpr int kMaxSide = 2048;
    // Files larger than this are not read at all.
    static constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;

    // The picture of a metafile held in memory; null when it is not one or is damaged.
    static QImage render(const QByteArray &bytes, int maxSide = kMaxSide);
    // The same for a file; null when it cannot be read.
    static QImage renderFile(const QString &path, int maxSide = kMaxSide);
};

} // namespace vx
