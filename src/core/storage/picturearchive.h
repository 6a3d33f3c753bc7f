#pragma once

#include "core/common/result.h"

#include <QByteArray>
#include <QString>

// A puzzle's picture travels inside its record as a ZIP archive holding one picture file.
namespace vx
{

// Pictures (and what they unpack to) larger than this are refused.
inline constexpr qint64 kMaxPictureSize = 16 * 1024 * 1024;

// Results of the two archive routines; 0 is success, as the callers test it.
enum PictureResult : qint16 {
    PictureOk = 0,
    PictureMissing = 1,     // the picture file does not exist or cannot be read
    PictureTooLarge = 2,    // larger than kMaxPictureSize
    PictureZipError = 3,    // the archive could not be made or read
    PictureSeparator = 4,   // every way of packing holds the book's separator run
    PictureUnsafeName = 5,  // the archive names a path, a link, or more than one file
    PictureWriteFailed = 6, // the archive or the unpacked file could not be written
};

// Packs one picture file into a ZIP archive at archivePath. The archive never holds a run
// of five 0xFF bytes (the book would take it for the end of the record): other compression
// settings are tried, and a picture that keeps the run is refused.
qint16 PackPicture(const QString &pictureFile, const QString &archivePath);

// The archive bytes PackPicture would write, for callers that keep them in memory.
Result<QByteArray> PackPictureData(const QByteArray &picture, const QString &fileName);

// Packs one picture file as PackPicture does, into memory: nothing is left on the disk, even
// when the caller is killed. The result codes are PackPicture's.
qint16 PackPictureFile(const QString &pictureFile, QByteArray *archive);

struct UnpackedPicture {
    QString name;       // the file name without folders
    QString storedName; // the name as the archive stores it, folders included
    QByteArray data;    // its contents
};

// Reads the one picture out of archive bytes, in memory. Folder entries are ignored and the
// file may lie in a folder ("PICS/FLAG.BMP" or "PICS\FLAG.BMP" give FLAG.BMP), as ordinary
// archives have it; refused are more than one file, a link, an absolute name or a drive, a
// ".." folder, and more than kMaxPictureSize bytes.
Result<UnpackedPicture> UnpackPictureData(const QByteArray &archive);

// Unpacks the archive file into destDir (a private folder of the caller) and leaves the
// name of the extracted file in ExtractedName. As a file is written, the archive must
// store the picture under a plain file name, without folders.
qint16 UnpackPicture(const QString &archivePath, const QString &destDir, QString *ExtractedName);

} // namespace vx
