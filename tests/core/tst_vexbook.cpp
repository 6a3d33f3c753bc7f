#include "bookfixture.h"
#include "storage/bookfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vx;

namespace
{

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run vexbook(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(VEXBOOK_PATH), args);
    if (!p.waitForFinished(60000))
        qFatal("vexbook did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString data(const char *name)
{
    return QStringLiteral(VX_TEST_DATA "/") + QLatin1String(name);
}

QStringList keys(const QJsonObject &o)
{
    QStringList k = o.keys();
    k.sort();
    return k;
}

} // namespace

class TestVexbook : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void listAndShow()
    {
        Run r = vexbook({QStringLiteral("list"), data("good.pbk"), QStringLiteral("--json")});
        QCOMPARE(r.code, 0);
        const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QCOMPARE(rows.size(), 2);
        const QJsonObject first = rows[0].toObject();
        QCOMPARE(keys(first), (QStringList{"height", "number", "position", "times_solved", "title",
                                           "width", "word_count"}));
        QCOMPARE(first[QStringLiteral("number")].toInt(), 1);
        QCOMPARE(first[QStringLiteral("position")].toInt(), 101);
        QCOMPARE(first[QStringLiteral("title")].toString(), QStringLiteral("Small one"));
        QCOMPARE(rows[1].toObject()[QStringLiteral("position")].toInt(), 1250);

        r = vexbook({QStringLiteral("show"), data("good.pbk"), QStringLiteral("1"),
                     QStringLiteral("--json")});
        QCOMPARE(r.code, 0);
        const QJsonObject puzzle = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(keys(puzzle), (QStringList{"description", "grid", "has_picture", "height",
                                            "hidden_clue", "hidden_word", "number", "time_left",
                                            "times_solved", "title", "width", "words"}));
        const QJsonArray grid = puzzle[QStringLiteral("grid")].toArray();
        QCOMPARE(grid.size(), 8);
        QCOMPARE(grid[7].toString(), QStringLiteral("UYBERTHS"));
        const QJsonObject word = puzzle[QStringLiteral("words")].toArray()[1].toObject();
        QCOMPARE(keys(word),
                 (QStringList{"end_col", "end_row", "found", "start_col", "start_row", "text"}));
        QCOMPARE(word[QStringLiteral("text")].toString(), QStringLiteral("BERTHS"));
        QCOMPARE(word[QStringLiteral("start_row")].toInt(), 8);
        QCOMPARE(word[QStringLiteral("end_col")].toInt(), 8);
        QCOMPARE(word[QStringLiteral("found")].toBool(), false);

        r = vexbook({QStringLiteral("show"), data("good.pbk"), QStringLiteral("2")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("Puzzle #2 of 2: Small one\n")));
    }

    void check_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("report");
        QTest::newRow("good") << data("good.pbk") << 0
                              << QStringLiteral("2 puzzles, no problems found");
        QTest::newRow("header only") << data("headeronly.pbk") << 0 << QStringLiteral("0 puzzles");
        QTest::newRow("misplaced")
            << data("misplaced.pbk") << 1
            << QStringLiteral("word 1 \"AGMA\": the grid does not spell it at "
                              "(2,1)-(5,2)\npuzzle #1 at byte 100: word 2 "
                              "\"BERTHS\": its cells (30,3)-(8,8) lie outside "
                              "the 8 x 8 grid");
        QTest::newRow("truncated")
            << data("truncated.pbk") << 1
            << QStringLiteral("puzzle #2 at byte 1249: the record does not end "
                              "with a separator");
        QTest::newRow("not a book") << data("notabook.pbk") << 1 << QStringLiteral("puzzle #1");
    }
    void check()
    {
        QFETCH(QString, book);
        QFETCH(int, code);
        QFETCH(QString, report);
        const Run r = vexbook({QStringLiteral("check"), book});
        QCOMPARE(r.code, code);
        QVERIFY2(r.out.contains(report), qPrintable(r.out));
        QCOMPARE(r.err.isEmpty(), code == 0);
    }

    void repeatedWordsAreReported()
    {
        // DOG runs along row 1 and again down column 4.
        const QString book = m_dir.filePath(QStringLiteral("twice.pbk"));
        test::writeBook(book, {test::record("DOGD\nXXXO\nXXXG", {{"DOG", 1, 1, 1, 3}})});
        const Run r = vexbook({QStringLiteral("check"), book});
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.contains(QStringLiteral("word 1 \"DOG\": the grid holds it at 2 places")));
    }

    void generateIsRepeatable()
    {
        auto generate = [&](const QString &name, const QStringList &more) {
            const QString book = m_dir.filePath(name);
            const Run r = vexbook(QStringList{QStringLiteral("generate"), book,
                                              QStringLiteral("--seed"), QStringLiteral("42"),
                                              QStringLiteral("--count"), QStringLiteral("3")} +
                                  more);
            if (r.code != 0)
                qWarning("%s", qPrintable(r.err));
            return QFile::exists(book) ? test::readAll(book) : QByteArray();
        };
        const QByteArray a = generate(QStringLiteral("a.pbk"), {});
        QVERIFY(!a.isEmpty());
        QCOMPARE(generate(QStringLiteral("b.pbk"), {}), a);
        QVERIFY(generate(QStringLiteral("c.pbk"), {QStringLiteral("--numbers")}) != a);

        const QString book = m_dir.filePath(QStringLiteral("a.pbk"));
        const Run list = vexbook({QStringLiteral("list"), book, QStringLiteral("--json")});
        const QJsonArray rows = QJsonDocument::fromJson(list.out.toUtf8()).array();
        QCOMPARE(rows.size(), 3);
        // The defaults: 12 x 12 at low density is 144 / 9 = 16 words.
        QCOMPARE(rows[2].toObject()[QStringLiteral("word_count")].toInt(), 16);
        QCOMPARE(rows[2].toObject()[QStringLiteral("width")].toInt(), 12);

        const Run any = vexbook(
            {QStringLiteral("generate"), m_dir.filePath(QStringLiteral("d.pbk")),
             QStringLiteral("--complexity"), QStringLiteral("any"), QStringLiteral("--width"),
             QStringLiteral("25"), QStringLiteral("--density"), QStringLiteral("high")});
        QCOMPARE(any.code, 0);
    }

    void buildFromWords()
    {
        const QString words = m_dir.filePath(QStringLiteral("words.txt"));
        test::writeAll(words, "Hello, world! Hello again.\nsupercalifragilistic fits nowhere\n");
        const QString book = m_dir.filePath(QStringLiteral("words.pbk"));
        Run r = vexbook({QStringLiteral("build"), book, QStringLiteral("--words"), words,
                         QStringLiteral("--width"), QStringLiteral("8"), QStringLiteral("--height"),
                         QStringLiteral("8"), QStringLiteral("--seed"), QStringLiteral("3")});
        QCOMPARE(r.code, 0);
        r = vexbook({QStringLiteral("show"), book, QStringLiteral("1"), QStringLiteral("--json")});
        QStringList texts;
        for (const QJsonValue &w :
             QJsonDocument::fromJson(r.out.toUtf8()).object()[QStringLiteral("words")].toArray())
            texts << w.toObject()[QStringLiteral("text")].toString();
        texts.sort();
        QCOMPARE(texts, (QStringList{"AGAIN", "FITS", "HELLO", "NOWHERE", "WORLD"}));

        // A word that cannot be placed is named on stderr: NOWHERE is 7 letters long, and in
        // an 8 x 8 grid with 16 crowded words some will not fit.
        test::writeAll(words, "aaaaaaa bbbbbbb ccccccc ddddddd eeeeeee fffffff ggggggg hhhhhhh "
                              "iiiiiii jjjjjjj kkkkkkk lllllll mmmmmmm nnnnnnn ooooooo ppppppp "
                              "qqqqqqq rrrrrrr");
        r = vexbook({QStringLiteral("build"), book, QStringLiteral("--words"), words,
                     QStringLiteral("--width"), QStringLiteral("8"), QStringLiteral("--height"),
                     QStringLiteral("8"), QStringLiteral("--complexity"), QStringLiteral("low")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.contains(QStringLiteral("no place for")), qPrintable(r.err));
    }

    void buildRequireAll_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("crowded, every word placed")
            << QByteArray("apple berry cherry damson elder fig grape guava kiwi lemon lime mango")
            << 0 << QString();
        QTest::newRow("a word inside another")
            << QByteArray("table dog tab") << 1
            << QStringLiteral("these words lie inside other words of the list, so no puzzle "
                              "can show them only once: TAB");
        QTest::newRow("too many for the grid")
            << QByteArray("apricot avocado coconut currant kumquat mandarin mulberry rambutan "
                          "satsuma tangelo cowberry bilberry physalis tamarind")
            << 1 << QStringLiteral("tries held every word; the last try found no place for");
    }
    void buildRequireAll()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString words = m_dir.filePath(QStringLiteral("all.txt"));
        test::writeAll(words, text);
        const QString book = m_dir.filePath(QStringLiteral("all.pbk"));
        QFile::remove(book);
        const QStringList args{QStringLiteral("build"),        book,
                               QStringLiteral("--words"),      words,
                               QStringLiteral("--width"),      QStringLiteral("9"),
                               QStringLiteral("--height"),     QStringLiteral("9"),
                               QStringLiteral("--count"),      QStringLiteral("5"),
                               QStringLiteral("--complexity"), QStringLiteral("low"),
                               QStringLiteral("--seed"),       QStringLiteral("5")};
        const Run r = vexbook(args + QStringList{QStringLiteral("--require-all")});
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        if (code != 0) {
            QVERIFY(!QFile::exists(book)); // the book this run made goes again
            return;
        }
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        const Run list = vexbook({QStringLiteral("list"), book, QStringLiteral("--json")});
        const QJsonArray rows = QJsonDocument::fromJson(list.out.toUtf8()).array();
        QCOMPARE(rows.size(), 5);
        for (const QJsonValue &row : rows)
            QCOMPARE(row.toObject()[QStringLiteral("word_count")].toInt(), 12);
        QCOMPARE(vexbook({QStringLiteral("check"), book}).code, 0);
        // Without the demand the same list leaves words out now and then.
        QFile::remove(book);
        QVERIFY(vexbook(args).err.contains(QStringLiteral("no place for")));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString good = data("good.pbk");
        const QString missing = QStringLiteral("/nonexistent/missing.pbk");
        QTest::newRow("no command") << QStringList{} << 2 << QStringLiteral("usage");
        QTest::newRow("unknown command")
            << QStringList{"frobnicate"} << 2 << QStringLiteral("unknown command");
        QTest::newRow("unknown option")
            << QStringList{"list", good, "--fast"} << 2 << QStringLiteral("unknown option --fast");
        QTest::newRow("no book") << QStringList{"list"} << 2
                                 << QStringLiteral("list takes one book");
        QTest::newRow("puzzle zero")
            << QStringList{"show", good, "0"} << 2 << QStringLiteral("1 or more");
        QTest::newRow("puzzle past the end")
            << QStringList{"show", good, "3"} << 1 << QStringLiteral("no puzzle #3");
        QTest::newRow("width too large") << QStringList{"generate", "x.pbk", "--width", "26"} << 2
                                         << QStringLiteral("--width must be");
        QTest::newRow("bad density") << QStringList{"generate", "x.pbk", "--density", "thick"} << 2
                                     << QStringLiteral("--density must be");
        QTest::newRow("missing value") << QStringList{"generate", "x.pbk", "--seed"} << 2
                                       << QStringLiteral("--seed needs a value");
        QTest::newRow("build without words")
            << QStringList{"build", "x.pbk"} << 2 << QStringLiteral("--words");
        QTest::newRow("missing book")
            << QStringList{"list", missing} << 1 << QStringLiteral("no such file");
        QTest::newRow("not a book")
            << QStringList{"show", data("notabook.pbk"), "1"} << 1 << QStringLiteral("separator");
        QTest::newRow("missing dictionary")
            << QStringList{"generate", "never.pbk", "--dictionary", "/nonexistent/dictiona.ry"} << 1
            << QStringLiteral("no dictionary");
        QTest::newRow("missing picture")
            << QStringList{"generate", "never.pbk", "--picture", "/nonexistent.bmp"} << 1
            << QStringLiteral("no such picture");
        QTest::newRow("title too long")
            << QStringList{"generate", "never.pbk", "--title", QString(101, u'x')} << 2
            << QStringLiteral("longer than 100");
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        QDir::setCurrent(m_dir.path());
        const Run r = vexbook(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.pbk"))));
    }
};

QTEST_GUILESS_MAIN(TestVexbook)
#include "tst_vexbook.moc"
