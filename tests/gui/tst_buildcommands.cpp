/*
 * Tests the three puzzle-building commands end to end through the main window's build commands:
 * from the dictionary, from typed words and from a text file. Each test uses a BuildFixture, which
 * starts the GUI with a fixed random seed and gives every sound event its own file name so plays
 * can be counted per event. The parameter dialog is answered by a modal hook set up before the
 * command runs, and the result is read back from the book with ScanBook and ReadRecord. OnShow
 * hooks reach into windows as they appear, to hold the build worker, limit file size or read the
 * dialog's state. Failure cases compare the book's bytes before and after to show nothing was
 * written.
 */
#include "bookfixture.h"
#include "core/storage/bookcheck.h"
#include "core/storage/bookfile.h"
#include "gui/building/asciiform.h"
#include "gui/building/buildcommands.h"
#include "gui/building/randomform.h"
#include "gui/dialogs/progresswindow.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "guifixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

using namespace vx;

namespace
{

// Every successful build ends in this message followed by the book's path, sometimes with a line
// naming words left out.
const QString kDone = QStringLiteral("Build a Puzzle: Done!  The puzzle has been saved in the "
                                     "puzzle book\n");

enum Command { Dictionary, Typed, TextFile };

// The parameter dialog as a user fills it in.
struct Parameters {
    // Defaults: the "sample" book, 12x12, letters, medium density, low complexity and no picture.
    QString book = QStringLiteral("sample");
    int width = 12;
    int height = 12;
    bool letters = true;
    int density = 2;    // 1 high, 2 medium, 3 low
    int complexity = 3; // 1 high, 2 medium, 3 low
    QString picture;
};

// Runs `action` on every window of class T that is shown while it lives (before the window
// gets its first event from the user), for seams that must be in place before a build starts.
template <typename T> class OnShow : public QObject
{
public:
    // Filters events for the whole application while the object lives; Qt drops the filter when
    // the object is destroyed.
    explicit OnShow(std::function<void(T *)> action)
        : m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }
    // Returns false so the Show event still reaches the window. The action runs on every show of a
    // matching window, repeats included.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<T *>(watched))
                m_action(window);
        }
        return false;
    }

private:
    std::function<void(T *)> m_action;
};

struct BuildFixture {
    test::GuiFixture f;
    MainModule *m = nullptr;

    BuildFixture()
    {
        f.start();
        m = &f.module();
        // The fixed seed makes dictionary builds pick the same words on each run; the word counts
        // in the data rows rely on it.
        m->random.seed(1997);
        // Event numbers are 1-based while EventWave is indexed from 0. Distinct names let sounds()
        // tell the events apart.
        for (int event = 1; event <= kSoundEvents; ++event)
            m->settings.EventWave[size_t(event - 1)] = QStringLiteral("event%1.wav").arg(event);
    }

    QString book(const QString &name = QStringLiteral("sample.pbk")) const { return f.path(name); }

    // Fills in the parameter dialog and presses OK as soon as it is up.
    void answerDialog(const Parameters &p)
    {
        // The hook fills every field and sets density only if that group is enabled, since
        // text-file builds disable it, then presses OK. p is captured by value because the hook
        // runs after answerDialog returns.
        test::whenModal("vx::Randomform", [p](QWidget *w) {
            auto *form = static_cast<Randomform *>(w);
            form->bookCombo->setEditText(p.book);
            form->widthEdit->setText(QString::number(p.width));
            form->heightEdit->setText(QString::number(p.height));
            form->titleEdit->setText(QStringLiteral("A Test Title"));
            form->descriptionEdit->setText(QStringLiteral("Made by a test"));
            form->pictureEdit->setText(p.picture);
            (p.letters ? form->letterPuzzleOption : form->numberPuzzleOption)->setChecked(true);
            QRadioButton *density[] = {form->highDensityOption, form->mediumDensityOption,
                                       form->lowDensityOption};
            if (form->densityGroup->isEnabled())
                density[p.density - 1]->setChecked(true);
            QRadioButton *complexity[] = {form->highComplexityOption, form->mediumComplexityOption,
                                          form->lowComplexityOption};
            complexity[p.complexity - 1]->setChecked(true);
            form->okButton->click();
        });
    }

    void run(Command command)
    {
        Mainform &w = f.mainform();
        switch (command) {
        case Dictionary:
            w.buildCommands().RandomPuzzle_Click();
            break;
        case Typed:
            w.buildCommands().PuzzleWordList_Click();
            break;
        case TextFile:
            w.buildCommands().BuildTextFile_Click();
            break;
        }
    }

    int sounds(int event) const
    {
        int n = 0;
        // Counts plays whose file matches the event's file; for example, a refusal that plays
        // event 8 once gives 1.
        for (const auto &p : f.sound.played)
            n += p.file == m->eventSoundFile(event) ? 1 : 0;
        return n;
    }

    // The last record of the book, checked word by word against its grid.
    LoadedRecord lastRecord(const QString &path)
    {
        Result<BookScan> scan = ScanBook(path);
        // A fatal error rather than a failed check, since the test cannot go on without the
        // record.
        if (!scan.ok())
            qFatal("cannot scan %s", qPrintable(path));
        Result<LoadedRecord> record = ReadRecord(path, scan.value(), scan->RecordCount() - 1);
        if (!record.ok())
            qFatal("cannot read the new record: %s", qPrintable(record.error().detail));
        return record.value();
    }
};

QStringList wordsOf(const LoadedRecord &r)
{
    QStringList out;
    for (const WordEntry &w : r.words)
        out << QString::fromLatin1(w.text);
    return out;
}

bool allWordsLieInTheGrid(const LoadedRecord &r)
{
    for (const WordEntry &w : r.words) {
        if (!WordLiesAt(r.grid, r.fixed.Width, r.fixed.Height, w))
            return false;
    }
    return true;
}

QStringList distinctWords(int count)
{
    QStringList words;
    // Same naming as the ASCII form tests: index i gives WO plus the letters for i/26 and i%26, so
    // 258 words end at WOJX.
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("WO") + QChar(u'A' + i / 26) + QChar(u'A' + i % 26);
    return words;
}

} // namespace

class TestBuildCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedWhileAPuzzleIsOpen_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("dictionary") << int(Dictionary)
                                    << "Build with dictionary: You cannot build a puzzle while "
                                       "you are solving one!  Close all puzzles from the desktop!";
        QTest::newRow("typed list") << int(Typed)
                                    << "Build with wordlist: You cannot build a puzzle while you "
                                       "are solving one!  Close all puzzles from the desktop!";
        // The text-file command's message breaks the line where the other two use spaces.
        QTest::newRow("text file") << int(TextFile)
                                   << "Build with wordlist: You cannot build a puzzle while you "
                                      "are solving one!\nClose all puzzles from the desktop!";
    }
    void refusedWhileAPuzzleIsOpen()
    {
        QFETCH(int, command);
        QFETCH(QString, message);
        BuildFixture b;
        // A non-negative record marks slot 3 as used, so the desktop counts one open puzzle; it is
        // set back to -1 so the slot reads as free again.
        b.m->Slots[3].SlotRecord = 0;
        bool dialogShown = false;
        // The hook waits 500 ms for a parameter dialog and the test waits 600 ms, so a dialog
        // opened despite the refusal would still be seen.
        test::whenModal(
            "vx::Randomform",
            [&](QWidget *w) {
                dialogShown = true;
                static_cast<QDialog *>(w)->reject();
            },
            500);
        b.run(Command(command));
        QTest::qWait(600);
        QVERIFY(!dialogShown);
        QCOMPARE(b.f.dialogs.messages(), QStringList{message});
        QCOMPARE(b.sounds(8), 1);
        b.m->Slots[3].SlotRecord = -1;
    }

    // A dictionary build stores one complete record: N words, all where the entries say.
    void dictionaryBuildAppendsOneRecord_data()
    {
        QTest::addColumn<bool>("letters");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("density");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("words");
        // Word counts follow from the fixed seed; the largest grid, 25x25 at high density, holds
        // 89.
        QTest::newRow("letters, medium, with picture") << true << 12 << 12 << 2 << true << 18;
        QTest::newRow("numbers, high") << false << 10 << 12 << 1 << false << 17;
        QTest::newRow("letters, high, largest") << true << 25 << 25 << 1 << false << 89;
    }
    void dictionaryBuildAppendsOneRecord()
    {
        QFETCH(bool, letters);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, density);
        QFETCH(bool, picture);
        QFETCH(int, words);
        BuildFixture b;
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(b.f.path(QStringLiteral("Blue.bmp")), "BMP"));
        Parameters p;
        p.book = QStringLiteral("New Book");
        p.letters = letters;
        p.width = width;
        p.height = height;
        p.density = density;
        p.complexity = 1;
        // A relative picture name is looked up in the application folder, where Blue.bmp was
        // saved.
        p.picture = picture ? QStringLiteral("Blue.bmp") : QString();
        // Yes creates the book, which does not exist yet.
        b.f.dialogs.yesNoAnswers << Answer::Yes;
        b.answerDialog(p);
        b.run(Dictionary);

        // The typed name is uppercased and given the .PBK extension.
        const QString book = b.book(QStringLiteral("NEW BOOK.PBK"));
        QCOMPARE(b.f.dialogs.messages(), QStringList{kDone + book});
        QCOMPARE(b.sounds(6), 1);
        QCOMPARE(ScanBook(book)->RecordCount(), 1);
        const LoadedRecord r = b.lastRecord(book);
        QCOMPARE(r.fixed.Width, qint16(width));
        QCOMPARE(r.fixed.Height, qint16(height));
        QCOMPARE(r.fixed.WordCount, qint16(words));
        QCOMPARE(r.words.size(), words);
        QVERIFY(allWordsLieInTheGrid(r));
        QCOMPARE(fieldText(r.fixed.Title), QByteArray("A Test Title"));
        for (const WordEntry &w : r.words) {
            // Each word is at least 4 long and at most two under the smaller side, for example at
            // most 8 for 10x12.
            QVERIFY(w.text.size() >= 4 && w.text.size() <= std::min(width, height) - 2);
            for (char c : w.text)
                QVERIFY(letters ? (c >= 'A' && c <= 'Z') : (c >= '0' && c <= '9'));
        }
        QCOMPARE(r.fixed.hasPicture(), picture);
        // The temporary picture file is gone once the build is saved.
        QVERIFY(!QFile::exists(b.m->tempPicturePath()));
        // The dialog's choices are kept in the profile under Build.
        QCOMPARE(b.m->profile.ReadInt("Build", "Puzzle Complexity", 0), qint16(1));
        QCOMPARE(b.m->profile.ReadInt("Build", "Puzzle Width", 0), qint16(width));
    }

    // Escape while the worker is held mid-build: the window kept running, the user is told
    // at once, and the book is untouched.
    void escapeDuringABuildWritesNothing()
    {
        BuildFixture b;
        const QByteArray before = test::readAll(b.book());
        std::atomic<int> held{0};
        QPointer<RandomBuild> window;
        OnShow<RandomBuild> seam([&](RandomBuild *progress) {
            window = progress;
            // The worker calls the hook with its progress. 0 is skipped, then the first non-zero
            // percent is held by sleeping until AbortFlag is set, for 5 s at most.
            progress->workerHook = [&](int percent) {
                if (percent == 0 || held > 0)
                    return;
                held = percent; // held once, on the second word, until Escape is seen
                for (int i = 0; i < 5000 && !b.m->AbortFlag.load(); ++i)
                    QThread::msleep(1);
            };
        });
        int progressSeen = -1;
        QTimer escape;
        // Polled every 5 ms on the GUI thread. Escape is pressed only once the bar shows the held
        // percent, which proves the window kept updating while the worker slept.
        connect(&escape, &QTimer::timeout, [&] {
            RandomBuild *progress = window.data();
            QProgressBar *bar = progress ? progress->progressBar : nullptr;
            if (bar && held > 0 && bar->value() == held) {
                escape.stop();
                progressSeen = bar->value();
                QTest::keyClick(progress, Qt::Key_Escape);
            }
        });
        escape.start(5);
        b.answerDialog(Parameters{});
        b.run(Dictionary);

        QVERIFY(progressSeen > 0);
        QCOMPARE(b.f.dialogs.messages(),
                 QStringList{QStringLiteral("ESC was pressed: Puzzle Building has been aborted.")});
        QCOMPARE(b.sounds(8), 1);
        QCOMPARE(b.sounds(6), 0);
        // The bytes match those read before, so no partial record was written.
        QCOMPARE(test::readAll(b.book()), before);
        QVERIFY(window.isNull()); // the progress window is gone with the command
    }

    // The program ended from outside (a desktop logging out) while the worker is held
    // mid-build: the build stops as with Escape and the book is untouched.
    void endingDuringABuildWritesNothing()
    {
        BuildFixture b;
        const QByteArray before = test::readAll(b.book());
        std::atomic<bool> held{false};
        std::atomic<bool> released{false};
        OnShow<RandomBuild> seam([&](RandomBuild *progress) {
            progress->workerHook = [&](int percent) {
                if (percent == 0 || held)
                    return;
                held = true; // held once until the end is seen, for 5 s at the most
                for (int i = 0; i < 5000 && !b.m->AbortFlag.load(); ++i)
                    QThread::msleep(1);
                released = b.m->AbortFlag.load();
            };
        });
        QTimer end;
        connect(&end, &QTimer::timeout, [&] {
            // Once the worker is held, Shutdown is called from the GUI thread, as an end from
            // outside would call it.
            if (held) {
                end.stop();
                b.f.mainform().Shutdown();
            }
        });
        end.start(5);
        b.answerDialog(Parameters{});
        b.run(Dictionary);

        QVERIFY(held);
        QVERIFY(released); // let go by the end, not by the 5 s
        QCOMPARE(test::readAll(b.book()), before);
    }

    void failuresLeaveTheBookAsItWas_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        // Each row breaks one thing: the dictionary is removed, the dictionary is replaced by two
        // three-letter words, or the disk is made full.
        QTest::newRow("dictionary missing")
            << "dictionary"
            << "File Not Found: Dictionary file not found. Check to see that it "
               "is in the same directory as the KV.EXE file. ";
        QTest::newRow("dictionary unusable")
            << "tiny"
            << "Dictionary Error: The dictionary file cannot supply the words this "
               "puzzle needs!\nIt must hold words of every length from 4 to 12 "
               "letters.\nThe puzzle has not been built.";
        QTest::newRow("disk full") << "disk"
                                   << "Disk Error: A error has occured saving the puzzle to "
                                      "disk!\nMake sure you have enough free hard disk space!";
    }
    void failuresLeaveTheBookAsItWas()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        BuildFixture b;
        const QByteArray before = test::readAll(b.book());
        if (failure == QLatin1String("dictionary"))
            QVERIFY(QFile::remove(b.f.path(QStringLiteral("dictiona.ry"))));
        if (failure == QLatin1String("tiny"))
            test::writeAll(b.f.path(QStringLiteral("dictiona.ry")), "CAT\r\nDOG\r\n");
        // The disk fills up: no file may grow past its size once the build has started.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which would end the process. With the signal
        // ignored, the write fails instead and the program can report the error.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        OnShow<RandomBuild> seam([&](RandomBuild *) {
            if (failure != QLatin1String("disk"))
                return;
            rlimit full = old;
            // Only 64 bytes of growth past the book's current size are allowed once the progress
            // window shows, so saving the record fails.
            full.rlim_cur = rlim_t(before.size() + 64);
            setrlimit(RLIMIT_FSIZE, &full);
        });
        b.answerDialog(Parameters{});
        b.run(Dictionary);
        // The limit and the handler are restored before any check, since a failed QCOMPARE returns
        // from the test at once.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(b.f.dialogs.messages(), QStringList{message});
        QCOMPARE(b.sounds(8), 1);
        QCOMPARE(test::readAll(b.book()), before);
    }

    void typedWordsAreCheckedAndBuilt()
    {
        BuildFixture b;
        Parameters p;
        p.width = 10;
        p.height = 12;
        b.answerDialog(p);
        // Trace: "ab" is too short, "CAT" is word 1, "Cat" duplicates CAT, 13 letters are too
        // large for 10x12, 12 letters make word 2, "a|b" is refused, "DOG" is word 3, and "  Red
        // Fox  " is word 4 as REDFOX. The empty answer ends at prompt #5, giving four refusals
        // plus the done message.
        b.f.dialogs.inputAnswers = {
            "ab", "CAT", "Cat", "abcdefghijklm", "abcdefghijkl", "a|b", "DOG", "  Red Fox  ", ""};
        b.run(Typed);

        const QString use = QStringLiteral("Use a Supplied Wordlist: ");
        QStringList messages = b.f.dialogs.messages();
        QCOMPARE(messages.size(), 5);
        const QString done = messages.takeLast();
        QCOMPARE(messages,
                 (QStringList{use + "Words MUST be at least three characters long!",
                              "Duplicate Word: That word is already in the word list!  You "
                              "cannot duplicate wordlist words.",
                              use + "This word is too large to fit in the puzzle dimensions!",
                              use + "Words cannot hold the character \"|\"!"}));
        QStringList prompts;
        for (const auto &s : b.f.dialogs.shown) {
            if (s.kind == QLatin1String("input")) {
                QCOMPARE(s.title, QStringLiteral("Build a Puzzle"));
                // The word number follows the "#" and stays the same after each refusal.
                prompts << s.text.section(u'#', 1);
            }
        }
        QCOMPARE(prompts, (QStringList{"1", "1", "2", "2", "2", "3", "3", "4", "5"}));
        QVERIFY(b.f.dialogs.shown[0].text.startsWith(
            "Type in words to put in the puzzle.  Press ENTER alone to stop.  This is word #"));

        const LoadedRecord r = b.lastRecord(b.book());
        QVERIFY(allWordsLieInTheGrid(r));
        QCOMPARE(r.fixed.WordCount, qint16(r.words.size()));
        QStringList stored = wordsOf(r);
        // Stored words are uppercased before comparing, so the case kept in the record does not
        // matter.
        for (QString &w : stored)
            w = w.toUpper();
        stored.sort();
        // A list word that finds no place within its attempts is left out, and named.
        for (const char *w : {"CAT", "DOG", "REDFOX"})
            QVERIFY2(stored.contains(QLatin1String(w)), w);
        // The 12-letter word may find no place in a 10x12 grid; either way it is either named or
        // stored.
        if (stored.size() == 3)
            QCOMPARE(done, kDone + b.book() + "\nThis word could not be placed: abcdefghijkl");
        else
            QCOMPARE(done, kDone + b.book());
        QVERIFY(stored.size() == 3 ||
                stored == QStringList({"ABCDEFGHIJKL", "CAT", "DOG", "REDFOX"}));
    }

    void doneNamesTheWordsLeftOut_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("line");
        // Every TABLES shows the shorter words, forwards or backwards: none can stand once.
        QTest::newRow("one") << QStringList{"TABLES", "TAB", "DOG"}
                             << "\nThis word could not be placed: TAB";
        QTest::newRow("a few") << QStringList{"TABLES", "tab", "ABLE", "BAT", "DOG"}
                               << "\nThese words could not be placed: tab, ABLE, BAT";
        // Seven words are left out here, so the first five are named and the other two counted.
        QTest::newRow("many") << QStringList{"TABLES", "TAB",   "ABLE", "BLE", "SELB",
                                             "TABL",   "ABLES", "LES",  "DOG"}
                              << "\nThese words could not be placed: TAB, ABLE, BLE, SELB, TABL "
                                 "and 2 more";
    }
    void doneNamesTheWordsLeftOut()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, line);
        BuildFixture b;
        b.answerDialog(Parameters{});
        // The empty answer ends the typing.
        b.f.dialogs.inputAnswers = test::typedAll(typed) << QString();
        b.run(Typed);
        QCOMPARE(b.f.dialogs.messages(), QStringList{kDone + b.book() + line});
        const LoadedRecord r = b.lastRecord(b.book());
        // Only TABLES and DOG are stored, and the record passes CheckRecord.
        QCOMPARE(r.words.size(), 2);
        QVERIFY(CheckRecord(r).isEmpty());
    }

    void typingEndsWithoutABuild_data()
    {
        QTest::addColumn<test::TypedAnswers>("typed");
        QTest::addColumn<QString>("message");
        // nullopt cancels the input box, and the build ends without a message.
        QTest::newRow("cancelled") << test::TypedAnswers{"CAT", std::nullopt} << "";
        QTest::newRow("nothing typed")
            << test::TypedAnswers{""}
            << "Build a Puzzle: No words were typed, so no puzzle has been built.";
    }
    void typingEndsWithoutABuild()
    {
        QFETCH(test::TypedAnswers, typed);
        QFETCH(QString, message);
        BuildFixture b;
        const QByteArray before = test::readAll(b.book());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(b.f.path(QStringLiteral("g.bmp")), "BMP"));
        Parameters p;
        p.picture = QStringLiteral("g.bmp");
        b.answerDialog(p);
        b.f.dialogs.inputAnswers = typed;
        b.run(Typed);
        QCOMPARE(b.f.dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(test::readAll(b.book()), before);
        // The temporary picture is gone even though nothing was built.
        QVERIFY(!QFile::exists(b.m->tempPicturePath()));
    }

    void manyTypedWordsAsk_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("asks");
        QTest::newRow("35 in 15 x 15") << 35 << true;
        QTest::newRow("32 in 15 x 15") << 32 << false;
    }
    void manyTypedWordsAsk()
    {
        QFETCH(int, count);
        QFETCH(bool, asks);
        BuildFixture b;
        const QByteArray before = test::readAll(b.book());
        Parameters p;
        p.width = p.height = 15;
        b.answerDialog(p);
        b.f.dialogs.inputAnswers = test::typedAll(distinctWords(count)) << QString();
        // No answers the question when one is asked; in the 32-word row it stays unused.
        b.f.dialogs.yesNoAnswers << Answer::No;
        b.run(Typed);
        QStringList questions;
        for (const auto &s : b.f.dialogs.shown) {
            if (s.kind == QLatin1String("question"))
                questions << s.title + QStringLiteral(": ") + s.text;
        }
        if (asks) {
            QCOMPARE(questions, QStringList{QStringLiteral("Build a Puzzle: %1 words are a lot to "
                                                           "put in a 15x15 grid!  Continue?")
                                                .arg(count)});
            QCOMPARE(test::readAll(b.book()), before);
        } else {
            QCOMPARE(questions, QStringList());
            QCOMPARE(b.f.dialogs.messages(), QStringList{kDone + b.book()});
            QCOMPARE(b.lastRecord(b.book()).fixed.WordCount, qint16(count));
        }
    }

    void theWordAfterTheLastOneIsRefused()
    {
        // The 257th word is refused as it is typed; the 256 before it are kept and built.
        BuildFixture b;
        Parameters p;
        p.width = p.height = 25;
        b.answerDialog(p);
        // 258 words: the 257th and 258th are refused, then the empty answer builds with the 256
        // kept.
        b.f.dialogs.inputAnswers = test::typedAll(distinctWords(258)) << QString();
        b.f.dialogs.yesNoAnswers << Answer::Yes; // "a lot to put in": go on
        b.run(Typed);
        const QStringList messages = b.f.dialogs.messages();
        QCOMPARE(messages.size(), 3);
        const QString refusal = QStringLiteral("Too Many Words: A puzzle holds at most 256 "
                                               "words!  Press ENTER alone to build the puzzle "
                                               "with the words typed.");
        QCOMPARE(messages.mid(0, 2), (QStringList{refusal, refusal}));
        QVERIFY(messages[2].startsWith(kDone + b.book()));
        QStringList prompts;
        for (const auto &s : b.f.dialogs.shown) {
            if (s.kind == QLatin1String("input"))
                prompts << s.text.section(u'#', 1);
        }
        // From the 256th prompt on: #256 takes its word, and #257 is shown for each of the two
        // refused words and again for the empty answer.
        QCOMPARE(prompts.mid(255), (QStringList{"256", "257", "257", "257"}));
        const LoadedRecord r = b.lastRecord(b.book());
        // Some of the 256 may be left out, so only the upper bound is fixed.
        QVERIFY(r.words.size() > 0 && r.words.size() <= 256);
        QVERIFY(CheckRecord(r).isEmpty());
    }

    void refusedBuildsLeaveNoNewBook_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<test::TypedAnswers>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing picture") << "nothere.bmp" << test::TypedAnswers{}
                                         << "Build a New Puzzle: The picture file %1/nothere.bmp\n"
                                            "does not exist!";
        QTest::newRow("not a picture") << "words.txt" << test::TypedAnswers{}
                                       << "Build a New Puzzle: The file %1/words.txt is not a "
                                          "picture!\nChoose a bitmap (.bmp), an icon (.ico) or a "
                                          "metafile (.wmf).";
        QTest::newRow("typing cancelled") << "" << test::TypedAnswers{"CAT", std::nullopt} << "";
        QTest::newRow("nothing typed")
            << "" << test::TypedAnswers{""}
            << "Build a Puzzle: No words were typed, so no puzzle has been built.";
    }
    void refusedBuildsLeaveNoNewBook()
    {
        QFETCH(QString, picture);
        QFETCH(test::TypedAnswers, typed);
        QFETCH(QString, message);
        BuildFixture b;
        test::writeAll(b.f.path(QStringLiteral("words.txt")), "not a picture");
        // The dialog is filled in, creates the book, and is cancelled after a refusal.
        test::whenModal("vx::Randomform", [picture](QWidget *w) {
            auto *form = static_cast<Randomform *>(w);
            form->bookCombo->setEditText(QStringLiteral("brandnew"));
            form->pictureEdit->setText(picture);
            form->okButton->click();
            // A refusal keeps the form open, so it is cancelled; in the typing rows, OK has
            // already closed it.
            if (form->isVisible())
                form->cancelButton->click();
        });
        b.f.dialogs.yesNoAnswers << Answer::Yes; // create the book
        b.f.dialogs.inputAnswers = typed;
        b.run(Typed);
        // %1 is filled with the application folder, where relative picture names are looked up.
        QCOMPARE(b.f.dialogs.messages(),
                 message.isEmpty() ? QStringList() : QStringList{message.arg(b.f.appDir())});
        // In every row, the book the dialog created is removed again.
        QVERIFY(!QFile::exists(b.f.path(QStringLiteral("BRANDNEW.PBK"))));

        // A build that stores its puzzle keeps the book it made.
        b.f.dialogs.shown.clear();
        Parameters p;
        p.book = QStringLiteral("brandnew");
        b.answerDialog(p);
        b.f.dialogs.yesNoAnswers << Answer::Yes;
        b.f.dialogs.inputAnswers = {"CAT", "DOG", ""};
        b.run(Typed);
        QCOMPARE(ScanBook(b.f.path(QStringLiteral("BRANDNEW.PBK")))->RecordCount(), 1);
    }

    void textFileBuild()
    {
        BuildFixture b;
        QDir(b.f.appDir()).mkdir(QStringLiteral("Texts"));
        const QString text = b.f.path(QStringLiteral("Texts/Greeting.txt"));
        test::writeAll(text, "Hello, world! Hello again.\r\n");
        Parameters p;
        p.width = p.height = 15;
        b.answerDialog(p);
        bool densityDisabled = false;
        // Density is read when the dialog shows: the text-file command has disabled it before the
        // user can choose.
        OnShow<Randomform> density(
            [&](Randomform *form) { densityDisabled = !form->densityGroup->isEnabled(); });
        // The text form loads the file with Enter and builds from it, giving HELLO, WORLD and
        // AGAIN.
        test::whenModal("vx::AsciiForm", [&](QWidget *w) {
            auto *form = static_cast<AsciiForm *>(w);
            form->fileEdit->setText(text);
            QTest::keyClick(form->fileEdit, Qt::Key_Return);
            form->buildButton->click();
        });
        b.run(TextFile);
        QVERIFY(densityDisabled);
        QCOMPARE(b.f.dialogs.messages(), QStringList{kDone + b.book()});
        const LoadedRecord r = b.lastRecord(b.book());
        // The record lists the words as AGAIN, HELLO, WORLD, not in the order the text gives them.
        QCOMPARE(wordsOf(r), (QStringList{"AGAIN", "HELLO", "WORLD"}));
        QVERIFY(allWordsLieInTheGrid(r));
    }
};

QTEST_MAIN(TestBuildCommands)
#include "tst_buildcommands.moc"
