#include "printcommand.h"

#include "core/output/pagelayout.h"
#include "core/storage/bookcheck.h"
#include "core/storage/bookfile.h"
#include "core/storage/plainfile.h"
#include "paint/pagepainter.h"
#include "paint/pdfsheets.h"
#include "vexbook.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMap>
#include <QPageSize>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vx::cli
{

namespace
{

struct Usage {
    QString message;
};
struct Failed {
    QString message;
};

struct PrintArgs {
    QString book, pdf;
    bool answers = false;
    bool asBook = false; // --book: numbered pages, the answer keys at the back
    bool large = false;
    QString puzzles; // empty: all
    QString font = QStringLiteral("Arial");
    bool fontGiven = false;
    QString paperName = QStringLiteral("letter");
    QPageSize paper = QPageSize(QPageSize::Letter);
};

// The papers a book is printed on: US Letter, A4, and the six by nine inch trim of a
// paperback.
std::optional<QPageSize> paperNamed(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("letter"))
        return QPageSize(QPageSize::Letter);
    if (n == QLatin1String("a4"))
        return QPageSize(QPageSize::A4);
    if (n == QLatin1String("6x9"))
        return QPageSize(QSizeF(6, 9), QPageSize::Inch, QStringLiteral("6 x 9 in"));
    return std::nullopt;
}

PrintArgs parse(const QStringList &args)
{
    PrintArgs a;
    QStringList positional;
    const QStringList valued = {QStringLiteral("--puzzles"), QStringLiteral("--font"),
                                QStringLiteral("--paper")};
    QMap<QString, QString> values;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &w = args[i];
        if (w == QLatin1String("--answers")) {
            a.answers = true;
        } else if (w == QLatin1String("--book")) {
            a.asBook = true;
        } else if (w == QLatin1String("--large")) {
            a.large = true;
        } else if (valued.contains(w)) {
            if (values.contains(w))
                throw Usage{QStringLiteral("%1 given twice").arg(w)};
            if (i + 1 >= args.size())
                throw Usage{QStringLiteral("%1 needs a value").arg(w)};
            values.insert(w, args[++i]);
        } else if (w.startsWith(QLatin1String("--"))) {
            throw Usage{QStringLiteral("unknown option %1").arg(w)};
        } else {
            positional << w;
        }
    }
    if (positional.size() != 2)
        throw Usage{QStringLiteral("print takes a book and a PDF file")};
    a.book = positional[0];
    a.pdf = positional[1];
    if (values.contains(QStringLiteral("--font"))) {
        a.font = values.value(QStringLiteral("--font"));
        a.fontGiven = true;
        if (a.font.trimmed().isEmpty())
            throw Usage{QStringLiteral("--font needs a font name")};
    }
    a.puzzles = values.value(QStringLiteral("--puzzles"));
    // Loose sheets have always taken an empty list for all of them; a book is made of the
    // puzzles chosen and is never made of none.
    if (a.asBook && values.contains(QStringLiteral("--puzzles")) && a.puzzles.trimmed().isEmpty())
        throw Usage{QStringLiteral("--book needs at least one puzzle; --puzzles chooses none")};
    if (values.contains(QStringLiteral("--paper"))) {
        a.paperName = values.value(QStringLiteral("--paper"));
        if (!paperNamed(a.paperName))
            throw Usage{QStringLiteral("unknown paper \"%1\"; --paper takes letter, a4 or 6x9")
                            .arg(a.paperName)};
        a.paperName = a.paperName.trimmed().toLower();
    }
    a.paper = *paperNamed(a.paperName);
    // A book's answers are its keys at the back: --answers asks for nothing more.
    if (a.asBook)
        a.answers = false;
    return a;
}

// The PDF is written beside its path and renamed over it. Named as the book itself, under
// any name or through any link, it would take the book's place; and a symbolic link is never
// written through (that would replace the file it points to, wherever that is) nor replaced.
void checkOutputPath(const PrintArgs &a)
{
    struct stat book {
    }, pdf{};
    if (::stat(QFile::encodeName(a.book).constData(), &book) == 0 &&
        ::stat(QFile::encodeName(a.pdf).constData(), &pdf) == 0 && book.st_dev == pdf.st_dev &&
        book.st_ino == pdf.st_ino)
        throw Usage{
            QStringLiteral("%1 is the book itself; name another file for the PDF").arg(a.pdf)};
    if (::lstat(QFile::encodeName(a.pdf).constData(), &pdf) == 0 && S_ISLNK(pdf.st_mode))
        throw Usage{QStringLiteral("%1 is a symbolic link; name the PDF file itself").arg(a.pdf)};
}

// "1,3-5" as puzzle indexes (0-based), in the order given.
QList<int> choosePuzzles(const QString &list, int count, const QString &book)
{
    QList<int> out;
    if (list.isEmpty()) {
        for (int i = 0; i < count; ++i)
            out << i;
        return out;
    }
    for (const QString &part : list.split(u',')) {
        const QStringList ends = part.trimmed().split(u'-');
        bool ok1 = false, ok2 = true;
        const int from = ends.value(0).toInt(&ok1);
        const int to = ends.size() == 2 ? ends[1].toInt(&ok2) : from;
        if (ends.size() > 2 || !ok1 || !ok2 || from < 1 || to < from)
            throw Usage{QStringLiteral("--puzzles takes numbers and ranges such as 1,3-5")};
        if (to > count)
            throw Usage{QStringLiteral("%1 holds %2; there is no puzzle #%3")
                            .arg(book, counted(count, "puzzle"))
                            .arg(to)};
        for (int n = from; n <= to; ++n)
            out << n - 1;
    }
    return out;
}

PrintPuzzle readPuzzle(const QString &book, const BookScan &scan, int index)
{
    Result<LoadedRecord> rec = ReadRecord(book, scan, index);
    if (!rec.ok())
        throw Failed{
            QStringLiteral("%1: puzzle #%2: %3").arg(book).arg(index + 1).arg(rec.error().detail)};
    // A damaged puzzle is refused before anything is laid out: a crafted one could cost
    // seconds and hundreds of megabytes for a sheet nobody can solve.
    const QStringList problems = CheckWords(rec.value());
    if (!problems.isEmpty())
        throw Failed{QStringLiteral("%1: puzzle #%2 is damaged (%3); see vexbook check")
                         .arg(book)
                         .arg(index + 1)
                         .arg(printable(problems.first()))};
    const PuzzleRecord &f = rec->fixed;
    QList<QByteArray> words;
    QList<int> sr, sc, er, ec;
    for (const WordEntry &w : rec->words) {
        words << w.text;
        sr << w.StartRow;
        sc << w.StartCol;
        er << w.EndRow;
        ec << w.EndCol;
    }
    return PrintPuzzle::from(f.Width, f.Height, fieldText(f.Title), fieldText(f.Description),
                             fieldText(f.HiddenClue), fieldText(f.HiddenWord), rec->grid, words, sr,
                             sc, er, ec);
}

// A progress line that rewrites itself, for people watching a terminal; scripts that read
// standard error see nothing of it.
class Progress
{
public:
    explicit Progress(int total)
        : m_total(total)
        , m_shown(isatty(fileno(stderr)) != 0)
    {
    }
    void step(int done)
    {
        if (!m_shown || (done % 10 != 0 && done != m_total))
            return;
        std::fprintf(stderr, "\rvexbook: printing sheet %d of %d", done, m_total);
        if (done == m_total)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    }

private:
    int m_total;
    bool m_shown;
};

} // namespace

bool needsGui(const QStringList &args)
{
    return !args.isEmpty() && args[0] == QLatin1String("print");
}

int runPrint(const QStringList &args, QTextStream &, QTextStream &err)
{
    try {
        const PrintArgs a = parse(args);
        checkOutputPath(a);
        Result<BookScan> scanned = ScanBook(a.book);
        if (!scanned.ok())
            throw Failed{scanned.error().detail};
        const BookScan &scan = scanned.value();
        const int count = scan.fileSize > kHeaderSize ? scan.RecordCount() : 0;
        if (count == 0 && a.asBook)
            throw Usage{a.book + QStringLiteral(": the book holds no puzzles to make a book of")};
        if (count == 0)
            throw Failed{a.book + QStringLiteral(": the book holds no puzzles")};
        const QList<int> chosen = choosePuzzles(a.puzzles, count, a.book);

        QList<PrintPuzzle> puzzles;
        for (int index : chosen)
            puzzles << readPuzzle(a.book, scan, index);

        // The PDF is written beside its path and renamed over it: a FIFO or a device there
        // would be replaced by a plain file, so only a new path or a regular file is taken.
        if (Error e = checkPlainFile(a.pdf); e && e.code != ErrorCode::NotFound)
            throw Failed{e.detail};
        // Loose sheets keep a quarter of an inch clear all round. A book's pages keep half an
        // inch at the top, the foot and the outer edge and three quarters at the binding;
        // the PDF's margins are the average across, and each page's items move towards its
        // outer edge.
        const bool ownLayout = a.asBook || a.large || a.paperName != QLatin1String("letter");
        const QMarginsF margins =
            a.asBook ? QMarginsF(0.625, 0.5, 0.625, 0.5) : QMarginsF(0.25, 0.25, 0.25, 0.25);
        PdfSheets pdf(a.pdf);
        if (!pdf.open(QFileInfo(a.book).completeBaseName(), a.paper, margins))
            throw Failed{QStringLiteral("%1: %2").arg(a.pdf, pdf.errorString())};
        QPdfWriter &writer = pdf.writer();
        const PageFonts measure(&writer);
        const PageFrame frame = FrameForRoom(writer.width() * 1000.0 / writer.logicalDpiX(),
                                             writer.height() * 1000.0 / writer.logicalDpiY(),
                                             a.large, a.asBook, measure);
        std::optional<SheetPrinter> printer;
        if (ownLayout)
            printer.emplace(writer, QSizeF(kPageWidth, frame.height));
        else
            printer.emplace(writer);
        if (!printer->begin())
            throw Failed{a.pdf + QStringLiteral(": cannot write a PDF there")};

        // A font the machine lacks prints in the nearest one it has; the user hears which.
        if (a.fontGiven && !QFontDatabase::hasFamily(a.font))
            err << QStringLiteral("vexbook: the font \"%1\" is not installed; the sheets use "
                                  "\"%2\"\n")
                       .arg(a.font, QFontInfo(QFont(a.font)).family());
        PrintOptions options;
        options.printerFont = a.font;
        options.puzzleFont = a.font; // no screen font here: the list takes the chosen font

        int pageNumber = 0;
        const double binding = 125 / frame.scale; // an eighth of an inch, in page units
        auto print = [&](PageItems page) {
            ++pageNumber;
            double shift = 0;
            if (a.asBook) {
                page << PageNumberItem(pageNumber, frame, measure);
                // Odd pages lie right of the binding, even pages left of it.
                shift = pageNumber % 2 == 1 ? binding : -binding;
            }
            if (!printer->printPage(page, shift))
                throw Failed{a.pdf + QStringLiteral(": the page could not be written")};
        };
        const int keyPages = a.asBook ? static_cast<int>((puzzles.size() + 3) / 4) : 0;
        Progress progress(static_cast<int>(puzzles.size()) * (a.answers ? 2 : 1) + keyPages);
        int done = 0;
        QList<AnswerKey> keys;
        for (bool answers : {false, true}) {
            if (answers && !a.answers)
                break;
            options.answers = answers;
            for (qsizetype i = 0; i < puzzles.size(); ++i) {
                const PrintPuzzle &p = puzzles[i];
                SheetStyle style;
                if (ownLayout) {
                    style = FitGrid(frame.style, p, measure);
                    if (style.cell < frame.style.cell && !answers)
                        err << QStringLiteral("vexbook: puzzle #%1: its %2 x %3 grid does not "
                                              "fit %4 paper at this size; it is printed "
                                              "smaller, its letters at %5 pt\n")
                                   .arg(chosen[i] + 1)
                                   .arg(p.width)
                                   .arg(p.height)
                                   .arg(a.paperName)
                                   .arg(style.gridPoints * frame.scale, 0, 'f', 1);
                }
                if (a.asBook) {
                    options.number = static_cast<int>(i) + 1;
                    keys.append({p, options.number, pageNumber + 1});
                }
                for (const PageItems &page : LayoutSheet(p, options, measure, style))
                    print(page);
                progress.step(++done);
            }
        }
        options.answers = true;
        for (qsizetype i = 0; i < keys.size(); i += 4) {
            print(LayoutAnswerKeys(keys.mid(i, 4), options, measure, frame.style));
            progress.step(++done);
        }
        if (!printer->end() || !pdf.commit())
            throw Failed{QStringLiteral("%1: %2").arg(a.pdf, pdf.errorString())};
        return ExitOk;
    } catch (const Usage &e) {
        err << QStringLiteral("vexbook: %1 (see vexbook --help)\n").arg(e.message);
        return ExitUsage;
    } catch (const Failed &e) {
        err << QStringLiteral("vexbook: %1\n").arg(e.message);
        return ExitFailed;
    }
}

} // namespace vx::cli
