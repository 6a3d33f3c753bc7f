#include "bookfixture.h"
#include "core/building/dictionary.h"
#include "core/building/randomsource.h"
#include "testpaths.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace vx;

namespace
{

// A dictionary whose drawable lines follow a first line, with the 20-byte margin after.
Dictionary dictionary(const QByteArray &lines)
{
    return Dictionary::fromBytes("HEADER LINE\r\n" + lines + "zzzzzzzzzzzzzzzzzzzzzzzzz\r\n")
        .value();
}

} // namespace

class TestDictionary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suffixRules_data()
    {
        QTest::addColumn<QByteArray>("stem");
        QTest::addColumn<char>("flag");
        QTest::addColumn<QByteArray>("word");
        auto row = [](const char *stem, char flag, const char *word) {
            QTest::addRow("%s/%c", stem, flag) << QByteArray(stem) << flag << QByteArray(word);
        };
        row("CREATE", 'V', "CREATIVE");
        row("ACT", 'V', "ACTIVE");
        row("CREATE", 'N', "CREATION");
        row("CLARIFY", 'N', "CLARIFICATION");
        row("FALL", 'N', "FALLEN");
        row("CREATE", 'X', "CREATIONS");
        row("CLARIFY", 'X', "CLARIFICATIONS");
        row("FALL", 'X', "FALLENS");
        row("TWENTY", 'H', "TWENTIETH");
        row("HUNDRED", 'H', "HUNDREDTH");
        row("QUICK", 'Y', "QUICKLY");
        row("TAKE", 'G', "TAKING");
        row("WALK", 'G', "WALKING");
        row("TAKE", 'J', "TAKINGS");
        row("WALK", 'J', "WALKINGS");
        row("BAKE", 'D', "BAKED");
        row("CARRY", 'D', "CARRIED");
        row("WALK", 'D', "WALKED");
        row("LATE", 'T', "LATEST");
        row("HAPPY", 'T', "HAPPIEST");
        row("TALL", 'T', "TALLEST");
        row("LATE", 'R', "LATER");
        row("HAPPY", 'R', "HAPPIER");
        row("TALL", 'R', "TALLER");
        row("BAKE", 'Z', "BAKERS");
        row("CARRY", 'Z', "CARRIERS");
        row("WALK", 'Z', "WALKERS");
        row("TOY", 'S', "TOIES"); // Y counts as a consonant
        row("FIX", 'S', "FIXES");
        row("BUS", 'S', "BUSES");
        row("BUZZ", 'S', "BUZZES");
        row("BATH", 'S', "BATHES");
        row("WALK", 'S', "WALKS");
        row("HERO", 'S', "HEROS");
        row("LATE", 'P', "LATNESS"); // a final vowel goes before NESS
        row("HAPPY", 'P', "HAPPINESS");
        row("DARK", 'P', "DARKNESS");
        row("DOG", 'M', "DOG'S");
        row("DOG", 'A', "DOG");
        row("DOG", 'B', "DOG");
    }
    void suffixRules()
    {
        QFETCH(QByteArray, stem);
        QFETCH(char, flag);
        QFETCH(QByteArray, word);
        QCOMPARE(ApplySuffix(stem, flag), word);
    }

    void drawsFollowTheRules()
    {
        // Length 5 from WALK/DS: only S gives five letters, and the stem itself never comes.
        Dictionary d = dictionary("walk/DS\r\n");
        RandomSource random(7);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(d.DictionaryWord(5, random).value(), QByteArray("WALKS"));
        // The line after the header only: the header line is never drawn, a lower-case line
        // gives its upper-case form, and the apostrophe of M is always refused.
        Dictionary e = dictionary("Cat/MS\r\n");
        for (int i = 0; i < 50; ++i)
            QCOMPARE(e.DictionaryWord(4, random).value(), QByteArray("CATS"));
        QVERIFY(!e.canYield(5)); // CAT'S
        QVERIFY(!e.canYield(6)); // HEADER
        QVERIFY(e.canYield(4));
    }

    void drawsFavourLinesAfterLongLines()
    {
        // A line is drawn with a probability proportional to the length of the line before it.
        Dictionary d = Dictionary::fromBytes(QByteArray("x\r\n") + QByteArray(58, 'a') +
                                             "\r\nbbbb\r\n" + QByteArray(18, 'c') + "\r\ndddd\r\n" +
                                             QByteArray(30, 'z') + "\r\n")
                           .value();
        RandomSource random(99);
        QMap<QByteArray, int> counts;
        for (int i = 0; i < 20000; ++i)
            ++counts[d.DictionaryWord(4, random).value()];
        QCOMPARE(counts.keys(), (QList<QByteArray>{"BBBB", "DDDD"}));
        const double ratio = double(counts["BBBB"]) / counts["DDDD"];
        QVERIFY2(ratio > 2.7 && ratio < 3.3, qPrintable(QString::number(ratio))); // 60 : 20
    }

    void flagsAreChosenUniformly()
    {
        Dictionary d = dictionary("walk/SDGR\r\n");
        RandomSource random(3);
        QMap<QByteArray, int> counts;
        for (int i = 0; i < 20000 && counts.size() < 5; ++i) {
            const QByteArray word = d.drawCandidate(random);
            if (word.startsWith("WALK") && ++counts[word] == 2000)
                break;
        }
        QCOMPARE(counts.keys(), (QList<QByteArray>{"WALKED", "WALKER", "WALKING", "WALKS"}));
        // When the first form reaches 2000, the others are close behind.
        for (int n : counts)
            QVERIFY2(n > 1700, qPrintable(QString::number(n)));
    }

    void entriesMustBeWords()
    {
        // Every entry of length 4 here holds something a grid cell cannot: a bar, a space, a
        // tab, a hyphen or the separator byte. Only the one real word may come out.
        Dictionary d =
            dictionary("c|t/S\r\nd g/S\r\nt\tp/S\r\nx-y/S\r\n\xff\xff\xff/S\r\ncat/S\r\n");
        RandomSource random(11);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(d.DictionaryWord(4, random).value(), QByteArray("CATS"));
        Dictionary bad = dictionary("c|t/S\r\nd g/S\r\n");
        QVERIFY(!bad.canYield(4));
        QCOMPARE(bad.DictionaryWord(4, random).error().code, ErrorCode::DictionaryUnusable);
    }

    void unusableDictionaries()
    {
        QTemporaryDir dir;
        QCOMPARE(Dictionary::load(dir.filePath(QStringLiteral("dictiona.ry"))).error().code,
                 ErrorCode::DictionaryMissing);
        test::writeAll(dir.filePath(QStringLiteral("empty.ry")), QByteArray());
        QCOMPARE(Dictionary::load(dir.filePath(QStringLiteral("empty.ry"))).error().code,
                 ErrorCode::DictionaryUnusable);
        QCOMPARE(Dictionary::fromBytes("only twenty bytes!\r\n").error().code,
                 ErrorCode::DictionaryUnusable);

        // A length the file cannot give ends with an error instead of drawing forever.
        Dictionary d = dictionary("walk/DS\r\n");
        RandomSource random(1);
        Result<QByteArray> word = d.DictionaryWord(9, random);
        QCOMPARE(word.error().code, ErrorCode::DictionaryUnusable);
        QVERIFY(word.error().detail.contains(QStringLiteral("9 letters")));

        // Escape stops the draws.
        std::atomic<bool> abort{true};
        QCOMPARE(d.DictionaryWord(5, random, [&] { return abort.load(); }).error().code,
                 ErrorCode::Aborted);
    }

    void shippedDictionaryYieldsEveryLength()
    {
        Result<Dictionary> d = Dictionary::load(test::binPath(QStringLiteral("dictiona.ry")));
        QVERIFY2(d.ok(), qPrintable(d.error().detail));
        RandomSource random(5);
        for (int length = 4; length <= 12; ++length) {
            const QByteArray word = d->DictionaryWord(length, random).value();
            QCOMPARE(word.size(), length);
            QVERIFY(!word.contains('\''));
            QCOMPARE(word, word.toUpper());
        }
    }

    void shippedDictionaryHoldsOnlyCommonWords()
    {
        // Every stem and every word a draw can give from it is in the list of common words:
        // no fragments, abbreviations, proper names or made-up inflections.
        QFile listFile(QStringLiteral(VX_COMMONWORDS));
        QVERIFY(listFile.open(QIODevice::ReadOnly));
        QSet<QByteArray> common;
        while (!listFile.atEnd())
            common.insert(listFile.readLine().trimmed());
        QFile shipped(test::binPath(QStringLiteral("dictiona.ry")));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = shipped.readAll().split('\n');
        QVERIFY(lines.size() > 10000);
        static const QRegularExpression roman(
            QStringLiteral("^M{0,3}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$"));
        QSet<QByteArray> forms;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (line.isEmpty())
                continue;
            const qsizetype slash = line.indexOf('/');
            const QByteArray stem = line.left(slash < 0 ? line.size() : slash).toUpper();
            QVERIFY2(slash >= 0 || !roman.match(QString::fromLatin1(stem)).hasMatch(),
                     stem.constData());
            forms.insert(stem);
            for (char flag : line.mid(slash < 0 ? line.size() : slash + 1))
                forms.insert(ApplySuffix(stem, flag));
        }
        for (const QByteArray &form : std::as_const(forms))
            QVERIFY2(common.contains(form.toLower()), form.constData());
        for (const char *odd : {"DD", "DDING", "ASST", "CHGE", "AGRIC", "PIZZ", "DENOM", "TOIES"})
            QVERIFY2(!forms.contains(odd), odd);
    }
};

QTEST_GUILESS_MAIN(TestDictionary)
#include "tst_dictionary.moc"
