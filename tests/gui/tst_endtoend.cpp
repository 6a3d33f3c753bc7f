// The whole road with the program's real dialogs: build a puzzle from the dictionary into a
// new book, open that book, choose the new puzzle, find a word and close it.

#include "core/storage/codepage.h"
#include "gui/building/buildcommands.h"
#include "gui/building/randomform.h"
#include "gui/dialogs/messageforms.h"
#include "gui/platform/twips.h"
#include "gui/shell/choosepuzzle.h"
#include "gui/shell/mainform.h"
#include "gui/shell/openform.h"
#include "gui/shell/program.h"
#include "gui/shell/windowdialogs.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/stats.h"
#include "guifixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace vx;

class TestEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildOpenAndSolve()
    {
        test::GuiFixture f;
        WindowDialogs dialogs;
        MainModule::Services services = f.services();
        services.dialogs = &dialogs;
        Program program(f.appDir(), services);
        dialogs.setModule(&program.module());
        QVERIFY(program.start());
        MainModule &m = program.module();
        Mainform &main = *program.mainform();
        QStringList seen;

        // Build: the dialog, the question to create the book, the progress, "Done!".
        test::whenModal("vx::Randomform", [&](QWidget *w) {
            auto *form = static_cast<Randomform *>(w);
            form->bookCombo->setEditText("MYBOOK");
            form->titleEdit->setText("Fresh Words");
            form->okButton->click();
        });
        test::whenModal("vx::YesNoForm", [&](QWidget *w) {
            seen << w->windowTitle();
            static_cast<YesNoForm *>(w)->defaultButton->click();
        });
        test::whenModal("vx::OKForm", [&](QWidget *w) {
            seen << static_cast<OKForm *>(w)->textLabel->text();
            static_cast<OKForm *>(w)->defaultButton->click();
        });
        main.buildCommands().RandomPuzzle_Click();
        const QString book = f.path("MYBOOK.PBK");
        QCOMPARE(seen.value(0), QStringLiteral("Puzzle Book Not Found"));
        QCOMPARE(seen.value(1), "Done!  The puzzle has been saved in the puzzle book\n" + book);
        QVERIFY(QFile::exists(book));

        // Open it: the file chooser, the puzzle chooser and the statistics of the puzzle.
        test::whenModal("vx::OpenForm", [&](QWidget *w) {
            auto *form = static_cast<OpenForm *>(w);
            form->nameEdit->setText(book);
            form->okButton->click();
        });
        test::whenModal("vx::ChoosePuzzle", [&](QWidget *w) {
            auto *form = static_cast<ChoosePuzzle *>(w);
            seen << form->puzzleList->item(0)->text();
            form->okButton->click();
        });
        test::whenModal("vx::Stats",
                        [&](QWidget *w) { static_cast<Stats *>(w)->OKButton->click(); });
        main.PuzzleOpen_Click(1);
        QCOMPARE(seen.value(2), QStringLiteral("Fresh Words"));
        QCOMPARE(m.OpenPuzzleCount(), 1);
        PuzzleForm *form = m.Slots[0].SlotWindow;
        QCOMPARE(form->windowTitle(), QStringLiteral("Fresh Words"));

        // Find the first word by its end letters.
        const PuzzleSession &s = *m.Slots[0].SlotSession;
        const int words = form->wordList->count();
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {},
                          test::cellPoint(s.cells(0).startCol, s.cells(0).startRow));
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {},
                          test::cellPoint(s.cells(0).endCol, s.cells(0).endRow));
        QCOMPARE(form->wordList->count(), words - 1);

        // Close it without saving: the question answered by its N key.
        test::whenModal("vx::YesNoForm", [&](QWidget *w) {
            seen << w->windowTitle();
            QTest::keyClick(w, Qt::Key_N);
        });
        main.PuzzleClose_Click();
        QTest::qWait(0);
        QCOMPARE(seen.value(3), QStringLiteral("Save Puzzle - 'Fresh Words'"));
        QCOMPARE(m.OpenPuzzleCount(), 0);
        QVERIFY(m.BookPath.isEmpty());
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
