#include "puzzlelisting.h"

#include "core/storage/codepage.h"
#include "core/storage/plainfile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace vx
{

namespace
{
constexpr int kTitleOffset = 6; // the title field of a fixed part
constexpr int kTitleSize = 100;
} // namespace

Result<BookScan> ListPuzzles(const QString &path, int maxNonPuzzles)
{
    QFile file(path);
    if (Error e = openPlainFile(file, QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return e;
    BookScan scan;
    scan.fileSize = file.size();
    int nonPuzzles = 0;
    bool lastHeadSound = false; // the fixed part of the record listed last
    // A record is known to be whole once the next one starts (or the book ends): only then is
    // its length known.
    auto judgeLast = [&](qint64 end) {
        const qint64 length = end - scan.RecordStart.last();
        const bool lastOfBook = end == scan.fileSize;
        // The last record may lack its separator (the book was cut short) and still load.
        const qint64 least = kFixedPartSize + (lastOfBook ? 0 : kSeparatorSize);
        if (!lastHeadSound || length < least)
            ++nonPuzzles;
        return nonPuzzles <= maxNonPuzzles;
    };
    Error e = VisitBook(file, [&](const ScannedRecord &r) {
        if (!scan.RecordStart.isEmpty() && !judgeLast(r.start))
            return false;
        const QByteArrayView titleBytes =
            r.head.size() > kTitleOffset
                ? r.head.sliced(kTitleOffset,
                                std::min<qsizetype>(kTitleSize, r.head.size() - kTitleOffset))
                : QByteArrayView();
        const QByteArray title = trimField(titleBytes.toByteArray());
        scan.RecordStart.append(r.start);
        scan.TitleList.append(title.isEmpty() ? kNoTitle : title);
        scan.SolvedCounts.append(
            r.head.size() >= PuzzleRecord::TimesSolvedOffset + 2
                ? qFromLittleEndian<qint16>(r.head.constData() + PuzzleRecord::TimesSolvedOffset)
                : qint16(0));
        lastHeadSound = r.head.size() == kFixedPartSize &&
                        !CheckFixedPart(PuzzleRecord::decode(r.head.constData()));
        return true;
    });
    if (!e && !judgeLast(scan.fileSize))
        e = {ErrorCode::Aborted, {}};
    if (e.code == ErrorCode::Aborted && nonPuzzles > maxNonPuzzles)
        return Error(
            ErrorCode::Damaged,
            QStringLiteral("more than %1 of its records hold no puzzle").arg(maxNonPuzzles));
    if (e)
        return e;
    return scan;
}

} // namespace vx
