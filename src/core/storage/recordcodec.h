#pragma once

#include "core/common/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>

// One record of a puzzle book, as bytes and back: a 1000-byte fixed part, the word entries,
// the grid, an optional ZIP picture archive and a separator of five 0xFF bytes. Nothing here
// knows where a record lies in a book; the book operations (bookfile.h) find and move them.
namespace vx
{

inline constexpr int kFixedPartSize = 1000;
inline constexpr int kSeparatorSize = 5;
inline constexpr int kMaxWordEntries = 256;
// Coordinates are stored as single bytes below 32, so no grid side can reach 32.
inline constexpr int kMaxGridSide = 31;
// Records are loaded whole; anything larger than this is taken for damage.
inline constexpr qint64 kMaxRecordSize = 16 * 1024 * 1024;
// Records are written below 32 767 bytes, separator included: other readers of the format
// count a record's length in a signed 16-bit number.
inline constexpr qint64 kMaxWrittenRecordSize = 32766;

inline constexpr char kSeparatorByte = '\xFF';
inline constexpr char kEntryTerminator = '|';
extern const QByteArray kSeparator; // the five separator bytes

template <std::size_t N> using Field = std::array<char, N>;

// Assigns text to a fixed-width field: cut to the width, padded with spaces.
template <std::size_t N> void setField(Field<N> &field, const QByteArray &text)
{
    field.fill(' ');
    const auto n = std::min<std::size_t>(N, static_cast<std::size_t>(text.size()));
    std::copy_n(text.constData(), n, field.begin());
}

// The text of a field with trailing spaces (and zero bytes) removed.
template <std::size_t N> QByteArray fieldText(const Field<N> &field)
{
    std::size_t end = N;
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0'))
        --end;
    return QByteArray(field.data(), static_cast<qsizetype>(end));
}

// The fixed part of a record: 1000 bytes, packed, little-endian.
struct PuzzleRecord {
    qint16 Width = 0;     // columns
    qint16 Height = 0;    // rows
    qint16 WordCount = 0; // word entries that follow
    Field<100> Title{};
    Field<250> Description{};
    Field<100> HiddenClue{};
    Field<50> HiddenWord{}; // all spaces: the puzzle has none
    qint16 TimesSolved = 0;
    qint16 Reserved1 = 0;
    qint16 Reserved2 = 0;
    qint16 HasPicture = 0; // -1 when a picture archive follows the grid
    float TimeLeft = 0;    // seconds left when progress was saved with the timer on
    Field<482> Spare{};

    static constexpr int TitleOffset = 6;
    static constexpr int TimesSolvedOffset = 506;
    static constexpr int TimeLeftOffset = 514;

    // The 1000 bytes of the fixed part.
    QByteArray encode() const;
    // Decodes exactly kFixedPartSize bytes; checks nothing (see CheckFixedPart).
    static PuzzleRecord decode(const char *bytes);

    bool hasPicture() const { return HasPicture == -1; }
};

// One word entry as read from a record.
struct WordEntry {
    QByteArray text; // the word as stored (may hold spaces in hand-built puzzles)
    quint8 StartRow = 0;
    quint8 StartCol = 0;
    quint8 EndRow = 0;
    quint8 EndCol = 0;
    char FoundFlag = 'N'; // 'Y' or 'N', upper-cased on reading

    // The entry as held in memory: text, the four coordinate bytes, the flag and "|".
    QByteArray raw() const;
    bool found() const { return FoundFlag == 'Y'; }
};

// Builds the entry a builder holds in memory for a placed word.
QByteArray makeEntry(const QByteArray &text, int startRow, int startCol, int endRow, int endCol);

// The stored form of a read entry with the given flag: text, coordinates, flag and "|".
QByteArray entryWithFlag(const WordEntry &word, char flag);

// A record about to be written.
struct NewRecord {
    PuzzleRecord fixed;
    // Entries as held in memory; each is cut after its last byte below 32 (the end column)
    // and stored with "N|", so a stored puzzle starts unsolved.
    QList<QByteArray> entries;
    QByteArray grid;     // Width x Height bytes, top row first
    QString archivePath; // picture archive to embed; no file there means no picture
    QByteArray archive;  // the archive's bytes, embedded instead of archivePath when not empty
};

// The bytes of one record as they go into a book, separator included. WordCount and
// HasPicture are set from what is really written. Refuses records the format cannot hold
// (InvalidRecord), and records of kMaxWrittenRecordSize bytes or more (TooLarge); reads the
// archive file when the record names one.
Result<QByteArray> EncodeRecord(const NewRecord &record);

// A record read from a book.
struct LoadedRecord {
    PuzzleRecord fixed;
    QList<WordEntry> words;
    QByteArray grid;
    QByteArray pictureArchive;     // empty when the record has no picture
    QByteArray strayBytes;         // bytes between grid and separator of a record without picture
    bool separatorMissing = false; // the book ends where this record's separator should be
};

// Damage in a fixed part that no reader should go past: a word count outside 0 to 256, or a
// grid side outside 1 to 31 (coordinates are single bytes below 32).
Error CheckFixedPart(const PuzzleRecord &fixed);

// Decodes the bytes of one whole record (separator included), checking every length,
// count and size against what is really there. Errors: Damaged.
Result<LoadedRecord> DecodeRecord(const QByteArray &bytes);

// True when the bytes hold a run of five separator bytes, or end with a separator byte
// (which would shift the separator that follows). Such bytes cannot go into a record.
bool breaksSeparator(const QByteArray &body);

// The bytes of the separator that record bytes still lack at their end: none when they end
// with one, else what completes the run of 0xFF bytes they end with. Writers never end a
// record's body with 0xFF, so such a run is a separator cut short.
QByteArray missingSeparator(const QByteArray &recordEnd);

} // namespace vx
