// Writes the seed corpora of the fuzz targets into OUT/<target>/: fuzz_seeds OUT [APPDIR].
// The seeds are made by the program's own writers where it has them, so they follow the
// formats as the program writes them; the damaged ones are cut or patched from those.

#include "core/building/generator.h"
#include "core/building/randomsource.h"
#include "core/storage/bookfile.h"
#include "core/storage/picturearchive.h"
#include "core/storage/profile.h"
#include "core/storage/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <zip.h>

#include <sys/stat.h>

#include <cstdio>
#include <optional>

using namespace vx;

namespace
{

// Root of the corpora, set once from argv[1] in main before any seed is written; seed joins it
// with the target name.
QString g_out;

void seed(const char *target, const char *name, const QByteArray &bytes)
{
    // The target folder is made on demand, so each of OUT/book, OUT/picture and the rest appears
    // with its first seed.
    const QString dir = QDir(g_out).filePath(QLatin1String(target));
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath(QLatin1String(name)));
    // A failed open or a short write ends the whole run through qFatal, so a corpus is never left
    // quietly missing a file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the seed %s/%s", target, name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, not an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small bitmap: the header of a 4 x 4 picture of 24 bits and its pixels.
QByteArray bitmap()
{
    // 2 + 52 + 48 = 102 bytes: the 48 pixel bytes are 4 x 4 pixels of 3 bytes, with values i * 5
    // from 0 to 235.
    QByteArray b("BM");
    b += QByteArray(52, '\0');
    for (int i = 0; i < 48; ++i)
        b += static_cast<char>(i * 5);
    return b;
}

// ---- books ---------------------------------------------------------------------------------

NewRecord listPuzzle(int side, const QList<QByteArray> &words, const QByteArray &title,
                     RandomSource &random)
{
    GenerateRequest req;
    req.width = req.height = side;
    req.words = words;
    req.complexity = 0;
    // The caller's RandomSource is passed through by reference, so each placement draws where the
    // previous one left off.
    const PlacedPuzzle placed = PlaceWords(req, random).value();
    NewRecord r;
    r.fixed = GeneratedRecord(placed, side, side, title, "A seed");
    r.entries = placed.entries;
    r.grid = placed.grid;
    return r;
}

void books(const QString &work)
{
    // One source seeded with 1 serves all four puzzles, so the order of the listPuzzle calls below
    // decides what each draws.
    RandomSource random(1);
    const QString book = QDir(work).filePath(QStringLiteral("seed.pbk"));
    CreateBook(book);
    // Taken straight after CreateBook, before any record is appended.
    seed("book", "header-only.pbk", readAll(book));
    AppendRecord(book, listPuzzle(8, {"CAT", "DOG", "EMU", "OWL"}, "Small", random));
    QList<QByteArray> many;
    for (const char *w : {"ALBATROSS", "BADGER", "CARIBOU", "DOLPHIN", "EAGLE", "FERRET", "GIRAFFE",
                          "HEDGEHOG", "IBEX", "JAGUAR", "KANGAROO", "LEMUR"})
        many << w;
    AppendRecord(book, listPuzzle(25, many, "Large grid", random));
    NewRecord pictured = listPuzzle(10, {"PICTURE", "FRAME"}, "With a picture", random);
    const QString archive = QDir(work).filePath(QStringLiteral("pic.zip"));
    {
        QFile out(archive);
        out.open(QIODevice::WriteOnly);
        // The packed picture goes to a file of its own, and the record reaches it only through
        // archivePath.
        out.write(PackPictureData(bitmap(), QStringLiteral("pic.bmp")).value());
    }
    pictured.archivePath = archive;
    AppendRecord(book, pictured);
    AppendRecord(book, listPuzzle(31, many.mid(0, 6), "Largest grid", random));
    // Progress saved in the first record: found flags and the time left.
    const BookScan scan = ScanBook(book).value();
    QList<WordEntry> words = ReadRecord(book, scan, 0)->words;
    words[1].FoundFlag = 'Y';
    WriteProgress(book, 100, words, 95.5f);
    CountSolved(book, 100);

    const QByteArray whole = readAll(book);
    seed("book", "four-puzzles.pbk", whole);
    // Two cuts of the tail that differ by two bytes.
    seed("book", "torn-in-grid.pbk", whole.chopped(7));
    seed("book", "separator-missing.pbk", whole.chopped(5));
    // Ends 40 bytes before the fourth record starts, so the third, pictured record is cut 40 bytes
    // short of its end.
    seed("book", "picture-torn.pbk", whole.left(scan.RecordStart[3] - 40));
    // Only the header and the first record are kept, so the patched byte is the only change
    // against a valid book.
    QByteArray wide = whole.left(scan.RecordStart[1]);
    wide[100] = 32; // a side no coordinate can reach
    seed("book", "side-32.pbk", wide);
}

// ---- picture archives ----------------------------------------------------------------------

struct Entry {
    QByteArray name;
    QByteArray data;
    zip_int32_t method = ZIP_CM_DEFLATE;
    // When set, the mode goes into the upper 16 bits of the external attributes under
    // ZIP_OPSYS_UNIX.
    std::optional<zip_uint32_t> unixMode;
    const char *password = nullptr; // encrypted with AES when given
};

// Builds the archive in memory: an empty buffer source is opened as a truncated archive, entries
// are added, and zip_close writes the result back into that source, which is then stat'ed and read
// whole.
QByteArray zipOf(const QList<Entry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *za = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    // Without this, zip_close would free the source along with the archive before its bytes are
    // read.
    zip_source_keep(out);
    for (const Entry &e : entries) {
        // With freep 0, libzip reads e.data in place at zip_close rather than owning it, so
        // entries must outlive this loop.
        zip_source_t *in = zip_source_buffer(za, e.data.constData(), e.data.size(), 0);
        const zip_int64_t index = zip_file_add(za, e.name.constData(), in, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(za, index, e.method, 0);
        if (e.unixMode)
            zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, *e.unixMode << 16);
        if (e.password)
            zip_file_set_encryption(za, index, ZIP_EM_AES_256, e.password);
    }
    zip_close(za);
    zip_stat_t st;
    zip_source_stat(out, &st);
    zip_source_open(out);
    QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
    zip_source_read(out, bytes.data(), st.size);
    zip_source_close(out);
    zip_source_free(out);
    return bytes;
}

void pictures()
{
    const QByteArray bmp = bitmap();
    const QByteArray good = PackPictureData(bmp, QStringLiteral("pic.bmp")).value();
    seed("picture", "good.zip", good);
    seed("picture", "stored.zip", zipOf({{"pic.bmp", bmp, ZIP_CM_STORE, {}}}));
    // Seeded only when the libzip in use can write bzip2.
    if (zip_compression_method_supported(ZIP_CM_BZIP2, 0))
        seed("picture", "bzip2.zip", zipOf({{"pic.bmp", bmp, ZIP_CM_BZIP2, {}}}));
    // The end record of an archive that holds nothing.
    seed("picture", "empty.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    seed("picture", "two-files.zip",
         zipOf({{"a.bmp", bmp, ZIP_CM_DEFLATE, {}}, {"b.bmp", bmp, ZIP_CM_DEFLATE, {}}}));
    seed("picture", "folder.zip", zipOf({{"pictures/pic.bmp", bmp, ZIP_CM_DEFLATE, {}}}));
    seed("picture", "dot-dot.zip", zipOf({{"..", bmp, ZIP_CM_DEFLATE, {}}}));
    if (zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        seed("picture", "encrypted.zip", zipOf({{"pic.bmp", bmp, ZIP_CM_DEFLATE, {}, "secret"}}));
    // A symbolic link entry whose stored content is the path it points to.
    seed("picture", "link.zip",
         zipOf({{"pic.bmp", "/etc/passwd", ZIP_CM_STORE, zip_uint32_t(S_IFLNK | 0777)}}));
    seed("picture", "too-large.zip",
         zipOf({{"big.bmp", QByteArray(kMaxPictureSize + 1, '\0'), ZIP_CM_DEFLATE, {}}}));
    QByteArray crc = good;
    // XOR with 0x55 flips four bits of the byte.
    crc[40] = static_cast<char>(crc[40] ^ 0x55); // inside the compressed data
    seed("picture", "damaged-data.zip", crc);
    // An archive that claims a small picture but unpacks past the cap: the uncompressed size
    // in both headers (offsets 22 and 24) says one byte.
    QByteArray lying =
        zipOf({{"big.bmp", QByteArray(kMaxPictureSize + 1, '\0'), ZIP_CM_DEFLATE, {}}});
    // The local header starts at offset 0, where its uncompressed size sits at 22; in the central
    // header found here the same field sits at 24.
    const qsizetype central = lying.indexOf(QByteArray("PK\x01\x02", 4));
    for (qsizetype at : {qsizetype(22), central + 24})
        lying.replace(at, 4, QByteArray("\x01\0\0\0", 4));
    seed("picture", "size-lies.zip", lying);
    seed("picture", "cut-short.zip", good.chopped(30));
}

// ---- metafiles -----------------------------------------------------------------------------

void put16(QByteArray &b, int v)
{
    char c[2];
    // Low byte first; v is cut to 16 bits.
    qToLittleEndian<quint16>(static_cast<quint16>(v), c);
    b.append(c, 2);
}
void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian<quint32>(v, c);
    b.append(c, 4);
}

// A metafile of the given records (function, parameter words), with a placeable header.
QByteArray metafile(const QList<std::pair<int, QByteArray>> &records)
{
    QByteArray body;
    for (const auto &[function, params] : records) {
        // Record size in 16-bit words: 3 for the 4-byte size and 2-byte function, plus the
        // parameters; the rectangle's four words make 7.
        put32(body, static_cast<quint32>(3 + params.size() / 2));
        put16(body, function);
        body += params;
    }
    // Closing record: size 3, function 0.
    put32(body, 3);
    put16(body, 0);
    QByteArray out;
    // Placeable header: key, handle 0, bounds 0,0 to 100,100, 96 units per inch, reserved word and
    // checksum 0.
    put32(out, 0x9AC6CDD7);
    for (int v : {0, 0, 0, 100, 100, 96})
        put16(out, v);
    put32(out, 0);
    put16(out, 0);
    // Standard header: type 1, 9-word header, version 0x0300.
    for (int v : {1, 9, 0x0300})
        put16(out, v);
    // Size in words of the 18-byte standard header and the body; the 22-byte placeable header is
    // not counted.
    put32(out, static_cast<quint32>((18 + body.size()) / 2));
    put16(out, 8);
    put32(out, 0);
    put16(out, 0);
    return out + body;
}

QByteArray words(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        put16(b, v);
    return b;
}

void metafiles()
{
    // Parameters are in metafile order, last first: the rectangle's 90, 90, 10, 10 is bottom,
    // right, top, left.
    const auto window = std::pair{0x020B, words({0, 0})};
    const auto extent = std::pair{0x020C, words({100, 100})};
    const auto brush = std::pair{0x02FC, words({0, 255, 0, 0})};
    const auto select = std::pair{0x012D, words({0})};
    seed("wmf", "rectangle.wmf",
         metafile({window, extent, brush, select, {0x041B, words({90, 90, 10, 10})}}));
    seed("wmf", "ellipse-polygon.wmf",
         metafile({window,
                   extent,
                   brush,
                   select,
                   {0x0418, words({80, 80, 20, 20})},
                   {0x0324, words({4, 0, 0, 100, 0, 100, 100, 0, 100})}}));
    // TextOut takes the length 5, the text padded to an even count with a NUL, then y and x.
    seed("wmf", "text.wmf",
         metafile({window,
                   extent,
                   {0x0209, words({0, 0})},
                   {0x0102, words({1})},
                   {0x0521, words({5}) + QByteArray("Hello\0", 6) + words({10, 10})}}));
    // 40-byte info header for 2 x 2 at 24 bits, then two rows of 6 pixel bytes each padded to 8,
    // giving 16 bytes.
    QByteArray dib;
    for (quint32 v : {40u, 2u, 2u})
        put32(dib, v);
    put16(dib, 1);
    put16(dib, 24);
    for (int i = 0; i < 6; ++i)
        put32(dib, 0);
    dib += QByteArray(16, '\x7f');
    QByteArray stretch;
    put32(stretch, 0x00CC0020);
    // Colour use 0, source 2 x 2 at 0,0, destination 100 x 100 at 0,0, again last first.
    stretch += words({0, 2, 2, 0, 0, 100, 100, 0, 0});
    seed("wmf", "bitmap.wmf", metafile({window, extent, {0x0F43, stretch + dib}}));
}

// ---- profile, dictionary, word files -------------------------------------------------------

void profiles(const QString &work)
{
    const Profile profile(work);
    // Written by the program's own settings writer into the temporary folder.
    WriteDefaultSettings(profile, 28800, 16200);
    seed("profile", "default.ini", readAll(profile.path()));
    // Mixes a comment, lower-case names, spaces around the value, a line without '=', CRLF and LF
    // endings, a repeated section with a negative value, an empty section name and an empty key.
    seed("profile", "odd.ini",
         "; comment\r\n[paths]\r\npbkpath =  C:\\BOOKS  \r\n[Sound]\r\nOn/Off=yes\r\nErrors\r\n"
         "[Timer]\nTimer Amount=99999\n[Timer]\nTimer Amount=-5\n[\n=x\n");
}

void dictionaries(const QString &appDir)
{
    seed("dictionary", "rules.ry",
         "HEADER LINE\r\nwalk/DS\r\nhappy/PT\r\ntake/G\r\nfix/S\r\ntoy/S\r\nlate/P\r\ncat/M\r\n"
         "elephant\r\nhippopotamus/S\r\nc|t/S\r\nzzzzzzzzzzzzzzzzzzzzzzzzz\r\n");
    // With no APPDIR the empty path is QDir's current folder, so dictiona.ry is looked for there.
    QByteArray shipped = readAll(QDir(appDir).filePath(QStringLiteral("dictiona.ry")));
    if (!shipped.isEmpty()) {
        shipped = shipped.left(8000);
        // Cut back to the last line break so no half line remains; without one, lastIndexOf gives
        // -1 and the seed is empty.
        seed("dictionary", "shipped-start.ry", shipped.left(shipped.lastIndexOf('\n') + 1));
    }
}

void wordFiles()
{
    // The first byte picks the grid size.
    seed("wordlist", "plain.txt", "\x07Hello, world! Hello again.\r\nDon't stop; naive caf\xe9.\n");
    // 0x30 = 48 gives width 8 + 48 % 18 = 20 and height 8 + 48 / 18 = 10; the literal is split so
    // the letters after an escape are not read as hex digits, and the text follows a UTF-8 byte
    // order mark.
    seed("wordlist", "utf8.txt",
         "\x30\xef\xbb\xbf"
         "Caf\xc3\xa9 cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
         "e");
    QByteArray utf16("\x55\xff\xfe", 3);
    // Each character is followed by a zero byte, after the FF FE mark: little-endian UTF-16.
    for (char c : QByteArray("elephant giraffe zebra\r\n"))
        utf16.append(c).append('\0');
    seed("wordlist", "utf16.txt", utf16);
    seed("wordlist", "utf16be.txt", QByteArray("\x02\xfe\xff\x00\x41\x00\x42\x00\x43", 9));
    // 0x99 = 153 gives width 17 and height 16, so the 20-letter line fits neither side.
    seed("wordlist", "lines.txt",
         "\x99"
         "cat\nCat\nab\nsupercalifragilistic\nnew york\n");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT [APPDIR]\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    // Holds the book, archive and profile the writers need; it is removed when main returns.
    QTemporaryDir work;
    books(work.path());
    pictures();
    metafiles();
    profiles(work.path());
    dictionaries(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    wordFiles();
    return 0;
}
