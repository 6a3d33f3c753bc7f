/*
 * Qt Test cases for the puzzle chooser dialog and the close-puzzle list. Each test builds a Book:
 * a GuiFixture whose fake dialogs, sound and help services record what the code shows, plus a
 * MainModule pointed at a freshly written book file. Tests then drive the form with simulated
 * clicks and keys and check the listed titles, the window title, chosenRecord, ModalForm::anyOpen
 * and the recorded messages and sounds. Dialogs that another call runs modally are answered by
 * callbacks handed to test::whenModal before the call that opens them.
 */
#include "bookfixture.h"
#include "core/storage/puzzlelisting.h"
#include "core/storage/settings.h"
#include "gui/dialogs/modalform.h"
#include "gui/shell/choosepuzzle.h"
#include "gui/shell/closepuzzle.h"
#include "gui/shell/windowdialogs.h"
#include "gui/solve/stats.h"
#include "gui/state/mainmodule.h"
#include "guifixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace vx;

namespace
{

// Every puzzle shares one small grid and word list and differs only by title, so listings can be
// checked by title alone.
NewRecord puzzle(const QByteArray &title)
{
    return test::record("CAT\n"
                        "OXX\n"
                        "WXX",
                        {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}}, title);
}

// A module whose book holds `count` puzzles titled P1, P2, ...; puzzles in `solved` have been
// finished once.
struct Book {
    // Declared before m so the fixture exists when m is built from its directory and services.
    test::GuiFixture f;
    MainModule m{f.appDir(), f.services()};
    BookScan scan;

    explicit Book(int count, const QList<int> &solved = {})
    {
        // Settings come from the module's profile, then the wave directory is pointed at the
        // fixture's app directory so played sound paths land there.
        m.settings = LoadSettings(m.profile);
        m.settings.WaveDir = f.appDir();
        // randomRefused expects the sound it hears to end in /ERRORS.WAV.
        m.settings.EventWave[7] = QStringLiteral("ERRORS.WAV");
        QList<NewRecord> records;
        for (int i = 0; i < count; ++i)
            records << puzzle("P" + QByteArray::number(i + 1));
        // The book is rewritten on every construction; scan keeps each record's start offset for
        // CountSolved below.
        m.BookPath = f.path("book.pbk");
        scan = test::writeBook(m.BookPath, records);
        // Indices in solved are record indices into scan.RecordStart, so each must be below count.
        for (int i : solved) {
            // A constructor cannot use QVERIFY, so a failed write aborts the whole run instead.
            if (Error e = CountSolved(m.BookPath, scan.RecordStart[i]))
                qFatal("CountSolved: %s", qPrintable(e.detail));
        }
    }
    // Slot i gets records[i] as its open record; slots past records.size() keep whatever they
    // held.
    void open(const QList<int> &records)
    {
        for (int slot = 0; slot < records.size(); ++slot)
            m.Slots[static_cast<size_t>(slot)].SlotRecord = records[slot];
    }
};

// Row texts in list order, as shown to the user.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A plain click precedes the double click, as in a real one, at the row's centre on the viewport
// where mouse events are delivered.
void doubleClickRow(QListWidget *list, int row)
{
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

class TestChoosePuzzle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheBook()
    {
        // Starts from a one-puzzle book, then overwrites the file with the three records below.
        Book b(1);
        // The title of the second puzzle is blank; the third was solved twice.
        b.scan =
            test::writeBook(b.m.BookPath, {puzzle("Alpha"), puzzle("   "), puzzle("G\xe4mma")});
        QVERIFY(!CountSolved(b.m.BookPath, b.scan.RecordStart[2]));
        QVERIFY(!CountSolved(b.m.BookPath, b.scan.RecordStart[2]));
        ChoosePuzzle form(b.m);
        // A blank title lists as [No Title] and a solved puzzle gets a "* " prefix; two solves
        // still give one prefix.
        QCOMPARE(items(form.puzzleList),
                 (QStringList{"Alpha", "[No Title]", QString::fromUtf8("* Gämma")}));
        QCOMPARE(form.windowTitle(), QStringLiteral("Choose a Puzzle (3 puzzles)"));
        QCOMPARE(form.puzzleList->currentRow(), 0);
        QVERIFY(form.puzzleList->currentItem()->isSelected());
        // Building the form loads the book into the module, matching an independent scan.
        QCOMPARE(b.m.book.RecordStart, b.scan.RecordStart);
        // Nothing is chosen until the form is answered, and the form counts as open while it
        // exists.
        QVERIFY(!form.chosenRecord());
        QVERIFY(ModalForm::anyOpen());
        QVERIFY(b.f.dialogs.messages().isEmpty());
    }

    // Books without puzzles list nothing; one that cannot be read says so.
    void emptyLists_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "missing": no file at all
        QTest::addColumn<QStringList>("messages");
        // A bare header: a readable book with no records.
        QTest::newRow("header only") << BookHeader() << QStringList();
        QTest::newRow("missing") << QByteArray("missing")
                                 << QStringList{"File Open Error: The puzzle book could not be "
                                                "read!\nThe error reported is: "};
        // Records that hold no puzzle, a few more than a book may have: the listing stops
        // there, whatever follows.
        const QString notABook = QStringLiteral("File Open Error: This file is not a puzzle book, "
                                                "or it is badly damaged:\nmore than %1 of its "
                                                "records hold no puzzle.\nMake sure the file is a "
                                                "puzzle book file.")
                                     .arg(kMaxNonPuzzles);
        const QByteArray separator(kSeparatorSize, kSeparatorByte);
        // kMaxNonPuzzles + 1 one-byte records, one past the limit, so the book is refused.
        QTest::newRow("tiny records")
            << BookHeader() + QByteArray("X" + separator).repeated(kMaxNonPuzzles + 1)
            << QStringList{notABook};
        // Same count, but each record is a zero-filled fixed part, which still holds no puzzle.
        QTest::newRow("empty fixed parts")
            << BookHeader() +
                   (QByteArray(kFixedPartSize, '\0') + separator).repeated(kMaxNonPuzzles + 1)
            << QStringList{notABook};
    }
    void emptyLists()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        Book b(1);
        // The file is removed first so "missing" leaves no file at all.
        QFile::remove(b.m.BookPath);
        if (bytes != "missing")
            test::writeAll(b.m.BookPath, bytes);
        ChoosePuzzle form(b.m);
        QCOMPARE(form.puzzleList->count(), 0);
        QCOMPARE(b.m.book.RecordCount(), 0);
        QCOMPARE(form.windowTitle(), QStringLiteral("Choose a Puzzle (0 puzzles)"));
        const QStringList shown = b.f.dialogs.messages();
        // Messages are compared by prefix since the read error can append a system-supplied
        // reason.
        QCOMPARE(shown.size(), messages.size());
        for (int i = 0; i < shown.size(); ++i)
            QVERIFY2(shown[i].startsWith(messages[i]), qPrintable(shown[i]));
        // Each message shown plays exactly one sound.
        QCOMPARE(b.f.sound.played.size(), messages.size());
        QVERIFY(ModalForm::anyOpen());
        // OK with nothing to choose hands back nothing.
        form.show();
        // OK closes the empty form but chosenRecord stays empty.
        QTest::mouseClick(form.okButton, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QVERIFY(!form.chosenRecord());
    }

    // Damaged records up to the limit are listed with the puzzles (opening one says it is
    // damaged), and so is a last puzzle whose separator was cut off.
    void damagedRecordsAreListed()
    {
        Book b(1);
        const QByteArray separator(kSeparatorSize, kSeparatorByte);
        // The last record loses its trailing separator, as if the file were cut short.
        QByteArray last = EncodeRecord(puzzle("Cut")).value();
        last.chop(kSeparatorSize);
        // Exactly kMaxNonPuzzles damaged records, the most allowed, so this book is still listed.
        test::writeAll(b.m.BookPath, test::readAll(b.m.BookPath) +
                                         QByteArray("X" + separator).repeated(kMaxNonPuzzles) +
                                         last);
        ChoosePuzzle form(b.m);
        QVERIFY(!form.refused());
        QVERIFY(b.f.dialogs.messages().isEmpty());
        // One original puzzle, kMaxNonPuzzles damaged rows, then Cut: kMaxNonPuzzles + 2 rows,
        // with Cut last.
        QCOMPARE(form.puzzleList->count(), kMaxNonPuzzles + 2);
        QCOMPARE(form.puzzleList->item(0)->text(), QStringLiteral("P1"));
        QCOMPARE(form.puzzleList->item(kMaxNonPuzzles + 1)->text(), QStringLiteral("Cut"));
        // The module's loaded book must match a fresh scan in starts, titles and size.
        const BookScan scan = ScanBook(b.m.BookPath).value();
        QCOMPARE(b.m.book.RecordStart, scan.RecordStart);
        QCOMPARE(b.m.book.TitleList, scan.TitleList);
        QCOMPARE(b.m.book.fileSize, scan.fileSize);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer"); // -1: nothing chosen
        // A fresh form has row 0 current, so OK alone answers 0.
        QTest::newRow("OK on the first") << "ok" << 0;
        QTest::newRow("OK on the third") << "select 2, ok" << 2;
        QTest::newRow("double click") << "double click 1" << 1;
        QTest::newRow("Cancel") << "cancel" << -1;
        QTest::newRow("Escape") << "escape" << -1;
    }
    void answers()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        Book b(3);
        ChoosePuzzle form(b.m);
        form.show();
        // Each branch ends the form by a different route; all must close it with the matching
        // answer.
        if (how == "ok") {
            QTest::mouseClick(form.okButton, Qt::LeftButton);
        } else if (how == "select 2, ok") {
            form.puzzleList->setCurrentRow(2);
            QTest::mouseClick(form.okButton, Qt::LeftButton);
        } else if (how == "double click 1") {
            doubleClickRow(form.puzzleList, 1);
        } else if (how == "cancel") {
            QTest::mouseClick(form.cancelButton, Qt::LeftButton);
        } else {
            QTest::keyClick(&form, Qt::Key_Escape);
        }
        QVERIFY(!form.isVisible());
        // value_or maps "nothing chosen" to -1 to compare with the data column.
        QCOMPARE(form.chosenRecord().value_or(-1), answer);
        QVERIFY(!ModalForm::anyOpen());
    }

    void help()
    {
        Book b(1);
        ChoosePuzzle form(b.m);
        form.show();
        QTest::mouseClick(form.helpButton, Qt::LeftButton);
        // Help asks for the contents page once and leaves the chooser up.
        QCOMPARE(b.f.help.requests, (QList<QPair<int, int>>{{HelpHost::Contents, 0}}));
        QVERIFY(form.isVisible());
    }

    // Random never picks an open puzzle, whatever the seed.
    void randomChoice_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("open");
        QTest::newRow("one free of three") << 3 << QList<int>{0, 2};
        // Three free records (3, 6, 9); forty seeds must hit each.
        QTest::newRow("nine open of twelve") << 12 << QList<int>{0, 1, 2, 4, 5, 7, 8, 10, 11};
        QTest::newRow("none open") << 4 << QList<int>{};
        // An open record past the list (a book that shrank) does not count as listed.
        QTest::newRow("stale slot") << 2 << QList<int>{1, 5};
    }
    void randomChoice()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, open);
        Book b(count);
        b.open(open);
        QSet<int> picked;
        // Forty seeds each build a new form so the random pick is redrawn every time.
        for (quint64 seed = 1; seed <= 40; ++seed) {
            b.m.random.seed(seed);
            ChoosePuzzle form(b.m);
            form.show();
            QTest::mouseClick(form.randomButton, Qt::LeftButton);
            QVERIFY(!form.isVisible());
            // Random answers like OK: the dialog is accepted with a record set.
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QVERIFY(form.chosenRecord());
            const int r = *form.chosenRecord();
            QVERIFY(r >= 0 && r < count);
            QVERIFY2(!open.contains(r), qPrintable(QString::number(r)));
            picked.insert(r);
        }
        // Every free listed record is picked at least once; open indices past count are ignored.
        // E.g. "stale slot": count 2, open {1, 5} counts only 1, so record 0 is the one picked.
        QCOMPARE(picked.size(),
                 count - static_cast<int>(std::count_if(open.begin(), open.end(),
                                                        [&](int r) { return r < count; })));
        QVERIFY(b.f.dialogs.messages().isEmpty());
    }

    void randomRefused_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("open");
        QTest::newRow("every listed puzzle open") << 3 << QList<int>{2, 0, 1};
        // Ten open records refuse Random although two are free, while nine open of twelve still
        // allow it.
        QTest::newRow("ten open") << 12 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void randomRefused()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, open);
        Book b(count);
        b.open(open);
        ChoosePuzzle form(b.m);
        form.show();
        QTest::mouseClick(form.randomButton, Qt::LeftButton);
        QCOMPARE(b.f.dialogs.messages(),
                 QStringList{"Random Choice: The maximum number of puzzles is already loaded!"});
        QCOMPARE(b.f.sound.played.size(), 1);
        QVERIFY(b.f.sound.played[0].file.endsWith("/ERRORS.WAV"));
        QVERIFY(form.isVisible());
        QVERIFY(!form.chosenRecord());
        QVERIFY(ModalForm::anyOpen());
    }

    // Statistics shows the selected record, leaves the puzzle unopened and the chooser up.
    void statistics()
    {
        // Record 1 (P2) was solved once, which Stats must show as "1".
        Book b(3, {1});
        ChoosePuzzle form(b.m);
        form.show();
        form.puzzleList->setCurrentRow(1);
        QString title, solved;
        int openWhileUp = -1;
        test::whenModal("vx::Stats", [&](QWidget *w) {
            auto *stats = static_cast<Stats *>(w);
            title = stats->TitleLabel->text();
            solved = stats->SolvedValue->text();
            // Recorded inside the callback: the chooser still counts as open while Stats is up.
            openWhileUp = ModalForm::anyOpen();
            stats->accept();
        });
        QTest::mouseClick(form.statsButton, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("P2"));
        QCOMPARE(solved, QStringLiteral("1"));
        QCOMPARE(openWhileUp, 1);
        QVERIFY(form.isVisible());
        QVERIFY(ModalForm::anyOpen());
        QVERIFY(!form.chosenRecord());
        // Viewing statistics opens no puzzle.
        QCOMPARE(b.m.OpenPuzzleCount(), 0);
    }

    // The real dialog host runs the chooser modally and hands back its answer.
    void chooseThroughTheHost()
    {
        Book b(4);
        // The real host, not the fixture's fake, runs the chooser and returns its answer.
        WindowDialogs dialogs;
        dialogs.setModule(&b.m);
        test::whenModal("vx::ChoosePuzzle", [](QWidget *w) {
            auto *form = static_cast<ChoosePuzzle *>(w);
            form->puzzleList->setCurrentRow(3);
            QTest::mouseClick(form->okButton, Qt::LeftButton);
        });
        QCOMPARE(dialogs.ChoosePuzzle(), std::optional<int>(3));
        QCOMPARE(b.m.book.RecordCount(), 4);
        QVERIFY(!ModalForm::anyOpen());

        // A book that cannot be listed gets its message and no chooser to cancel.
        QFile::remove(b.m.BookPath);
        bool shown = false;
        // The 300 ms limit lets the wait below outlast the callback if no chooser ever appears.
        test::whenModal(
            "vx::ChoosePuzzle",
            [&](QWidget *w) {
                shown = true;
                static_cast<QDialog *>(w)->reject();
            },
            300);
        QCOMPARE(dialogs.ChoosePuzzle(), std::optional<int>());
        // Waits past the 300 ms limit so a late chooser would still set shown.
        QTest::qWait(350);
        QVERIFY(!shown);
        // The one message is the read error for the missing book, shown without any chooser.
        QCOMPARE(b.f.dialogs.messages().size(), 1);
        QVERIFY(!ModalForm::anyOpen());
    }

    // ---- the close list -------------------------------------------------------------------

    void closePuzzle_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer"); // the slot; -1: nothing chosen
        QTest::newRow("OK on the first") << "ok" << 3;
        QTest::newRow("double click") << "double click 1" << 7;
        QTest::newRow("Cancel") << "cancel" << -1;
        QTest::newRow("Escape") << "escape" << -1;
    }
    void closePuzzle()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        Book b(1);
        QStringList listed;
        int openWhileUp = -1;
        test::whenModal("vx::ClosePuzzle", [&](QWidget *w) {
            auto *form = static_cast<ClosePuzzle *>(w);
            listed = items(form->puzzleList);
            openWhileUp = ModalForm::anyOpen();
            QCOMPARE(form->puzzleList->currentRow(), 0);
            if (how == "ok")
                QTest::mouseClick(form->okButton, Qt::LeftButton);
            else if (how == "double click 1")
                doubleClickRow(form->puzzleList, 1);
            else if (how == "cancel")
                QTest::mouseClick(form->cancelButton, Qt::LeftButton);
            else
                QTest::keyClick(form, Qt::Key_Escape);
        });
        // Each entry pairs a title with a slot, and the answer is the slot, not the row: row 0
        // gives 3, row 1 gives 7.
        const std::optional<int> got = ClosePuzzle::choose(b.m, {{"Birds", 3}, {"Trees", 7}});
        QCOMPARE(got.value_or(-1), answer);
        QCOMPARE(listed, (QStringList{"Birds", "Trees"}));
        QCOMPARE(openWhileUp, 1);
        QVERIFY(!ModalForm::anyOpen());
    }
};

// Builds a main that runs every private slot above as a test, with data functions feeding their
// rows.
QTEST_MAIN(TestChoosePuzzle)
#include "tst_choosepuzzle.moc"
