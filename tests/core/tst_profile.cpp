#include "bookfixture.h"
#include "storage/profile.h"
#include "storage/recentbooks.h"
#include "storage/settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vx;

namespace
{

struct MissingCall {
    bool sound;
    QString text;
    QString title;
};

} // namespace

class TestProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAreWrittenInOrder()
    {
        QTemporaryDir dir;
        Profile profile(dir.path());
        QVERIFY(WriteDefaultSettings(profile, 15360, 11520));
        const QString expected = QStringLiteral("[Paths]\n"
                                                "PBKPath=%1\n"
                                                "WAVPath=%1\n"
                                                "\n"
                                                "[Options]\n"
                                                "Circling Method=2\n"
                                                "Get Puzzle At Beg=False\n"
                                                "Show Stats=True\n"
                                                "Drag and Drop=False\n"
                                                "Show Picture=True\n"
                                                "\n"
                                                "[Fonts]\n"
                                                "Puzzle Font=MS Sans Serif\n"
                                                "\n"
                                                "[Sound]\n"
                                                "On/Off=True\n"
                                                "Program Load=WELCOME.WAV\n"
                                                "Program Unload=THANKYOU.WAV\n"
                                                "Letter Click=LOWBEEP.WAV\n"
                                                "Puzzle Finish=PUZZLEDN.WAV\n"
                                                "Puzzle Built=BUILDDON.WAV\n"
                                                "\n"
                                                "[Timer]\n"
                                                "On/Off=True\n"
                                                "Timer Amount=30\n"
                                                "Timer Method=2\n"
                                                "Clock View=True\n"
                                                "\n"
                                                "[Build]\n"
                                                "Puzzle Width=12\n"
                                                "Puzzle Height=12\n"
                                                "Puzzle Type=1\n"
                                                "Word Density=3\n"
                                                "Puzzle Complexity=1\n"
                                                "\n"
                                                "[Printing]\n"
                                                "Printer Font=Arial\n"
                                                "\n"
                                                "[Desktop]\n"
                                                "Form State=2\n"
                                                "Form Width=15360\n"
                                                "Form Height=11520\n"
                                                "Form Top=0\n"
                                                "Form Left=0\n"
                                                "Toolbar=True\n"
                                                "Status Bar=True\n")
                                     .arg(dir.path());
        auto lines = [](const QString &text) {
            return text.split(u'\n', Qt::SkipEmptyParts);
        };
        const QString written = QString::fromLatin1(test::readAll(profile.path())).remove(u'\r');
        QCOMPARE(lines(written), lines(expected));
        // Rewriting keys does not make the file grow.
        for (int i = 0; i < 5; ++i)
            QVERIFY(profile.WriteInt("Options", "Circling Method", 2));
        QCOMPARE(QString::fromLatin1(test::readAll(profile.path())).remove(u'\r'), written);
        QCOMPARE(QFileInfo(profile.path()).fileName(), QStringLiteral("kv20.ini"));

        // Load defaults differ from file defaults in places.
        const Settings s = LoadSettings(profile);
        QCOMPARE(s.BookDir, dir.path());
        QCOMPARE(s.OpenAtStart, false);
        QCOMPARE(s.BuildComplexity, qint16(1));
        QCOMPARE(s.EventWave[2], QString()); // "Word Find" has no sound in a new file
        QCOMPARE(s.EventWave[3], QStringLiteral("PUZZLEDN.WAV"));
        QCOMPARE(s.PuzzleFontSize, 9.75);
    }

    void loadDefaultsForAnEmptyFile()
    {
        QTemporaryDir dir;
        Profile profile(dir.path());
        QVERIFY(profile.create());
        const Settings s = LoadSettings(profile);
        QCOMPARE(s.BookDir, dir.path());
        QCOMPARE(s.WaveDir, dir.path());
        QCOMPARE(s.CirclingMethod, qint16(2));
        QCOMPARE(s.OpenAtStart, true);
        QCOMPARE(s.DragDropOn, false);
        QCOMPARE(s.FontFlag, true);
        QCOMPARE(s.PuzzleFontName, QStringLiteral("MS Sans Serif"));
        QCOMPARE(s.EventWave[0], QStringLiteral("WELCOME.WAV"));
        QCOMPARE(s.EventWave[1], QStringLiteral("THANKYOU.WAV"));
        QCOMPARE(s.EventWave[3], QString());
        QCOMPARE(s.EventWave[6], QStringLiteral("LOWBEEP.WAV"));
        QCOMPARE(s.TimerAmount, qint16(30));
        QCOMPARE(s.PrinterFontName, QStringLiteral("Arial"));
        QCOMPARE(s.BuildComplexity, qint16(3)); // written as 1 into a new file, read as 3
        QCOMPARE(s.BuildDensity, qint16(3));
    }

    void namesMatchWithoutCase()
    {
        QTemporaryDir dir;
        test::writeAll(dir.filePath(QStringLiteral("KV20.INI")),
                       "[OPTIONS]\r\nget puzzle at beg=true\r\n[fonts]\r\nPUZZLE FONT=Serif\r\n");
        Profile profile(dir.path());
        QCOMPARE(QFileInfo(profile.path()).fileName(), QStringLiteral("KV20.INI"));
        QVERIFY(profile.ReadBool("Options", "Get Puzzle At Beg", false));
        QCOMPARE(profile.ReadString("Fonts", "Puzzle Font", "x"), QByteArray("Serif"));
        // The menu spells the key differently; it is the same key.
        QVERIFY(profile.WriteBool("Options", "Get Puzzle at Beg", false));
        QVERIFY(!profile.ReadBool("Options", "Get Puzzle At Beg", true));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("KV20.INI")});
        QCOMPARE(test::readAll(profile.path()).count("uzzle at"), 1);
    }

    void booleans_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("read");
        QTest::newRow("True") << QByteArray("True") << true;
        QTest::newRow("TRUE spaced") << QByteArray("  TRUE  ") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("yes") << QByteArray("yes") << false;
        QTest::newRow("1") << QByteArray("1") << false;
        QTest::newRow("-1") << QByteArray("-1") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void booleans()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, read);
        QTemporaryDir dir;
        test::writeAll(dir.filePath(QStringLiteral("kv20.ini")),
                       "[Options]\nShow Stats=" + stored + "\n");
        QCOMPARE(Profile(dir.path()).ReadBool("Options", "Show Stats", true), read);
    }

    void integers_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QByteArray("25") << 25 << true;
        QTest::newRow("negative") << QByteArray("-7") << -7 << true;
        QTest::newRow("spaced") << QByteArray(" 14 ") << 14 << true;
        QTest::newRow("top of range") << QByteArray("32767") << 32767 << true;
        QTest::newRow("above range") << QByteArray("32768") << 12 << false;
        QTest::newRow("far below") << QByteArray("-99999") << 12 << false;
        QTest::newRow("words") << QByteArray("twelve") << 12 << false;
        QTest::newRow("trailing junk") << QByteArray("12abc") << 12 << false;
        QTest::newRow("empty") << QByteArray("") << 12 << false;
    }
    void integers()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, read);
        QFETCH(bool, valid);
        QTemporaryDir dir;
        test::writeAll(dir.filePath(QStringLiteral("kv20.ini")),
                       "[Build]\nPuzzle Width=" + stored + "\n");
        Profile profile(dir.path());
        bool ok = !valid;
        QCOMPARE(int(profile.ReadInt("Build", "Puzzle Width", 12, &ok)), read);
        QCOMPARE(ok, valid);
        QStringList invalid;
        QCOMPARE(int(LoadSettings(profile, &invalid).GridWidth), read);
        QCOMPARE(invalid.isEmpty(), valid);
    }

    void textFieldsAreFixedWidth()
    {
        QTemporaryDir dir;
        const QByteArray longPath = "/" + QByteArray(70, 'p');
        test::writeAll(dir.filePath(QStringLiteral("kv20.ini")),
                       "[Paths]\nPBKPath=" + longPath +
                           "\n[Sound]\nErrors=" + QByteArray(130, 'e') + "\nWord Find=   \n");
        Profile profile(dir.path());
        QCOMPARE(profile.ReadString("Sound", "Errors", {}).size(), 127); // the read buffer
        const Settings s = LoadSettings(profile);
        QCOMPARE(s.BookDir, QString::fromLatin1(longPath.left(64)));
        QCOMPARE(s.EventWave[7].size(), 64);
        QCOMPARE(s.EventWave[2], QString());
    }

    void writesAndClamps()
    {
        QTemporaryDir dir;
        Profile profile(dir.path());
        QVERIFY(profile.create());
        QVERIFY(profile.WriteInt("Desktop", "Form Width", 40000));
        QVERIFY(profile.WriteInt("Desktop", "Form Left", -40000));
        QVERIFY(profile.WriteString("Sound", "Errors", "two\nlines"));
        QCOMPARE(profile.ReadInt("Desktop", "Form Width", 0), qint16(32767));
        QCOMPARE(profile.ReadInt("Desktop", "Form Left", 0), qint16(-32768));
        QCOMPARE(profile.ReadString("Sound", "Errors", {}), QByteArray("two lines"));
        QVERIFY(WriteText(profile, "Fonts", "Puzzle Font", QStringLiteral("Caf\u00e9")));
        QCOMPARE(test::readAll(profile.path()).count("Caf\xe9"), 1); // Windows-1252 on disk
        QCOMPARE(ReadText(profile, "Fonts", "Puzzle Font", {}), QStringLiteral("Caf\u00e9"));
    }

    void missingFile()
    {
        QTemporaryDir dir;
        Profile profile(dir.path());
        QList<MissingCall> calls;
        profile.setMissingHandler([&](bool sound, const QString &text, const QString &title) {
            calls.append({sound, text, title});
        });
        QCOMPARE(profile.ReadBool("Options", "Show Stats", true), false);
        QCOMPARE(profile.ReadInt("Timer", "Timer Amount", 30), qint16(0));
        QCOMPARE(profile.ReadString("Fonts", "Puzzle Font", "Arial"), QByteArray());
        QCOMPARE(profile.WriteBool("Options", "Show Stats", true), false);
        QCOMPARE(profile.WriteString("Desktop", "Toolbar", "True"), false);
        QVERIFY(!profile.exists()); // the accessors never create the file
        QCOMPARE(calls.size(), 5);
        QCOMPARE(calls[0].sound, false); // ReadBool plays no sound
        QCOMPARE(calls[1].sound, true);
        QCOMPARE(calls[0].title, QStringLiteral("INI file missing"));
        QCOMPARE(calls[0].text, QStringLiteral("The file KV20.INI could not be found in the ") +
                                    dir.path() +
                                    QStringLiteral(" directory.\nA default file will be created."));
    }

    // Something that is not an ordinary settings file where the file should be: a FIFO would
    // hang the reader, a link to a device never ends, a huge file costs minutes. Reads give
    // the defaults, writes leave it alone, and load() says why.
    void profileThatCannotBeUsed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder"
                                << "it is a folder, not a file";
        QTest::newRow("FIFO") << "fifo"
                              << "it is a FIFO, not a file";
        QTest::newRow("link to a device") << "device"
                                          << "it is a device, not a file";
        QTest::newRow("too large") << "large"
                                   << "it is larger than 256 KB";
    }
    void profileThatCannotBeUsed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kv20.ini"));
        QByteArray large;
        if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kv20.ini")));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == "device") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        } else {
            // Well-formed, only far too long: one section after another.
            for (int i = 0; large.size() <= Profile::kMaxSize; ++i)
                large += "[Section " + QByteArray::number(i) + "]\nTimer Amount=5\n";
            large = "[Timer]\nTimer Amount=10\n" + large;
            test::writeAll(file, large);
        }
        Profile profile(dir.path());
        QCOMPARE(profile.load(), reason);
        QCOMPARE(profile.ReadInt("Timer", "Timer Amount", 30), qint16(30));
        QCOMPARE(profile.ReadString("Fonts", "Puzzle Font", "Arial"), QByteArray("Arial"));
        QCOMPARE(LoadSettings(profile).TimerAmount, qint16(30));
        QVERIFY(!profile.WriteInt("Timer", "Timer Amount", 10));
        const QFileInfo after(file);
        if (kind == "device")
            QCOMPARE(after.symLinkTarget(), QStringLiteral("/dev/zero"));
        else if (kind == "large")
            QCOMPARE(test::readAll(file), large);
        else
            QCOMPARE(after.isDir(), kind == "folder");
        QCOMPARE(Profile::unusableText(profile.path(), reason),
                 QStringLiteral("The file KV20.INI in the ") + dir.path() +
                     QStringLiteral(" directory cannot be used:\n") + reason +
                     QStringLiteral(".\nThe program goes on with its default settings\nand "
                                    "leaves the file as it is."));

        // Once an ordinary file takes its place, it is read.
        QVERIFY(kind == "folder" ? QDir(dir.path()).rmdir(QStringLiteral("kv20.ini"))
                                 : QFile::remove(file));
        test::writeAll(file, "[Timer]\nTimer Amount=12\n");
        QCOMPARE(profile.load(), QString());
        QCOMPARE(profile.ReadInt("Timer", "Timer Amount", 30), qint16(12));
    }

    void unwritableProgramDirectory()
    {
        QTemporaryDir dir;
        test::writeAll(dir.filePath(QStringLiteral("file")), "x");
        Profile profile(dir.filePath(QStringLiteral("file"))); // a file, not a folder
        QVERIFY(!WriteDefaultSettings(profile, 100, 100));
        QVERIFY(!profile.exists());
    }
    // The list of recent books: kept only what reads back whole, and no word about a
    // missing profile (the start reports that once already).
    void recentBooksEdges()
    {
        QTemporaryDir dir;
        Profile profile(dir.path());
        int missing = 0;
        profile.setMissingHandler([&](bool, const QString &, const QString &) { ++missing; });
        // Without a profile the list holds for this run only.
        QCOMPARE(recentbooks::add(profile, "/books/a.pbk"), QStringList{"/books/a.pbk"});
        QVERIFY(recentbooks::read(profile).isEmpty());
        QCOMPARE(missing, 0);
        QVERIFY(WriteDefaultSettings(profile, 15360, 11520));
        const QString longPath = "/" + QString(recentbooks::kMaxPathBytes, 'x') + ".pbk";
        recentbooks::add(profile, "/books/a.pbk");
        QCOMPARE(recentbooks::add(profile, longPath), QStringList{"/books/a.pbk"});
        QCOMPARE(recentbooks::add(profile, "/books/./b.pbk"),
                 (QStringList{"/books/b.pbk", "/books/a.pbk"}));
        QCOMPARE(recentbooks::read(profile), (QStringList{"/books/b.pbk", "/books/a.pbk"}));
        QCOMPARE(recentbooks::read(Profile(dir.path())),
                 (QStringList{"/books/b.pbk", "/books/a.pbk"}));
        QCOMPARE(recentbooks::remove(profile, "/books/a.pbk"), QStringList{"/books/b.pbk"});
        QCOMPARE(recentbooks::read(profile), QStringList{"/books/b.pbk"});
        QCOMPARE(missing, 0);
    }
};

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
