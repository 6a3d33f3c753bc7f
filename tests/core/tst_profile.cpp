/*
 * Tests the profile file kv20.ini, which is found whatever the case of its name, and the settings
 * loaded from and written to it. It covers Profile's typed read and write accessors, LoadSettings,
 * ChangeSetting, WriteDefaultSettings and the recent-books list. Each slot makes its own temporary
 * folder, fills the file by hand or through the accessors, then compares what is read back or the
 * raw bytes on disk. The helpers fieldText and change take a SettingField variant, so one data
 * table can drive every setting: a sound event by index, or a pointer to a QString, qint16 or bool
 * member. Besides ordinary values, it covers out-of-range and malformed entries, a missing file,
 * and a file that is a folder, a FIFO, a link to a device or too large.
 */
#include "bookfixture.h"
#include "core/storage/profile.h"
#include "core/storage/recentbooks.h"
#include "core/storage/settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vx;

namespace
{

// Records one call to the profile's missing-file handler: whether a sound was asked for, plus the
// message text and title.
struct MissingCall {
    bool sound;
    QString text;
    QString title;
};

// A setting in memory as the file spells it.
QByteArray fieldText(const Settings &s, const SettingField &field)
{
    // The alternatives are tried in order. The final std::get assumes a bool member and would
    // throw std::bad_variant_access for any other alternative, such as std::monostate, so callers
    // skip those fields. Booleans spell as True or False, numbers in decimal, and text as Latin-1.
    if (const auto *event = std::get_if<SoundEvent>(&field))
        return s.EventWave[static_cast<size_t>(event->index)].toLatin1();
    if (const auto *text = std::get_if<QString Settings::*>(&field))
        return (s.*(*text)).toLatin1();
    if (const auto *number = std::get_if<qint16 Settings::*>(&field))
        return QByteArray::number(s.*(*number));
    return s.*std::get<bool Settings::*>(field) ? "True" : "False";
}

// Changes a setting to the value the file spells as `text`.
void change(const Profile &profile, Settings &s, const SettingField &field, const QByteArray &text)
{
    // The ChangeSetting overload is picked by the variant's alternative, and numbers are parsed
    // with toInt and then narrowed to qint16. A failing QVERIFY here only returns from this
    // helper; the failure is still recorded, but the calling slot carries on.
    if (const auto *event = std::get_if<SoundEvent>(&field))
        QVERIFY(ChangeSetting(profile, s, *event, QString::fromLatin1(text)));
    else if (const auto *str = std::get_if<QString Settings::*>(&field))
        QVERIFY(ChangeSetting(profile, s, *str, QString::fromLatin1(text)));
    else if (const auto *number = std::get_if<qint16 Settings::*>(&field))
        QVERIFY(ChangeSetting(profile, s, *number, static_cast<qint16>(text.toInt())));
    else
        QVERIFY(ChangeSetting(profile, s, std::get<bool Settings::*>(field), text == "True"));
}

} // namespace

// Lets the variant travel in a QTest data column.
Q_DECLARE_METATYPE(vx::SettingField)

class TestProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAreWrittenInOrder()
    {
        QTemporaryDir dir;
        Profile profile(dir.path());
        // The two numbers passed are the form width and height, which appear as Form Width and
        // Form Height under [Desktop].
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
        // Empty lines are dropped here, and CRs are removed from the file before comparing, so the
        // check covers key order and content but not line endings or blank separators.
        auto lines = [](const QString &text) {
            return text.split(u'\n', Qt::SkipEmptyParts);
        };
        const QString written = QString::fromLatin1(test::readAll(profile.path())).remove(u'\r');
        QCOMPARE(lines(written), lines(expected));
        // Rewriting keys does not make the file grow.
        for (int i = 0; i < 5; ++i)
            QVERIFY(profile.WriteInt("Options", "Circling Method", 2));
        // Writing a key's current value leaves the bytes unchanged, so the key is replaced in
        // place rather than appended.
        QCOMPARE(QString::fromLatin1(test::readAll(profile.path())).remove(u'\r'), written);
        QCOMPARE(QFileInfo(profile.path()).fileName(), QStringLiteral("kv20.ini"));

        // Load defaults differ from file defaults in places.
        const Settings s = LoadSettings(profile);
        // BookDir comes from PBKPath, which the new file sets to the profile's own folder.
        QCOMPARE(s.BookDir, dir.path());
        // The written Get Puzzle At Beg=False loads as false, whereas an empty file loads true.
        QCOMPARE(s.OpenAtStart, false);
        // Puzzle Complexity=1 is read as written; an empty file would give 3.
        QCOMPARE(s.BuildComplexity, qint16(1));
        QCOMPARE(s.EventWave[2], QString()); // "Word Find" has no sound in a new file
        QCOMPARE(s.EventWave[3], QStringLiteral("PUZZLEDN.WAV"));
        // No key in the file holds the font size, yet it loads as 9.75.
        QCOMPARE(s.PuzzleFontSize, 9.75);
    }

    // Every setting held in memory, with a value that is not its default: loaded from its
    // key, and written to it, spelled as the program has always spelled it.
    void everySettingRoundTrips_data()
    {
        QTest::addColumn<SettingField>("field");
        QTest::addColumn<QByteArray>("line"); // as the program writes it
        QTest::addColumn<QByteArray>("section");
        using S = Settings;
        // The columns are filled in the order they were declared (field, then line, then section),
        // not in the lambda's argument order.
        const auto row = [](const char *name, SettingField field, const char *section,
                            const char *line) {
            QTest::newRow(name) << field << QByteArray(line) << QByteArray(section);
        };
        row("books", &S::BookDir, "Paths", "PBKPath=/my/books");
        row("sounds", &S::WaveDir, "Paths", "WAVPath=/my/sounds");
        row("circling", &S::CirclingMethod, "Options", "Circling Method=3");
        // Spelled "at Beg", unlike the default file's "At Beg"; keys match without regard to case.
        row("open at start", &S::OpenAtStart, "Options", "Get Puzzle at Beg=False");
        row("statistics", &S::ShowStatsOnLoad, "Options", "Show Stats=False");
        row("drag", &S::DragDropOn, "Options", "Drag and Drop=True");
        row("picture", &S::ShowPictureOn, "Options", "Show Picture=False");
        // FontFlag and Zoom are not in the default file, yet they round-trip under [Options].
        row("font flag", &S::FontFlag, "Options", "Font Flag=False");
        row("zoom", &S::Zoom, "Options", "Zoom=200");
        row("puzzle font", &S::PuzzleFontName, "Fonts", "Puzzle Font=Serif");
        row("sound", &S::SoundOn, "Sound", "On/Off=False");
        // SoundEvent indices 0 to 7 select entries of EventWave; events 2, 4 and 7 have no line in
        // a new default file.
        row("program load", SoundEvent{0}, "Sound", "Program Load=a.wav");
        row("program unload", SoundEvent{1}, "Sound", "Program Unload=b.wav");
        row("word find", SoundEvent{2}, "Sound", "Word Find=c.wav");
        row("puzzle finish", SoundEvent{3}, "Sound", "Puzzle Finish=d.wav");
        row("puzzle start", SoundEvent{4}, "Sound", "Puzzle Start=e.wav");
        row("puzzle built", SoundEvent{5}, "Sound", "Puzzle Built=f.wav");
        row("letter click", SoundEvent{6}, "Sound", "Letter Click=g.wav");
        row("errors", SoundEvent{7}, "Sound", "Errors=h.wav");
        // Sound and Timer each have an On/Off key; only the section tells them apart.
        row("timer", &S::TimerOn, "Timer", "On/Off=False");
        row("timer amount", &S::TimerAmount, "Timer", "Timer Amount=45");
        row("timer method", &S::TimerMethod, "Timer", "Timer Method=1");
        row("clock", &S::ClockView, "Timer", "Clock View=False");
        row("printer font", &S::PrinterFontName, "Printing", "Printer Font=Courier");
        row("width", &S::GridWidth, "Build", "Puzzle Width=20");
        row("height", &S::GridHeight, "Build", "Puzzle Height=18");
        row("type", &S::BuildPuzzleType, "Build", "Puzzle Type=2");
        row("density", &S::BuildDensity, "Build", "Word Density=1");
        row("complexity", &S::BuildComplexity, "Build", "Puzzle Complexity=2");
    }
    void everySettingRoundTrips()
    {
        QFETCH(SettingField, field);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, section);
        // value is the text after the first '=', such as "3" for "Circling Method=3".
        const QByteArray value = line.mid(line.indexOf('=') + 1);

        // Written: the file holds exactly the section and the key line.
        QTemporaryDir dir;
        Profile profile(dir.path());
        // create() leaves an empty file, so after the change it should hold only this key and its
        // section header.
        QVERIFY(profile.create());
        Settings s;
        change(profile, s, field, value);
        // The setting in memory must spell exactly as the file will.
        QCOMPARE(fieldText(s, field), value);
        // CRs and empty lines are dropped, so only the section header and the key line are
        // compared.
        auto lines = [](QByteArray text) {
            QList<QByteArray> out = text.replace("\r", "").split('\n');
            out.removeAll(QByteArray());
            return out;
        };
        QCOMPARE(lines(test::readAll(profile.path())),
                 lines(QByteArray("[") + section + "]\n" + line));

        // Loaded: the key feeds that setting and no other.
        QTemporaryDir emptyDir;
        Profile empty(emptyDir.path());
        QVERIFY(empty.create());
        const Settings defaults = LoadSettings(empty);
        const Settings loaded = LoadSettings(profile);
        QCOMPARE(fieldText(loaded, field), value);
        // Every row's value differs from its default; otherwise the load check could pass without
        // the key ever being read.
        QVERIFY(fieldText(defaults, field) != value);
        // Every other field with a fixed default must load the same as from an empty file; fields
        // are compared with the variant's operator==.
        for (const SettingKey &k : kSettingKeys) {
            // The folders default to the profile's own, which differs between the two.
            if (!std::holds_alternative<std::monostate>(k.field) && k.field != field &&
                k.computed == SettingDefault::Fixed)
                QCOMPARE(fieldText(loaded, k.field), fieldText(defaults, k.field));
        }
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
        // An empty file loads OpenAtStart as true, while a new default file writes False for it.
        QCOMPARE(s.OpenAtStart, true);
        QCOMPARE(s.DragDropOn, false);
        QCOMPARE(s.FontFlag, true);
        QCOMPARE(s.PuzzleFontName, QStringLiteral("MS Sans Serif"));
        QCOMPARE(s.EventWave[0], QStringLiteral("WELCOME.WAV"));
        QCOMPARE(s.EventWave[1], QStringLiteral("THANKYOU.WAV"));
        // Puzzle Finish loads empty without a key, although a new default file writes
        // PUZZLEDN.WAV.
        QCOMPARE(s.EventWave[3], QString());
        QCOMPARE(s.EventWave[6], QStringLiteral("LOWBEEP.WAV"));
        QCOMPARE(s.TimerAmount, qint16(30));
        QCOMPARE(s.PrinterFontName, QStringLiteral("Arial"));
        QCOMPARE(s.BuildComplexity, qint16(3)); // written as 1 into a new file, read as 3
        QCOMPARE(s.BuildDensity, qint16(3));
        // Without a key, Zoom loads as 100.
        QCOMPARE(s.Zoom, qint16(100));
    }

    void namesMatchWithoutCase()
    {
        QTemporaryDir dir;
        // The file name, the section, the key and the value all differ in case from the names
        // asked for; "true" in lower case still reads as true.
        test::writeAll(dir.filePath(QStringLiteral("KV20.INI")),
                       "[OPTIONS]\r\nget puzzle at beg=true\r\n[fonts]\r\nPUZZLE FONT=Serif\r\n");
        Profile profile(dir.path());
        // path() names the file as found on disk, keeping its upper-case name.
        QCOMPARE(QFileInfo(profile.path()).fileName(), QStringLiteral("KV20.INI"));
        QVERIFY(profile.ReadBool("Options", "Get Puzzle At Beg", false));
        QCOMPARE(profile.ReadString("Fonts", "Puzzle Font", "x"), QByteArray("Serif"));
        // The menu spells the key differently; it is the same key.
        QVERIFY(profile.WriteBool("Options", "Get Puzzle at Beg", false));
        QVERIFY(!profile.ReadBool("Options", "Get Puzzle At Beg", true));
        // No second, lower-case file is made beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("KV20.INI")});
        // Both the old and the new spelling contain "uzzle at", so a count of one shows the write
        // replaced the existing key rather than adding another.
        QCOMPARE(test::readAll(profile.path()).count("uzzle at"), 1);
    }

    // Only "true" in any case, with surrounding spaces trimmed, reads as true. Any other text,
    // numbers and an empty value included, reads as false rather than the default true passed in.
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
        // A value that is not a whole 16-bit number after trimming spaces gives the default 12. It
        // is reported through ok and through LoadSettings' list of invalid keys.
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
        // ok starts as the opposite of the expected result, so the check proves ReadInt set it.
        bool ok = !valid;
        QCOMPARE(int(profile.ReadInt("Build", "Puzzle Width", 12, &ok)), read);
        QCOMPARE(ok, valid);
        // LoadSettings collects the keys it could not read, so the list is empty exactly when the
        // value was valid.
        QStringList invalid;
        QCOMPARE(int(LoadSettings(profile, &invalid).GridWidth), read);
        QCOMPARE(invalid.isEmpty(), valid);
    }

    // The puzzle windows' size comes back within the steps the program zooms through,
    // whatever a hand-edited profile holds.
    void zoomIsKeptInRange_data()
    {
        // Values above 400 are clamped to 400, 32767 included. Zero, negative values, values
        // beyond 16 bits and non-numbers give 100.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("a step") << QByteArray("150") << 150;
        QTest::newRow("largest") << QByteArray("400") << 400;
        QTest::newRow("above the largest") << QByteArray("401") << 400;
        QTest::newRow("top of the 16-bit range") << QByteArray("32767") << 400;
        QTest::newRow("zero") << QByteArray("0") << 100;
        QTest::newRow("negative") << QByteArray("-5") << 100;
        QTest::newRow("beyond 16 bits") << QByteArray("100000") << 100;
        QTest::newRow("words") << QByteArray("abc") << 100;
        QTest::newRow("empty") << QByteArray("") << 100;
    }
    void zoomIsKeptInRange()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, read);
        QTemporaryDir dir;
        test::writeAll(dir.filePath(QStringLiteral("kv20.ini")),
                       "[Options]\nZoom=" + stored + "\n");
        QCOMPARE(int(LoadSettings(Profile(dir.path())).Zoom), read);
    }

    void textFieldsAreFixedWidth()
    {
        QTemporaryDir dir;
        // Seventy-one bytes, longer than the 64 that text settings keep.
        const QByteArray longPath = "/" + QByteArray(70, 'p');
        test::writeAll(dir.filePath(QStringLiteral("kv20.ini")),
                       "[Paths]\nPBKPath=" + longPath +
                           "\n[Sound]\nErrors=" + QByteArray(130, 'e') + "\nWord Find=   \n");
        Profile profile(dir.path());
        QCOMPARE(profile.ReadString("Sound", "Errors", {}).size(), 127); // the read buffer
        const Settings s = LoadSettings(profile);
        // Text settings keep only their first 64 characters.
        QCOMPARE(s.BookDir, QString::fromLatin1(longPath.left(64)));
        QCOMPARE(s.EventWave[7].size(), 64);
        // A value of spaces alone loads as empty.
        QCOMPARE(s.EventWave[2], QString());
    }

    void writesAndClamps()
    {
        QTemporaryDir dir;
        Profile profile(dir.path());
        QVERIFY(profile.create());
        // Values outside qint16 are clamped when written: 40000 reads back as 32767 and -40000 as
        // -32768.
        QVERIFY(profile.WriteInt("Desktop", "Form Width", 40000));
        QVERIFY(profile.WriteInt("Desktop", "Form Left", -40000));
        // A newline in a value is written as a space, so one key cannot spill onto a second line.
        QVERIFY(profile.WriteString("Sound", "Errors", "two\nlines"));
        QCOMPARE(profile.ReadInt("Desktop", "Form Width", 0), qint16(32767));
        QCOMPARE(profile.ReadInt("Desktop", "Form Left", 0), qint16(-32768));
        QCOMPARE(profile.ReadString("Sound", "Errors", {}), QByteArray("two lines"));
        QVERIFY(WriteText(profile, "Fonts", "Puzzle Font", QStringLiteral("Caf\u00e9")));
        QCOMPARE(test::readAll(profile.path()).count("Caf\xe9"), 1); // Windows-1252 on disk
        // ReadText turns the stored byte back into é.
        QCOMPARE(ReadText(profile, "Fonts", "Puzzle Font", {}), QStringLiteral("Caf\u00e9"));
    }

    void missingFile()
    {
        QTemporaryDir dir;
        Profile profile(dir.path());
        QList<MissingCall> calls;
        // The handler receives every report of the missing file instead of having it shown.
        profile.setMissingHandler([&](bool sound, const QString &text, const QString &title) {
            calls.append({sound, text, title});
        });
        // Without the file, reads give false, 0 and an empty string rather than the defaults
        // passed in, and writes fail.
        QCOMPARE(profile.ReadBool("Options", "Show Stats", true), false);
        QCOMPARE(profile.ReadInt("Timer", "Timer Amount", 30), qint16(0));
        QCOMPARE(profile.ReadString("Fonts", "Puzzle Font", "Arial"), QByteArray());
        QCOMPARE(profile.WriteBool("Options", "Show Stats", true), false);
        QCOMPARE(profile.WriteString("Desktop", "Toolbar", "True"), false);
        QVERIFY(!profile.exists()); // the accessors never create the file
        // Each of the five accessor calls reports once.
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
            // The one [Timer] key comes first, with 10, so a read of the start of the file would
            // give 10 rather than the default 30.
            large = "[Timer]\nTimer Amount=10\n" + large;
            test::writeAll(file, large);
        }
        Profile profile(dir.path());
        // load() returns the reason as text, or an empty string when the file can be used.
        QCOMPARE(profile.load(), reason);
        // Unlike a missing file, which gives 0, an unusable file gives the defaults passed in.
        QCOMPARE(profile.ReadInt("Timer", "Timer Amount", 30), qint16(30));
        QCOMPARE(profile.ReadString("Fonts", "Puzzle Font", "Arial"), QByteArray("Arial"));
        QCOMPARE(LoadSettings(profile).TimerAmount, qint16(30));
        QVERIFY(!profile.WriteInt("Timer", "Timer Amount", 10));
        const QFileInfo after(file);
        // Each kind must be left as it was: the link still points at the device, the large file is
        // byte for byte the same, and the folder is still a folder.
        if (kind == "device")
            QCOMPARE(after.symLinkTarget(), QStringLiteral("/dev/zero"));
        else if (kind == "large")
            QCOMPARE(test::readAll(file), large);
        else
            QCOMPARE(after.isDir(), kind == "folder");
        // unusableText builds the message from the path's folder and the reason load() gave.
        QCOMPARE(Profile::unusableText(profile.path(), reason),
                 QStringLiteral("The file KV20.INI in the ") + dir.path() +
                     QStringLiteral(" directory cannot be used:\n") + reason +
                     QStringLiteral(".\nThe program goes on with its default settings\nand "
                                    "leaves the file as it is."));

        // Once an ordinary file takes its place, it is read.
        QVERIFY(kind == "folder" ? QDir(dir.path()).rmdir(QStringLiteral("kv20.ini"))
                                 : QFile::remove(file));
        // The same Profile object is used again; load() reads the path afresh and picks up the
        // ordinary file.
        test::writeAll(file, "[Timer]\nTimer Amount=12\n");
        QCOMPARE(profile.load(), QString());
        QCOMPARE(profile.ReadInt("Timer", "Timer Amount", 30), qint16(12));
    }

    void unwritableProgramDirectory()
    {
        QTemporaryDir dir;
        test::writeAll(dir.filePath(QStringLiteral("file")), "x");
        Profile profile(dir.filePath(QStringLiteral("file"))); // a file, not a folder
        // When the profile's folder is really a file, the defaults cannot be written and no
        // profile file appears.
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
        // Counts missing-file reports; the recent-books calls must make none.
        profile.setMissingHandler([&](bool, const QString &, const QString &) { ++missing; });
        // Without a profile the list holds for this run only.
        QCOMPARE(recentbooks::add(profile, "/books/a.pbk"), QStringList{"/books/a.pbk"});
        QVERIFY(recentbooks::read(profile).isEmpty());
        QCOMPARE(missing, 0);
        QVERIFY(WriteDefaultSettings(profile, 15360, 11520));
        // kMaxPathBytes characters plus a slash and the extension, longer than the limit allows.
        const QString longPath = "/" + QString(recentbooks::kMaxPathBytes, 'x') + ".pbk";
        recentbooks::add(profile, "/books/a.pbk");
        // A path too long to read back whole is not added, and the list stays as it was.
        QCOMPARE(recentbooks::add(profile, longPath), QStringList{"/books/a.pbk"});
        // The path is cleaned before it is stored ("./" dropped), and the newest entry goes first.
        QCOMPARE(recentbooks::add(profile, "/books/./b.pbk"),
                 (QStringList{"/books/b.pbk", "/books/a.pbk"}));
        QCOMPARE(recentbooks::read(profile), (QStringList{"/books/b.pbk", "/books/a.pbk"}));
        // A fresh Profile on the same folder reads the same list, so the list was written to the
        // file.
        QCOMPARE(recentbooks::read(Profile(dir.path())),
                 (QStringList{"/books/b.pbk", "/books/a.pbk"}));
        // remove returns the list that remains.
        QCOMPARE(recentbooks::remove(profile, "/books/a.pbk"), QStringList{"/books/b.pbk"});
        QCOMPARE(recentbooks::read(profile), QStringList{"/books/b.pbk"});
        // Neither the unsaved add nor the later calls reported a missing profile.
        QCOMPARE(missing, 0);
    }
};

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
