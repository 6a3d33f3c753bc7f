// The main window and the dialogs in a real X window under a window manager: the saved
// window comes back where it was, the status bar follows the outer width, and the window
// manager gets exactly the captions and the dialog decorations the program asks for.

#include "core/storage/profile.h"
#include "gui/platform/twips.h"
#include "gui/shell/choosepuzzle.h"
#include "gui/shell/closepuzzle.h"
#include "gui/shell/mainform.h"
#include "gui/shell/openform.h"
#include "gui/shell/program.h"
#include "gui/shell/windowdialogs.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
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
    // The frame comes from the window manager, later than the window on a busy machine.
    if (!QTest::qWaitFor([&w] { return w.outerGeometry() != w.geometry(); }, 10000))
        qWarning("the window manager gave the main window no frame");
    QTest::qWait(200);
    return w;
}

// A property of a window as the X server holds it, as xprop prints it.
QString xprop(QWidget *window, const char *property)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                      QString::fromLatin1(property)});
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The program with its real dialogs, started in a program directory of a fixture.
class RealDialogs
{
public:
    explicit RealDialogs(test::GuiFixture &f)
    {
        MainModule::Services services = f.services();
        services.dialogs = &dialogs;
        program = std::make_unique<Program>(f.appDir(), services);
        dialogs.setModule(&program->module());
    }
    WindowDialogs dialogs;
    std::unique_ptr<Program> program;
};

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
        QCOMPARE(w.statusPanel()->datePanel->x(), twips::toPixels(dateLeft));
        QCOMPARE(w.statusPanel()->timerPanel->x(),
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
    // What the window manager is told about each kind of dialog: the caption exactly as
    // the program gives it, no minimize or maximize button asked for, no maximizing
    // allowed, and a place in the middle of the screen.
    void dialogsAsTheWindowManagerSeesThem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("message") << "message"
                                 << "Solving a Puzzle";
        QTest::newRow("question") << "question"
                                  << "Solve a Puzzle";
        QTest::newRow("file chooser") << "file"
                                      << "Select a Puzzle Book";
        QTest::newRow("puzzle chooser") << "puzzle"
                                        << "Choose a Puzzle (7 puzzles)";
        QTest::newRow("close chooser") << "close"
                                       << "Close a Puzzle";
        QTest::newRow("word prompt") << "prompt"
                                     << "Typing a Wordlist";
    }
    void dialogsAsTheWindowManagerSeesThem()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        test::GuiFixture f;
        RealDialogs real(f);
        QVERIFY(real.program->start());
        MainModule &m = real.program->module();
        m.settings.ShowStatsOnLoad = false;
        if (kind == QLatin1String("close")) {
            // Two puzzles open, so Close asks which.
            test::whenModal("vx::OpenForm", [&](QWidget *w) {
                auto *chooser = static_cast<OpenForm *>(w);
                chooser->nameEdit->setText(f.path("sample.pbk"));
                chooser->onOk();
            });
            for (const int record : {0, 1}) {
                test::whenModal("vx::ChoosePuzzle", [&, record](QWidget *w) {
                    auto *chooser = static_cast<ChoosePuzzle *>(w);
                    chooser->puzzleList->setCurrentRow(record);
                    chooser->onOk();
                });
                if (m.BookPath.isEmpty())
                    real.program->mainform()->PuzzleOpen_Click(1);
                else
                    real.program->mainform()->JumptoPuzzle_Click();
            }
            QCOMPARE(m.OpenPuzzleCount(), 2);
        }

        QString name, allowed, motif;
        QRect frame;
        test::whenModal("QDialog", [&](QWidget *w) {
            QTest::qWait(300); // framed and placed by the window manager
            name = xprop(w, "_NET_WM_NAME");
            allowed = xprop(w, "_NET_WM_ALLOWED_ACTIONS");
            motif = xprop(w, "_MOTIF_WM_HINTS");
            frame = w->windowHandle()->frameGeometry();
            w->grab().save(test::screenshotPath(QStringLiteral("dialog-%1.png").arg(kind)));
            static_cast<QDialog *>(w)->reject();
        });
        if (kind == QLatin1String("message"))
            m.ShowMessage(QStringLiteral("Click on a letter, not empty space!"), caption);
        else if (kind == QLatin1String("question"))
            m.AskYesNo(QStringLiteral("You have solved the puzzle!  View it before closing?"),
                       caption);
        else if (kind == QLatin1String("file"))
            real.dialogs.ChooseFile(FileKind::Book);
        else if (kind == QLatin1String("puzzle")) {
            m.BookPath = f.path("sample.pbk");
            real.dialogs.ChoosePuzzle();
        } else if (kind == QLatin1String("close"))
            ClosePuzzle::choose(m);
        else
            m.InputText(QStringLiteral("Type a word for the list:"), caption);

        QCOMPARE(name, QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"%1\"").arg(caption));
        QVERIFY2(!allowed.contains(QLatin1String("MAXIMIZE")), qPrintable(allowed));
        // The Motif hints: flags, functions, decorations. Minimize (8) and maximize (16)
        // are functions; their buttons (32, 64) are decorations.
        const QStringList hints = motif.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        QVERIFY2(hints.size() >= 3, qPrintable(motif));
        bool ok = false;
        const uint functions = hints[1].trimmed().toUInt(&ok, 16);
        const uint decorations = hints[2].trimmed().toUInt(&ok, 16);
        QVERIFY2((functions & (1 | 8 | 16)) == 0, qPrintable(motif));
        QVERIFY2((decorations & (1 | 32 | 64)) == 0, qPrintable(motif));
        // Centred on the screen, give or take what the title bar adds on top.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint off = frame.center() - screen.center();
        QVERIFY2(
            std::abs(off.x()) <= 4 && std::abs(off.y()) <= 20,
            qPrintable(
                QStringLiteral("%1 px right, %2 px down of the centre").arg(off.x()).arg(off.y())));
    }

    void splashGivesWayToTheDialogsOfTheStart()
    {
        test::GuiFixture f;
        Profile(f.appDir()).WriteBool("Options", "Get Puzzle at Beg", true);
        RealDialogs real(f);
        bool splashShown = true;
        bool seen = false;
        test::whenModal("vx::OpenForm", [&](QWidget *w) {
            QTest::qWait(300);
            seen = true;
            QWidget *splash = real.program->splash();
            splashShown = splash && splash->isVisible();
            w->screen()->grabWindow(0).save(test::screenshotPath(QStringLiteral("start-open.png")));
            static_cast<QDialog *>(w)->reject();
        });
        QVERIFY(real.program->start());
        QVERIFY(seen);
        QVERIFY(!splashShown);
    }
};

QTEST_MAIN(TestRealDesktop)
#include "tst_realdesktop.moc"
