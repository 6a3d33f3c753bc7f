// The puzzle window in a real X window under a window manager: where the letters are drawn
// on the screen, measured from the pixels, against the cell centres the hit test and the
// marks use; and a word list whose words are wider than the list, read from the pixels.

#include "bookfixture.h"
#include "core/solve/selection.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/solvecommands.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

using namespace vx;

namespace
{

using test::Ink;
using test::isInk;

// The program started in a real window of its own place and size, puzzles opening without
// their statistics. A puzzle shown larger than its designed size gets the whole screen (1280
// by 800), no clock beside it and no splash over it, so that nothing covers its grid.
MainModule &startShown(test::GuiFixture &f, int zoom = 100)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        qFatal("a real-window check runs on the xcb platform, not %s",
               qPrintable(QGuiApplication::platformName()));
    f.start();
    MainModule &m = f.module();
    m.settings.ShowStatsOnLoad = false;
    f.mainform().showNormal();
    if (zoom == 100) {
        f.mainform().setGeometry(40, 40, 1000, 680);
    } else {
        f.mainform().setGeometry(0, 0, 1270, 760);
        m.settings.ClockView = false;
        // The splash of the start would lie over the grown window until it goes.
        auto splashGone = [&] {
            return !f.program().splash() || !f.program().splash()->isVisible();
        };
        if (!QTest::qWaitFor(splashGone, 5000))
            QTest::qFail("the splash of the start is still up", __FILE__, __LINE__);
    }
    return m;
}

// The rightmost inked column of a band of rows; -1 when the band is blank.
int inkRight(const QImage &image, int top, int bottom)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = std::max(0, top); y <= std::min(image.height() - 1, bottom); ++y) {
            if (isInk(image.pixel(x, y)))
                return x;
        }
    }
    return -1;
}

} // namespace

class TestRealPuzzle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lettersSitOnTheirCellCentres_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("zoom"); // percent
        QTest::newRow("the default puzzle font") << QString() << 100;
        QTest::newRow("a serif font") << QStringLiteral("DejaVu Serif") << 100;
        QTest::newRow("a monospaced font") << QStringLiteral("DejaVu Sans Mono") << 100;
        QTest::newRow("the default puzzle font at 150 %") << QString() << 150;
        QTest::newRow("the default puzzle font at 200 %") << QString() << 200;
        QTest::newRow("a serif font at 200 %") << QStringLiteral("DejaVu Serif") << 200;
    }
    void lettersSitOnTheirCellCentres()
    {
        QFETCH(QString, font);
        QFETCH(int, zoom);
        test::GuiFixture f;
        MainModule &m = startShown(f, zoom);
        if (!font.isEmpty())
            m.settings.PuzzleFontName = font;
        f.dialogs.fileAnswers << f.path("sample.pbk");
        f.dialogs.puzzleAnswers << 0;
        f.mainform().PuzzleOpen_Click(1);
        PuzzleForm *form = m.Slots[0].SlotWindow;
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        f.mainform().solveCommands().setPuzzleZoom(zoom);
        QCOMPARE(form->zoom(), zoom);
        form->wordList->setFocus(); // no keyboard cursor box over the letters
        QTest::qWait(300);

        const QPoint origin = form->gridBox->mapToGlobal(QPoint(0, 0));
        const QImage grid = f.mainform()
                                .screen()
                                ->grabWindow(0, origin.x(), origin.y(), form->gridBox->width(),
                                             form->gridBox->height())
                                .toImage();
        grid.save(test::screenshotPath(
            QStringLiteral("grid-%1-%2.png")
                .arg(font.isEmpty() ? QStringLiteral("default") : font.simplified())
                .arg(zoom)));

        const PuzzleSession &s = *m.Slots[0].SlotSession;
        const int width = s.width(), height = s.height();
        double worst = 0;
        QString worstCell;
        for (int row = 1; row <= height; ++row) {
            for (int col = 1; col <= width; ++col) {
                if (LetterAt(s.grid(), width, height, {col, row}) == ' ')
                    continue;
                const QPointF centre =
                    PuzzleForm::cellCentre(col, row) / twips::kPerPixel * (zoom / 100.0);
                const std::optional<Ink> ink = test::letterInk(
                    grid, centre,
                    static_cast<int>(std::lround(kCellPitch * zoom / 100.0 / twips::kPerPixel)));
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

    // The zoom keys pressed on the real keyboard: the grid grows to twice its size with its
    // letters on their cell centres, real clicks at the grown cells find a word, and the word's
    // mark lies over its letters.
    void zoomWithTheKeys()
    {
        test::GuiFixture f;
        MainModule &m = startShown(f, 200);
        f.dialogs.fileAnswers << f.path("sample.pbk");
        f.dialogs.puzzleAnswers << 0;
        f.mainform().PuzzleOpen_Click(1);
        PuzzleForm *form = m.Slots[0].SlotWindow;
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QSize designed = form->gridBox->size();
        auto clickAt = [](QPoint global) {
            test::xdotoolMeanwhile({"mousemove", QString::number(global.x()),
                                    QString::number(global.y()), "click", "1"});
        };
        clickAt(form->wordList->mapToGlobal(form->wordList->rect().center()));
        QTRY_VERIFY(form->wordList->hasFocus());

        for (const char *key : {"ctrl+equal", "ctrl+equal", "ctrl+plus"})
            test::xdotoolMeanwhile({"key", key});
        QTRY_COMPARE(int(m.settings.Zoom), 200);
        QCOMPARE(form->zoom(), 200);
        QVERIFY(std::abs(form->gridBox->width() - 2 * designed.width()) <= 1);
        QVERIFY(std::abs(form->gridBox->height() - 2 * designed.height()) <= 1);
        QTest::qWait(300);
        auto grabGrid = [&] {
            const QPoint origin = form->gridBox->mapToGlobal(QPoint(0, 0));
            return f.mainform()
                .screen()
                ->grabWindow(0, origin.x(), origin.y(), form->gridBox->width(),
                             form->gridBox->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage before = grabGrid();
        before.save(test::screenshotPath(QStringLiteral("zoom-200-unmarked.png")));
        auto centreOf = [](int col, int row) {
            return PuzzleForm::cellCentre(col, row) / twips::kPerPixel * 2.0;
        };
        const int pitch = static_cast<int>(std::lround(kCellPitch * 2.0 / twips::kPerPixel));

        const PuzzleSession &s = form->session();
        double worst = 0;
        for (int row = 1; row <= s.height(); ++row) {
            for (int col = 1; col <= s.width(); ++col) {
                if (LetterAt(s.grid(), s.width(), s.height(), {col, row}) == ' ')
                    continue;
                const std::optional<Ink> ink = test::letterInk(before, centreOf(col, row), pitch);
                QVERIFY(ink);
                const QPointF off = ink->centre() - centreOf(col, row);
                worst = std::max({worst, std::abs(off.x()), std::abs(off.y())});
            }
        }
        qInfo("at 200 %%: worst letter %.1f px from its cell centre", worst);
        QVERIFY(worst <= 1.0);

        // The first word, marked by real clicks on its end letters.
        const QString word = s.word(0);
        const WordCells cells = s.cells(0);
        const QPointF start = centreOf(cells.startCol, cells.startRow);
        const QPointF end = centreOf(cells.endCol, cells.endRow);
        for (const QPointF at : {start, end})
            clickAt(form->gridBox->mapToGlobal(at.toPoint()));
        QTRY_VERIFY(!form->remainingWords().contains(word));
        form->wordList->setFocus(); // no keyboard cursor box over the letters
        QTest::qWait(300);
        test::shootScreen(QStringLiteral("zoom-200.png"));
        grabGrid().save(test::screenshotPath(QStringLiteral("zoom-200-grid.png")));

        // The mark is all that changed, and it lies round the word's letters.
        const QRect mark = test::changedPixels(before, grabGrid());
        QVERIFY(!mark.isEmpty());
        const QRectF ends = QRectF(start, end).normalized();
        const QRectF around = ends.adjusted(-pitch, -pitch, pitch, pitch);
        qInfo("mark (%d,%d %dx%d), word's centres (%.0f,%.0f)-(%.0f,%.0f)", mark.x(), mark.y(),
              mark.width(), mark.height(), start.x(), start.y(), end.x(), end.y());
        QVERIFY(around.contains(QRectF(mark)));
        const QRectF markArea = QRectF(mark).adjusted(-1, -1, 1, 1);
        QVERIFY(markArea.contains(ends.topLeft()) && markArea.contains(ends.bottomRight()));

        // And back, with the real keys.
        test::xdotoolMeanwhile({"key", "ctrl+minus"});
        QTRY_COMPARE(form->zoom(), 150);
        test::xdotoolMeanwhile({"key", "ctrl+0"});
        QTRY_COMPARE(form->zoom(), 100);
        QCOMPARE(form->gridBox->size(), designed);
    }

    // A list long enough for a vertical scroll bar, with a word a little wider than the
    // list's inside beside that bar (but narrower than the list less a margin, so only the
    // bar's width makes it too wide): a horizontal scroll bar comes, and scrolled to its end
    // the list shows the word's last letter where the whole word ends, not an ellipsis at the
    // list's edge.
    void longWordsScrollIntoView()
    {
        test::GuiFixture f;
        MainModule &m = startShown(f);
        const QString book = f.path("long.pbk");
        QList<test::Placed> words;
        for (int i = 0; i < 30; ++i)
            words.append({"CAT", 1, 1, 1, 3});
        auto open = [&] {
            test::writeBook(book, {test::record("CATS\nCATS\nCATS\nCATS", words, "Long words")});
            f.dialogs.fileAnswers << book;
            f.dialogs.puzzleAnswers << 0;
            f.mainform().PuzzleOpen_Click(1);
            PuzzleForm *form = m.Slots[0].SlotWindow;
            if (form && QTest::qWaitForWindowExposed(form))
                form->gridBox->setFocus();
            return form;
        };

        // First the room there is: the list's inside beside its vertical bar.
        PuzzleForm *form = open();
        QVERIFY(form);
        QVERIFY(form->wordList->verticalScrollBar()->isVisible());
        const int margin = form->wordList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin,
                                                                nullptr, form->wordList) +
                           1;
        const int inside = form->wordList->viewport()->width() - 2 * margin;
        const QFontMetrics metrics(form->wordList->font());
        ClosePuzzleWindow(m, 0);
        QTRY_VERIFY(!m.Slots[0].SlotWindow);

        QByteArray little = "A";
        for (char letter : {'W', 'I'}) {
            while (metrics.horizontalAdvance(QString::fromLatin1(little + letter)) <= inside + 4)
                little += letter;
        }
        QVERIFY(metrics.horizontalAdvance(QString::fromLatin1(little)) > inside);
        QVERIFY(metrics.horizontalAdvance(QLatin1Char(' ') + QString::fromLatin1(little)) <
                twips::toPixels(2000 - 150));
        words[1].text = little;
        form = open();
        QVERIFY(form);
        QListWidget *list = form->wordList;
        QTRY_VERIFY(list->horizontalScrollBar()->isVisible());

        QScrollBar *bar = list->horizontalScrollBar();
        bar->setValue(bar->maximum());
        QTest::qWait(300);
        const QPoint origin = list->viewport()->mapToGlobal(QPoint(0, 0));
        const QImage shown = f.mainform()
                                 .screen()
                                 ->grabWindow(0, origin.x(), origin.y(), list->viewport()->width(),
                                              list->viewport()->height())
                                 .toImage();
        shown.save(test::screenshotPath(QStringLiteral("longwords.png")));

        {
            // Where the word's ink ends when drawn whole in the list's font, from the left of
            // its row.
            const QString word = list->item(1)->text();
            QImage whole(metrics.horizontalAdvance(word) + 2 * margin + 10, 40,
                         QImage::Format_RGB32);
            whole.fill(Qt::white);
            {
                QPainter p(&whole);
                p.setFont(list->font());
                p.setPen(Qt::black);
                p.drawText(QPoint(margin, 20), word);
            }
            const int wholeRight = inkRight(whole, 0, whole.height() - 1);
            // Where it ends on the screen, in the row's own coordinates (the row starts left
            // of the list by the scrolled-off part).
            const QRect cell = list->visualItemRect(list->item(1));
            const int seenRight = inkRight(shown, cell.top(), cell.bottom());
            QVERIFY2(seenRight >= 0, qPrintable(word));
            const int right = seenRight - cell.left();
            qInfo("%s: ink ends at %d, drawn whole at %d", qPrintable(word), right, wholeRight);
            QVERIFY2(std::abs(right - wholeRight) <= 2,
                     qPrintable(QStringLiteral("%1 ends at %2, whole at %3")
                                    .arg(word)
                                    .arg(right)
                                    .arg(wholeRight)));
        }
    }
};

QTEST_MAIN(TestRealPuzzle)
#include "tst_realpuzzle.moc"
