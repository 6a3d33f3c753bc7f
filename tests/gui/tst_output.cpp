// Printing through the print dialog into PDF files (read back with the poppler tools) and
// the three clipboard commands.

#include "bookfixture.h"
#include "core/storage/settings.h"
#include "gui/dialogs/modalform.h"
#include "gui/output/outputcommands.h"
#include "gui/output/printerform.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"
#include "guifixture.h"
#include "pdftools.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTest>

using namespace vx;

namespace
{

// Sixty characters long; the printed sheet holds only the first fifty.
const QByteArray kLongTitle = "A title of sixty characters, ten more than the sheet prints";

// A 3-by-5 puzzle with CAT and DOG along rows 1 and 3 and COW down column 1; the hidden clue is
// set only when a hidden word is given.
NewRecord animals(const QByteArray &title = kLongTitle, const QByteArray &hidden = {})
{
    NewRecord r =
        test::record("CATSX\n"
                     "O  XX\n"
                     "W DOG",
                     {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}, {"DOG", 3, 3, 3, 5}}, title);
    setField(r.fixed.HiddenWord, hidden);
    setField(r.fixed.HiddenClue, hidden.isEmpty() ? QByteArray() : "Says the cat");
    return r;
}

// Writes a one-record book, starts the program and opens record 0, which lands in slot 0.
struct Desk {
    explicit Desk(const NewRecord &record)
    {
        book = f.path("desk.pbk");
        test::writeBook(book, {record});
        f.start();
        m().settings.ShowStatsOnLoad = false;
        // The answers are queued before PuzzleOpen_Click so the file chooser and the puzzle picker
        // it opens find them.
        f.dialogs.fileAnswers << book;
        f.dialogs.puzzleAnswers << 0;
        f.mainform().PuzzleOpen_Click(1);
        form = m().Slots[0].SlotWindow;
    }
    MainModule &m() { return f.module(); }

    // Runs the print command, sets the dialog up through `setUp` and prints; the PDF's path,
    // or empty when the dialog never asked for one.
    QString print(const std::function<void(PrinterForm *)> &setUp, bool pressEnter = false)
    {
        // Each run writes its own numbered file, out1.pdf, out2.pdf and so on, so a run cannot
        // pass on an earlier run's output.
        const QString pdf = f.path(QStringLiteral("out%1.pdf").arg(++runs));
        asked = false;
        test::whenModal("vx::PrinterForm", [&, pdf](QWidget *w) {
            auto *dialog = static_cast<PrinterForm *>(w);
            // The dialog gets the PDF path from this function instead of a file chooser; being
            // called at all marks that printing went ahead.
            dialog->askPdfName = [&, pdf](const QString &) {
                asked = true;
                return pdf;
            };
            setUp(dialog);
            if (pressEnter)
                QTest::keyClick(dialog->copiesEdit, Qt::Key_Return);
            else
                dialog->onPrint();
            // After Enter with no copies to print the dialog stays open; rejecting it ends its
            // modal loop so PuzzlePrint_Click returns.
            if (dialog->isVisible())
                dialog->reject(); // Enter refused: leave the dialog
        });
        f.mainform().outputCommands().PuzzlePrint_Click();
        // Empty when the dialog never asked for a path, that is when nothing was printed.
        return asked ? pdf : QString();
    }

    test::GuiFixture f;
    QString book;
    PuzzleForm *form = nullptr;
    int runs = 0;
    bool asked = false;
};

// Picks the puzzle sheet or the solution sheet and types the copies text as given.
void choose(PrinterForm *d, bool answers, const QString &copies)
{
    (answers ? d->withAnswersOption : d->withoutAnswersOption)->setChecked(true);
    d->copiesEdit->setText(copies);
}

} // namespace

class TestOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // scripts/setup.sh installs them; without them nothing here would be checked.
        QVERIFY2(test::havePdfTools(), "poppler-utils are not installed");
    }

    void puzzleAndSolutionSheets()
    {
        Desk d(animals());
        QString pdf = d.print([](PrinterForm *p) {
            QCOMPARE(p->titleLabel->text(), QString::fromLatin1(kLongTitle));
            choose(p, false, "1");
        });
        // One copy of the puzzle sheet is one page.
        QCOMPARE(test::pdfPageCount(pdf), 1);
        QString text = test::pdfText(pdf);
        // The first 50 title characters appear but not the first 51, so the title is cut at 50.
        QVERIFY2(text.contains(QString::fromLatin1(kLongTitle.left(50))), qPrintable(text));
        QVERIFY(!text.contains(QString::fromLatin1(kLongTitle.left(51))));
        QVERIFY(text.contains(QLatin1String("A test puzzle")));
        QVERIFY(text.contains(QLatin1String("No hidden words or phrases")));
        for (const char *word : {"CAT", "COW", "DOG"})
            QVERIFY2(text.contains(QLatin1String(word)), word);
        QVERIFY(d.f.dialogs.messages().isEmpty());
        QVERIFY(!ModalForm::anyOpen());
        // The pause that holds while the dialog is open is lifted again after printing.
        QVERIFY(!d.m().CompletionPause);

        // Three copies of the solution sheet: three pages, the list gone.
        pdf = d.print([](PrinterForm *p) { choose(p, true, "3 copies"); });
        // "3 copies" is read as 3, giving three pages.
        QCOMPARE(test::pdfPageCount(pdf), 3);
        text = test::pdfText(pdf);
        // COW runs down a column, so it shows in the text only through the word list; the grid
        // rows still spell CAT and DOG.
        QVERIFY(!text.contains(QLatin1String("COW")));
        QCOMPARE(text.count(QLatin1String("A test puzzle")), 3);
    }

    void untitledWithHiddenWord()
    {
        // A title of blanks counts as none: the dialog shows "[No Title]" and the sheet
        // "Untitled".
        Desk d(animals("   ", "MEOW"));
        const QString pdf = d.print([](PrinterForm *p) {
            QCOMPARE(p->titleLabel->text(), "[No Title]");
            choose(p, true, "1");
        });
        const QString text = test::pdfText(pdf);
        QVERIFY(text.contains(QLatin1String("Untitled")));
        QVERIFY(text.contains(QLatin1String("Says the cat")));
        // The solution sheet prints the hidden clue and the hidden word.
        QVERIFY(text.contains(QLatin1String("MEOW")));
    }

    void copiesThatPrintNothing()
    {
        Desk d(animals());
        // For each of "0", "none" and "-2" the dialog never asks for a file, no PDF appears and no
        // message is shown.
        for (const char *copies : {"0", "none", "-2"}) {
            QVERIFY(d.print([&](PrinterForm *p) { choose(p, false, copies); }).isEmpty());
            // d.runs still holds the number of the run just made, so this is the path that run
            // would have written.
            QVERIFY(!QFileInfo::exists(d.f.path(QStringLiteral("out%1.pdf").arg(d.runs))));
            QVERIFY(d.f.dialogs.messages().isEmpty());
        }
        // Enter in the copies box prints only a number of copies above nought.
        QVERIFY(d.print([](PrinterForm *p) { choose(p, false, "0"); }, true).isEmpty());
        // Enter prints when the copies are above nought: "2" gives two pages.
        QCOMPARE(test::pdfPageCount(d.print([](PrinterForm *p) { choose(p, false, "2"); }, true)),
                 2);
        QVERIFY(!ModalForm::anyOpen());
    }

    void screenFontPrintsAsArial()
    {
        Desk d(animals());
        // The dialog keeps the saved font chosen, installed or not.
        auto printIn = [&](const QString &font) {
            // The font goes into the profile before each print so the dialog opens with it chosen.
            WriteText(d.m().profile, "Printing", "Printer Font", font);
            return test::pdfFonts(d.print([&](PrinterForm *p) {
                QCOMPARE(p->fontCombo->currentText(), font);
                choose(p, false, "1");
            }));
        };
        const QStringList screenFont = printIn(QStringLiteral("MS Sans Serif"));
        // MS Sans Serif prints with the same fonts as Arial.
        QCOMPARE(screenFont, printIn(QStringLiteral("Arial")));
        // A font that prints as itself shows in the file: the choice does reach the paper.
        const QStringList serif = printIn(QStringLiteral("DejaVu Serif"));
        // DejaVu Serif adds exactly one font to those embedded in the file.
        QCOMPARE(serif.size(), screenFont.size() + 1);
    }

    void dialogChoices()
    {
        Desk d(animals());
        WriteText(d.m().profile, "Printing", "Default Printer", "A Printer Long Gone");
        WriteText(d.m().profile, "Printing", "Printer Font", "No Such Font Anywhere");
        test::whenModal("vx::PrinterForm", [&](QWidget *w) {
            auto *p = static_cast<PrinterForm *>(w);
            QCOMPARE(p->windowTitle(), "Print a Puzzle");
            // The PDF entry is always last in the printer list.
            QCOMPARE(p->printerCombo->itemText(p->printerCombo->count() - 1),
                     PrinterForm::kPdfEntry);
            // The saved printer does not exist, so the first entry is chosen.
            QCOMPARE(p->printerCombo->currentIndex(), 0);
            QCOMPARE(p->fontCombo->currentText(), "No Such Font Anywhere");
            QVERIFY(p->withoutAnswersOption->isChecked());
            QCOMPARE(p->copiesEdit->text(), "1");
            // While the dialog is open the puzzle's completion pause is on.
            QVERIFY(d.m().CompletionPause);
            p->onHelp();
            p->reject();
        });
        d.f.mainform().outputCommands().PuzzlePrint_Click();
        // The saved printer is gone: the first in the list is chosen and kept.
        QCOMPARE(ReadText(d.m().profile, "Printing", "Default Printer", {}),
                 QPrinterInfo::availablePrinterNames().value(0, PrinterForm::kPdfEntry));
        // Help asks for topic (1, 1027).
        QCOMPARE(d.f.help.requests.last(), qMakePair(1, 1027));
        QVERIFY(!d.m().CompletionPause);
    }

    // Time spent in the print dialog and its PDF file chooser is no solving time, whether
    // the dialog prints or is cancelled.
    void printingTimeIsNotSolvingTime()
    {
        Desk d(animals());
        QVERIFY(d.m().settings.TimerOn); // 3 words of 30 s
        const auto timeLeft = [&] {
            d.f.mainform().onTick();
            return d.f.mainform().statusPanel()->timerPanel->text();
        };
        d.f.clock.advance(10);
        // Three words of 30 s make 90 s; after 10 s, 80 s remain, shown as 1:20.
        QCOMPARE(timeLeft(), QStringLiteral("Time Left: 1:20"));
        const QString pdf = d.f.path("timed.pdf");
        // The 20 s in the dialog and the 13 s in the file chooser both fall outside solving time,
        // so the display still reads 1:20 afterwards.
        d.print([&](PrinterForm *p) {
            choose(p, false, "1");
            d.f.clock.advance(20); // reading the dialog
            p->askPdfName = [&](const QString &) {
                d.f.clock.advance(13); // finding a folder in the file chooser
                return pdf;
            };
        });
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(timeLeft(), QStringLiteral("Time Left: 1:20"));

        test::whenModal("vx::PrinterForm", [&](QWidget *w) {
            // 40 s in a dialog that is then cancelled also do not count.
            d.f.clock.advance(40);
            static_cast<PrinterForm *>(w)->reject();
        });
        d.f.mainform().outputCommands().PuzzlePrint_Click();
        QCOMPARE(timeLeft(), QStringLiteral("Time Left: 1:20"));
        // The count goes on from there.
        d.f.clock.advance(5);
        // After the dialogs the clock runs again: 5 more seconds give 1:15.
        QCOMPARE(timeLeft(), QStringLiteral("Time Left: 1:15"));
    }

    void printerError()
    {
        Desk d(animals());
        d.print([](PrinterForm *p) {
            choose(p, false, "1");
            p->askPdfName = [](const QString &) {
                // A path in a folder that does not exist, so writing the PDF fails.
                return QStringLiteral("/nonexistent/x.pdf");
            };
        });
        QCOMPARE(d.f.dialogs.messages(),
                 QStringList{"Printer Error: An error has occured during the printing process.\n"
                             "Make sure your printer is connected and turned on."});
        // After the error message the dialog is closed, not left open.
        QVERIFY(!ModalForm::anyOpen());
    }

    void clipboardGridAndWords()
    {
        // 15 wide and 10 high: ten lines of fifteen letters.
        QByteArray rows;
        // Row r repeats letter 'A'+r fifteen times; the last row has no closing newline. AAA lies
        // on row 1 and BBB on row 2.
        for (int r = 0; r < 10; ++r)
            rows += QByteArray(15, char('A' + r)) + (r < 9 ? "\n" : "");
        Desk d(test::record(rows.constData(), {{"AAA", 1, 1, 1, 3}, {"BBB", 2, 1, 2, 3}}));
        QClipboard *clip = QGuiApplication::clipboard();
        d.f.mainform().outputCommands().CopyGridasText_Click();
        QString expected;
        for (int r = 0; r < 10; ++r)
            expected += QString(15, QChar(u'A' + r)) + QStringLiteral("\r\n");
        QCOMPARE(clip->text(), expected);

        // The word list holds the found words too.
        d.form->session().markFound(0); // AAA
        QCOMPARE(d.form->remainingWords(), QStringList{"BBB"});
        d.f.mainform().outputCommands().CopyWordlist_Click();
        // Found and remaining words alike, in book order, each ending with "\r\n".
        QCOMPARE(clip->text(), "AAA\r\nBBB\r\n");
        // Each copy replaces the clipboard whole: the text copy holds no image, and the bitmap
        // copy below holds no text.
        QVERIFY(!clip->mimeData()->hasImage());

        // The bitmap is the grid as it shows, the found word's mark included.
        d.f.mainform().outputCommands().CopyGridasBitmap_Click();
        const QImage copied = clip->image();
        QCOMPARE(copied, d.form->gridBox->image.toImage());
        // Redrawing only the letters changes the image, so the copied bitmap must have held the
        // found word's mark.
        d.form->DrawGrid(); // the letters alone
        QVERIFY(copied != d.form->gridBox->image.toImage());
        QVERIFY(!clip->mimeData()->hasText());
        QVERIFY(d.f.dialogs.messages().isEmpty());
    }

    void clipboardWithoutPuzzle()
    {
        test::GuiFixture f;
        f.start();
        // Text placed first, to show that none of the three commands touches the clipboard when no
        // puzzle is open.
        QGuiApplication::clipboard()->setText(QStringLiteral("left alone"));
        f.mainform().outputCommands().CopyGridasBitmap_Click();
        f.mainform().outputCommands().CopyGridasText_Click();
        f.mainform().outputCommands().CopyWordlist_Click();
        QCOMPARE(f.dialogs.messages(),
                 QStringList(3, "No Puzzles Loaded: Load a puzzle onto the desktop!"));
        QCOMPARE(QGuiApplication::clipboard()->text(), "left alone");
    }
};

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
