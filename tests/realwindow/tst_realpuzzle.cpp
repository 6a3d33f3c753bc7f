// The puzzle window in a real X window under a window manager: where the letters are drawn
// on the screen, measured from the pixels, against the cell centres the hit test and the
// marks use; and a word list whose words are wider than the list, read from the pixels.

#include "bookfixture.h"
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
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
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

// The program started in a real window of its own place and size, puzzles opening without
// their statistics.
MainModule &startShown(test::GuiFixture &f)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        qFatal("a real-window check runs on the xcb platform, not %s",
               qPrintable(QGuiApplication::platformName()));
    f.start();
    MainModule &m = f.module();
    m.settings.ShowStatsOnLoad = false;
    f.mainform().showNormal();
    f.mainform().setGeometry(40, 40, 1000, 680);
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
        QTest::newRow("the default puzzle font") << QString();
        QTest::newRow("a serif font") << QStringLiteral("DejaVu Serif");
        QTest::newRow("a monospaced font") << QStringLiteral("DejaVu Sans Mono");
    }
    void lettersSitOnTheirCellCentres()
    {
        QFETCH(QString, font);
        test::GuiFixture f;
        MainModule &m = startShown(f);
        if (!font.isEmpty())
            m.settings.PuzzleFontName = font;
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
            f.dialogs.puzzleAnswers << "0";
            f.mainform().PuzzleOpen_Click(1);
            PuzzleForm *form = m.Slots[0].SlotWindow;
            if (form && QTest::qWaitForWindowExposed(form))
                form->Picture1->setFocus();
            return form;
        };

        // First the room there is: the list's inside beside its vertical bar.
        PuzzleForm *form = open();
        QVERIFY(form);
        QVERIFY(form->List1->verticalScrollBar()->isVisible());
        const int margin =
            form->List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, form->List1) +
            1;
        const int inside = form->List1->viewport()->width() - 2 * margin;
        const QFontMetrics metrics(form->List1->font());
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
        QListWidget *list = form->List1;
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
