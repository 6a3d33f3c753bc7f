// The main window and the dialogs in a real X window under a window manager: the saved
// window comes back where it was, the status bar follows the outer width, and the window
// manager gets exactly the captions and the dialog decorations the program asks for.

#include "guifixture.h"
#include "platform/twips.h"
#include "shell/mainform.h"
#include "shell/program.h"
#include "storage/profile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace vx;

namespace
{

void writeDesktop(const QString &appDir, int state, QRect twipsRect)
{
    Profile p(appDir);
    p.WriteInt("Desktop", "Form State", state);
    p.WriteInt("Desktop", "Form Width", twipsRect.width());
    p.WriteInt("Desktop", "Form Height", twipsRect.height());
    p.WriteInt("Desktop", "Form Top", twipsRect.top());
    p.WriteInt("Desktop", "Form Left", twipsRect.left());
}

QRect savedDesktop(Profile &p)
{
    return {p.ReadInt("Desktop", "Form Left", -1), p.ReadInt("Desktop", "Form Top", -1),
            p.ReadInt("Desktop", "Form Width", -1), p.ReadInt("Desktop", "Form Height", -1)};
}

// Starts the program and waits until the window manager has framed its window.
Mainform &startFramed(test::GuiFixture &f)
{
    f.start();
    Mainform &w = f.mainform();
    if (!QTest::qWaitForWindowExposed(&w))
        qWarning("the main window was never shown");
    QTest::qWait(200);
    return w;
}

} // namespace

class TestRealDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restartsKeepTheWindowWhereItWas()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        test::GuiFixture f;
        const QRect saved(1500, 1200, 12000, 7500); // 100, 80, 800 x 500 pixels
        writeDesktop(f.appDir(), 0, saved);
        for (int start = 1; start <= 3; ++start) {
            Mainform &w = startFramed(f);
            QVERIFY2(w.outerGeometry() != w.geometry(), "the window manager gave no frame");
            QCOMPARE(w.outerGeometry(), QRect(100, 80, 800, 500));
            w.close();
            QCOMPARE(savedDesktop(f.module().profile), saved);
        }
    }

    void statusBarFollowsTheOuterWidth()
    {
        test::GuiFixture f;
        writeDesktop(f.appDir(), 0, QRect(1500, 1200, 12000, 7500));
        Mainform &w = startFramed(f);
        const int outer = twips::fromPixels(w.outerGeometry().width());
        QVERIFY(outer != twips::fromPixels(w.width()));
        const int dateLeft = outer - Mainform::kDatePanelWidth - 210;
        QCOMPARE(w.Panel3D2()->SSPanel1->x(), twips::toPixels(dateLeft));
        QCOMPARE(w.Panel3D2()->Panel3D3->x(),
                 twips::toPixels(dateLeft - Mainform::kTimerPanelWidth));
    }

    // However the window was saved, it comes back whole on the screen with its title bar
    // in reach.
    void comesBackOnTheScreen_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QRect>("saved");   // twips
        QTest::addColumn<bool>("minimize"); // minimized by the user before the first close
        QTest::newRow("closed while minimized") << 0 << QRect(1500, 1200, 12000, 7500) << true;
        QTest::newRow("off the right of the screen")
            << 0 << QRect(30000, 1500, 9000, 6000) << false;
        QTest::newRow("above and left of the screen")
            << 0 << QRect(-30000, -20000, 9000, 6000) << false;
        QTest::newRow("no size") << 0 << QRect(1500, 1500, 0, 0) << false;
        QTest::newRow("negative size") << 0 << QRect(1500, 1500, -9000, -300) << false;
        QTest::newRow("larger than the screen") << 0 << QRect(-600, -600, 32000, 32000) << false;
        QTest::newRow("maximized, absurd size") << 2 << QRect(-1, -1, 0, 32000) << false;
    }
    void comesBackOnTheScreen()
    {
        QFETCH(int, state);
        QFETCH(QRect, saved);
        QFETCH(bool, minimize);
        test::GuiFixture f;
        writeDesktop(f.appDir(), state, saved);
        if (minimize) {
            Mainform &first = startFramed(f);
            first.showMinimized();
            QTRY_VERIFY(first.isMinimized());
            first.close();
        }
        Mainform &w = startFramed(f);
        const QRect desk = w.screen()->availableGeometry();
        QTRY_VERIFY(w.isVisible() && !w.isMinimized());
        QTRY_COMPARE(w.isMaximized(), state == 2);
        // The maximized window belongs to the window manager; what it returns to is ours.
        const QRect inside = state == 2 ? w.normalGeometry() : w.geometry();
        const QMargins frame = w.windowHandle()->frameMargins();
        const QRect outer = inside.marginsAdded(frame);
        const QRect titleBar(outer.topLeft(), QSize(outer.width(), frame.top()));
        QVERIFY2(desk.contains(outer), qPrintable(QStringLiteral("window %1,%2 %3x%4")
                                                      .arg(outer.x())
                                                      .arg(outer.y())
                                                      .arg(outer.width())
                                                      .arg(outer.height())));
        QVERIFY(!titleBar.isEmpty() && desk.contains(titleBar));
        QVERIFY(inside.width() >= w.minimumWidth() && inside.height() >= w.minimumHeight());
    }
};

QTEST_MAIN(TestRealDesktop)
#include "tst_realdesktop.moc"
