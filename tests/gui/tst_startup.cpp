#include "bookfixture.h"
#include "core/storage/filenames.h"
#include "core/storage/profile.h"
#include "core/storage/programdir.h"
#include "core/storage/settings.h"
#include "core/storage/shippeddata.h"
#include "gui/platform/twips.h"
#include "gui/shell/bookhandover.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "guifixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <atomic>
#include <sys/stat.h>
#include <thread>

using namespace vx;

namespace
{

// Sets an environment variable for the life of the object.
class Env
{
public:
    Env(const char *name, const QString &value)
        : m_name(name)
        , m_old(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~Env() { qputenv(m_name, m_old); }

private:
    const char *m_name;
    QByteArray m_old;
};

// Points the user's XDG data folder somewhere else for the life of the object.
class DataHome : public Env
{
public:
    explicit DataHome(const QString &path)
        : Env("XDG_DATA_HOME", path)
    {
    }
};

// A user with an installed program: the installation's data folder (the dictionary, the
// sounds, the help and the sample book), and the user's XDG folders, all under `root`.
struct InstalledUser {
    explicit InstalledUser(const QString &root)
        : bin(root + "/usr/bin")
        , shared(installedDataDir(bin))
        , data(root + "/home/data/vexillograndiana")
        , config(root + "/home/config/vexillograndiana")
        , dataHome("XDG_DATA_HOME", root + "/home/data")
        , configHome("XDG_CONFIG_HOME", root + "/home/config")
    {
        QDir().mkpath(bin);
        QDir().mkpath(shared + "/help");
        for (const char *name : kShippedFiles)
            test::writeAll(shared + "/" + name, name);
    }
    ProgramDir resolve() const { return resolveAppDir({}, bin, shared); }

    // What an earlier version left in the data folder: its profile ("$DATA" standing for
    // that folder) and a copy of every shipped file.
    void earlierVersion(const QByteArray &profile) const
    {
        QDir().mkpath(data + "/help");
        for (const char *name : kShippedFiles)
            QFile::copy(shared + "/" + name, data + "/" + name);
        test::writeAll(data + "/kv20.ini", QByteArray(profile).replace("$DATA", data.toUtf8()));
    }

    static constexpr const char *kShippedFiles[] = {"dictiona.ry",     "sample.pbk",
                                                    "WELCOME.WAV",     "THANKYOU.WAV",
                                                    "help/index.html", "help/help.css"};
    const QString bin, shared, data, config;
    Env dataHome, configHome;
};

NewRecord puzzle(const QByteArray &title)
{
    return test::record("CAT\nOXX\nWXX", {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}}, title);
}

// Sends a book from another thread, as a second start of the program would, while this
// thread's event loop lets the running program answer.
class Sender
{
public:
    Sender(const QString &appDir, const QString &book)
        : m_thread([this, appDir, book] { taken = BookHandover::send(appDir, book); })
    {
    }
    ~Sender() { m_thread.join(); }
    std::atomic<bool> taken{false};

private:
    std::thread m_thread;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesTheDefaults()
    {
        test::GuiFixture f(false);
        Program &program = f.start();
        MainModule &m = program.module();
        QVERIFY(m.profile.exists());
        QCOMPARE(m.settings.BookDir, f.appDir());
        QCOMPARE(m.settings.WaveDir, f.appDir());
        QCOMPARE(m.profile.ReadInt("Desktop", "Form State", 0), qint16(2));
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(int(m.profile.ReadInt("Desktop", "Form Width", 0)),
                 twips::fromPixels(screen.width()));
        QCOMPARE(int(m.profile.ReadInt("Desktop", "Form Height", 0)),
                 twips::fromPixels(screen.height()));
        // No "INI file missing" at start-up, and the welcome sound played.
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.sound.played.size(), 1);
        QCOMPARE(f.sound.played[0].file, f.appDir() + "/WELCOME.WAV");
        QCOMPARE(f.sound.played[0].synchronous, false);
        QCOMPARE(program.mainform()->windowTitle(), QStringLiteral("Vexillograndiana! v2.01"));
        QCOMPARE(program.mainform()->bookPanelText(), QStringLiteral(" No Book Loaded"));
    }

    // A settings file that cannot be one (a FIFO hung the start) is named in one message;
    // the program starts with the defaults and leaves the file alone, shutdown included.
    void unusableProfileIsReportedAndLeftAlone()
    {
        test::GuiFixture f(false);
        const QString fifo = f.path("kv20.ini");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        f.start();
        QCOMPARE(f.dialogs.messages(),
                 QStringList{"INI file unusable: The file KV20.INI in the " + f.appDir() +
                             " directory cannot be used:\nit is a FIFO, not a file.\nThe program "
                             "goes on with its default settings\nand leaves the file as it is."});
        QCOMPARE(f.module().settings.TimerAmount, qint16(30));
        QVERIFY(f.mainform().isVisible());
        f.mainform().close();
        struct stat st {
        };
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("error");
        const QString here = QDir::currentPath();
        QTest::newRow("nothing") << QStringList{} << ""
                                 << ""
                                 << "";
        QTest::newRow("relative book") << QStringList{"my.pbk"} << "" << here + "/my.pbk"
                                       << "";
        QTest::newRow("appdir and book")
            << QStringList{"--appdir", "/tmp/v", "/b/x.pbk"} << "/tmp/v"
            << "/b/x.pbk"
            << "";
        QTest::newRow("file URL") << QStringList{"file:///home/a%20b/x.pbk"} << ""
                                  << "/home/a b/x.pbk"
                                  << "";
        QTest::newRow("localhost URL") << QStringList{"file://localhost/b/x.pbk"} << ""
                                       << "/b/x.pbk"
                                       << "";
        QTest::newRow("remote URL") << QStringList{"sftp://host/x.pbk"} << ""
                                    << ""
                                    << "sftp://host/x.pbk is not a local file";
        QTest::newRow("file URL of another host") << QStringList{"file://host/x.pbk"} << ""
                                                  << ""
                                                  << "file://host/x.pbk is not a local file";
        QTest::newRow("two books") << QStringList{"a.pbk", "b.pbk"} << "" << here + "/a.pbk"
                                   << "only one puzzle book can be opened";
        QTest::newRow("appdir without folder") << QStringList{"--appdir"} << ""
                                               << ""
                                               << "--appdir needs a folder";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, appDir);
        QFETCH(QString, book);
        QFETCH(QString, error);
        const StartArguments args =
            parseStartArguments(QStringList{"vexillograndiana"} + arguments);
        QCOMPARE(args.error, error);
        QCOMPARE(args.appDir, appDir);
        QCOMPARE(args.book, book);
    }

    void programDirectoryOfABuildTree()
    {
        QTemporaryDir root;
        DataHome home(root.filePath("data"));
        const QString bin = root.filePath("bin");
        QDir().mkpath(bin);
        test::writeAll(bin + "/dictiona.ry", "CAT\n");
        QCOMPARE(resolveAppDir({}, bin, root.filePath("share/vexillograndiana")).path, bin);
        const QString mine = root.filePath("elsewhere/mine");
        QCOMPARE(resolveAppDir(mine, bin, {}).path, mine);
        QVERIFY(QFileInfo(mine).isDir());
        QVERIFY(!QFileInfo::exists(root.filePath("data")));
    }

    void installedProgramGetsFoldersPerUser()
    {
        QTemporaryDir root;
        const InstalledUser user(root.path());
        QCOMPARE(user.shared, root.filePath("usr/share/vexillograndiana"));
        const ProgramDir dir = user.resolve();
        QCOMPARE(dir.error, QString());
        QCOMPARE(dir.notice, QString());
        QCOMPARE(dir.path, user.data);
        QCOMPARE(dir.configDir, user.config);
        QCOMPARE(dir.sharedDir, user.shared);
        // Only the sample book is the user's to keep: progress is saved into it.
        QCOMPARE(QDir(user.data).entryList(QDir::Files), QStringList{"sample.pbk"});
        QVERIFY(!QFileInfo::exists(user.bin + "/kv20.ini"));

        // The first start writes the profile into the config folder; books default to the
        // data folder; sounds, help and the dictionary are the installation's.
        {
            test::GuiFixture f(false);
            f.folders = dir;
            MainModule &m = f.start().module();
            QCOMPARE(m.profile.path(), user.config + "/kv20.ini");
            QVERIFY(m.profile.exists());
            QCOMPARE(m.settings.BookDir, user.data);
            QCOMPARE(m.settings.WaveDir, user.shared);
            QCOMPARE(ReadText(m.profile, "Paths", "WAVPath", {}), user.shared);
            QCOMPARE(f.sound.played.value(0).file, user.shared + "/WELCOME.WAV");
            QCOMPARE(m.helpFile(), user.shared + "/help/index.html");
            QCOMPARE(m.dictionaryPath(), user.shared + "/dictiona.ry");
            QVERIFY(f.dialogs.shown.isEmpty());
        }
        QVERIFY(FindFileNoCase(user.data, "kv20.ini").isEmpty());

        // Once the program has run, what the user deleted stays deleted.
        QFile::remove(user.data + "/sample.pbk");
        QCOMPARE(user.resolve().configDir, user.config);
        QVERIFY(!QFileInfo::exists(user.data + "/sample.pbk"));

        // Another user gets folders of their own.
        DataHome otherData(root.filePath("home2/data"));
        Env otherConfig("XDG_CONFIG_HOME", root.filePath("home2/config"));
        const ProgramDir other = user.resolve();
        QCOMPARE(other.path, root.filePath("home2/data/vexillograndiana"));
        QCOMPARE(other.configDir, root.filePath("home2/config/vexillograndiana"));
        QVERIFY(QFileInfo::exists(other.path + "/sample.pbk"));
    }

    // The profile of an earlier version moves to the config folder with every line as it
    // was; the copies of the shipped data go unless the user changed them, and a sound
    // folder naming the data folder then names the installation's sounds.
    void earlierVersionMovesItsProfile_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("ownSound"); // a sound of the user's in the data folder
        QTest::addColumn<QString>("wavPath");  // the sound folder afterwards
        QTest::addColumn<bool>("copiesGo");    // the unchanged sound copies are removed

        const QByteArray paths = "[Paths]\nPBKPath=$DATA\nWAVPath=$DATA\n";
        QTest::newRow("paths of the earlier version") << paths + "[Timer]\nTimer Amount=45\n"
                                                      << QString() << "$SHARED" << true;
        QTest::newRow("the user's own sound beside the copies") << paths << "MYSOUND.WAV"
                                                                << "$DATA" << false;
        QTest::newRow("a copy the user changed") << paths << "WELCOME.WAV"
                                                 << "$DATA" << false;
        QTest::newRow("sound folder elsewhere")
            << QByteArray("[Paths]\nWAVPath=$OTHER\n") << QString() << "$OTHER" << true;
        QTest::newRow("a sound named by its path in the data folder")
            << QByteArray("[Paths]\nWAVPath=$OTHER\n[Sound]\nProgram Load=$DATA/WELCOME.WAV\n")
            << QString() << "$OTHER" << false;
        QTest::newRow("folder written with a trailing backslash")
            << QByteArray("[Paths]\nWAVPath=$DATA\\\n") << QString() << "$SHARED" << true;
    }
    void earlierVersionMovesItsProfile()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QString, ownSound);
        QFETCH(QString, wavPath);
        QFETCH(bool, copiesGo);
        QTemporaryDir root;
        const InstalledUser user(root.path());
        const QString other = root.filePath("sounds");
        QDir().mkpath(other);
        user.earlierVersion(profile.replace("$OTHER", other.toUtf8()));
        if (!ownSound.isEmpty())
            test::writeAll(user.data + "/" + ownSound, "the user's own sound");
        // A help page of the earlier version, and a copy in another spelling.
        test::writeAll(user.data + "/help/index.html", "the old contents");
        QFile::rename(user.data + "/dictiona.ry", user.data + "/DICTIONA.RY");
        test::writeAll(user.data + "/my.pbk", "a book");
        const QByteArray before = test::readAll(user.data + "/kv20.ini");

        const ProgramDir dir = user.resolve();
        QCOMPARE(dir.configDir, user.config);
        QCOMPARE(dir.notice, QString());
        QVERIFY(!QFileInfo::exists(user.data + "/kv20.ini"));
        wavPath.replace("$SHARED", user.shared)
            .replace("$DATA", user.data)
            .replace("$OTHER", other);
        const Profile moved(user.config);
        QCOMPARE(ReadText(moved, "Paths", "WAVPath", {}), wavPath);
        // Every other setting reads as it did.
        QString section;
        for (const QByteArray &line : before.split('\n')) {
            if (line.startsWith('['))
                section = QString::fromLatin1(line.mid(1, line.indexOf(']') - 1));
            const qsizetype eq = line.indexOf('=');
            if (eq < 0 || line.startsWith("WAVPath="))
                continue;
            QCOMPARE(moved.ReadString(section.toLatin1(), line.left(eq), "?"), line.mid(eq + 1));
        }
        QStringList kept = {"help/index.html", "my.pbk", "sample.pbk"};
        if (!copiesGo)
            kept << "THANKYOU.WAV"
                 << "WELCOME.WAV";
        if (!ownSound.isEmpty() && !kept.contains(ownSound))
            kept << ownSound;
        QStringList found;
        QDirIterator it(user.data, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(user.data).relativeFilePath(it.next());
        found.sort();
        kept.sort();
        QCOMPARE(found, kept);

        // Paths naming the data folder still work, and the settings are the user's.
        test::GuiFixture f(false);
        f.folders = dir;
        MainModule &m = f.start().module();
        QCOMPARE(f.dialogs.messages(), QStringList());
        QCOMPARE(m.settings.WaveDir, wavPath);
        if (profile.contains("PBKPath"))
            QCOMPARE(m.settings.BookDir, user.data);
        if (profile.contains("Timer Amount"))
            QCOMPARE(m.settings.TimerAmount, qint16(45));
    }

    // A profile already in the config folder wins; one left in the data folder stays alone.
    void profileInTheConfigFolderWins()
    {
        QTemporaryDir root;
        const InstalledUser user(root.path());
        user.earlierVersion("[Timer]\nTimer Amount=45\n");
        QDir().mkpath(user.config);
        test::writeAll(user.config + "/kv20.ini", "[Timer]\nTimer Amount=50\n");
        QCOMPARE(user.resolve().configDir, user.config);
        QCOMPARE(test::readAll(user.config + "/kv20.ini"),
                 QByteArray("[Timer]\nTimer Amount=50\n"));
        QVERIFY(QFileInfo::exists(user.data + "/kv20.ini"));
        QVERIFY(QFileInfo::exists(user.data + "/WELCOME.WAV"));
    }

    // XDG_CONFIG_HOME naming a file: no folder can be made there, whoever runs the program.
    void configFolderThatCannotBeMade()
    {
        QTemporaryDir root;
        const InstalledUser user(root.path());
        test::writeAll(root.filePath("config-file"), "x");
        Env configHome("XDG_CONFIG_HOME", root.filePath("config-file"));

        // A profile of an earlier version is read where it is.
        user.earlierVersion("[Timer]\nTimer Amount=45\n");
        ProgramDir dir = user.resolve();
        QCOMPARE(dir.configDir, user.data);
        QCOMPARE(dir.notice, QString());
        QCOMPARE(Profile(dir.configDir).ReadInt("Timer", "Timer Amount", 0), qint16(45));

        // Without one, the program says so and runs with the default settings, leaving no
        // profile behind in the user's folders.
        QFile::remove(user.data + "/kv20.ini");
        dir = user.resolve();
        QCOMPARE(dir.configDir, QString());
        QVERIFY(dir.notice.contains(root.filePath("config-file/vexillograndiana")));
        QVERIFY(dir.notice.contains("cannot be created or written"));
        QVERIFY(dir.notice.contains("default settings"));
        {
            test::GuiFixture f(false);
            f.folders = dir;
            MainModule &m = f.start().module();
            QCOMPARE(f.dialogs.messages(), QStringList{"Settings Folder: " + dir.notice});
            QCOMPARE(m.settings.TimerAmount, qint16(30));
            QCOMPARE(m.settings.BookDir, user.data);
            QCOMPARE(m.settings.WaveDir, user.shared);
            QVERIFY(m.profile.exists());
            QVERIFY(!m.profile.path().startsWith(root.path()));
        }
        QVERIFY(FindFileNoCase(user.data, "kv20.ini").isEmpty());
    }

    void unwritableDataFolderIsReported()
    {
        QTemporaryDir root;
        // Not even root can make a folder inside a plain file.
        test::writeAll(root.filePath("file"), "x");
        DataHome home(root.filePath("file/share"));
        const QString bin = root.filePath("bin");
        QDir().mkpath(root.filePath("share/vexillograndiana"));
        const ProgramDir dir = resolveAppDir({}, bin, root.filePath("share/vexillograndiana"));
        QCOMPARE(dir.path, QString());
        QVERIFY(dir.error.contains(root.filePath("file/share/vexillograndiana")));
        QVERIFY(dir.error.contains("cannot be created or written"));
    }

    // A second start with a book hands the book over; the running program opens it as it
    // opens a book named on its command line, once the dialog that is up has gone.
    void bookHandedOverWhenNoDialogIsUp()
    {
        test::GuiFixture f;
        const QString book = f.path("other.pbk");
        test::writeBook(book, {puzzle("One"), puzzle("Two")});
        f.start();
        f.module().settings.ShowStatsOnLoad = false;
        f.dialogs.puzzleAnswers << 1;

        QDialog busy(&f.mainform());
        busy.setModal(true);
        busy.show();
        {
            Sender sender(f.appDir(), book);
            QTRY_VERIFY(sender.taken);
        }
        QTest::qWait(300);
        QVERIFY(f.module().BookPath.isEmpty());
        busy.accept();
        QTRY_COMPARE(f.module().BookPath, book);
        QCOMPARE(f.module().Slots[0].SlotRecord, 1);
        QVERIFY(f.dialogs.fileModes.isEmpty()); // the file chooser was not needed
    }

    void declinedHandoverLeavesNothingBehind()
    {
        test::GuiFixture f;
        const QString other = f.path("other.pbk");
        test::writeBook(other, {puzzle("One")});
        Profile(f.appDir()).WriteBool("Options", "Show Stats", false);
        f.dialogs.puzzleAnswers << 0;
        f.start(f.path("sample.pbk"));
        QCOMPARE(f.module().BookPath, f.path("sample.pbk"));
        f.dialogs.yesNoAnswers << Answer::No;
        {
            Sender sender(f.appDir(), other);
            QTRY_VERIFY(sender.taken);
        }
        QTRY_COMPARE(f.dialogs.shown.last().title, QStringLiteral("Open Puzzle Book"));
        QCOMPARE(f.module().BookPath, f.path("sample.pbk"));
        QVERIFY(f.module().PendingBookPath.isEmpty());
    }

    void noRunningProgramTakesNoBook()
    {
        QTemporaryDir dir;
        QVERIFY(!BookHandover::send(dir.path(), dir.filePath("x.pbk"), 500));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
