#include "vexbook.h"

#include "core/building/dictionary.h"
#include "core/building/generator.h"
#include "core/building/randomsource.h"
#include "core/building/wordlist.h"
#include "core/storage/bookcheck.h"
#include "core/storage/bookfile.h"
#include "core/storage/bookrepair.h"
#include "core/storage/codepage.h"
#include "core/storage/picturearchive.h"
#include "core/storage/plainfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTextStream>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

namespace vx::cli
{
namespace
{

const char *const kUsage = R"(usage: vexbook COMMAND BOOK [options]

  list BOOK [--json]             one row per puzzle
  show BOOK N [--json]           puzzle number N (1 is the first)
  check BOOK [--strict]          report damaged puzzles (exit 1) and words the grid holds
                                 more than once (warnings; exit 1 only with --strict)
  repair BOOK                    mend a book whose end a killed writer left torn
  generate BOOK [options]        append generated puzzles (the book is created when missing)
      --count N  --width W  --height H  --numbers
      --density high|medium|low  --complexity high|medium|low|any
      --title T  --description D  --picture FILE  --seed S  --dictionary FILE
  build BOOK --words FILE [options]
                                 append puzzles made of the words of a text file
      --count N  --width W  --height H  --numbers  --complexity ...  --title T
      --description D  --picture FILE  --seed S
      --require-all              every word goes in, or the build fails naming the rest
  print BOOK OUT.pdf [options]   puzzle sheets of the book, one a page, into a PDF
      --answers  (the solution sheets after them)  --puzzles 1,3-5  --font NAME
      --book     (numbered pages, the answer keys four to a page at the back)
      --paper letter|a4|6x9  (default letter)
      --large    (large print: grid letters 18 pt or more, word list 14 pt or more)

Exit status: 0 success, 1 a damaged book or a failed check or build, 2 bad usage.
)";

// A command line cut into its positional words and its options.
struct Args {
    QStringList positional;
    QMap<QString, QString> options; // "--json" -> "" for flags
};

struct UsageError {
    QString message;
};

struct Failure {
    QString message;
};

const QStringList kFlags = {QStringLiteral("--json"), QStringLiteral("--numbers"),
                            QStringLiteral("--strict"), QStringLiteral("--require-all")};

// Word files are read whole; a puzzle holds at most 256 words, which no sensible text needs
// more than this to give.
constexpr qint64 kMaxWordFileSize = 1024 * 1024;

Args parse(const QStringList &args, const QStringList &allowed)
{
    Args out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (!a.startsWith(QLatin1String("--")) || a == QLatin1String("--")) {
            out.positional << a;
            continue;
        }
        if (!allowed.contains(a))
            throw UsageError{QStringLiteral("unknown option %1").arg(a)};
        if (out.options.contains(a))
            throw UsageError{QStringLiteral("%1 given twice").arg(a)};
        if (kFlags.contains(a)) {
            out.options.insert(a, QString());
            continue;
        }
        if (i + 1 >= args.size())
            throw UsageError{QStringLiteral("%1 needs a value").arg(a)};
        out.options.insert(a, args[++i]);
    }
    return out;
}

int intOption(const Args &a, const QString &name, int def, int low, int high)
{
    if (!a.options.contains(name))
        return def;
    bool ok = false;
    const int value = a.options.value(name).toInt(&ok);
    if (!ok || value < low || value > high)
        throw UsageError{
            QStringLiteral("%1 must be a whole number from %2 to %3").arg(name).arg(low).arg(high)};
    return value;
}

int choiceOption(const Args &a, const QString &name, int def, const QMap<QString, int> &choices)
{
    if (!a.options.contains(name))
        return def;
    const QString value = a.options.value(name).toLower();
    if (!choices.contains(value))
        throw UsageError{QStringLiteral("%1 must be one of %2")
                             .arg(name, QStringList(choices.keys()).join(QLatin1Char('|')))};
    return choices.value(value);
}

QByteArray textOption(const Args &a, const QString &name, int maxLength)
{
    const QString value = a.options.value(name);
    if (std::any_of(value.begin(), value.end(),
                    [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; }))
        throw UsageError{
            QStringLiteral("%1 holds a control character (a line break, a tab, ...)").arg(name)};
    if (!isAnsiEncodable(value))
        throw UsageError{
            QStringLiteral("%1 holds characters a puzzle book cannot store").arg(name)};
    if (value.size() > maxLength)
        throw UsageError{
            QStringLiteral("%1 is longer than %2 characters").arg(name).arg(maxLength)};
    return toAnsi(value);
}

QString text(const QByteArray &bytes)
{
    return fromAnsi(bytes);
}

// JSON as QJsonDocument writes it escapes only the characters below 32: DEL and the C1
// controls (which a book's undefined Windows-1252 codes turn into) would reach the terminal
// raw. In UTF-8 their bytes occur nowhere else, so they can be escaped after the fact.
QByteArray escapeJsonControls(const QByteArray &json)
{
    QByteArray out;
    out.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const auto b = static_cast<unsigned char>(json[i]);
        const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0;
        if (b == 0x7F) {
            out += "\\u007f";
        } else if (b == 0xC2 && next >= 0x80 && next < 0xA0) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(next));
            out += escaped;
            ++i;
        } else {
            out += char(b);
        }
    }
    return out;
}

// A title as the lists show it: trimmed, with a stand-in for a blank one.
QByteArrayView listedTitle(const PuzzleRecord &f)
{
    // Trimmed in place, as trimField trims: spaces and the zero bytes of an unset field.
    QByteArrayView title(f.Title.data(), f.Title.size());
    auto pad = [](char c) {
        return c == ' ' || c == '\0';
    };
    while (!title.isEmpty() && pad(title.front()))
        title = title.sliced(1);
    while (!title.isEmpty() && pad(title.back()))
        title.chop(1);
    return title.isEmpty() ? QByteArrayView(kNoTitle) : title;
}

// Lists a book that must exist; a header-only book has no puzzles.
BookScan scanOrFail(const QString &book)
{
    Result<BookScan> scan = ScanBook(book);
    if (!scan.ok())
        throw Failure{scan.error().detail};
    if (scan->fileSize < kHeaderSize)
        throw Failure{book + QStringLiteral(": not a puzzle book (shorter than its header)")};
    if (scan->fileSize == kHeaderSize) {
        scan->RecordStart.clear();
        scan->TitleList.clear();
        scan->SolvedCounts.clear();
    }
    return scan.value();
}

// Rows of `list`, written as the scan finds the records: nothing is kept, so a book of any
// size is listed in constant memory, and the rows are formatted into bytes by hand because a
// QString or a JSON document per row would cost more than the scan itself.
class RowWriter
{
public:
    explicit RowWriter(QTextStream &out)
        : m_out(out)
    {
        m_buffer.reserve(kFlushAt + 4096);
    }
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    // Writes the rows gathered so far.
    void flush()
    {
        // Raw bytes go straight to the device when there is one; the stream is flushed
        // first so that nothing written through it comes out of order.
        m_out.flush();
        if (QIODevice *device = m_out.device()) {
            device->write(m_buffer.data(), qint64(m_buffer.size()));
            // Standard output is a C stream: what it holds goes out now, before any error.
            if (auto *file = qobject_cast<QFile *>(device))
                file->flush();
        } else
            m_out << QString::fromUtf8(m_buffer.data(), qsizetype(m_buffer.size()));
        m_buffer.clear();
    }

protected:
    static constexpr qsizetype kFlushAt = 1 << 16;

    // A number, right-aligned in `width` characters.
    void appendNumber(qint64 value, int width = 0)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        pad(width - (end - digits));
        m_buffer.append(digits, size_t(end - digits));
    }

    void pad(qint64 spaces)
    {
        if (spaces > 0)
            m_buffer.append(size_t(spaces), ' ');
    }

    void appendUtf8(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        m_buffer.append(utf8.constData(), size_t(utf8.size()));
    }

    void flushIfFull()
    {
        if (m_buffer.size() >= size_t(kFlushAt))
            flush();
    }

    std::string m_buffer;

private:
    QTextStream &m_out;
};

// Printable ASCII: such a title goes out as it is, byte for byte.
bool isPlainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The rows of `list`: number, title, size, words and times solved in columns.
class TextRows : public RowWriter
{
public:
    explicit TextRows(QTextStream &out)
        : RowWriter(out)
    {
        // The header as the columns below lay it out.
        m_buffer.append("   #  ");
        appendTitle("Title");
        m_buffer.append("  Size     Words  Solved\n");
    }
    void add(int number, QByteArrayView title, const PuzzleRecord &f)
    {
        appendNumber(number, 4);
        m_buffer.append("  ");
        appendTitle(title);
        m_buffer.append("  ");
        const size_t sizeStart = m_buffer.size();
        appendNumber(f.Width);
        m_buffer += 'x';
        appendNumber(f.Height);
        pad(7 - qint64(m_buffer.size() - sizeStart));
        m_buffer.append("  ");
        appendNumber(f.WordCount, 5);
        m_buffer.append("  ");
        appendNumber(f.TimesSolved, 6);
        m_buffer += '\n';
        flushIfFull();
    }

private:
    // A title left-aligned in 40 characters, its control characters shown as \xNN.
    void appendTitle(QByteArrayView title)
    {
        if (isPlainAscii(title)) {
            m_buffer.append(title.data(), size_t(title.size()));
            pad(kTitleWidth - title.size());
            return;
        }
        const QString shown = printable(text(title.toByteArray()));
        appendUtf8(shown);
        pad(kTitleWidth - shown.size());
    }

    static constexpr int kTitleWidth = 40;
};

// The rows of `list --json`, an array of objects.
class JsonRows : public RowWriter
{
public:
    explicit JsonRows(QTextStream &out)
        : RowWriter(out)
    {
        m_buffer += '[';
    }

    void add(int number, qint64 position, QByteArrayView title, const PuzzleRecord &f)
    {
        m_buffer.append(m_first ? "\n    {\"number\": " : ",\n    {\"number\": ");
        m_first = false;
        appendNumber(number);
        m_buffer.append(", \"position\": ");
        appendNumber(position);
        m_buffer.append(", \"title\": \"");
        appendString(title);
        m_buffer.append("\", \"width\": ");
        appendNumber(f.Width);
        m_buffer.append(", \"height\": ");
        appendNumber(f.Height);
        m_buffer.append(", \"word_count\": ");
        appendNumber(f.WordCount);
        m_buffer.append(", \"times_solved\": ");
        appendNumber(f.TimesSolved);
        m_buffer += '}';
        flushIfFull();
    }

    void finish()
    {
        m_buffer.append(m_first ? "]\n" : "\n]\n");
        flush();
    }

private:
    // Windows-1252 bytes as the body of a JSON string in UTF-8, control characters escaped.
    void appendString(QByteArrayView bytes)
    {
        for (char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x20 && b < 0x7F) {
                if (b == '"' || b == '\\')
                    m_buffer += '\\';
                m_buffer += c;
                continue;
            }
            const char16_t u = fromAnsi(QByteArray(1, c)).front().unicode();
            if (isControl(u)) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(u));
                m_buffer.append(escaped);
            } else {
                appendUtf8(QString(QChar(u)));
            }
        }
    }

    bool m_first = true;
};

int cmdList(const Args &a, QTextStream &out, QTextStream &err)
{
    if (a.positional.size() != 1)
        throw UsageError{QStringLiteral("list takes one book")};
    const QString book = a.positional[0];
    const bool json = a.options.contains(QStringLiteral("--json"));
    QFile file(book);
    if (Error e = openPlainFile(file, QIODevice::ReadOnly | QIODevice::ExistingOnly))
        throw Failure{e.detail};
    if (file.size() < kHeaderSize)
        throw Failure{book + QStringLiteral(": not a puzzle book (shorter than its header)")};
    const bool empty = file.size() == kHeaderSize;

    std::optional<JsonRows> jsonRows;
    std::optional<TextRows> textRows;
    if (json)
        jsonRows.emplace(out);
    else
        textRows.emplace(out);
    bool damaged = false;
    int number = 0;
    auto listOne = [&](const ScannedRecord &record) {
        if (empty)
            return true;
        ++number;
        Error problem;
        PuzzleRecord fixed;
        if (record.head.size() < kFixedPartSize) {
            problem = {ErrorCode::Damaged,
                       QStringLiteral("no whole record at byte %1").arg(record.start)};
        } else {
            fixed = PuzzleRecord::decode(record.head.constData());
            problem = CheckFixedPart(fixed);
        }
        if (problem) {
            // The rows so far come out before the error that follows them.
            if (textRows)
                textRows->flush();
            out.flush();
            err << QStringLiteral("vexbook: %1: puzzle #%2: %3\n")
                       .arg(book)
                       .arg(number)
                       .arg(printable(problem.detail));
            err.flush();
            damaged = true;
            return true;
        }
        // As the window program's list shows it.
        const QByteArrayView listed = listedTitle(fixed);
        if (jsonRows)
            jsonRows->add(number, record.start + 1, listed, fixed);
        else
            textRows->add(number, listed, fixed);
        return true;
    };
    Error e = VisitBook(file, listOne);
    if (textRows)
        textRows->flush();
    if (e)
        throw Failure{e.detail};
    if (jsonRows)
        jsonRows->finish();
    return damaged ? ExitFailed : ExitOk;
}

int cmdShow(const Args &a, QTextStream &out)
{
    if (a.positional.size() != 2)
        throw UsageError{QStringLiteral("show takes a book and a puzzle number")};
    const QString book = a.positional[0];
    bool ok = false;
    const int number = a.positional[1].toInt(&ok);
    if (!ok || number < 1)
        throw UsageError{QStringLiteral("the puzzle number must be 1 or more")};
    const BookScan scan = scanOrFail(book);
    if (number > scan.RecordCount())
        throw Failure{QStringLiteral("%1 holds %2; there is no puzzle #%3")
                          .arg(book, counted(scan.RecordCount(), "puzzle"))
                          .arg(number)};
    Result<LoadedRecord> rec = ReadRecord(book, scan, number - 1);
    if (!rec.ok())
        throw Failure{book + QStringLiteral(": ") + printable(rec.error().detail)};
    const PuzzleRecord &f = rec->fixed;
    QStringList rows;
    for (int r = 0; r < f.Height; ++r)
        rows << text(rec->grid.mid(qsizetype(r) * f.Width, f.Width));

    if (a.options.contains(QStringLiteral("--json"))) {
        QJsonArray words;
        for (const WordEntry &w : rec->words)
            words.append(QJsonObject{{QStringLiteral("text"), text(w.text)},
                                     {QStringLiteral("start_row"), w.StartRow},
                                     {QStringLiteral("start_col"), w.StartCol},
                                     {QStringLiteral("end_row"), w.EndRow},
                                     {QStringLiteral("end_col"), w.EndCol},
                                     {QStringLiteral("found"), w.found()}});
        const QJsonObject doc{{QStringLiteral("number"), number},
                              {QStringLiteral("title"), text(fieldText(f.Title))},
                              {QStringLiteral("description"), text(fieldText(f.Description))},
                              {QStringLiteral("hidden_word"), text(fieldText(f.HiddenWord))},
                              {QStringLiteral("hidden_clue"), text(fieldText(f.HiddenClue))},
                              {QStringLiteral("width"), f.Width},
                              {QStringLiteral("height"), f.Height},
                              {QStringLiteral("times_solved"), f.TimesSolved},
                              {QStringLiteral("time_left"), static_cast<double>(f.TimeLeft)},
                              {QStringLiteral("has_picture"), f.hasPicture()},
                              {QStringLiteral("grid"), QJsonArray::fromStringList(rows)},
                              {QStringLiteral("words"), words}};
        out << escapeJsonControls(QJsonDocument(doc).toJson(QJsonDocument::Indented));
        return ExitOk;
    }

    out << QStringLiteral("Puzzle #%1 of %2: %3\n")
               .arg(number)
               .arg(scan.RecordCount())
               .arg(printable(text(listedTitle(f).toByteArray())));
    out << QStringLiteral("Description: %1\n").arg(printable(text(fieldText(f.Description))));
    out << QStringLiteral("Size: %1 x %2, %3 words\n").arg(f.Width).arg(f.Height).arg(f.WordCount);
    const QByteArray hidden = fieldText(f.HiddenWord);
    out << QStringLiteral("Hidden word: %1\n")
               .arg(hidden.isEmpty() ? QStringLiteral("none") : printable(text(hidden)));
    if (!hidden.isEmpty())
        out << QStringLiteral("Hidden clue: %1\n").arg(printable(text(fieldText(f.HiddenClue))));
    out << QStringLiteral("Times solved: %1\n").arg(f.TimesSolved);
    out << QStringLiteral("Time left: %1 s\n").arg(static_cast<double>(f.TimeLeft));
    if (f.hasPicture()) {
        Result<UnpackedPicture> picture = UnpackPictureData(rec->pictureArchive);
        out << QStringLiteral("Picture: %1\n")
                   .arg(printable(picture.ok() ? picture->name
                                               : QStringLiteral("damaged (") +
                                                     picture.error().detail + QLatin1Char(')')));
    } else {
        out << "Picture: none\n";
    }
    out << "Grid:\n";
    for (const QString &row : rows)
        out << "  " << printable(row) << '\n';
    out << "Words:\n";
    for (const WordEntry &w : rec->words)
        out << QStringLiteral("  %1  (%2,%3)-(%4,%5)%6\n")
                   .arg(printable(text(w.text)), -20)
                   .arg(w.StartRow)
                   .arg(w.StartCol)
                   .arg(w.EndRow)
                   .arg(w.EndCol)
                   .arg(w.found() ? QStringLiteral("  found") : QString());
    return ExitOk;
}

// check shows this many findings and then only counts them: a crafted book may hold
// hundreds of thousands of damaged puzzles, and a report nobody can read helps nobody.
constexpr int kFindingsShown = 50;

int cmdCheck(const Args &a, QTextStream &out, QTextStream &err)
{
    if (a.positional.size() != 1)
        throw UsageError{QStringLiteral("check takes one book")};
    const QString book = a.positional[0];
    const bool strict = a.options.contains(QStringLiteral("--strict"));
    // One walk over the book finds the records; a second handle reads each one as the walk
    // passes its end, so nothing is kept and a book of any length costs one pass.
    QFile walked(book), reader(book);
    for (QFile *f : {&walked, &reader}) {
        if (Error e = openPlainFile(*f, QIODevice::ReadOnly | QIODevice::ExistingOnly))
            throw Failure{e.detail};
    }
    const qint64 size = walked.size();
    if (size < kHeaderSize)
        throw Failure{book + QStringLiteral(": not a puzzle book (shorter than its header)")};

    // Damage makes a puzzle unusable; a word the grid holds twice only makes it ambiguous,
    // and a list text other than the letters at its cells is how the editor makes puzzles.
    int puzzles = 0, damage = 0, warned = 0, noted = 0;
    qint64 shown = 0, hidden = 0;
    auto report = [&](const QString &line) {
        if (shown < kFindingsShown) {
            out << line << '\n';
            ++shown;
        } else {
            ++hidden;
        }
    };
    auto checkOne = [&](qint64 start, qint64 end, bool last) {
        ++puzzles;
        const QString where = QStringLiteral("puzzle #%1 at byte %2").arg(puzzles).arg(start);
        Result<LoadedRecord> rec = ReadRecordAt(reader, start, end, last, puzzles);
        if (!rec.ok()) {
            report(printable(rec.error().detail));
            ++damage;
            return;
        }
        QStringList warnings, notes;
        for (const QString &p : CheckRecord(rec.value(), &warnings, &notes)) {
            report(where + QStringLiteral(": ") + printable(p));
            ++damage;
        }
        for (const QString &w : warnings)
            report(QStringLiteral("warning: ") + where + QStringLiteral(": ") + printable(w));
        for (const QString &n : notes)
            report(QStringLiteral("note: ") + where + QStringLiteral(": ") + printable(n));
        warned += static_cast<int>(warnings.size());
        noted += static_cast<int>(notes.size());
    };
    if (size > kHeaderSize) {
        qint64 previous = -1;
        Error e = VisitBook(walked, [&](const ScannedRecord &record) {
            if (previous >= 0)
                checkOne(previous, record.start, false);
            previous = record.start;
            return true;
        });
        if (e)
            throw Failure{e.detail};
        checkOne(previous, size, true);
    }
    if (hidden > 0)
        out << QStringLiteral("(%1 not shown)\n").arg(counted(hidden, "more finding"));

    QStringList found;
    if (damage > 0 || (strict && warned > 0))
        found << counted(damage, "problem") << counted(warned, "warning");
    else if (warned > 0)
        found << counted(warned, "warning");
    if (noted > 0)
        found << counted(noted, "note");
    const QString findings = found.size() > 1
                                 ? found.mid(0, found.size() - 1).join(QStringLiteral(", ")) +
                                       QStringLiteral(" and ") + found.last()
                                 : found.value(0);
    if (damage > 0 || (strict && warned > 0)) {
        out.flush();
        err << QStringLiteral("vexbook: %1: %2 in %3\n")
                   .arg(book, findings, counted(puzzles, "puzzle"));
        return ExitFailed;
    }
    out << QStringLiteral("%1: %2, %3\n")
               .arg(book, counted(puzzles, "puzzle"),
                    findings.isEmpty() ? QStringLiteral("no problems found")
                                       : QStringLiteral("no damage found, ") + findings);
    return ExitOk;
}

int cmdRepair(const Args &a, QTextStream &out)
{
    if (a.positional.size() != 1)
        throw UsageError{QStringLiteral("repair takes one book")};
    const QString book = a.positional[0];
    Result<RepairReport> done = RepairBook(book);
    if (!done.ok())
        throw Failure{done.error().detail};
    const RepairReport &r = done.value();
    const QString held = counted(r.records, "puzzle");
    switch (r.action) {
    case RepairReport::Action::None:
        out << QStringLiteral("%1: the book is sound (%2); nothing was changed\n").arg(book, held);
        break;
    case RepairReport::Action::SeparatorAdded:
        out << QStringLiteral("%1: puzzle #%2 was whole but for the end of its separator; wrote "
                              "the missing %3 and kept the puzzle (%4)\n")
                   .arg(book)
                   .arg(r.records)
                   .arg(counted(r.bytes, "byte"), held);
        break;
    case RepairReport::Action::TailCut:
        out << QStringLiteral("%1: cut off a torn puzzle of %2 bytes at byte %3 and saved it in "
                              "%4; the book holds %5 whole\n")
                   .arg(book)
                   .arg(r.bytes)
                   .arg(r.tailStart)
                   .arg(r.savedTo, held);
        break;
    }
    return ExitOk;
}

// Options shared by generate and build.
struct BuildOptions {
    GenerateRequest request;
    int count = 1;
    QByteArray title, description;
    QString picture;
    quint64 seed = 0;
};

BuildOptions buildOptions(const Args &a, const QString &appDir)
{
    BuildOptions o;
    o.count = intOption(a, QStringLiteral("--count"), 1, 1, 10000);
    o.request.width = intOption(a, QStringLiteral("--width"), 12, 8, 25);
    o.request.height = intOption(a, QStringLiteral("--height"), 12, 8, 25);
    o.request.letters = !a.options.contains(QStringLiteral("--numbers"));
    o.request.density = choiceOption(
        a, QStringLiteral("--density"), 9,
        {{QStringLiteral("high"), 7}, {QStringLiteral("medium"), 8}, {QStringLiteral("low"), 9}});
    o.request.complexity = choiceOption(a, QStringLiteral("--complexity"), 1,
                                        {{QStringLiteral("high"), 1},
                                         {QStringLiteral("medium"), 2},
                                         {QStringLiteral("low"), 3},
                                         {QStringLiteral("any"), 0}});
    o.title = textOption(a, QStringLiteral("--title"), 100);
    o.description = textOption(a, QStringLiteral("--description"), 250);
    o.picture = a.options.value(QStringLiteral("--picture"));
    o.request.dictionaryPath = a.options.value(
        QStringLiteral("--dictionary"), QDir(appDir).filePath(QStringLiteral("dictiona.ry")));
    if (a.options.contains(QStringLiteral("--seed"))) {
        bool ok = false;
        o.seed = a.options.value(QStringLiteral("--seed")).toULongLong(&ok);
        if (!ok)
            throw UsageError{QStringLiteral("--seed must be a whole number from 0 up")};
    } else {
        o.seed = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
    }
    return o;
}

// Set by SIGINT, SIGTERM and SIGHUP while puzzles are added: the run stops before its next
// puzzle (a puzzle being placed stops at once), keeps the puzzles it made, says how many,
// and then ends of the signal as it would have.
std::atomic<bool> g_interrupted{false};
std::atomic<int> g_signal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void onInterrupt(int signal)
{
    g_signal.store(signal);
    g_interrupted.store(true);
}

// Catches the signals that ask a run to stop while it lives, and puts back what was there.
class InterruptCatcher
{
public:
    InterruptCatcher()
    {
        struct sigaction action {
        };
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART; // the writes go on to the end of their puzzle
        for (size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &action, &m_old[i]);
    }
    ~InterruptCatcher()
    {
        for (size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &m_old[i], nullptr);
    }
    InterruptCatcher(const InterruptCatcher &) = delete;
    InterruptCatcher &operator=(const InterruptCatcher &) = delete;

    // Ends the program of the signal that stopped it, as if it had never been caught.
    [[noreturn]] static void endOfSignal()
    {
        const int signal = g_signal.load();
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        std::_Exit(128 + signal); // not reached
    }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_old[std::size(kSignals)]{};
};

QString addedBefore(int added)
{
    return added == 0   ? QStringLiteral("no puzzle was added")
           : added == 1 ? QStringLiteral("1 puzzle was added before it")
                        : QStringLiteral("%1 puzzles were added before it").arg(added);
}

// Appends `count` puzzles to the book, creating it first when needed. The book is locked
// once for the whole run and the puzzles go in through one open file (BookAppender); a
// failure keeps every puzzle before the one that failed.
int appendPuzzles(const QString &book, const BuildOptions &o, QTextStream &out, QTextStream &err)
{
    // The packed picture stays in memory: a run that is killed leaves nothing behind.
    QByteArray archive;
    if (!o.picture.isEmpty()) {
        if (!FileExists(o.picture))
            throw Failure{o.picture + QStringLiteral(": no such picture file")};
        if (Error e = checkPlainFile(o.picture))
            throw Failure{e.detail};
        if (const qint16 r = PackPictureFile(o.picture, &archive); r != PictureOk)
            throw Failure{o.picture +
                          QStringLiteral(": the picture could not be packed (%1)")
                              .arg(r == PictureTooLarge ? QStringLiteral("too large")
                                   : r == PictureSeparator
                                       ? QStringLiteral("its bytes cannot go into a book")
                                       : QStringLiteral("error %1").arg(r))};
    }
    // The dictionary is read once for the whole run.
    GenerateRequest request = o.request;
    if (request.words.isEmpty() && request.letters) {
        Result<Dictionary> loaded = Dictionary::load(request.dictionaryPath);
        if (!loaded.ok())
            throw Failure{QStringLiteral("puzzle 1 of %1: %2 (%3)")
                              .arg(o.count)
                              .arg(loaded.error().detail, addedBefore(0))};
        request.dictionaryData = loaded->data();
    }
    // A folder, a FIFO, a text file or a book a killed writer left torn is refused before
    // anything is built: the appender looks at the book's end under its lock.
    const bool created = checkPlainFile(book).code == ErrorCode::NotFound;
    if (created) {
        if (Error e = CreateBook(book))
            throw Failure{e.detail};
    }
    const InterruptCatcher catcher;
    BookAppender appender;
    if (Error e = appender.open(book)) {
        if (created)
            RemoveBookIfEmpty(book);
        throw Failure{e.detail};
    }
    GenerateHooks hooks;
    hooks.abort = &g_interrupted;
    RandomSource random(o.seed);
    Error failure;
    int failedAt = 0;
    for (int i = 1; i <= o.count && !failure; ++i) {
        if (g_interrupted.load()) {
            failure = {ErrorCode::Aborted, QStringLiteral("interrupted")};
            failedAt = i;
            break;
        }
        Result<PlacedPuzzle> done =
            GeneratePuzzle(request, appender, o.title, o.description, archive, random, hooks);
        if (!done.ok()) {
            failure = done.error();
            // A failed write hits the first puzzle the book does not hold, which may be one
            // made before this one.
            failedAt = failure.code == ErrorCode::WriteFailed ? appender.stored() + 1 : i;
            if (failure.code == ErrorCode::Aborted)
                failure.detail = QStringLiteral("interrupted");
            break;
        }
        if (!done->dropped.isEmpty()) {
            QStringList names;
            for (const QByteArray &w : done->dropped)
                names << text(w);
            err << QStringLiteral("vexbook: puzzle %1 of %2: no place for %3\n")
                       .arg(i)
                       .arg(o.count)
                       .arg(names.join(QStringLiteral(", ")));
        }
    }
    // The puzzles made before a failure are written and made durable all the same.
    if (Error e = appender.finish(); e && !failure) {
        failure = e;
        failedAt = appender.stored() + 1;
    }
    const int added = appender.stored();
    // A book made for this run and still empty is not left behind.
    if (failure && created && added == 0)
        RemoveBookIfEmpty(book);
    if (failure) {
        const QString line = QStringLiteral("puzzle %1 of %2: %3 (%4)")
                                 .arg(failedAt)
                                 .arg(o.count)
                                 .arg(failure.detail, addedBefore(added));
        if (g_interrupted.load()) {
            out.flush();
            err << QStringLiteral("vexbook: %1\n").arg(line);
            err.flush();
            InterruptCatcher::endOfSignal();
        }
        throw Failure{line};
    }
    out << QStringLiteral("Added %1 to %2\n").arg(counted(o.count, "puzzle"), book);
    // A signal that came after the last puzzle was made still ends the run as it asked.
    if (g_interrupted.load()) {
        out.flush();
        InterruptCatcher::endOfSignal();
    }
    return ExitOk;
}

const QStringList kBuildOptions = {
    QStringLiteral("--count"),       QStringLiteral("--width"),      QStringLiteral("--height"),
    QStringLiteral("--numbers"),     QStringLiteral("--complexity"), QStringLiteral("--title"),
    QStringLiteral("--description"), QStringLiteral("--picture"),    QStringLiteral("--seed")};

int cmdGenerate(const Args &a, const QString &appDir, QTextStream &out, QTextStream &err)
{
    if (a.positional.size() != 1)
        throw UsageError{QStringLiteral("generate takes one book")};
    return appendPuzzles(a.positional[0], buildOptions(a, appDir), out, err);
}

int cmdBuild(const Args &a, const QString &appDir, QTextStream &out, QTextStream &err)
{
    if (a.positional.size() != 1)
        throw UsageError{QStringLiteral("build takes one book")};
    if (!a.options.contains(QStringLiteral("--words")))
        throw UsageError{QStringLiteral("build needs --words FILE")};
    BuildOptions o = buildOptions(a, appDir);
    o.request.requireAll = a.options.contains(QStringLiteral("--require-all"));
    const QString wordsFile = a.options.value(QStringLiteral("--words"));
    Result<QByteArray> raw = readPlainFile(wordsFile, kMaxWordFileSize);
    if (!raw.ok())
        throw Failure{raw.error().detail};
    Result<QByteArray> decoded = decodeTextFile(raw.value());
    if (!decoded.ok())
        throw Failure{wordsFile + QStringLiteral(": ") + decoded.error().detail};
    o.request.words = ParseTextWords(decoded.value(), o.request.width, o.request.height);
    if (o.request.words.isEmpty())
        throw Failure{wordsFile + QStringLiteral(": no words of 3 or more characters that fit")};
    if (o.request.words.size() > kMaxWordEntries)
        throw Failure{wordsFile + QStringLiteral(": %1 different words; a puzzle holds at most %2")
                                      .arg(o.request.words.size())
                                      .arg(kMaxWordEntries)};
    return appendPuzzles(a.positional[0], o, out, err);
}

} // namespace

int run(const QStringList &args, const QString &appDir, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        (args.isEmpty() ? err : out) << kUsage;
        return args.isEmpty() ? ExitUsage : ExitOk;
    }
    const QString command = args[0];
    const QStringList rest = args.mid(1);
    try {
        if (command == QLatin1String("list"))
            return cmdList(parse(rest, {QStringLiteral("--json")}), out, err);
        if (command == QLatin1String("show"))
            return cmdShow(parse(rest, {QStringLiteral("--json")}), out);
        if (command == QLatin1String("check"))
            return cmdCheck(parse(rest, {QStringLiteral("--strict")}), out, err);
        if (command == QLatin1String("repair"))
            return cmdRepair(parse(rest, {}), out);
        if (command == QLatin1String("generate"))
            return cmdGenerate(
                parse(rest, kBuildOptions + QStringList{QStringLiteral("--density"),
                                                        QStringLiteral("--dictionary")}),
                appDir, out, err);
        if (command == QLatin1String("build"))
            return cmdBuild(
                parse(rest, kBuildOptions + QStringList{QStringLiteral("--words"),
                                                        QStringLiteral("--require-all")}),
                appDir, out, err);
        throw UsageError{QStringLiteral("unknown command %1").arg(command)};
    } catch (const UsageError &e) {
        err << QStringLiteral("vexbook: %1 (see vexbook --help)\n").arg(e.message);
        return ExitUsage;
    } catch (const Failure &e) {
        err << QStringLiteral("vexbook: %1\n").arg(e.message);
        return ExitFailed;
    }
}

} // namespace vx::cli
