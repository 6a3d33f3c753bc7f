/*
 * Turns a puzzle record into bytes and back. A record is a fixed part of kFixedPartSize bytes
 * (little-endian numbers and fixed text fields), then the word entries (text, four coordinate
 * bytes, a flag, the terminator), the grid, an optional picture archive and the separator run.
 * EncodeRecord checks a NewRecord, loads the archive from its path when none is held in memory,
 * and builds the body; DecodeRecord checks the separator and CheckFixedPart, then walks entries,
 * grid and tail in that order. breaksSeparator and missingSeparator keep a separator run from
 * showing up inside a body.
 */
#include "recordcodec.h"

#include "bookfile.h"
#include "plainfile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace vx
{

// Every record ends with this run: EncodeRecord appends it and DecodeRecord refuses a record
// without it.
const QByteArray kSeparator(kSeparatorSize, kSeparatorByte);

namespace
{

template <typename T> void putLE(char *out, T value)
{
    qToLittleEndian<T>(value, out);
}
template <typename T> T getLE(const char *in)
{
    return qFromLittleEndian<T>(in);
}

// A line break, tab or escape in a title or word would break every list and terminal that
// shows it, and in a word it would be taken for a coordinate.
bool hasControl(QByteArrayView text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // The byte is taken as unsigned, so bytes 128 to 255 are not counted as control
        // characters.
        const auto b = static_cast<unsigned char>(c);
        return b < 32 || b == 127;
    });
}

// The text fields of a record to be written: no control characters (the zero bytes that pad
// a never-assigned field excepted).
Error checkFieldText(const PuzzleRecord &f)
{
    // The fields are checked in this order: the first with a control character names the error.
    const std::pair<const char *, QByteArray> fields[] = {{"title", fieldText(f.Title)},
                                                          {"description", fieldText(f.Description)},
                                                          {"hidden clue", fieldText(f.HiddenClue)},
                                                          {"hidden word", fieldText(f.HiddenWord)}};
    for (const auto &[name, text] : fields) {
        if (hasControl(text))
            return {ErrorCode::InvalidRecord, QStringLiteral("the %1 holds a control character "
                                                             "(a line break, a tab, ...)")
                                                  .arg(QLatin1String(name))};
    }
    return {};
}

// Cuts an entry as held in memory after its last byte below 32, checks what remains (a word
// text without "|" followed by four coordinate bytes) and appends it to `out` with "N|".
Error appendStoredEntry(QByteArray &out, const QByteArray &inMemory, int number)
{
    // Walks back from the end to the last byte below 32, the fourth coordinate: bytes at or above
    // 32 after it (a flag and terminator held in memory) are cut. For "CAT", 1, 2, 3, 4, "Y|" (9
    // bytes), last stops at 6.
    qsizetype last = inMemory.size() - 1;
    while (last >= 0 && static_cast<unsigned char>(inMemory[last]) >= 32)
        --last;
    // Named only when something is wrong: a builder stores thousands of entries a second.
    auto where = [number] {
        return QStringLiteral("word entry %1").arg(number + 1);
    };
    // Fewer than four bytes up to the last coordinate leave no room for all four coordinates.
    if (last < 3)
        return {ErrorCode::InvalidRecord, where() + QStringLiteral(" has no coordinates")};
    // The four bytes ending at `last` must all be below 32; a larger byte there means the
    // coordinates are not where they should be.
    for (qsizetype i = last - 3; i <= last; ++i) {
        if (static_cast<unsigned char>(inMemory[i]) >= 32)
            return {ErrorCode::InvalidRecord, where() + QStringLiteral(" has no coordinates")};
    }
    // The text is everything before the coordinates: last - 3 bytes, 3 for "CAT".
    const QByteArrayView text(inMemory.constData(), last - 3);
    if (hasControl(text))
        return {ErrorCode::InvalidRecord,
                where() + QStringLiteral(" holds a control character (a line break, a tab, "
                                         "...)")};
    // A "|" in the text would end the entry early when DecodeRecord looks for the terminator.
    if (text.contains(kEntryTerminator))
        return {ErrorCode::InvalidRecord, where() + QStringLiteral(" holds the character \"|\"")};
    // The stored flag is always N, whatever flag the entry held in memory.
    out.append(inMemory.constData(), last + 1);
    out.append("N|", 2);
    return {};
}

} // namespace

namespace
{
// An entry's bytes: its text, the four coordinates, the flag and the terminator. Written
// straight into place: a builder makes thousands of entries a second.
QByteArray entryBytes(const QByteArray &text, const std::array<quint8, 4> &cells, char flag)
{
    // The entry takes n + 6 bytes: n of text, four coordinates, the flag and the terminator. The
    // buffer starts uninitialized because every byte is written below; "CAT" gives 9 bytes.
    const qsizetype n = text.size();
    QByteArray out(n + 6, Qt::Uninitialized);
    char *p = out.data();
    std::memcpy(p, text.constData(), size_t(n));
    for (size_t i = 0; i < cells.size(); ++i)
        p[n + qsizetype(i)] = static_cast<char>(cells[i]);
    p[n + 4] = flag;
    p[n + 5] = kEntryTerminator;
    return out;
}
} // namespace

QByteArray entryWithFlag(const WordEntry &word, char flag)
{
    return entryBytes(word.text, {word.StartRow, word.StartCol, word.EndRow, word.EndCol}, flag);
}

QByteArray missingSeparator(const QByteArray &recordEnd)
{
    // Counts the trailing bytes of recordEnd that are already separator bytes, at most
    // kSeparatorSize, and returns the rest of the separator. An empty recordEnd, or one ending in
    // no separator byte, gets the whole separator; one ending in a full run gets nothing.
    qsizetype run = 0;
    while (run < kSeparatorSize && run < recordEnd.size() &&
           recordEnd[recordEnd.size() - 1 - run] == kSeparatorByte)
        ++run;
    return QByteArray(kSeparatorSize - run, kSeparatorByte);
}

// ---- fixed part -------------------------------------------------------------------------

QByteArray PuzzleRecord::encode() const
{
    // The offsets assume each text array fills exactly the gap before the next offset (Title 6 to
    // 105, matching the title field ListPuzzles reads). Changing a size means moving every later
    // offset, in encode and decode alike.
    QByteArray out(kFixedPartSize, '\0');
    char *p = out.data();
    putLE<qint16>(p + 0, Width);
    putLE<qint16>(p + 2, Height);
    putLE<qint16>(p + 4, WordCount);
    std::memcpy(p + 6, Title.data(), Title.size());
    std::memcpy(p + 106, Description.data(), Description.size());
    std::memcpy(p + 356, HiddenClue.data(), HiddenClue.size());
    std::memcpy(p + 456, HiddenWord.data(), HiddenWord.size());
    putLE<qint16>(p + 506, TimesSolved);
    putLE<qint16>(p + 508, Reserved1);
    putLE<qint16>(p + 510, Reserved2);
    putLE<qint16>(p + 512, HasPicture);
    // TimeLeft is a 4-byte little-endian float; Spare fills the rest of the fixed part from byte
    // 518.
    putLE<float>(p + 514, TimeLeft);
    std::memcpy(p + 518, Spare.data(), Spare.size());
    return out;
}

// Reads kFixedPartSize bytes from p with no bound: the caller must supply at least that many, as
// DecodeRecord and ListPuzzles check before calling.
PuzzleRecord PuzzleRecord::decode(const char *p)
{
    PuzzleRecord r;
    r.Width = getLE<qint16>(p + 0);
    r.Height = getLE<qint16>(p + 2);
    r.WordCount = getLE<qint16>(p + 4);
    std::memcpy(r.Title.data(), p + 6, r.Title.size());
    std::memcpy(r.Description.data(), p + 106, r.Description.size());
    std::memcpy(r.HiddenClue.data(), p + 356, r.HiddenClue.size());
    std::memcpy(r.HiddenWord.data(), p + 456, r.HiddenWord.size());
    r.TimesSolved = getLE<qint16>(p + 506);
    r.Reserved1 = getLE<qint16>(p + 508);
    r.Reserved2 = getLE<qint16>(p + 510);
    r.HasPicture = getLE<qint16>(p + 512);
    r.TimeLeft = getLE<float>(p + 514);
    std::memcpy(r.Spare.data(), p + 518, r.Spare.size());
    return r;
}

QByteArray WordEntry::raw() const
{
    // Unlike appendStoredEntry, this keeps the entry's own found flag.
    return entryWithFlag(*this, FoundFlag);
}

QByteArray makeEntry(const QByteArray &text, int startRow, int startCol, int endRow, int endCol)
{
    // The coordinates are cut to one byte each, so a value past 255 wraps (256 becomes 0).
    return entryBytes(text,
                      {static_cast<quint8>(startRow), static_cast<quint8>(startCol),
                       static_cast<quint8>(endRow), static_cast<quint8>(endCol)},
                      'N');
}

bool breaksSeparator(const QByteArray &body)
{
    // A separator byte at the very end would run on into the separator EncodeRecord appends,
    // making the run begin inside the body.
    if (!body.isEmpty() && body.back() == kSeparatorByte)
        return true;
    // Runs of the separator byte are looked for from each such byte: most records hold none.
    const char *const begin = body.constData();
    const char *const end = begin + body.size();
    // memchr jumps to the next separator byte. The inner loop measures the run that starts there,
    // and a run of kSeparatorSize or more inside the body would read as the end of the record. p
    // then skips the whole run, so each byte is looked at a bounded number of times.
    for (const char *p = begin;
         (p = static_cast<const char *>(std::memchr(p, kSeparatorByte, size_t(end - p)))) !=
         nullptr;) {
        const char *run = p;
        while (run < end && *run == kSeparatorByte)
            ++run;
        if (run - p >= kSeparatorSize)
            return true;
        p = run;
    }
    return false;
}

// ---- encoding a record ------------------------------------------------------------------

Result<QByteArray> EncodeRecord(const NewRecord &record)
{
    const PuzzleRecord &f = record.fixed;
    if (f.Width < 1 || f.Width > kMaxGridSide || f.Height < 1 || f.Height > kMaxGridSide)
        return Error(ErrorCode::InvalidRecord,
                     QStringLiteral("grid size %1 x %2 is outside 1 to %3")
                         .arg(f.Width)
                         .arg(f.Height)
                         .arg(kMaxGridSide));
    // The grid holds one byte a cell, so a 10 x 12 puzzle needs exactly 120 bytes.
    if (record.grid.size() != qsizetype(f.Width) * f.Height)
        return Error(ErrorCode::InvalidRecord, QStringLiteral("the grid holds %1 bytes, not %2")
                                                   .arg(record.grid.size())
                                                   .arg(qsizetype(f.Width) * f.Height));
    if (record.entries.size() > kMaxWordEntries)
        return Error(ErrorCode::InvalidRecord, QStringLiteral("%1 words, more than %2")
                                                   .arg(record.entries.size())
                                                   .arg(kMaxWordEntries));
    if (Error e = checkFieldText(f))
        return e;

    // An archive held in memory comes first; the file at archivePath is read only when there is
    // none and the file exists.
    QByteArray archive = record.archive;
    if (archive.size() > kMaxRecordSize)
        return Error(ErrorCode::TooLarge, QStringLiteral("the picture archive is too large"));
    if (archive.isEmpty() && FileExists(record.archivePath)) {
        QFile file(record.archivePath);
        if (Error e = openPlainFile(file, QIODevice::ReadOnly | QIODevice::ExistingOnly))
            return e;
        // The size is checked before readAll, so an oversized file is never read into memory.
        if (file.size() > kMaxRecordSize)
            return Error(ErrorCode::TooLarge, record.archivePath + QStringLiteral(": too large"));
        archive = file.readAll();
        // A short read is reported as ReadFailed rather than stored as a cut-off picture.
        if (archive.size() != file.size())
            return Error(ErrorCode::ReadFailed,
                         record.archivePath + QStringLiteral(": ") + file.errorString());
    }

    PuzzleRecord fixed = f;
    // WordCount and HasPicture are set from the entries and the archive, whatever the caller's
    // fixed part said: -1 marks a picture, 0 none.
    fixed.WordCount = static_cast<qint16>(record.entries.size());
    fixed.HasPicture = archive.isEmpty() ? 0 : -1;

    // Only a reserve: each entry gets room for its bytes in memory plus "N|", which is at least
    // what appendStoredEntry writes, since it only cuts bytes.
    qsizetype size = kFixedPartSize + record.grid.size() + archive.size() + kSeparatorSize;
    for (const QByteArray &entry : record.entries)
        size += entry.size() + 2;
    QByteArray body = fixed.encode();
    body.reserve(size);
    for (int i = 0; i < record.entries.size(); ++i) {
        if (Error e = appendStoredEntry(body, record.entries[i], i))
            return e;
    }
    body += record.grid;
    body += archive;
    // The limit counts the separator still to be appended.
    if (body.size() + kSeparatorSize > kMaxWrittenRecordSize)
        return Error(ErrorCode::TooLarge,
                     QStringLiteral("the puzzle would take %1 bytes, and a puzzle book holds "
                                    "at most %2 bytes a puzzle: the picture is too large for "
                                    "this many words")
                         .arg(body.size() + kSeparatorSize)
                         .arg(kMaxWrittenRecordSize));
    // Checked on the whole body, before the separator is appended, so the record's own separator
    // is not taken for a break.
    if (breaksSeparator(body))
        return Error(ErrorCode::InvalidRecord,
                     QStringLiteral("the record holds the character of code 255 where the "
                                    "book would take it for the end of the record"));
    body += kSeparator;
    return body;
}

// ---- reading a record -------------------------------------------------------------------

Error CheckFixedPart(const PuzzleRecord &f)
{
    // WordCount is a signed 16-bit value, so a damaged record can hold a negative count.
    if (f.WordCount < 0 || f.WordCount > kMaxWordEntries)
        return {ErrorCode::Damaged, QStringLiteral("word count %1 is outside 0 to %2")
                                        .arg(f.WordCount)
                                        .arg(kMaxWordEntries)};
    // Coordinates are single bytes below 32 and the writers keep to that, so a larger side is
    // damage, and refusing it here keeps a crafted grid from costing time and memory later.
    if (f.Width < 1 || f.Height < 1 || f.Width > kMaxGridSide || f.Height > kMaxGridSide)
        return {ErrorCode::Damaged, QStringLiteral("grid size %1 x %2 is outside 1 to %3")
                                        .arg(f.Width)
                                        .arg(f.Height)
                                        .arg(kMaxGridSide)};
    return {};
}

Result<LoadedRecord> DecodeRecord(const QByteArray &bytes)
{
    auto damaged = [](const QString &what) {
        return Error(ErrorCode::Damaged, what);
    };
    // The smallest record is a fixed part followed by the separator, with no words, no grid bytes
    // and no picture.
    if (bytes.size() < kFixedPartSize + kSeparatorSize)
        return damaged(QStringLiteral("the record is %1 bytes long, shorter than its fixed part")
                           .arg(bytes.size()));
    if (!bytes.endsWith(kSeparator))
        return damaged(QStringLiteral("the record does not end with a separator (the book is cut "
                                      "short, or is not a puzzle book)"));

    LoadedRecord rec;
    rec.fixed = PuzzleRecord::decode(bytes.constData());
    const PuzzleRecord &f = rec.fixed;
    // Entries, grid and tail must all end before bodyEnd; the separator belongs to none of them.
    const qint64 bodyEnd = bytes.size() - kSeparatorSize;

    if (Error e = CheckFixedPart(f))
        return e;

    qint64 pos = kFixedPartSize;
    // CheckFixedPart has already bounded WordCount, so this reserve cannot grow without limit.
    rec.words.reserve(f.WordCount);
    for (int i = 0; i < f.WordCount; ++i) {
        // The entry ends at the next "|"; one found only at or past bodyEnd, or not at all, means
        // the entry runs into the separator.
        const qsizetype bar = bytes.indexOf(kEntryTerminator, pos);
        if (bar < 0 || bar >= bodyEnd)
            return damaged(QStringLiteral("word entry %1 of %2 at byte %3 runs past the record")
                               .arg(i + 1)
                               .arg(f.WordCount)
                               .arg(pos));
        const qint64 len = bar - pos;
        // The four coordinates and the flag take the last five bytes before the bar; the text may
        // be empty. "CAT" with its coordinates and flag is 8 bytes, giving a 3-byte text.
        if (len < 5)
            return damaged(QStringLiteral("word entry %1 at byte %2 is %3 bytes, too short")
                               .arg(i + 1)
                               .arg(pos)
                               .arg(len));
        const char *e = bytes.constData() + pos;
        WordEntry w;
        w.text = QByteArray(e, len - 5);
        w.StartRow = static_cast<quint8>(e[len - 5]);
        w.StartCol = static_cast<quint8>(e[len - 4]);
        w.EndRow = static_cast<quint8>(e[len - 3]);
        w.EndCol = static_cast<quint8>(e[len - 2]);
        const char flag = e[len - 1];
        // Only 'y' and 'Y' become 'Y' and only 'n' becomes 'N'; any other flag byte, 'N' among
        // them, is kept as it is.
        w.FoundFlag = (flag == 'y' || flag == 'Y') ? 'Y' : (flag == 'n' ? 'N' : flag);
        rec.words.append(w);
        pos = bar + 1;
    }

    const qint64 gridSize = qint64(f.Width) * f.Height;
    // Comparing the size with what is left, instead of adding it to pos, stays within range
    // whatever the size.
    if (gridSize > bodyEnd - pos)
        return damaged(QStringLiteral("the %1 x %2 grid at byte %3 runs past the record")
                           .arg(f.Width)
                           .arg(f.Height)
                           .arg(pos));
    rec.grid = bytes.mid(pos, gridSize);
    pos += gridSize;

    // Whatever lies between the grid and the separator. With a picture it is the archive and must
    // not be empty; without one it is kept as strayBytes rather than refused.
    const QByteArray tail = bytes.mid(pos, bodyEnd - pos);
    if (f.hasPicture()) {
        if (tail.isEmpty())
            return damaged(QStringLiteral("the record says it has a picture but holds none"));
        rec.pictureArchive = tail;
    } else {
        rec.strayBytes = tail;
    }
    return rec;
}

} // namespace vx
