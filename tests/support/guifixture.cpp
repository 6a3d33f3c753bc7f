/*
 * Runs the program under test in a scratch folder with scripted services, plus helpers for a real
 * screen. The constructor copies the dictionary and sample book in and can write default settings;
 * start builds the Program and wires the scripted dialogs to it, and openPuzzle drives the same
 * menu commands a user would. whenModal polls for a modal window and acts on it, its timers
 * tracked so the destructor can cancel any left waiting; the remaining helpers compare screen
 * pixels.
 */
#include "guifixture.h"
#include "testpaths.h"

#include "core/storage/bookfile.h"
#include "core/storage/settings.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace vx::test
{

GuiFixture::GuiFixture(bool withProfile)
{
    // A key bound twice in the main window does nothing at all for the user.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut overload")));
    for (const char *name : {"dictiona.ry", "sample.pbk"})
        QFile::copy(binPath(QLatin1String(name)), dir.filePath(QLatin1String(name)));
    if (withProfile) {
        Profile profile(dir.path());
        WriteDefaultSettings(profile, 15360, 11520);
    }
}

namespace
{
// Answers still waiting for their dialog. A test that ends before its dialog came up must not
// leave one behind: it would answer the next test's dialog with this test's values, through
// references to this test's locals.
QList<QPointer<QTimer>> &pendingAnswers()
{
    static QList<QPointer<QTimer>> timers;
    return timers;
}
} // namespace

GuiFixture::~GuiFixture()
{
    // Stopping each live timer keeps its action, which captures the ending test's locals, from
    // running in the next test; timers already deleted read as null and are skipped.
    for (const QPointer<QTimer> &timer : std::as_const(pendingAnswers())) {
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }
    pendingAnswers().clear();
}

Program &GuiFixture::start(const QString &book)
{
    // An empty folders.path selects a single-folder layout in the scratch directory; otherwise the
    // folders a test set are used.
    m_program = std::make_unique<Program>(
        folders.path.isEmpty() ? ProgramDir::oneFolder(dir.path()) : folders, services());
    m_program->plainMessage = [this](const QString &text) {
        dialogs.shown.append({QStringLiteral("plain"), text, QString()});
    };
    // The puzzle chooser lists the book when it loads; the scripted one does the same.
    dialogs.onChoosePuzzle = [this] {
        // A failed scan leaves an empty listing rather than the previous book's.
        Result<BookScan> scan = ScanBook(module().BookPath);
        module().book = scan.ok() ? scan.value() : BookScan();
    };
    m_program->start(book);
    return *m_program;
}

MainModule &GuiFixture::module()
{
    return m_program->module();
}
Mainform &GuiFixture::mainform()
{
    return *m_program->mainform();
}

PuzzleForm *GuiFixture::openPuzzle(const QString &book, int record)
{
    // Queued first because both paths below end at the puzzle chooser.
    dialogs.puzzleAnswers << record;
    // With no book open the path goes through the file chooser; otherwise the open book is reused
    // and book is ignored.
    if (module().BookPath.isEmpty()) {
        dialogs.fileAnswers << book;
        mainform().PuzzleOpen_Click(1);
    } else {
        mainform().JumptoPuzzle_Click();
    }
    return module().Slots[static_cast<size_t>(module().CurrentSlot)].SlotWindow;
}

void whenModal(const char *className, std::function<void(QWidget *)> action, int timeoutMs)
{
    auto *timer = new QTimer;
    pendingAnswers().append(timer);
    // Real time, not ticks: on a busy machine the ticks come late.
    QElapsedTimer since;
    since.start();
    // The timer also fires inside a modal window's own event loop, so action runs while the dialog
    // is up.
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->inherits(className) && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (since.elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

void shootScreen(const QString &name)
{
    // The pause lets pending repaints reach the screen before the grab.
    QTest::qWait(300);
    const QString path = screenshotPath(name);
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(path));
    qInfo("screenshot %s", qPrintable(path));
}

void xdotoolMeanwhile(const QStringList &args)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    QVERIFY2(xdotool.waitForStarted(), "xdotool does not start (scripts/setup.sh installs it)");
    // The event loop keeps running during the wait, so the program handles the pointer events
    // xdotool sends.
    QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 10000);
    QCOMPARE(xdotool.exitCode(), 0);
    QTest::qWait(150);
}

double shareNotOnScreen(QWidget *widget)
{
    const QImage own = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    const QImage shown = widget->screen()
                             ->grabWindow(0, at.x(), at.y(), own.width(), own.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // A grab of another size or an empty widget counts as wholly hidden.
    if (shown.size() != own.size() || own.isNull())
        return 1;
    qsizetype differ = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            differ += own.pixel(x, y) != shown.pixel(x, y) ? 1 : 0;
    // For a 100 × 20 widget with 30 differing pixels this gives 30 / 2000 = 0.015.
    return double(differ) / (double(own.width()) * own.height());
}

QPoint cellPoint(int col, int row)
{
    // Cell centres are in twips, so they are converted to pixels.
    const QPointF c = PuzzleForm::cellCentre(col, row);
    return {twips::toPixels(c.x()), twips::toPixels(c.y())};
}

bool isInk(unsigned int rgb)
{
    return qGray(rgb) < 213;
}

QRect changedPixels(const QImage &before, const QImage &after)
{
    QRect box;
    // A size change marks the whole new image as changed.
    if (before.size() != after.size())
        return QRect(QPoint(0, 0), after.size());
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

std::optional<Ink> letterInk(const QImage &grid, QPointF centre, int pitch)
{
    // The column band is one pitch wide around the centre, kept 3 pixels in from the left edge and
    // 4 from the right.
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
    // Each run of rows with ink in the band is one candidate; the candidate whose box centre lies
    // vertically nearest the centre wins, and nullopt means no ink at all.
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
        // Only vertical distance counts, since the band already limits the columns.
        const double distance = std::abs(box.center().y() - centre.y());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = Ink{box};
        }
    }
    return best;
}

} // namespace vx::test
