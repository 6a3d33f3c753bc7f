// In a real X window: open the sample book, find a word by clicking its first and last
// letters, and keep a screenshot of the result for a person to look at.

#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>

using namespace vx;

class TestRealSolve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findAWordByClicks()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        m.settings.ShowStatsOnLoad = false;
        f.mainform().showNormal();
        f.mainform().setGeometry(40, 40, 1000, 640);
        f.dialogs.fileAnswers << f.path("sample.pbk");
        f.dialogs.puzzleAnswers << 2; // "Flags of the World", with its picture
        f.mainform().PuzzleOpen_Click(1);
        PuzzleForm *form = m.Slots[0].SlotWindow;
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const PuzzleSession &s = *m.Slots[0].SlotSession;
        const QString word = s.word(0);
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {},
                          test::cellPoint(s.cells(0).startCol, s.cells(0).startRow));
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {},
                          test::cellPoint(s.cells(0).endCol, s.cells(0).endRow));
        QVERIFY(!form->remainingWords().contains(word));
        QVERIFY(f.dialogs.messages().isEmpty());
        QTest::qWait(300);
        const QString shotPath = test::screenshotPath(QStringLiteral("solve.png"));
        const QPixmap shot = f.mainform().screen()->grabWindow(0);
        QVERIFY(shot.save(shotPath));
        qInfo("found %s; screenshot %s", qPrintable(word), qPrintable(shotPath));
    }
};

QTEST_MAIN(TestRealSolve)
#include "tst_realsolve.moc"
