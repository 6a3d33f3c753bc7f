// In a real X window under a window manager: print a puzzle to PDF through the dialog and
// the file chooser and read the page back, copy its grid and word list for other programs
// (read back with xclip while the program runs), and change the puzzle font with two puzzles
// open, seen in the grid's pixels. Screenshots and the printed page as a picture are kept for
// a person to look at too.

#include "core/output/clipboardtext.h"
#include "core/storage/codepage.h"
#include "gui/output/outputcommands.h"
#include "gui/output/printerform.h"
#include "gui/platform/twips.h"
#include "gui/settings/fonts.h"
#include "gui/settings/settingscommands.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"
#include "guifixture.h"
#include "pdftools.h"
#include "testpaths.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using namespace vx;

namespace
{

const QString kShots = test::screenshotPath(QStringLiteral("."));

// Runs another program while this one keeps serving its events (it owns the clipboard).
QByteArray runAlongside(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    for (int waited = 0; p.state() != QProcess::NotRunning && waited < 10000; waited += 20)
        QTest::qWait(20);
    return p.readAllStandardOutput();
}

void shoot(QWidget &window, const QString &name)
{
    QTest::qWait(300);
    QDir().mkpath(kShots);
    const QString file = kShots + u'/' + name;
    QVERIFY(window.screen()->grabWindow(0).save(file));
    qInfo("screenshot %s", qPrintable(file));
}

// The grid box as the screen shows it.
QImage shownGrid(PuzzleForm *form)
{
    QTest::qWait(300);
    const QPoint origin = form->gridBox->mapToGlobal(QPoint(0, 0));
    return form->screen()
        ->grabWindow(0, origin.x(), origin.y(), form->gridBox->width(), form->gridBox->height())
        .toImage();
}

// How many pixels of an image are dark, as letters on the screen.
int inked(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    }
    return n;
}

} // namespace

class TestRealOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printCopyAndChangeFont()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        test::GuiFixture f;
        Program &program = f.start();
        MainModule &m = f.module();
        m.settings.ShowStatsOnLoad = false;
        f.mainform().showNormal();
        f.mainform().setGeometry(40, 40, 1100, 700);
        f.dialogs.fileAnswers << f.path("sample.pbk");
        f.dialogs.puzzleAnswers << 1 << 0;
        f.mainform().PuzzleOpen_Click(1);
        f.mainform().JumptoPuzzle_Click();
        PuzzleForm *first = m.Slots[0].SlotWindow;
        PuzzleForm *second = m.Slots[1].SlotWindow;
        QVERIFY(first && second);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QTRY_VERIFY_WITH_TIMEOUT(!program.splash(), 5000);
        // The window manager activates the main window when it gets round to it, and the
        // puzzle area then activates a puzzle of its own choosing: choose the first only after.
        QVERIFY(QTest::qWaitForWindowActive(&f.mainform()));
        f.mainform().mdiArea()->setActiveSubWindow(first->subWindow());
        QTRY_COMPARE(m.CurrentSlot, 0);

        // Find the first puzzle's first word by clicking its ends.
        const PuzzleSession &s = *m.Slots[0].SlotSession;
        QTest::mouseClick(first->gridBox, Qt::LeftButton, {},
                          test::cellPoint(s.cells(0).startCol, s.cells(0).startRow));
        QTest::mouseClick(first->gridBox, Qt::LeftButton, {},
                          test::cellPoint(s.cells(0).endCol, s.cells(0).endRow));
        QCOMPARE(first->wordList->count(), s.wordCount() - 1);
        m.CurrentSlot = 0;

        // Print the solution sheet to PDF: the dialog, then the file chooser.
        const QString pdf = f.path("answers.pdf");
        const QString title = fromAnsi(fieldText(s.record().Title)).trimmed();
        const QString hidden = fromAnsi(fieldText(s.record().HiddenWord)).trimmed();
        QVERIFY(!title.isEmpty());
        bool chooserSeen = false;
        QString shownTitle;
        test::whenModal("vx::PrinterForm", [&](QWidget *w) {
            auto *dialog = static_cast<PrinterForm *>(w);
            shownTitle = dialog->titleLabel->text();
            const int pdfRow = dialog->printerCombo->findText(PrinterForm::kPdfEntry);
            QVERIFY(pdfRow >= 0);
            dialog->printerCombo->setCurrentIndex(pdfRow);
            dialog->withAnswersOption->setChecked(true);
            shoot(*w, QStringLiteral("printdialog.png"));
            test::whenModal("QFileDialog", [&](QWidget *c) {
                chooserSeen = true;
                auto *chooser = static_cast<QFileDialog *>(c);
                // Typed into the name box, as a user does: selectFile() leaves the box alone
                // once it has the focus, which the window manager gives it when it gets round
                // to it.
                auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(pdf);
                QCOMPARE(chooser->selectedFiles(), QStringList{pdf});
                QMetaObject::invokeMethod(chooser, "accept");
            });
            dialog->onPrint();
        });
        f.mainform().outputCommands().PuzzlePrint_Click();
        QVERIFY(chooserSeen);
        QVERIFY(QFileInfo::exists(pdf));
        runAlongside(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                      QStringLiteral("-singlefile"), pdf, kShots + QStringLiteral("/printed")});
        QVERIFY(f.dialogs.messages().isEmpty());
        QCOMPARE(shownTitle, title);
        // One page with the heading, the grid and the hidden word under it, and no word list.
        QCOMPARE(test::pdfPageCount(pdf), 1);
        const QString printed = test::pdfText(pdf);
        QVERIFY2(printed.contains(title), qPrintable(printed));
        QVERIFY2(printed.contains(hidden.isEmpty() ? QStringLiteral("No hidden words or phrases")
                                                   : hidden,
                                  Qt::CaseInsensitive),
                 qPrintable(printed));
        const QString lastWord = s.word(s.wordCount() - 1).trimmed();
        QVERIFY2(!printed.contains(lastWord), qPrintable(lastWord));
        QVERIFY(QFileInfo::exists(kShots + QStringLiteral("/printed.png")));

        // Other programs get the copies while the program runs.
        f.mainform().outputCommands().CopyGridasText_Click();
        const QString grid = GridText(s.grid(), s.width(), s.height());
        const QByteArray clip = runAlongside(
            QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
        QCOMPARE(QString::fromUtf8(clip), grid);
        QCOMPARE(QString::fromUtf8(runAlongside(QStringLiteral("xclip"), {QStringLiteral("-o")})),
                 grid);
        f.mainform().outputCommands().CopyWordlist_Click();
        QCOMPARE(QString::fromUtf8(runAlongside(
                     QStringLiteral("xclip"), {QStringLiteral("-selection"),
                                               QStringLiteral("clipboard"), QStringLiteral("-o")})),
                 WordListText(s.words()));
        f.mainform().outputCommands().CopyGridasBitmap_Click();
        const QByteArray png =
            runAlongside(QStringLiteral("xclip"),
                         {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                          QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-o")});
        QImage pasted;
        QVERIFY(pasted.loadFromData(png, "PNG"));
        QCOMPARE(pasted.size(), first->gridBox->image.size());
        QVERIFY(pasted.save(kShots + QStringLiteral("/clipboard.png")));

        // A new puzzle font redraws both open puzzles, the found word still marked.
        const QString family = QStringLiteral("DejaVu Serif");
        QVERIFY2(QFontDatabase::families().contains(family), "scripts/setup.sh installs it");
        const auto marks = first->marks();
        const QImage before = shownGrid(second);
        test::whenModal("vx::Fonts", [&](QWidget *w) {
            auto *dialog = static_cast<Fonts *>(w);
            const auto items = dialog->fontList->findItems(family, Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            dialog->fontList->setCurrentItem(items.first());
            shoot(*w, QStringLiteral("fontdialog.png"));
            dialog->onOk();
        });
        f.mainform().settingsCommands().PuzzleFont_Click();
        QCOMPARE(first->gridBox->font().family(), family);
        QCOMPARE(second->gridBox->font().family(), family);
        QCOMPARE(first->marks(), marks);
        shoot(f.mainform(), QStringLiteral("newfont.png"));
        // On the screen: the letters are drawn anew in the serif font, about as much ink as
        // before but not the same pixels.
        const QImage after = shownGrid(second);
        QCOMPARE(after.size(), before.size());
        QVERIFY(after != before);
        QVERIFY(inked(after) > inked(before) / 2 && inked(after) < inked(before) * 2);
    }
};

QTEST_MAIN(TestRealOutput)
#include "tst_realoutput.moc"
