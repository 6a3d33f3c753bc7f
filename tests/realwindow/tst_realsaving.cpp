// Saving progress into a book the user may not write, in a real X window under a window
// manager with the program's real message dialogs: what the user is told, and how often.

#include "bookfixture.h"
#include "filerights.h"
#include "gui/dialogs/messageforms.h"
#include "gui/shell/choosepuzzle.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/shell/windowdialogs.h"
#include "gui/solve/puzzleform.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace vx;

namespace
{

// Every message or question that comes up: what it said, with a screenshot of each; the
// message is closed with its button, a question answered No.
class DialogWatch
{
public:
    // One dialog as the watch recorded it; kind is "question" when the form has a No button,
    // otherwise "message".
    struct Seen {
        QString kind; // "message" or "question"
        QString title;
        QString text;
    };
    // In the order the dialogs came up; its size also numbers the screenshots, so the first is
    // readonly-1.png.
    QList<Seen> seen;

    // Polls every 30 ms for a visible MessageForm as the active modal widget; other modal widgets
    // are left to the test's own handlers.
    DialogWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *form = qobject_cast<MessageForm *>(QApplication::activeModalWidget());
            // m_last is set before the wait below, so a later tick that finds the same dialog
            // still up skips it; the QPointer clears itself when that form is destroyed.
            if (!form || !form->isVisible() || form == m_last)
                return;
            m_last = form;
            // Spins the event loop for a while so the dialog is drawn before the screenshot.
            QTest::qWait(200);
            seen.append({form->noButton ? QStringLiteral("question") : QStringLiteral("message"),
                         form->windowTitle(), form->textLabel->text()});
            form->screen()->grabWindow(0).save(
                test::screenshotPath(QStringLiteral("readonly-%1.png").arg(seen.size())));
            // A question is answered No; a message is closed with its default button.
            QTest::mouseClick(form->noButton ? form->noButton : form->defaultButton,
                              Qt::LeftButton);
        });
        m_timer.start(30);
    }

private:
    QTimer m_timer;
    QPointer<MessageForm> m_last;
};

} // namespace

class TestRealSaving : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Copies the sample book into a read-only file and opens it with the real message dialogs,
    // then saves progress, counting what comes up.
    void readOnlyBook()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        test::ObeyFileRights rights;
        // Without file rights being obeyed, the copy below could still be written and nothing here
        // would be shown.
        QVERIFY(rights.holds());
        test::GuiFixture f;
        QDir().mkpath(f.path("My Books"));
        const QString book = f.path("My Books/Sample Book.pbk");
        QVERIFY(QFile::copy(f.path("sample.pbk"), book));
        QVERIFY(QFile::setPermissions(book, QFile::ReadOwner | QFile::ReadGroup));
        // Kept to prove at the end that the book's bytes never changed.
        const QByteArray before = test::readAll(book);

        // The real dialogs replace the fixture's scripted ones; they get the module once the
        // program has made it.
        WindowDialogs dialogs;
        MainModule::Services services = f.services();
        services.dialogs = &dialogs;
        Program program(f.appDir(), services);
        dialogs.setModule(&program.module());
        QVERIFY(program.start());
        MainModule &m = program.module();
        m.settings.ShowStatsOnLoad = false;
        Mainform &main = *program.mainform();
        main.showNormal();
        main.setGeometry(40, 40, 1000, 640);
        QTRY_VERIFY_WITH_TIMEOUT(!program.splash(), 5000);

        DialogWatch watch;
        // The book to open is set directly, and the puzzle chooser is answered with its first row.
        m.PendingBookPath = book;
        test::whenModal("vx::ChoosePuzzle", [&](QWidget *w) {
            auto *chooser = static_cast<ChoosePuzzle *>(w);
            chooser->puzzleList->setCurrentRow(0);
            chooser->onOk();
        });
        main.PuzzleOpen_Click(1);
        PuzzleForm *form = m.Slots[0].SlotWindow;
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Loaded: told once, with the book's path as it is spelt.
        QTRY_COMPARE(watch.seen.size(), 1);
        // The opening every read-only message shares; the book's path is used exactly as it was
        // given.
        const QString cannot = QStringLiteral("The puzzle book\n") + book +
                               QStringLiteral("\ncannot be written: Permission denied.\n");
        QCOMPARE(watch.seen[0].title, QStringLiteral("Read-Only Book"));
        QCOMPARE(watch.seen[0].text,
                 cannot +
                     QStringLiteral("You can solve its puzzles, but no progress can be saved."));

        // A word found, then Ctrl+S: one message, no question, the puzzle still open.
        const PuzzleSession &s = *m.Slots[0].SlotSession;
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {},
                          test::cellPoint(s.cells(0).startCol, s.cells(0).startRow));
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {},
                          test::cellPoint(s.cells(0).endCol, s.cells(0).endRow));
        // Finding a word leaves progress to save, so Ctrl+S has something to try.
        QVERIFY(s.changed());
        QAction *save = main.action("PuzzleSave");
        QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        save->trigger();
        QTRY_COMPARE(watch.seen.size(), 2);
        // A count of 2 right after the message could still grow; checking again after a second
        // shows no further message or question follows.
        QTest::qWait(1000); // nothing more comes
        QCOMPARE(watch.seen.size(), 2);
        QCOMPARE(watch.seen[1].kind, QStringLiteral("message"));
        QCOMPARE(watch.seen[1].text,
                 cannot + QStringLiteral(
                              "The puzzle stays open: its progress cannot be saved into it."));
        QVERIFY(m.Slots[0].SlotWindow);
        QCOMPARE(test::readAll(book), before);
    }
};

QTEST_MAIN(TestRealSaving)
#include "tst_realsaving.moc"
