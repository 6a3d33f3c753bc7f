// vexbook print: PDFs of a book's sheets, made without a display and read back with the
// poppler tools.

#include "bookfixture.h"
#include "pdftools.h"
#include "testpaths.h"

#include <QProcess>
#include <QProcessEnvironment>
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
