#include "bookfixture.h"
#include "guifixture.h"
#include "platform/twips.h"
#include "shell/bookhandover.h"
#include "shell/mainform.h"
#include "shell/program.h"
#include "shell/programdir.h"
#include "storage/profile.h"
#include "storage/settings.h"
#include "storage/shippeddata.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <atomic>
#include <sys/stat.h>
#include <thread>

using namespace vx;

namespace
{

// Points the user's XDG data folder somewhere else for the life of the object.
class DataHome
{
public:
    explicit DataHome(const QString &path)
        : m_old(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", path.toUtf8());
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", m_old); }

private:
    QByteArray m_old;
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

    void installedProgramGetsAFolderPerUser()
    {
        QTemporaryDir root;
        const QString bin = root.filePath("usr/bin");
        const QString data = installedDataDir(bin);
        QCOMPARE(data, root.filePath("usr/share/vexillograndiana"));
        QDir().mkpath(bin);
        QDir().mkpath(data + "/help");
        for (const char *name : {"dictiona.ry", "sample.pbk", "WELCOME.WAV", "help/index.html"})
            test::writeAll(data + "/" + name, name);

        const QString first = root.filePath("home1/vexillograndiana");
        {
            DataHome home(root.filePath("home1"));
            const ProgramDir dir = resolveAppDir({}, bin, data);
            QCOMPARE(dir.error, QString());
            QCOMPARE(dir.path, first);
        }
        for (const char *name : {"dictiona.ry", "sample.pbk", "WELCOME.WAV", "help/index.html"})
            QCOMPARE(test::readAll(first + "/" + name), QByteArray(name));
        QVERIFY(!QFileInfo::exists(bin + "/kv20.ini"));

        // Once the program has run, what the user deleted stays deleted.
        test::writeAll(first + "/kv20.ini", "[Paths]\n");
        QFile::remove(first + "/sample.pbk");
        {
            DataHome home(root.filePath("home1"));
            QCOMPARE(resolveAppDir({}, bin, data).path, first);
        }
        QVERIFY(!QFileInfo::exists(first + "/sample.pbk"));

        // Another user gets a folder of their own.
        DataHome other(root.filePath("home2"));
        QCOMPARE(resolveAppDir({}, bin, data).path, root.filePath("home2/vexillograndiana"));
        QVERIFY(QFileInfo::exists(root.filePath("home2/vexillograndiana/sample.pbk")));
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
        f.dialogs.puzzleAnswers << "1";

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
        f.dialogs.puzzleAnswers << "0";
        f.start(f.path("sample.pbk"));
        QCOMPARE(f.module().BookPath, f.path("sample.pbk"));
        f.dialogs.yesNoAnswers << "N";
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
