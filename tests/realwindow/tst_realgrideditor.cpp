// In a real X window: build a puzzle by hand in the grid editor (one word by clicks, one by a
// drag of the real pointer, one by the computer; typing left with Escape half way and taken up
// again; a hidden word), check that the letters are drawn where the clicks select them, store
// it, then open it in the puzzle window and find a word. Screenshots of the editor and of the
// solved word are kept for a person to look at.

#include "core/storage/bookfile.h"
#include "gui/building/buildform.h"
#include "gui/building/buildgrid.h"
#include "gui/building/editcommands.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace vx;

namespace
{

void screenshot(QWidget &any, const QString &name)
{
    const QString path = test::screenshotPath(name);
    QVERIFY(any.screen()->grabWindow(0).save(path));
    qInfo("screenshot %s", qPrintable(path));
}

// The middle of the dark pixels inside a cell of the editor's picture.
QPointF inkCentre(const QImage &image, int col, int row)
{
    const QPoint c = BuildGrid::cellPoint(col, row);
    const int halfX = kEditorPitchX / twips::kPerPixel / 2,
              halfY = kEditorPitchY / twips::kPerPixel / 2;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int y = c.y() - halfY; y <= c.y() + halfY; ++y) {
        for (int x = c.x() - halfX; x <= c.x() + halfX; ++x) {
            if (qGray(image.pixel(x, y)) >= 100)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {(left + right) / 2.0, (top + bottom) / 2.0};
}

// The real pointer, through the X server.
void pointer(const QStringList &args)
{
    QVERIFY(QProcess::execute(QStringLiteral("xdotool"), args) == 0);
    QTest::qWait(100);
}

} // namespace

class TestRealGridEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildByHandThenSolve()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        m.settings.ShowStatsOnLoad = false;
        m.random.seed(13);
        f.mainform().showNormal();
        f.mainform().setGeometry(40, 40, 1000, 640);
        QTest::qWait(2300); // the splash window goes after two seconds
        auto &d = f.dialogs;
        d.inputAnswers << "New York"
                       << "NEW YORK"
                       << "OWL"
                       << "Owl"
                       << "EMU"
                       << "EMU"
                       << "Flags"
                       << "On poles";
        d.yesNoAnswers << Answer::Yes << Answer::Yes << Answer::Yes;
        test::whenModal("vx::BuildForm", [](QWidget *w) {
            auto *form = static_cast<BuildForm *>(w);
            form->bookCombo->setEditText(QStringLiteral("handmade"));
            form->titleEdit->setText(QStringLiteral("Made by hand"));
            form->widthEdit->setText(QStringLiteral("10"));
            form->heightEdit->setText(QStringLiteral("9"));
            form->okButton->click();
        });
        test::whenModal("vx::BuildGrid", [&](QWidget *w) {
            auto *grid = static_cast<BuildGrid *>(w);
            QVERIFY(QTest::qWaitForWindowExposed(grid));
            auto click = [&](int col, int row) {
                QTest::mouseClick(grid->gridPicture, Qt::LeftButton, {},
                                  BuildGrid::cellPoint(col, row));
                QTest::qWait(50);
            };
            grid->placeManuallyButton->click();
            click(2, 2);
            click(8, 2);
            // Pressed on the first letter, released on the last.
            grid->placeManuallyButton->click();
            auto screenAt = [&](int col, int row) {
                const QPoint p = grid->gridPicture->mapToGlobal(BuildGrid::cellPoint(col, row));
                return QStringList{QString::number(p.x()), QString::number(p.y())};
            };
            pointer(QStringList{"mousemove"} + screenAt(10, 9));
            pointer({"mousedown", "1"});
            pointer(QStringList{"mousemove"} + screenAt(9, 8));
            pointer(QStringList{"mousemove"} + screenAt(8, 7));
            pointer({"mouseup", "1"});
            QTRY_COMPARE(grid->mode(), BuildGrid::Mode::Idle);
            QCOMPARE(grid->wordList->count(), 2);
            QCOMPARE(grid->grid().at(9, 8), 'W');
            grid->placeByComputerButton->click();
            QCOMPARE(grid->wordList->count(), 3);
            QTest::qWait(200);

            // Every placed letter is drawn on the point its clicks select.
            const QImage image = grid->gridPicture->grab().toImage();
            for (int col = 2; col <= 8; ++col) {
                const QPointF ink = inkCentre(image, col, 2);
                const QPoint cell = BuildGrid::cellPoint(col, 2);
                QVERIFY2(qAbs(ink.x() - cell.x()) <= 1.5 && qAbs(ink.y() - cell.y()) <= 1.5,
                         qPrintable(QStringLiteral("column %1: ink at %2,%3, cell at %4,%5")
                                        .arg(col)
                                        .arg(ink.x())
                                        .arg(ink.y())
                                        .arg(cell.x())
                                        .arg(cell.y())));
            }

            // Typing left half way with Escape keeps the letters and frees the editor.
            const qsizetype freeCells = grid->grid().cells().count(EditorGrid::kFree);
            grid->fillTypedButton->click();
            for (int k = 0; k < 20; ++k)
                QTest::keyClick(grid->gridPicture, Qt::Key(Qt::Key_A + k % 7 * 3));
            QTest::keyClick(grid->gridPicture, Qt::Key_Escape);
            QCOMPARE(grid->mode(), BuildGrid::Mode::Idle);
            QVERIFY(grid->storeButton->isEnabled());
            QCOMPARE(grid->grid().cells().count(EditorGrid::kFree), freeCells - 20);
            QTest::qWait(200);
            screenshot(*grid, QStringLiteral("grideditor-halftyped.png"));
            grid->fillTypedButton->click();
            for (int k = 0; !grid->typing()->complete() && k < 200; ++k)
                QTest::keyClick(grid->gridPicture, Qt::Key(Qt::Key_A + k % 7 * 3));
            QTest::qWait(200);
            screenshot(*grid, QStringLiteral("grideditor.png"));
            QTest::keyClick(grid->gridPicture, Qt::Key_Escape);
            QCOMPARE(grid->mode(), BuildGrid::Mode::Idle);
            grid->addHiddenWordButton->click();
            grid->storeButton->click();
        });
        f.mainform().editCommands().PuzzleBuild_Click();
        const QString book = f.path(QStringLiteral("HANDMADE.PBK"));
        QCOMPARE(d.messages().last(),
                 "Build a Puzzle: Done!  The puzzle has been saved in the puzzle book\n" + book);

        d.fileAnswers << book;
        d.puzzleAnswers << 0;
        f.mainform().PuzzleOpen_Click(1);
        PuzzleForm *form = m.Slots[0].SlotWindow;
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const PuzzleSession &s = *m.Slots[0].SlotSession;
        QCOMPARE(s.words()[1], QByteArray("Owl"));
        auto at = [](int col, int row) {
            const QPointF c = PuzzleForm::cellCentre(col, row);
            return QPoint(twips::toPixels(c.x()), twips::toPixels(c.y()));
        };
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {},
                          at(s.cells(1).startCol, s.cells(1).startRow));
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {},
                          at(s.cells(1).endCol, s.cells(1).endRow));
        QVERIFY(!form->remainingWords().contains(QStringLiteral("Owl")));
        QTest::qWait(300);
        screenshot(f.mainform(), QStringLiteral("grideditor-solve.png"));
    }
};

QTEST_MAIN(TestRealGridEditor)
#include "tst_realgrideditor.moc"
