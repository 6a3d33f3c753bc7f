/*
 * Tests the word-list rules that need no GUI: which bytes count as word characters, how free text
 * becomes puzzle words, how a typed word is judged and trimmed, how many words a crowded grid
 * gets, and how a text file's bytes are decoded into single-byte text. Each *_data slot builds a
 * table whose rows run one by one through the slot of the same name, which fetches the columns by
 * name and makes one comparison.
 */
#include "core/building/wordlist.h"
#include "core/storage/codepage.h"

#include <QTest>

using namespace vx;

class TestWordList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordCharacters()
    {
        QString word;
        // Each byte value from 0 to 255 is tried, and the accepted ones are written out as text so
        // that a failing compare shows exactly which codes differ.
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
        // Above 127 only these three runs are accepted, so 215–216 and 247–248 fall in the gaps
        // and must be rejected like every unlisted code.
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
        // Words come back upper-cased in first-seen order, and later repeats are dropped: the
        // second Hello adds nothing.
        QTest::newRow("punctuation and repeats")
            << QByteArray("Hello, world! Hello again.") << 15 << 15
            << QList<QByteArray>{"HELLO", "WORLD", "AGAIN"};
        QTest::newRow("apostrophe joins")
            << QByteArray("don't can't") << 15 << 15 << QList<QByteArray>{"DONT", "CANT"};
        QTest::newRow("line breaks end words") << QByteArray("one\r\ntwo\nsix\rten") << 15 << 15
                                               << QList<QByteArray>{"ONE", "TWO", "SIX", "TEN"};
        // Words under three letters are dropped, so only THE is left.
        QTest::newRow("short words go")
            << QByteArray("a an the") << 15 << 15 << QList<QByteArray>{"THE"};
        QTest::newRow("tab does not end a word")
            << QByteArray("cat\tdog") << 15 << 15 << QList<QByteArray>{"CATDOG"};
        // The longest word kept is one shorter than the grid's larger side: in 15 x 15, 14 letters
        // stay and 15 go; in 10 x 12 below, 11 stay and 12 go.
        QTest::newRow("14 kept, 15 dropped in 15 x 15")
            << QByteArray("abcdefghijklmn abcdefghijklmno") << 15 << 15
            << QList<QByteArray>{"ABCDEFGHIJKLMN"};
        QTest::newRow("long enough for one side") << QByteArray("abcdefghijk abcdefghijkl") << 10
                                                  << 12 << QList<QByteArray>{"ABCDEFGHIJK"};
        // Both spellings upper-case to the same bytes, so the second is a repeat and one word is
        // left.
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
        // A typed word may be as long as the larger side, unlike parsed text: 12 letters pass in
        // the 10 x 12 grid used below, and 13 are TooLarge.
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
        // CheckTypedWord edits typed in place, removing spaces whatever the verdict while keeping
        // letter case; " new york" becomes "newyork", a case-blind duplicate of NEWYORK.
        QCOMPARE(int(CheckTypedWord(typed, {"CAT", "NEWYORK"}, 10, 12)), verdict);
        QCOMPARE(typed, stored);
    }

    void crowdedGrids()
    {
        QCOMPARE(CrowdedWordCount(15, 15), 32); // 35 words ask, 32 do not
        QCOMPARE(CrowdedWordCount(12, 12), 21);
        QCOMPARE(CrowdedWordCount(8, 8), 9);
    }

    void textFileEncodings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("text"); // empty: refused
        QTest::newRow("plain") << QByteArray("plain") << QByteArray("plain");
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac")
                               << QByteArray("caf\xe9 \x80");
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbfword") << QByteArray("word");
        // Bytes that are not valid UTF-8 and carry no mark are kept unchanged as code-page text.
        QTest::newRow("windows-1252") << QByteArray("caf\xe9") << QByteArray("caf\xe9");
        QTest::newRow("not in the code page") << QByteArray("\xd0\x96uk") << QByteArray("?uk");
        QTest::newRow("utf-16 little-endian")
            << QByteArray("\xff\xfe\x63\x00\x61\x00\x66\x00\xe9\x00\xac\x20", 12)
            << QByteArray("caf\xe9\x80");
        QTest::newRow("utf-16 big-endian")
            << QByteArray("\xfe\xff\x00\x64\x00\x6f\x00\x67", 8) << QByteArray("dog");
        // Refusals: UTF-16 with an odd byte count or an unpaired surrogate, invalid UTF-8 after a
        // UTF-8 mark, and UTF-32, whose mark starts with the UTF-16 little-endian mark.
        QTest::newRow("utf-16 cut in a character")
            << QByteArray("\xff\xfe\x63\x00\x61", 5) << QByteArray();
        QTest::newRow("utf-16 lone surrogate")
            << QByteArray("\xff\xfe\x00\xd8\x61\x00", 6) << QByteArray();
        QTest::newRow("utf-8 mark on bad utf-8")
            << QByteArray("\xef\xbb\xbf\xe9t\xe9") << QByteArray();
        QTest::newRow("utf-32") << QByteArray("\xff\xfe\x00\x00\x61\x00\x00\x00", 8)
                                << QByteArray();
    }
    void textFileEncodings()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, text);
        const Result<QByteArray> decoded = decodeTextFile(file);
        // Because an empty expected text means refusal, no row can expect a successful decode to
        // empty text. A refusal must also carry a non-empty detail.
        QCOMPARE(decoded.ok(), !text.isEmpty());
        if (decoded.ok())
            QCOMPARE(decoded.value(), text);
        else
            QVERIFY(!decoded.error().detail.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
