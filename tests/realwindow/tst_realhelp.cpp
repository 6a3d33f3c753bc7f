// In a real X window under a window manager: the help window asked for from a modal dialog's
// Help button and from the Help menu. It comes up in front and wholly on the screen, takes
// the user's clicks and keys while the dialog is open, and a page that is missing shows a
// page that says so. Screenshots are kept for a person to look at.

#include "gui/platform/helpwindow.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/solvecommands.h"
#include "gui/solve/timerform.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace vx;

namespace
{

QString number(int n)
{
    return QString::number(n);
}

// A click of the real pointer at a point of a widget.
void click(QWidget *widget, QPoint at)
{
    const QPoint p = widget->mapToGlobal(at);
    test::xdotoolMeanwhile({"mousemove", number(p.x()), number(p.y()), "click", "1"});
}

// The help window as the user sees it: in front of everything (nothing covers its page),
// active, and wholly on the screen.
void checkInFront(HelpWindow *help)
{
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTRY_VERIFY(help->isActiveWindow());
    QTest::qWait(300);
    const QRect area = help->screen()->availableGeometry();
    QVERIFY2(area.contains(help->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(help->frameGeometry().x())
                            .arg(help->frameGeometry().y())
                            .arg(help->frameGeometry().width())
                            .arg(help->frameGeometry().height())));
    const double covered = test::shareNotOnScreen(help->browser());
    QVERIFY2(covered < 0.02,
             qPrintable(QStringLiteral("%1 of the page is not on view").arg(covered)));
}

// A program whose help is the real help window over `helpDir`, its main window shown.
struct Desk {
    explicit Desk(const QString &helpDir)
        : help(helpDir)
    {
        f.helpHost = &help;
        splash = f.start().splash();
        f.mainform().tickTimer()->stop();
        f.mainform().showNormal();
        f.mainform().setGeometry(40, 40, 1000, 640);
    }
    // The main window up and the splash gone (it stays on top while it is up).
    bool ready()
    {
        return QTest::qWaitForWindowExposed(&f.mainform()) &&
               QTest::qWaitFor([this] { return !splash || !splash->isVisible(); }, 5000);
    }

    HelpWindowHost help; // outlives the program, which asks it to quit
    test::GuiFixture f;
    QPointer<QWidget> splash;
};

} // namespace

class TestRealHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    // The timer dialog's Help button, pressed with the real pointer: the help comes up above
    // the dialog and takes typing into its search box while the dialog stays open.
    void fromAModalDialog()
    {
        Desk d(test::binPath(QStringLiteral("help")));
        QVERIFY(d.ready());
        bool dialogStayed = false;
        test::whenModal("vx::TimerForm", [&](QWidget *w) {
            auto *dialog = static_cast<TimerForm *>(w);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QTest::qWait(300);
            click(dialog->helpButton, dialog->helpButton->rect().center());
            QTRY_VERIFY(d.help.window());
            HelpWindow *help = d.help.window();
            checkInFront(help);
            QCOMPARE(help->browser()->source().fileName(), QStringLiteral("timer.html"));
            test::shootScreen(QStringLiteral("help-from-dialog.png"));

            click(help->searchBox(), QPoint(10, help->searchBox()->height() / 2));
            test::xdotoolMeanwhile({"type", "--delay", "30", "sunflower"});
            QTRY_COMPARE(help->searchBox()->text(), QStringLiteral("sunflower"));
            QCOMPARE(help->results()->count(), 1);
            test::shootScreen(QStringLiteral("help-typed.png"));
            dialogStayed = QApplication::activeModalWidget() == dialog && dialog->isVisible();
            dialog->reject();
        });
        d.f.mainform().solveCommands().Setthetimer_Click();
        QVERIFY(dialogStayed);
        // The help stays when the dialog has gone, and still takes the user's keys.
        HelpWindow *help = d.help.window();
        QVERIFY(help && help->isVisible());
        click(help->searchBox(), QPoint(help->searchBox()->width() / 2, 5));
        test::xdotoolMeanwhile({"key", "End", "BackSpace"});
        QTRY_COMPARE(help->searchBox()->text(), QStringLiteral("sunflowe"));
        test::shootScreen(QStringLiteral("help-after-dialog.png"));
    }

    // Help > Contents from the menu, the pointer low on the screen: the whole window is on
    // the screen, in front.
    void contentsFromTheMenu()
    {
        Desk d(test::binPath(QStringLiteral("help")));
        QVERIFY(d.ready());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        test::xdotoolMeanwhile(
            {"mousemove", number(screen.right() - 5), number(screen.bottom() - 5)});
        d.f.mainform().activateWindow();
        QTRY_VERIFY(d.f.mainform().isActiveWindow());
        test::xdotoolMeanwhile({"key", "alt+h"});
        test::xdotoolMeanwhile({"key", "c"});
        QTRY_VERIFY(d.help.window());
        checkInFront(d.help.window());
        QCOMPARE(d.help.window()->browser()->source().fileName(), QStringLiteral("index.html"));
        test::shootScreen(QStringLiteral("help-contents.png"));
    }

    // A help folder without the page a dialog asks for: the window says which page is
    // missing, in front, instead of showing nothing.
    void missingPage()
    {
        QTemporaryDir tmp;
        const QString helpDir = tmp.filePath(QStringLiteral("help"));
        QVERIFY(QDir().mkpath(helpDir));
        const QDir shipped(test::binPath(QStringLiteral("help")));
        for (const QString &file : shipped.entryList(QDir::Files)) {
            if (file != QLatin1String("timer.html"))
                QVERIFY(QFile::copy(shipped.filePath(file), QDir(helpDir).filePath(file)));
        }
        Desk d(helpDir);
        QVERIFY(d.ready());
        QString text;
        test::whenModal("vx::TimerForm", [&](QWidget *w) {
            auto *dialog = static_cast<TimerForm *>(w);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            click(dialog->helpButton, dialog->helpButton->rect().center());
            QTRY_VERIFY(d.help.window());
            checkInFront(d.help.window());
            text = d.help.window()->browser()->toPlainText();
            test::shootScreen(QStringLiteral("help-missing-page.png"));
            d.help.window()->close();
            dialog->reject();
        });
        d.f.mainform().solveCommands().Setthetimer_Click();
        QVERIFY2(text.contains(QStringLiteral("Help Page Not Found")), qPrintable(text));
        QVERIFY2(text.contains(QDir(helpDir).filePath(QStringLiteral("timer.html"))),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestRealHelp)
#include "tst_realhelp.moc"
