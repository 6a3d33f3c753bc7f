// The puzzle windows at other sizes than their designed one: the zoom keys and every open
// window following them, the letters on their cell centres and the marks on their letters at
// each step, clicks and drags landing on the cell under the pointer, and the size kept for the
// next start. Where a cell is at a zoom is worked out here from the layout's twips, never
// through the window's own conversion.

#include "core/solve/selection.h"
#include "core/storage/profile.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/solvecommands.h"
#include "guifixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <cmath>

using namespace vx;

namespace
{

// Twips of the layout in pixels at a zoom.
double pixels(double tw, int zoom)
{
    return tw / twips::kPerPixel * zoom / 100.0;
}

int rounded(double px)
{
    return static_cast<int>(std::lround(px));
}

QPointF centreAt(Cell cell, int zoom)
{
    const QPointF c = PuzzleForm::cellCentre(cell.col, cell.row);
    return {pixels(c.x(), zoom), pixels(c.y(), zoom)};
}

QPoint pointAt(Cell cell, int zoom, double dx = 0, double dy = 0)
{
    const QPointF c = centreAt(cell, zoom);
    return {rounded(c.x() + dx), rounded(c.y() + dy)};
}

// The grid box's size as the layout gives it, at a zoom.
QSize gridSize(const PuzzleSession &s, int zoom)
{
    return {rounded(pixels(s.width() * 300.0 + 120, zoom)),
            rounded(pixels((s.height() + 1) * 300.0, zoom))};
}

// The sample book open on a desktop of a fixed size.
class Desk
{
public:
    Desk()
    {
        f.start();
        m().settings.ShowStatsOnLoad = false;
        m().settings.ClockView = false;
        main().showNormal();
        main().resize(1100, 760);
        // The zoom keys are the main window's: it has to be the active window.
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }
    MainModule &m() { return f.module(); }
    Mainform &main() { return f.mainform(); }
    PuzzleForm *open(int record) { return f.openPuzzle(f.path("sample.pbk"), record); }
    int storedZoom() { return Profile(f.appDir()).ReadInt("Options", "Zoom", -1); }

    test::GuiFixture f;
};

} // namespace

class TestZoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The keys step every open window through the sizes, the window around the grid growing
    // with it, and each step is written to the profile at once. 100 % is the designed
    // geometry again, to the pixel.
    void keysZoomEveryWindow()
    {
        Desk d;
        PuzzleForm *plain = d.open(0);
        PuzzleForm *pictured = d.open(2); // with the picture panel
        QVERIFY(plain && pictured);
        QList<PuzzleForm *> forms{plain, pictured};
        QList<QSize> designed;
        for (PuzzleForm *form : forms) {
            QCOMPARE(form->gridBox->size(), gridSize(form->session(), 100));
            designed << form->subWindow()->size();
        }
        const QSize designedList = plain->wordList->size();

        const QList<QPair<QKeySequence, int>> steps = {
            {QKeySequence(Qt::CTRL | Qt::Key_Equal), 125},
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), 150},
            {QKeySequence(Qt::CTRL | Qt::Key_Equal), 200},
            {QKeySequence(Qt::CTRL | Qt::Key_Equal), 250},
            {QKeySequence(Qt::CTRL | Qt::Key_Equal), 300},
            {QKeySequence(Qt::CTRL | Qt::Key_Equal), 400},
            {QKeySequence(Qt::CTRL | Qt::Key_Equal), 400}, // the largest stays
            {QKeySequence(Qt::CTRL | Qt::Key_Minus), 300},
            {QKeySequence(Qt::CTRL | Qt::Key_Minus), 250},
            {QKeySequence(Qt::CTRL | Qt::Key_0), 100},
            {QKeySequence(Qt::CTRL | Qt::Key_Minus), 100}, // the smallest stays
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), 125},
            {QKeySequence(Qt::CTRL | Qt::Key_0), 100},
        };
        int previous = 100;
        for (const auto &[key, zoom] : steps) {
            const QString step = key.toString() + QStringLiteral(" to %1 %").arg(zoom);
            QList<QSize> before;
            for (PuzzleForm *form : forms)
                before << form->subWindow()->size();
            // From the list of one window: the keys are the main window's.
            plain->wordList->setFocus();
            QTest::keySequence(plain->wordList, key);
            QVERIFY2(d.m().settings.Zoom == zoom, qPrintable(step));
            QVERIFY2(d.storedZoom() == zoom, qPrintable(step));
            for (int i = 0; i < forms.size(); ++i) {
                PuzzleForm *form = forms[i];
                QVERIFY2(form->zoom() == zoom, qPrintable(step));
                QVERIFY2(form->gridBox->size() == gridSize(form->session(), zoom),
                         qPrintable(step));
                QCOMPARE(form->wordList->font().pointSizeF(), 9.75 * zoom / 100);
                const QSize size = form->subWindow()->size();
                if (zoom > previous)
                    QVERIFY2(size.width() > before[i].width() && size.height() > before[i].height(),
                             qPrintable(step));
                if (zoom < previous)
                    QVERIFY2(size.width() < before[i].width() && size.height() < before[i].height(),
                             qPrintable(step));
                if (zoom == 100)
                    QVERIFY2(size == designed[i], qPrintable(step));
            }
            previous = zoom;
        }
        QCOMPARE(plain->wordList->size(), designedList);
    }

    // At each step the letters' ink sits on the zoomed cell centres, clicks at those centres
    // find a word, and its mark lies round its letters: the mark is all that changes in the
    // grid, inside the box of its end cells widened by a cell.
    void lettersAndMarksAtEachStep_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("circling");
        QTest::newRow("100 %, whole word") << 100 << 2;
        QTest::newRow("150 %, each letter") << 150 << 1;
        QTest::newRow("200 %, whole word") << 200 << 2;
        QTest::newRow("200 %, line through") << 200 << 3;
        QTest::newRow("250 %, each letter") << 250 << 1;
        QTest::newRow("400 %, whole word") << 400 << 2;
    }
    void lettersAndMarksAtEachStep()
    {
        QFETCH(int, zoom);
        QFETCH(int, circling);
        Desk d;
        d.m().settings.CirclingMethod = static_cast<qint16>(circling);
        d.main().solveCommands().setPuzzleZoom(
            zoom); // before the window opens: it opens at the zoom
        PuzzleForm *form = d.open(0);
        QVERIFY(form);
        QCOMPARE(form->zoom(), zoom);
        const PuzzleSession &s = form->session();
        const QImage before = form->gridBox->image.toImage();
        QCOMPARE(before.size(), gridSize(s, zoom));
        const int pitch = rounded(pixels(300, zoom));

        double worst = 0;
        QString worstCell;
        for (int row = 1; row <= s.height(); ++row) {
            for (int col = 1; col <= s.width(); ++col) {
                if (LetterAt(s.grid(), s.width(), s.height(), {col, row}) == ' ')
                    continue;
                const QPointF centre = centreAt({col, row}, zoom);
                const std::optional<test::Ink> ink = test::letterInk(before, centre, pitch);
                QVERIFY(ink);
                const QPointF off = ink->centre() - centre;
                const double error = std::max(std::abs(off.x()), std::abs(off.y()));
                if (error > worst) {
                    worst = error;
                    worstCell = QStringLiteral("cell (%1,%2): ink (%3,%4), centre (%5,%6)")
                                    .arg(col)
                                    .arg(row)
                                    .arg(ink->centre().x())
                                    .arg(ink->centre().y())
                                    .arg(centre.x())
                                    .arg(centre.y());
                }
            }
        }
        QVERIFY2(worst <= 1.0, qPrintable(worstCell));

        // What a mark changed in the grid lies round its word's letters.
        auto checkMark = [&](const QImage &unmarked, int entry) {
            const WordCells cells = s.cells(entry);
            const QRect mark = test::changedPixels(unmarked, form->gridBox->image.toImage());
            const QRectF ends = QRectF(centreAt({cells.startCol, cells.startRow}, zoom),
                                       centreAt({cells.endCol, cells.endRow}, zoom))
                                    .normalized();
            const QString where = QStringLiteral("%1: mark (%2,%3 %4x%5), ends (%6,%7)-(%8,%9)")
                                      .arg(s.word(entry))
                                      .arg(mark.x())
                                      .arg(mark.y())
                                      .arg(mark.width())
                                      .arg(mark.height())
                                      .arg(ends.left())
                                      .arg(ends.top())
                                      .arg(ends.right())
                                      .arg(ends.bottom());
            QVERIFY2(!mark.isEmpty(), qPrintable(where));
            QVERIFY2(ends.adjusted(-pitch, -pitch, pitch, pitch).contains(QRectF(mark)),
                     qPrintable(where));
            const QRectF markArea = QRectF(mark).adjusted(-1, -1, 1, 1);
            QVERIFY2(markArea.contains(ends.topLeft()) && markArea.contains(ends.bottomRight()),
                     qPrintable(where));
            // Its middle is the word's middle: a mark drawn at another scale would sit
            // elsewhere.
            const QPointF off = QRectF(mark).center() - ends.center();
            QVERIFY2(std::abs(off.x()) <= 2 + zoom / 100.0 && std::abs(off.y()) <= 2 + zoom / 100.0,
                     qPrintable(where));
        };

        // A word found with clicks at the zoomed centres of its end letters.
        const QString word = s.word(0);
        const WordCells cells = s.cells(0);
        const Cell start{cells.startCol, cells.startRow}, end{cells.endCol, cells.endRow};
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {}, pointAt(start, zoom));
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {}, pointAt(end, zoom));
        QVERIFY(!form->remainingWords().contains(word));
        checkMark(before, 0);

        // A word shown as a hint is marked where it lies too.
        const QImage found = form->gridBox->image.toImage();
        const int hinted = form->currentListEntry();
        QVERIFY(hinted > 0);
        d.main().action(QStringLiteral("Showaword"))->trigger();
        QVERIFY(!form->remainingWords().contains(s.word(hinted)));
        checkMark(found, hinted);
    }

    // A press anywhere inside a cell, at any step, starts the selection on that cell, in a
    // window that was zoomed while open.
    void clickSelectsTheCellUnderThePointer_data()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom : {100, 125, 150, 200, 300, 400})
            QTest::addRow("%d %%", zoom) << zoom;
    }
    void clickSelectsTheCellUnderThePointer()
    {
        QFETCH(int, zoom);
        Desk d;
        PuzzleForm *form = d.open(0);
        QVERIFY(form);
        d.main().solveCommands().setPuzzleZoom(zoom);
        QCOMPARE(form->zoom(), zoom);
        const PuzzleSession &s = form->session();
        // Inside the cell: well off its centre, towards each corner.
        const double in = pixels(120, zoom);
        const QList<QPointF> offsets = {{0, 0}, {-in, -in}, {in, in}, {in, -in}, {-in, in}};
        for (const Cell cell : {Cell{1, 1}, Cell{s.width(), s.height()}, Cell{3, 2}}) {
            for (const QPointF off : offsets) {
                const QPoint at = pointAt(cell, zoom, off.x(), off.y());
                QTest::mouseClick(form->gridBox, Qt::LeftButton, {}, at);
                const Cell got = form->session().selectionStart();
                QVERIFY2(got == cell, qPrintable(QStringLiteral("(%1,%2) at (%3,%4) gave (%5,%6)")
                                                     .arg(cell.col)
                                                     .arg(cell.row)
                                                     .arg(at.x())
                                                     .arg(at.y())
                                                     .arg(got.col)
                                                     .arg(got.row)));
                // The right button takes the selection back.
                QTest::mouseClick(form->gridBox, Qt::RightButton, {}, at);
                QVERIFY(!form->session().selecting());
            }
        }
    }

    // A drag at a zoom finds its word, the rubber band's end following the pointer.
    void dragFindsTheWord_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100 %") << 100;
        QTest::newRow("150 %") << 150;
        QTest::newRow("300 %") << 300;
    }
    void dragFindsTheWord()
    {
        QFETCH(int, zoom);
        Desk d;
        d.m().settings.DragDropOn = true;
        d.main().solveCommands().setPuzzleZoom(zoom);
        PuzzleForm *form = d.open(0);
        QVERIFY(form);
        const PuzzleSession &s = form->session();
        const QString word = s.word(0);
        const WordCells cells = s.cells(0);
        const QPoint start = pointAt({cells.startCol, cells.startRow}, zoom);
        const QPoint end = pointAt({cells.endCol, cells.endRow}, zoom);
        QTest::mousePress(form->gridBox, Qt::LeftButton, {}, start);
        QTest::mouseMove(form->gridBox, end);
        QVERIFY(form->rubberLine->isVisible());
        // The band's end, in the window's pixels, is by the pointer (its offset from the
        // pointer, 85 twips at most, grows with the zoom too).
        const QPointF bandEnd(pixels(form->rubberLine->to.x(), zoom),
                              pixels(form->rubberLine->to.y(), zoom));
        const QPointF pointer = form->gridBox->mapTo(form, end);
        QVERIFY(std::abs(bandEnd.x() - pointer.x()) <= pixels(85, zoom) + 1);
        QVERIFY(std::abs(bandEnd.y() - pointer.y()) <= pixels(85, zoom) + 1);
        QVERIFY(form->rubberLine->geometry().contains(bandEnd.toPoint()));
        QTest::mouseRelease(form->gridBox, Qt::LeftButton, {}, end);
        QVERIFY(!form->remainingWords().contains(word));
    }

    // The size is kept in the profile and the next start opens its puzzles at it.
    void zoomSurvivesARestart()
    {
        Desk d;
        d.main().action(QStringLiteral("ZoomIn"))->trigger();
        d.main().action(QStringLiteral("ZoomIn"))->trigger();
        QCOMPARE(int(d.m().settings.Zoom), 150);
        QCOMPARE(d.storedZoom(), 150);

        test::GuiFixture again;
        QFile::remove(again.path("kv20.ini"));
        QVERIFY(QFile::copy(d.f.path("kv20.ini"), again.path("kv20.ini")));
        again.start();
        QCOMPARE(int(again.module().settings.Zoom), 150);
        again.module().settings.ShowStatsOnLoad = false;
        PuzzleForm *form = again.openPuzzle(again.path("sample.pbk"), 0);
        QVERIFY(form);
        QCOMPARE(form->zoom(), 150);
        QCOMPARE(form->gridBox->size(), gridSize(form->session(), 150));
        again.mainform().action(QStringLiteral("ActualSize"))->trigger();
        QCOMPARE(form->gridBox->size(), gridSize(form->session(), 100));
        QCOMPARE(Profile(again.appDir()).ReadInt("Options", "Zoom", -1), 100);
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
