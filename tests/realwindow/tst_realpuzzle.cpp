// The puzzle window in a real X window under a window manager: where the letters are drawn
// on the screen, measured from the pixels, against the cell centres the hit test and the
// marks use.

#include "guifixture.h"
#include "platform/twips.h"
#include "shell/mainform.h"
#include "shell/program.h"
#include "solve/puzzleform.h"
#include "solve/selection.h"
#include "testpaths.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>

using namespace vx;

namespace
{

// Where one letter's ink lies on the screen, in pixels of the grid box.
struct Ink {
    QRect box; // pixel rows and columns touched by ink
    QPointF centre() const
    {
        return {box.left() + box.width() / 2.0, box.top() + box.height() / 2.0};
    }
};

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 213;
}

// The ink of the letter nearest to a cell centre. Letters of one column are separated by
// blank pixel rows, so the run of inked rows in the column's band that lies closest to the
// centre is that cell's letter, wherever it was drawn.
std::optional<Ink> letterInk(const QImage &grid, QPointF centre)
{
    const int pitch = twips::toPixels(kCellPitch);
    const int left = std::max(3, static_cast<int>(centre.x()) - pitch / 2);
    const int right = std::min(grid.width() - 4, static_cast<int>(centre.x()) + pitch / 2);
    auto rowHasInk = [&](int y) {
        for (int x = left; x <= right; ++x) {
            if (isInk(grid.pixel(x, y)))
                return true;
        }
        return false;
    };
    std::optional<Ink> best;
    double bestDistance = 1e9;
    for (int y = 3; y < grid.height() - 4;) {
        if (!rowHasInk(y)) {
            ++y;
            continue;
        }
        const int top = y;
        while (y < grid.height() - 4 && rowHasInk(y))
            ++y;
        QRect box;
        for (int yy = top; yy < y; ++yy) {
            for (int x = left; x <= right; ++x) {
                if (isInk(grid.pixel(x, yy)))
                    box |= QRect(x, yy, 1, 1);
            }
        }
        const double distance = std::abs(box.center().y() - centre.y());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = Ink{box};
        }
    }
    return best;
}

} // namespace

class TestRealPuzzle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lettersSitOnTheirCellCentres_data()
    {
        QTest::addColumn<QString>("font");
        QTest::newRow("the default puzzle font") << QString();
        QTest::newRow("a serif font") << QStringLiteral("DejaVu Serif");
        QTest::newRow("a monospaced font") << QStringLiteral("DejaVu Sans Mono");
    }
    void lettersSitOnTheirCellCentres()
    {
        QFETCH(QString, font);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        m.settings.ShowStatsOnLoad = false;
        if (!font.isEmpty())
            m.settings.PuzzleFontName = font;
        f.mainform().showNormal();
        f.mainform().setGeometry(40, 40, 1000, 680);
        f.dialogs.fileAnswers << f.path("sample.pbk");
        f.dialogs.puzzleAnswers << "0";
        f.mainform().PuzzleOpen_Click(1);
        PuzzleForm *form = m.Slots[0].SlotWindow;
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->List1->setFocus(); // no keyboard cursor box over the letters
        QTest::qWait(300);

        const QPoint origin = form->Picture1->mapToGlobal(QPoint(0, 0));
        const QImage grid = f.mainform()
                                .screen()
                                ->grabWindow(0, origin.x(), origin.y(), form->Picture1->width(),
                                             form->Picture1->height())
                                .toImage();
        grid.save(test::screenshotPath(
            QStringLiteral("grid-%1.png")
                .arg(font.isEmpty() ? QStringLiteral("default") : font.simplified())));

        const PuzzleSession &s = *m.Slots[0].SlotSession;
        const int width = s.width(), height = s.height();
        double worst = 0;
        QString worstCell;
        for (int row = 1; row <= height; ++row) {
            for (int col = 1; col <= width; ++col) {
                if (LetterAt(s.grid(), width, height, {col, row}) == ' ')
                    continue;
                const QPointF twipsCentre = PuzzleForm::cellCentre(col, row);
                const QPointF centre(twipsCentre.x() / twips::kPerPixel,
                                     twipsCentre.y() / twips::kPerPixel);
                const std::optional<Ink> ink = letterInk(grid, centre);
                QVERIFY2(ink,
                         qPrintable(QStringLiteral("no ink near cell %1,%2").arg(col).arg(row)));
                const QPointF off = ink->centre() - centre;
                const double error = std::max(std::abs(off.x()), std::abs(off.y()));
                if (error > worst) {
                    worst = error;
                    worstCell = QStringLiteral("cell (%1,%2) '%3': ink centre (%4,%5), cell centre "
                                               "(%6,%7)")
                                    .arg(col)
                                    .arg(row)
                                    .arg(QLatin1Char(LetterAt(s.grid(), width, height, {col, row})))
                                    .arg(ink->centre().x())
                                    .arg(ink->centre().y())
                                    .arg(centre.x(), 0, 'f', 1)
                                    .arg(centre.y(), 0, 'f', 1);
                }
            }
        }
        qInfo("worst letter %.1f px from its cell centre", worst);
        QVERIFY2(
            worst <= 1.0,
            qPrintable(QStringLiteral("worst %1 px off: %2").arg(worst, 0, 'f', 1).arg(worstCell)));
    }
};

QTEST_MAIN(TestRealPuzzle)
#include "tst_realpuzzle.moc"
