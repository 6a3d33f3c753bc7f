// vexbook print: PDFs of a book's sheets, made without a display and read back with the
// poppler tools.

#include "bookfixture.h"
#include "pdftools.h"
#include "testpaths.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace vx;

namespace
{

struct Run {
    int code = -1;
    QString err;
};

// Runs vexbook as on a server: no display, no platform chosen.
Run vexbook(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(test::vexbookPath(), args);
    if (!p.waitForFinished(60000))
        qFatal("vexbook did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// A page as pdftotext -bbox reads it: its size and every word's box, in points.
struct BoxedWord {
    QString text;
    QRectF box;
};
struct BoxedPage {
    QSizeF size;
    QList<BoxedWord> words;
};
QList<BoxedPage> pdfWords(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.-]+)\" "
        "yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    QList<BoxedPage> pages;
    const QString xhtml = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = item.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            pages.last().words.append(
                {m.captured(7),
                 QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                        QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
        }
    }
    return pages;
}

// The heights pdftotext gives the words of a page that match: the least and the most.
struct Heights {
    double least = 1e9, most = 0;
};
Heights heights(const BoxedPage &page, const QStringList &texts)
{
    Heights h;
    for (const BoxedWord &w : page.words) {
        if (texts.contains(w.text)) {
            h.least = std::min(h.least, w.box.height());
            h.most = std::max(h.most, w.box.height());
        }
    }
    return h;
}

// The fixture's puzzle; `long_` makes its grid 18 rows tall and its list 250 words long,
// more than the room under the grid holds.
NewRecord titled(const char *title, bool long_ = false)
{
    QList<test::Placed> words{{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 3}};
    QByteArray rows("CATX\nXOXX\nXXWX");
    for (int i = 0; long_ && i < 248; ++i)
        words.append({"CATERPILLARSCROSSING", 1, 1, 1, 3}); // a list text of its own
    for (int i = 3; long_ && i < 18; ++i)
        rows += "\nXXXX";
    NewRecord r = test::record(rows.constData(), words, title);
    setField(r.fixed.HiddenWord, "MEOW");
    setField(r.fixed.HiddenClue, "What it says");
    return r;
}

// A square grid of `n` rows of letters with one word across its first row.
// A square grid of `n` rows of letters with one word as long as a row.
NewRecord square(int n)
{
    QByteArray rows;
    for (int r = 0; r < n; ++r)
        rows += QByteArray(n, 'A' + r % 26) + (r + 1 < n ? "\n" : "");
    return test::record(rows.constData(), {{QByteArray(n, 'A'), 1, 1, 1, n}}, "Square");
}

// A dense 15 x 15 puzzle's 32 words, as the dictionary gives them, each as its list text of a
// row of the square.
NewRecord dense()
{
    const QByteArray words = "ABBEY ACQUIESCENCE AMONG APPOSITE BOTANY CAME COBS CONNECTIVITY "
                             "DEFENSIBLE DRUMS DUES ELMS GINS GLOOM HELPER HEMP HOWS JESTER LADES "
                             "LAWS LEER OUTCASTS PAVED PEAT SAFES SWORN TEES TESTES THERE TILLED "
                             "TINGES WHENS";
    QList<test::Placed> placed;
    int row = 0;
    for (const QByteArray &w : words.split(' ')) {
        placed.append({w, row + 1, 1, row + 1, static_cast<int>(w.size())});
        row = (row + 1) % 15;
    }
    QByteArray rows;
    for (int i = 0; i < 15; ++i)
        rows += QByteArray(15, 'A' + i) + (i < 14 ? "\n" : "");
    return test::record(rows.constData(), placed, "Dense");
}

} // namespace

class TestVexbookPrint : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_book;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(test::havePdfTools(), "poppler-utils are not installed (scripts/setup.sh)");
        m_book = m_dir.filePath(QStringLiteral("three.pbk"));
        QList<NewRecord> records;
        for (const char *title : {"First puzzle", "Second puzzle", "Third puzzle"}) {
            NewRecord r =
                test::record("CATX\nXOXX\nXXWX", {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 3}}, title);
            setField(r.fixed.HiddenWord, "MEOW");
            setField(r.fixed.HiddenClue, "What it says");
            records << r;
        }
        test::writeBook(m_book, records);
    }

    void printsChosenSheets()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("some.pdf"));
        Run r = vexbook({QStringLiteral("print"), m_book, pdf, QStringLiteral("--puzzles"),
                         QStringLiteral("3,1-2"), QStringLiteral("--answers")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString()); // no terminal: no progress line
        QCOMPARE(test::pdfPageCount(pdf), 6);
        // Puzzle sheets in the order asked for, then the solution sheets.
        QVERIFY(test::pdfText(pdf, 1, 1).contains(QLatin1String("Third puzzle")));
        QVERIFY(test::pdfText(pdf, 2, 2).contains(QLatin1String("First puzzle")));
        const QString sheet = test::pdfText(pdf, 2, 2);
        QVERIFY(sheet.contains(QLatin1String("What it says")));
        QVERIFY(sheet.contains(QLatin1String("COW")));
        QVERIFY(!sheet.contains(QLatin1String("MEOW")));
        const QString answers = test::pdfText(pdf, 5, 5);
        QVERIFY(answers.contains(QLatin1String("First puzzle")));
        QVERIFY(answers.contains(QLatin1String("MEOW")));
        QVERIFY(!answers.contains(QLatin1String("COW")));

        r = vexbook({QStringLiteral("print"), m_book, pdf});
        QCOMPARE(r.code, 0);
        QCOMPARE(test::pdfPageCount(pdf), 3);
    }

    // The same book prints to the same bytes every time (the creation date aside): a PDF
    // that changes with every run cannot be compared or cached by a print shop.
    void samePrintSameBytes()
    {
        static const QRegularExpression created(QStringLiteral("/CreationDate \\(D:[0-9]+Z?\\)"));
        QByteArray first;
        for (int run = 0; run < 6; ++run) {
            const QString pdf = m_dir.filePath(QStringLiteral("same%1.pdf").arg(run));
            QCOMPARE(
                vexbook({QStringLiteral("print"), m_book, pdf, QStringLiteral("--answers")}).code,
                0);
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = QString::fromLatin1(file.readAll()).remove(created).toLatin1();
            if (run == 0)
                first = bytes;
            else
                QVERIFY2(bytes == first, qPrintable(QStringLiteral("run %1 differs").arg(run)));
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no pdf") << QStringList{"BOOK"} << 2 << "print takes a book and a PDF file";
        QTest::newRow("bad list") << QStringList{"BOOK", "PDF", "--puzzles", "2-1"} << 2
                                  << "--puzzles takes numbers and ranges";
        QTest::newRow("past the end") << QStringList{"BOOK", "PDF", "--puzzles", "1,4"} << 2
                                      << "holds 3 puzzles; there is no puzzle #4";
        QTest::newRow("no book") << QStringList{"missing.pbk", "PDF"} << 1 << "missing.pbk";
        QTest::newRow("unknown paper")
            << QStringList{"BOOK", "PDF", "--paper", "legal"} << 2
            << "unknown paper \"legal\"; --paper takes letter, a4 or 6x9";
        QTest::newRow("paper without a name")
            << QStringList{"BOOK", "PDF", "--paper"} << 2 << "--paper needs a value";
        QTest::newRow("paper twice") << QStringList{"BOOK", "PDF", "--paper", "a4", "--paper", "a4"}
                                     << 2 << "--paper given twice";
        QTest::newRow("a book of no puzzles")
            << QStringList{"BOOK", "PDF", "--book", "--puzzles", ""} << 2
            << "--book needs at least one puzzle";
        QTest::newRow("a book from an empty book")
            << QStringList{"EMPTY", "PDF", "--book"} << 2 << "holds no puzzles to make a book of";
        QTest::newRow("unwritable")
            << QStringList{"BOOK", "/nonexistent/dir/x.pdf"} << 1 << "/nonexistent/dir/x.pdf";
        // Renamed over, a FIFO or a device would become a plain file.
        QTest::newRow("into a FIFO") << QStringList{"BOOK", "FIFO"} << 1 << "a FIFO, not a file";
        QTest::newRow("into a folder") << QStringList{"BOOK", "DIR"} << 1 << "a folder, not a file";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString pdf = m_dir.filePath(QStringLiteral("refused.pdf"));
        const QString fifo = m_dir.filePath(QStringLiteral("out.fifo"));
        if (args.contains(QStringLiteral("FIFO")))
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        args.replaceInStrings(QStringLiteral("FIFO"), fifo);
        const QString folder = m_dir.filePath(QStringLiteral("out.pdf"));
        QDir().mkpath(folder);
        args.replaceInStrings(QStringLiteral("DIR"), folder);
        const QString empty = m_dir.filePath(QStringLiteral("empty.pbk"));
        test::writeBook(empty, {});
        args.replaceInStrings(QStringLiteral("EMPTY"), empty);
        args.replaceInStrings(QStringLiteral("BOOK"), m_book);
        args.replaceInStrings(QStringLiteral("PDF"), pdf);
        const Run r = vexbook(QStringList{QStringLiteral("print")} + args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!QFileInfo(fifo).isFile() && !QFileInfo(folder).isFile());
        QFile::remove(fifo);
    }

    void outputThatIsTheBook_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        const QString book = m_book;
        const QString other = m_dir.filePath(QStringLiteral("other.txt"));
        QTest::newRow("the book's own path") << book << "is the book itself";
        QTest::newRow("another way to the book")
            << m_dir.path() + QStringLiteral("/./three.pbk") << "is the book itself";
        QTest::newRow("a hard link to the book") << "HARD"
                                                 << "is the book itself";
        QTest::newRow("a symbolic link to the book") << "LINK:" + book << "is the book itself";
        QTest::newRow("a symbolic link to another file")
            << "LINK:" + other << "is a symbolic link; name the PDF file itself";
        QTest::newRow("a symbolic link to nothing")
            << "LINK:" + m_dir.filePath(QStringLiteral("nothing.pdf")) << "is a symbolic link";
    }
    void outputThatIsTheBook()
    {
        QFETCH(QString, output);
        QFETCH(QString, message);
        const QString other = m_dir.filePath(QStringLiteral("other.txt"));
        test::writeAll(other, "keep me");
        const QString link = m_dir.filePath(QStringLiteral("link.pdf"));
        QFile::remove(link);
        if (output == QLatin1String("HARD")) {
            QCOMPARE(
                ::link(QFile::encodeName(m_book).constData(), QFile::encodeName(link).constData()),
                0);
            output = link;
        } else if (output.startsWith(QLatin1String("LINK:"))) {
            QVERIFY(QFile::link(output.mid(5), link));
            output = link;
        }
        const QByteArray book = test::readAll(m_book);
        const Run r = vexbook({QStringLiteral("print"), m_book, output});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.err.count(u'\n'), 1);
        QCOMPARE(test::readAll(m_book), book);
        QCOMPARE(test::readAll(other), QByteArray("keep me"));
        QFile::remove(link);
    }

    void damagedPuzzlesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("word"); // in the second puzzle, from (1,1) along row 1
        QTest::addColumn<int>("endCol");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("a word longer than any builder stores")
            << QByteArray(251, 'A') << 3 << 1 << "puzzle #2 is damaged (word 1 \"AAAA";
        QTest::newRow("cells outside the grid")
            << QByteArray("CAT") << 9 << 1
            << "puzzle #2 is damaged (word 1 \"CAT\": its cells (1,1)-(1,9) lie outside the 4 x "
               "3 grid); see vexbook check";
        // The editor lets a list text differ from the letters it marks: that prints.
        QTest::newRow("a list text of the editor") << QByteArray("FELINE") << 3 << 0 << QString();
    }
    void damagedPuzzlesAreRefused()
    {
        QFETCH(QByteArray, word);
        QFETCH(int, endCol);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString book = m_dir.filePath(QStringLiteral("damaged.pbk"));
        test::writeBook(book, {test::record("CATX\nXOXX\nXXWX", {{"COW", 1, 1, 3, 3}}),
                               test::record("CATX\nXOXX\nXXWX", {{word, 1, 1, 1, endCol}})});
        const QString pdf = m_dir.filePath(QStringLiteral("damaged.pdf"));
        QFile::remove(pdf);
        const Run r = vexbook({QStringLiteral("print"), book, pdf});
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(QFile::exists(pdf), code == 0);
    }

    // A book: the sheets numbered at the foot, then the answer keys four to a page, each
    // naming the page its puzzle starts on; on every paper, nothing outside the page's
    // margins and every font embedded.
    void book_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSizeF>("paper"); // in points
        const QSizeF letter(612, 792), a4(595, 842), sixByNine(432, 648);
        QTest::newRow("letter") << QStringList{} << letter;
        QTest::newRow("letter, named") << QStringList{"--paper", "letter"} << letter;
        QTest::newRow("a4") << QStringList{"--paper", "A4"} << a4;
        QTest::newRow("6x9") << QStringList{"--paper", "6x9"} << sixByNine;
        QTest::newRow("letter, large") << QStringList{"--large"} << letter;
        QTest::newRow("6x9, large") << QStringList{"--paper", "6x9", "--large"} << sixByNine;
        // --answers adds nothing: a book's answers are its keys.
        QTest::newRow("a4, large, answers")
            << QStringList{"--paper", "a4", "--large", "--answers"} << a4;
    }
    void book()
    {
        QFETCH(QStringList, options);
        QFETCH(QSizeF, paper);
        // Five puzzles, the second with a word list that goes on to a further page.
        const QString book = m_dir.filePath(QStringLiteral("five.pbk"));
        test::writeBook(book,
                        {titled("First puzzle"), titled("Second puzzle", true),
                         titled("Third puzzle"), titled("Fourth puzzle"), titled("Fifth puzzle")});
        const QString pdf = m_dir.filePath(QStringLiteral("book.pdf"));
        Run r = vexbook(QStringList{QStringLiteral("print"), book, pdf, QStringLiteral("--book")} +
                        options);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());

        const QList<BoxedPage> pages = pdfWords(pdf);
        const qsizetype count = pages.size();
        QCOMPARE(test::pdfPageCount(pdf), count);
        QVERIFY(count > 5 + 2); // the long list takes a page of its own
        for (qsizetype i = 0; i < count; ++i) {
            const BoxedPage &page = pages[i];
            QVERIFY(qAbs(page.size.width() - paper.width()) < 1);
            QVERIFY(qAbs(page.size.height() - paper.height()) < 1);
            // Every word a quarter of an inch or more inside the paper's edges.
            const QRectF inside(18, 18, paper.width() - 36, paper.height() - 36);
            for (const BoxedWord &w : page.words)
                QVERIFY2(inside.contains(w.box), qPrintable(QStringLiteral("page %1: %2 at %3,%4")
                                                                .arg(i + 1)
                                                                .arg(w.text)
                                                                .arg(w.box.left())
                                                                .arg(w.box.top())));
            // The lowest word is the page number, at the foot and about the middle (a bound
            // page leans away from its binding by an eighth of an inch).
            const auto foot = std::max_element(page.words.begin(), page.words.end(),
                                               [](const BoxedWord &a, const BoxedWord &b) {
                                                   return a.box.bottom() < b.box.bottom();
                                               });
            QVERIFY(foot != page.words.end());
            QCOMPARE(foot->text, QString::number(i + 1));
            QVERIFY(foot->box.top() > paper.height() - 72);
            QVERIFY2(qAbs(foot->box.center().x() - paper.width() / 2) < 12,
                     qPrintable(QString::number(foot->box.center().x())));
        }

        // The sheets are numbered in the book, the keys on the last two pages.
        QHash<int, int> startPage; // puzzle number to the page its sheet starts on
        static const QRegularExpression heading(QStringLiteral("(\\d)\\. (\\w+) puzzle"));
        for (int p = 1; p <= count - 2; ++p) {
            const QString text = test::pdfText(pdf, p, p);
            QVERIFY2(!text.contains(QLatin1String("MEOW")), qPrintable(text));
            const QRegularExpressionMatch m = heading.match(text);
            QVERIFY2(m.hasMatch(), qPrintable(text));
            if (!startPage.contains(m.captured(1).toInt()))
                startPage.insert(m.captured(1).toInt(), p);
        }
        QCOMPARE(startPage.size(), 5);
        QVERIFY(startPage.value(3) > startPage.value(2) + 1);
        // Each key under its heading names the page of its sheet.
        QList<int> keyed;
        for (int p = static_cast<int>(count) - 1; p <= count; ++p) {
            const QStringList lines = test::pdfText(pdf, p, p).split(u'\n');
            static const QRegularExpression onPage(QStringLiteral("page (\\d+)"));
            for (qsizetype l = 0; l + 1 < lines.size(); ++l) {
                QList<int> numbers, pagesNamed;
                for (auto it = heading.globalMatch(lines[l]); it.hasNext();)
                    numbers << it.next().captured(1).toInt();
                for (auto it = onPage.globalMatch(lines[l + 1]); it.hasNext();)
                    pagesNamed << it.next().captured(1).toInt();
                if (numbers.isEmpty())
                    continue;
                QCOMPARE(pagesNamed.size(), numbers.size());
                for (qsizetype k = 0; k < numbers.size(); ++k) {
                    QCOMPARE(pagesNamed[k], startPage.value(numbers[k]));
                    keyed << numbers[k];
                }
            }
            QVERIFY(test::pdfText(pdf, p, p).contains(QLatin1String("MEOW")));
        }
        QCOMPARE(keyed, (QList<int>{1, 2, 3, 4, 5}));

        // Print-on-demand shops take only PDFs whose fonts are all embedded.
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {pdf});
        QVERIFY(fonts.waitForFinished(30000));
        const QStringList rows =
            QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(rows.size() > 2);
        for (qsizetype i = 2; i < rows.size(); ++i)
            QVERIFY2(rows[i].split(u' ', Qt::SkipEmptyParts).value(4) == QLatin1String("yes"),
                     qPrintable(rows[i]));
    }

    // Four puzzles and their keys on one page: a fifth of the pages that loose sheets with
    // solutions take.
    void bookPageCount()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("four.pdf"));
        for (const char *paper : {"letter", "6x9"}) {
            const Run r = vexbook({QStringLiteral("print"), m_book, pdf, QStringLiteral("--book"),
                                   QStringLiteral("--puzzles"), QStringLiteral("1-3,2"),
                                   QStringLiteral("--paper"), QString::fromLatin1(paper),
                                   QStringLiteral("--large")});
            QCOMPARE(r.code, 0);
            QCOMPARE(test::pdfPageCount(pdf), 5);
            // Numbered in the book's order: the fourth is the second puzzle again.
            QVERIFY(test::pdfText(pdf, 4, 4).contains(QLatin1String("4. Second puzzle")));
        }
    }

    // Large print measured against the loose sheet, whose grid letters are 12 points and its
    // words 9.5 on the sheet, printed at 8 / 8.5 of that on Letter's printable width.
    void largePrint_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("letter") << QStringList{};
        QTest::newRow("letter book") << QStringList{"--book"};
        QTest::newRow("6x9 book") << QStringList{"--book", "--paper", "6x9"};
        QTest::newRow("a4") << QStringList{"--paper", "a4"};
    }
    void largePrint()
    {
        QFETCH(QStringList, options);
        const QString plain = m_dir.filePath(QStringLiteral("plain.pdf"));
        const QString large = m_dir.filePath(QStringLiteral("large.pdf"));
        QCOMPARE(vexbook({QStringLiteral("print"), m_book, plain, QStringLiteral("--puzzles"),
                          QStringLiteral("1")})
                     .code,
                 0);
        QCOMPARE(
            vexbook(QStringList{QStringLiteral("print"), m_book, large, QStringLiteral("--puzzles"),
                                QStringLiteral("1"), QStringLiteral("--large")} +
                    options)
                .code,
            0);
        const BoxedPage before = pdfWords(plain).value(0);
        const BoxedPage after = pdfWords(large).value(0);
        const double scale = 8.0 / 8.5;
        const QStringList letters{"C", "A", "T", "X", "O", "W"};
        // pdftotext gives a word the height of its font's box, which grows with its size.
        const double gridPoints =
            heights(after, letters).most / heights(before, letters).most * 12 * scale;
        QVERIFY2(gridPoints >= 18 && gridPoints < 19, qPrintable(QString::number(gridPoints)));
        const QStringList words{"CAT", "COW"};
        const double listPoints =
            heights(after, words).least / heights(before, words).most * 9.5 * scale;
        QVERIFY2(listPoints >= 14 && listPoints < 15, qPrintable(QString::number(listPoints)));
        // The grid and its list on the one page.
        QCOMPARE(test::pdfPageCount(large), options.contains(QLatin1String("--book")) ? 2 : 1);
    }

    // A dense 15 x 15 puzzle in large print: its grid and its 32 words on one Letter or A4
    // page.
    void largeListOnItsPage()
    {
        const QString book = m_dir.filePath(QStringLiteral("dense.pbk"));
        test::writeBook(book, {dense()});
        const QString pdf = m_dir.filePath(QStringLiteral("dense.pdf"));
        for (const char *paper : {"letter", "a4"}) {
            const Run r = vexbook({QStringLiteral("print"), book, pdf, QStringLiteral("--book"),
                                   QStringLiteral("--large"), QStringLiteral("--paper"),
                                   QString::fromLatin1(paper)});
            QCOMPARE(r.code, 0);
            QCOMPARE(test::pdfPageCount(pdf), 2); // the sheet and its key
            QVERIFY(test::pdfText(pdf, 1, 1).contains(QLatin1String("WHENS")));
        }
    }

    // A grid too wide or too tall for its page in large print is set smaller, and standard
    // error says so.
    void largeGridOnSmallPaper_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("notice");
        QTest::newRow("letter, 23 x 23") << "letter" << 23 << QString();
        QTest::newRow("6x9, 15 x 15") << "6x9" << 15 << QString();
        const QString notice = QStringLiteral("vexbook: puzzle #2: its %1 x %1 grid does not fit "
                                              "%2 paper at this size; it is printed smaller, its "
                                              "letters at ");
        QTest::newRow("letter, 25 x 25") << "letter" << 25 << notice.arg(25).arg("letter");
        QTest::newRow("6x9, 16 x 16") << "6x9" << 16 << notice.arg(16).arg("6x9");
        QTest::newRow("6x9, 25 x 25") << "6x9" << 25 << notice.arg(25).arg("6x9");
    }
    void largeGridOnSmallPaper()
    {
        QFETCH(QString, paper);
        QFETCH(int, size);
        QFETCH(QString, notice);
        const QString book = m_dir.filePath(QStringLiteral("square.pbk"));
        test::writeBook(book, {titled("First puzzle"), square(size)});
        const QString pdf = m_dir.filePath(QStringLiteral("square.pdf"));
        const Run r = vexbook({QStringLiteral("print"), book, pdf, QStringLiteral("--book"),
                               QStringLiteral("--large"), QStringLiteral("--paper"), paper});
        QCOMPARE(r.code, 0);
        QVERIFY2(notice.isEmpty() ? r.err.isEmpty() : r.err.startsWith(notice), qPrintable(r.err));
        QCOMPARE(r.err.count(u'\n'), notice.isEmpty() ? 0 : 1);
        const QList<BoxedPage> pages = pdfWords(pdf);
        QVERIFY(pages.size() >= 3);
        const BoxedPage &sheet = pages[1];
        double left = 1e9, right = 0, bottom = 0;
        for (const BoxedWord &w : sheet.words) {
            if (w.text.size() == 1 && w.text[0].isLetter()) {
                left = std::min(left, w.box.left());
                right = std::max(right, w.box.right());
                bottom = std::max(bottom, w.box.bottom());
            }
        }
        QVERIFY(left >= 18 && right <= sheet.size.width() - 18);
        QVERIFY(bottom <= sheet.size.height() - 36);
        // The grid's letters as large as the first puzzle's, or smaller when said so.
        QStringList letters;
        for (char c = 'A'; c <= 'Z'; ++c)
            letters << QString(QLatin1Char(c));
        const double ratio = heights(sheet, letters).most / heights(pages[0], letters).most;
        QVERIFY2(notice.isEmpty() ? qFuzzyCompare(ratio, 1) : ratio < 0.99,
                 qPrintable(QString::number(ratio)));
    }

    void missingFontIsNamed()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("font.pdf"));
        Run r = vexbook({QStringLiteral("print"), m_book, pdf, QStringLiteral("--font"),
                         QStringLiteral("No Such Typeface")});
        QCOMPARE(r.code, 0);
        static const QRegularExpression notice(
            QStringLiteral("^vexbook: the font \"No Such Typeface\" is not installed; the sheets "
                           "use \"(.+)\"\n$"));
        const QRegularExpressionMatch m = notice.match(r.err);
        QVERIFY2(m.hasMatch(), qPrintable(r.err));
        // The font named is the one in the file.
        const QString used = m.captured(1).remove(u' ');
        QVERIFY2(test::pdfFonts(pdf).join(u' ').remove(u' ').contains(used),
                 qPrintable(test::pdfFonts(pdf).join(u',')));
        r = vexbook({QStringLiteral("print"), m_book, pdf, QStringLiteral("--font"),
                     QStringLiteral("DejaVu Sans")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
    }
};

QTEST_GUILESS_MAIN(TestVexbookPrint)
#include "tst_vexbookprint.moc"
