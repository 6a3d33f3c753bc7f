#include "printcommand.h"

#include "output/pagelayout.h"
#include "paint/pagepainter.h"
#include "paint/pdfsheets.h"
#include "storage/bookcheck.h"
#include "storage/bookfile.h"
#include "storage/plainfile.h"
#include "vexbook.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTextStream>

#include <cstdio>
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
    QString puzzles; // empty: all
    QString font = QStringLiteral("Arial");
    bool fontGiven = false;
};

PrintArgs parse(const QStringList &args)
{
    PrintArgs a;
    QStringList positional;
    bool seenPuzzles = false, seenFont = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &w = args[i];
        if (w == QLatin1String("--answers")) {
            a.answers = true;
        } else if (w == QLatin1String("--puzzles") || w == QLatin1String("--font")) {
            bool &seen = w == QLatin1String("--font") ? seenFont : seenPuzzles;
            if (seen)
                throw Usage{QStringLiteral("%1 given twice").arg(w)};
            seen = true;
            if (i + 1 >= args.size())
                throw Usage{QStringLiteral("%1 needs a value").arg(w)};
            (w == QLatin1String("--font") ? a.font : a.puzzles) = args[++i];
        } else if (w.startsWith(QLatin1String("--"))) {
            throw Usage{QStringLiteral("unknown option %1").arg(w)};
        } else {
            positional << w;
        }
    }
    if (positional.size() != 2)
        throw Usage{QStringLiteral("print takes a book and a PDF file")};
    if (seenFont && a.font.trimmed().isEmpty())
        throw Usage{QStringLiteral("--font needs a font name")};
    a.book = positional[0];
    a.pdf = positional[1];
    a.fontGiven = seenFont;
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
        PdfSheets pdf(a.pdf);
        if (!pdf.open(QFileInfo(a.book).completeBaseName()))
            throw Failed{QStringLiteral("%1: %2").arg(a.pdf, pdf.errorString())};
        SheetPrinter printer(pdf.writer());
        if (!printer.begin())
            throw Failed{a.pdf + QStringLiteral(": cannot write a PDF there")};

        // A font the machine lacks prints in the nearest one it has; the user hears which.
        if (a.fontGiven && !QFontDatabase::hasFamily(a.font))
            err << QStringLiteral("vexbook: the font \"%1\" is not installed; the sheets use "
                                  "\"%2\"\n")
                       .arg(a.font, QFontInfo(QFont(a.font)).family());
        PrintOptions options;
        options.printerFont = a.font;
        options.puzzleFont = a.font; // no screen font here: the list takes the chosen font
        Progress progress(static_cast<int>(puzzles.size()) * (a.answers ? 2 : 1));
        int done = 0;
        for (bool answers : {false, true}) {
            if (answers && !a.answers)
                break;
            options.answers = answers;
            for (const PrintPuzzle &p : puzzles) {
                for (const PageItems &page : LayoutSheet(p, options, printer.fonts())) {
                    if (!printer.printPage(page))
                        throw Failed{a.pdf + QStringLiteral(": the page could not be written")};
                }
                progress.step(++done);
            }
        }
        if (!printer.end() || !pdf.commit())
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
