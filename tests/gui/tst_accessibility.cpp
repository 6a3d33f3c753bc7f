#include "bookfixture.h"
#include "gui/platform/announcer.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/openform.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/solvecommands.h"
#include "gui/solve/stats.h"
#include "guifixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace vx;
using vx::test::animals;
using vx::test::cellPoint;

namespace
{

// What assistive technology was sent: the event type, the object's name then, and the object.
struct Sent {
    QAccessible::Event type;
    QString name;
    QObject *object;
    QAccessibleInterface *iface;
};
QList<Sent> g_sent;

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    g_sent.append({event->type(), iface ? iface->text(QAccessible::Name) : QString(),
                   event->object(), iface});
}

// The animals puzzle (5 x 4: CAT across, COW down, DOG across on row 3) open in its window,
// with the timer off unless asked for.
class Open
{
public:
    explicit Open(bool timed = false)
    {
        book = f.path("book.pbk");
        test::writeBook(book, {animals()});
        f.start();
        f.mainform().tickTimer()->stop();
        m().settings.ShowStatsOnLoad = false;
        m().settings.TimerOn = timed;
        m().settings.TimerAmount = 2;
        m().settings.TimerMethod = 1; // minutes for the whole puzzle
        m().settings.ClockView = false;
        form = f.openPuzzle(book, 0);
        form->subWindow()->show();
        g_sent.clear();
    }
    MainModule &m() { return f.module(); }
    QAccessibleInterface *grid() { return QAccessible::queryAccessibleInterface(form->gridBox); }
    QAccessibleInterface *cell(int col, int row)
    {
        return grid()->tableInterface()->cellAt(row - 1, col - 1);
    }
    void click(int col, int row)
    {
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {}, cellPoint(col, row));
    }
    QString announced() { return f.mainform().announcer()->text(); }
    // The announcements sent since the last clear.
    QStringList announcements()
    {
        QStringList out;
        for (const Sent &s : g_sent) {
            if (s.object == f.mainform().announcer() && s.type == QAccessible::NameChanged)
                out << s.name;
        }
        return out;
    }

    test::GuiFixture f;
    QString book;
    PuzzleForm *form = nullptr;
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Offscreen there is no screen reader to switch accessibility on; the test does.
        QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(record);
    }

    // The grid is a table of the puzzle's rows and columns whose cells read their letters.
    void gridIsATable()
    {
        Open o;
        QAccessibleInterface *grid = o.grid();
        QVERIFY(grid);
        QCOMPARE(grid->role(), QAccessible::Table);
        QVERIFY(!grid->text(QAccessible::Name).isEmpty());
        QAccessibleTableInterface *table = grid->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnCount(), 5);
        QCOMPARE(grid->childCount(), 20);
        QVERIFY(!table->cellAt(4, 0));
        QVERIFY(!table->cellAt(0, 5));
        // Every child is the cell of its row and column, and knows its place.
        for (int i = 0; i < grid->childCount(); ++i) {
            QAccessibleInterface *child = grid->child(i);
            QCOMPARE(child, table->cellAt(i / 5, i % 5));
            QCOMPARE(child->role(), QAccessible::Cell);
            QCOMPARE(child->parent(), grid);
            QCOMPARE(grid->indexOfChild(child), i);
            QAccessibleTableCellInterface *cell = child->tableCellInterface();
            QVERIFY(cell);
            QCOMPARE(cell->rowIndex(), i / 5);
            QCOMPARE(cell->columnIndex(), i % 5);
            QCOMPARE(cell->table(), grid);
            // Where the cell is on the screen leads back to it.
            QCOMPARE(grid->childAt(child->rect().center().x(), child->rect().center().y()), child);
        }
        QCOMPARE(o.form->wordList->accessibleName(), QStringLiteral("Words to find"));
    }

    // At every zoom a cell's rectangle is where its letter is drawn: centred on the cell's
    // centre, one cell pitch across, and leading back to the cell.
    void cellRectanglesFollowTheZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100 %") << 100;
        QTest::newRow("150 %") << 150;
        QTest::newRow("200 %") << 200;
    }
    void cellRectanglesFollowTheZoom()
    {
        QFETCH(int, zoom);
        Open o;
        o.f.mainform().solveCommands().setPuzzleZoom(zoom);
        QCOMPARE(o.form->zoom(), zoom);
        const double scale = zoom / 100.0 / twips::kPerPixel;
        const int pitch = static_cast<int>(std::lround(300 * scale));
        for (int row = 1; row <= 4; ++row) {
            for (int col = 1; col <= 5; ++col) {
                const QRect rect = o.cell(col, row)->rect();
                const QPointF centre = QPointF(o.form->gridBox->mapToGlobal(QPoint(0, 0))) +
                                       PuzzleForm::cellCentre(col, row) * scale;
                QCOMPARE(rect.size(), QSize(pitch, pitch));
                const QPointF off = QRectF(rect).center() - centre;
                QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                         qPrintable(QStringLiteral("cell (%1,%2) off by (%3,%4)")
                                        .arg(col)
                                        .arg(row)
                                        .arg(off.x())
                                        .arg(off.y())));
                QCOMPARE(o.grid()->childAt(rect.center().x(), rect.center().y()), o.cell(col, row));
            }
        }
    }

    void cellNames_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("first letter") << 1 << 1 << "C";
        QTest::newRow("end of a row") << 3 << 1 << "T";
        QTest::newRow("down the first column") << 1 << 3 << "W";
        QTest::newRow("last letter") << 5 << 3 << "G";
        QTest::newRow("empty cell") << 2 << 3 << "blank";
        QTest::newRow("empty last row") << 5 << 4 << "blank";
    }
    void cellNames()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, name);
        Open o;
        QCOMPARE(o.cell(col, row)->text(QAccessible::Name), name);
    }

    // A found word's cells say so, are told to have a new name, and the find is announced
    // with the count of the words left; the last one counts "1 word left".
    void foundWordIsReadAndAnnounced()
    {
        Open o;
        o.click(1, 1);
        o.click(1, 3); // COW, down the first column
        QCOMPARE(o.cell(1, 1)->text(QAccessible::Name), QStringLiteral("C, found"));
        QCOMPARE(o.cell(1, 2)->text(QAccessible::Name), QStringLiteral("O, found"));
        QCOMPARE(o.cell(1, 3)->text(QAccessible::Name), QStringLiteral("W, found"));
        QCOMPARE(o.cell(2, 1)->text(QAccessible::Name), QStringLiteral("A"));
        QStringList renamed;
        for (const Sent &s : std::as_const(g_sent)) {
            if (s.type == QAccessible::NameChanged && s.iface->role() == QAccessible::Cell)
                renamed << s.name;
        }
        QCOMPARE(renamed, (QStringList{"C, found", "O, found", "W, found"}));
        QCOMPARE(o.announcements(), QStringList{"COW found, 2 words left"});

        g_sent.clear();
        o.click(3, 1);
        o.click(1, 1); // CAT, marked backwards
        QCOMPARE(o.announcements(), QStringList{"CAT found, 1 word left"});
    }

    // A refusal is announced with the text the window shows.
    void refusalIsAnnounced_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("empty cell") << QPoint(2, 2) << QPoint(2, 2);
        QTest::newRow("no word there") << QPoint(1, 1) << QPoint(2, 1);
    }
    void refusalIsAnnounced()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Open o;
        o.click(from.x(), from.y());
        if (to != from)
            o.click(to.x(), to.y());
        const QStringList shown = o.f.dialogs.messages();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().contains(o.announced()));
        QCOMPARE(o.announcements().size(), 1);
        QVERIFY(!o.announced().isEmpty());
    }

    // The last word found: the find, then the solved puzzle.
    void solvedPuzzleIsAnnounced()
    {
        Open o;
        o.f.dialogs.yesNoAnswers << Answer::No;
        for (const auto &[from, to] :
             {std::pair{QPoint(1, 1), QPoint(3, 1)}, std::pair{QPoint(1, 1), QPoint(1, 3)},
              std::pair{QPoint(3, 3), QPoint(5, 3)}}) {
            o.click(from.x(), from.y());
            o.click(to.x(), to.y());
        }
        QCOMPARE(o.announcements(),
                 (QStringList{"CAT found, 2 words left", "COW found, 1 word left",
                              "DOG found, 0 words left", "The puzzle is solved."}));
    }

    // The keyboard's cell is the focused cell of the table, and each move tells of it.
    void arrowKeysMoveTheFocusedCell_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("moved"); // by the last key
        QTest::newRow("right") << QList<int>{Qt::Key_Right} << QPoint(2, 1) << "A" << true;
        QTest::newRow("down twice")
            << QList<int>{Qt::Key_Down, Qt::Key_Down} << QPoint(1, 3) << "W" << true;
        QTest::newRow("left at the edge")
            << QList<int>{Qt::Key_Left} << QPoint(1, 1) << "C" << false;
    }
    void arrowKeysMoveTheFocusedCell()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QPoint, cell);
        QFETCH(QString, name);
        QFETCH(bool, moved);
        Open o;
        o.form->gridBox->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return o.form->gridBox->hasFocus(); }));
        QCOMPARE(o.grid()->focusChild(), o.cell(1, 1));
        for (int key : keys) {
            g_sent.clear();
            QTest::keyClick(o.form->gridBox, Qt::Key(key));
        }
        QAccessibleInterface *focused = o.grid()->focusChild();
        QCOMPARE(focused, o.cell(cell.x(), cell.y()));
        QCOMPARE(focused->text(QAccessible::Name), name);
        QVERIFY(focused->state().focused);
        QVERIFY(!o.cell(5, 4)->state().focused);
        // The last key told of the newly focused cell; one against the edge moved nothing.
        QList<QAccessibleInterface *> told;
        for (const Sent &s : std::as_const(g_sent)) {
            if (s.type == QAccessible::Focus)
                told << s.iface;
        }
        QCOMPARE(told,
                 moved ? QList<QAccessibleInterface *>{focused} : QList<QAccessibleInterface *>{});
    }

    // The countdown label keeps one accessible name while its text counts; the count is
    // announced at whole minutes and in the last ten seconds, and the time out too.
    void countdownIsQuietBetweenMarks()
    {
        Open o(true);
        QLabel *label = o.f.mainform().statusPanel()->timerPanel;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
        const QString name = iface->text(QAccessible::Name);
        QCOMPARE(name, QStringLiteral("Time Left"));
        QStringList texts;
        for (int second = 0; second < 125; ++second) {
            o.f.mainform().onTick();
            texts << label->text();
            QCOMPARE(iface->text(QAccessible::Name), name);
            o.f.clock.advance(1);
        }
        QVERIFY(texts.contains("Time Left: 1:59"));
        for (const Sent &s : std::as_const(g_sent))
            QVERIFY(s.object != label);
        QStringList expected{"Time Left: 2:00", "Time Left: 1:00"};
        for (int s = 10; s > 0; --s)
            expected << QStringLiteral("Time Left: 0:%1").arg(s, 2, 10, QLatin1Char('0'));
        expected << "Sorry!  You have run out of time for this puzzle!";
        QCOMPARE(o.announcements(), expected);
    }

    // A dialog's fields are read with their captions: the Puzzle Stats values, the Open
    // dialog's lists.
    void dialogFieldsAreLabelled()
    {
        test::GuiFixture f;
        MainModule m(f.appDir(), f.services());
        Stats stats(m);
        PuzzleRecord record = test::animals().fixed;
        record.WordCount = 3; // a book's writer counts them
        stats.fill(record);
        auto name = [](QWidget *w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(stats.WidthValue), QStringLiteral("Puzzle Width in Chars: 5"));
        QCOMPARE(name(stats.HeightValue), QStringLiteral("Puzzle Height in Chars: 4"));
        QCOMPARE(name(stats.WordsValue), QStringLiteral("Number of words: 3"));
        QCOMPARE(name(stats.HiddenValue), QStringLiteral("Is there a hidden word/phrase? NO"));
        QCOMPARE(name(stats.SolvedValue), QStringLiteral("Number of times solved: NONE"));

        m.FileDialogMode = 1;
        OpenForm open(m);
        QCOMPARE(name(open.nameEdit), QStringLiteral("File Name:"));
        QCOMPARE(name(open.fileList), QStringLiteral("Files"));
        QCOMPARE(name(open.folderList), QStringLiteral("Directories:"));
        // A combo box is named by its value here; its label is told by a relation.
        auto labelOf = [](QWidget *w) {
            QStringList labels;
            const auto relations =
                QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label);
            for (const auto &[iface, relation] : relations)
                labels << iface->text(QAccessible::Name);
            return labels;
        };
        QCOMPARE(labelOf(open.typeCombo), QStringList{"List Files of Type:"});
        QCOMPARE(labelOf(open.driveCombo), QStringList{"Drives:"});
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
