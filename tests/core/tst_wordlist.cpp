#include "building/wordlist.h"
#include "storage/codepage.h"

#include <QTest>

using namespace vx;

class TestWordList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordCharacters()
    {
        QString word;
        for (int code = 0; code < 256; ++code) {
            if (IsWordChar(static_cast<char>(code)))
                word += QStringLiteral("%1 ").arg(code);
        }
        QString expected;
        auto range = [&](int from, int to) {
            for (int c = from; c <= to; ++c)
                expected += QStringLiteral("%1 ").arg(c);
        };
        range('0', '9');
        range('A', 'Z');
        range('a', 'z');
        range(192, 214);
        range(217, 246);
        range(249, 255);
        QCOMPARE(word, expected);
    }

    void textWords_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<QByteArray>>("words");
        QTest::newRow("punctuation and repeats")
            << QByteArray("Hello, world! Hello again.") << 15 << 15
            << QList<QByteArray>{"HELLO", "WORLD", "AGAIN"};
        QTest::newRow("apostrophe joins")
            << QByteArray("don't can't") << 15 << 15 << QList<QByteArray>{"DONT", "CANT"};
        QTest::newRow("line breaks end words") << QByteArray("one\r\ntwo\nsix\rten") << 15 << 15
                                               << QList<QByteArray>{"ONE", "TWO", "SIX", "TEN"};
        QTest::newRow("short words go")
            << QByteArray("a an the") << 15 << 15 << QList<QByteArray>{"THE"};
        QTest::newRow("tab does not end a word")
            << QByteArray("cat\tdog") << 15 << 15 << QList<QByteArray>{"CATDOG"};
        QTest::newRow("14 kept, 15 dropped in 15 x 15")
            << QByteArray("abcdefghijklmn abcdefghijklmno") << 15 << 15
            << QList<QByteArray>{"ABCDEFGHIJKLMN"};
        QTest::newRow("long enough for one side") << QByteArray("abcdefghijk abcdefghijkl") << 10
                                                  << 12 << QList<QByteArray>{"ABCDEFGHIJK"};
        QTest::newRow("accents") << QByteArray("caf\xe9 Caf\xc9") << 15 << 15
                                 << QList<QByteArray>{"CAF\xc9"};
        QTest::newRow("no trailing separator")
            << QByteArray("last") << 15 << 15 << QList<QByteArray>{"LAST"};
    }
    void textWords()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QList<QByteArray>, words);
        QCOMPARE(ParseTextWords(text, width, height), words);
    }

    void typedWords_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QByteArray>("stored");
        const QList<QByteArray> accepted{"CAT", "NEWYORK"};
        QTest::newRow("too short")
            << QByteArray("ab") << int(TypedWordVerdict::TooShort) << QByteArray("ab");
        QTest::newRow("spaces do not count")
            << QByteArray(" a b ") << int(TypedWordVerdict::TooShort) << QByteArray("ab");
        QTest::newRow("duplicate in another case")
            << QByteArray("Cat") << int(TypedWordVerdict::Duplicate) << QByteArray("Cat");
        QTest::newRow("fits the height")
            << QByteArray("abcdefghijkl") << int(TypedWordVerdict::Accept)
            << QByteArray("abcdefghijkl");
        QTest::newRow("fits nowhere")
            << QByteArray("abcdefghijklm") << int(TypedWordVerdict::TooLarge)
            << QByteArray("abcdefghijklm");
        QTest::newRow("duplicate once spaces go")
            << QByteArray(" new york") << int(TypedWordVerdict::Duplicate) << QByteArray("newyork");
        QTest::newRow("duplicate with odd spaces")
            << QByteArray("NewY ork") << int(TypedWordVerdict::Duplicate) << QByteArray("NewYork");
        QTest::newRow("spaces removed") << QByteArray(" new jersey ")
                                        << int(TypedWordVerdict::Accept) << QByteArray("newjersey");
    }
    void typedWords()
    {
        QFETCH(QByteArray, typed);
        QFETCH(int, verdict);
        QFETCH(QByteArray, stored);
        QCOMPARE(int(CheckTypedWord(typed, {"CAT", "NEWYORK"}, 10, 12)), verdict);
        QCOMPARE(typed, stored);
    }

    void crowdedGrids()
    {
        QCOMPARE(CrowdedWordCount(15, 15), 32); // 35 words ask, 32 do not
        QCOMPARE(CrowdedWordCount(12, 12), 21);
        QCOMPARE(CrowdedWordCount(8, 8), 9);
    }

    void textFilesInUtf8()
    {
        QCOMPARE(textFileToAnsi("plain"), QByteArray("plain"));
        QCOMPARE(textFileToAnsi("caf\xc3\xa9 \xe2\x82\xac"), QByteArray("caf\xe9 \x80"));
        QCOMPARE(textFileToAnsi("\xef\xbb\xbfword"), QByteArray("word"));
        QCOMPARE(textFileToAnsi("caf\xe9"), QByteArray("caf\xe9")); // already Windows-1252
        QCOMPARE(textFileToAnsi("\xd0\x96uk"), QByteArray("?uk"));  // not in the code page
    }
};

QTEST_GUILESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
