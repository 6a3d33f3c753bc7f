/*
 * Checks that the dialogs fit their texts at the application font and at 1.25 and 1.5 times it,
 * that Puzzle Stats keeps its twip-designed geometry and only grows at larger fonts, and that
 * growToText enlarges a hand-placed window by what its text needs. textsFit sets the scaled font
 * and then builds each dialog through makeDialog on a fresh Module. It shows the dialog and lets
 * clipped list every visible child whose text room exceeds its size or that leaves its parent. The
 * application font is saved once in initTestCase and restored by cleanup after every test row, so
 * one row's scale never leaks into the next.
 */
#include "bookfixture.h"
#include "core/storage/bookfile.h"
#include "core/storage/settings.h"
#include "gui/building/asciiform.h"
#include "gui/building/buildform.h"
#include "gui/building/gridrandom.h"
#include "gui/building/randomform.h"
#include "gui/dialogs/dialoglayout.h"
#include "gui/dialogs/inputforms.h"
#include "gui/dialogs/messageforms.h"
#include "gui/dialogs/progresswindow.h"
#include "gui/output/printerform.h"
#include "gui/platform/twips.h"
#include "gui/settings/aboutform.h"
#include "gui/settings/directoryform.h"
#include "gui/settings/fonts.h"
#include "gui/settings/paths.h"
#include "gui/settings/soundform.h"
#include "gui/shell/choosepuzzle.h"
#include "gui/shell/closepuzzle.h"
#include "gui/shell/mainform.h"
#include "gui/shell/openform.h"
#include "gui/solve/circlingform.h"
#include "gui/solve/showit.h"
#include "gui/solve/stats.h"
#include "gui/solve/timerform.h"
#include "gui/state/mainmodule.h"
#include "guifixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace vx;

namespace
{

// A module with its settings and a book of two puzzles, as the dialogs expect to find it.
struct Module {
    // Declared before m on purpose: members are built in declaration order, and m's constructor
    // reads the fixture's folder and services.
    test::GuiFixture f;
    MainModule m{f.appDir(), f.services()};
    Module()
    {
        // The settings are loaded from the profile before BookDir is overridden, so the dialogs
        // see loaded settings that point at the test folder.
        m.settings = LoadSettings(m.profile);
        m.settings.BookDir = f.appDir();
        m.BookPath = f.path("book.pbk");
        test::writeBook(m.BookPath, {test::animals("Animals"), test::animals("Farm")});
    }
};

// A 15 by 12 puzzle with 40 words and long texts in every field; by default the title is thirty W
// characters, to test how wide the title label must be.
PuzzleRecord statsRecord(const QByteArray &title = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")
{
    PuzzleRecord r;
    r.Width = 15;
    r.Height = 12;
    r.WordCount = 40;
    setField(r.Title, title);
    setField(r.HiddenWord, "SUNFLOWER");
    setField(r.HiddenClue, "A tall yellow flower that turns to follow the sun across the sky");
    setField(r.Description, "A description long enough to wrap over two lines of the label at "
                            "any font the window is shown in.");
    r.TimesSolved = 12;
    return r;
}

// The dialog called `name`, filled as the program fills it before showing it.
std::unique_ptr<QDialog> makeDialog(const QString &name, Module &mod, const QString &deepFolder)
{
    MainModule &m = mod.m;
    if (name == "Stats") {
        auto d = std::make_unique<Stats>(m);
        d->fill(statsRecord());
        return d;
    }
    // Any name ending in "pictures" selects mode 4 and any other OpenForm name selects mode 1;
    // BookDir points at the deep folder, so the dialog opens showing its long path.
    if (name.startsWith("OpenForm")) {
        m.FileDialogMode = name.endsWith("pictures") ? 4 : 1;
        m.settings.BookDir = deepFolder;
        return std::make_unique<OpenForm>(m);
    }
    if (name == "OKForm") {
        auto d = std::make_unique<OKForm>();
        d->present("The specified file does not exist!  Choose a file from the filelist!",
                   "File not found");
        return d;
    }
    if (name == "YesNoForm") {
        auto d = std::make_unique<YesNoForm>();
        d->present("Do you want to save your progress before you leave?", "Save Progress");
        return d;
    }
    if (name == "AboutForm")
        return std::make_unique<AboutForm>();
    if (name == "DirectoryForm")
        return std::make_unique<DirectoryForm>(m, deepFolder);
    if (name == "Fonts")
        return std::make_unique<Fonts>(m);
    if (name == "Paths")
        return std::make_unique<Paths>(m);
    if (name == "Soundform")
        return std::make_unique<Soundform>(m);
    if (name == "InputForm")
        return std::make_unique<InputForm>();
    if (name == "InputForm2")
        return std::make_unique<InputForm2>();
    if (name == "ChoosePuzzle")
        return std::make_unique<ChoosePuzzle>(m);
    if (name == "ClosePuzzle")
        return std::make_unique<ClosePuzzle>(
            m, QList<ClosePuzzle::Entry>{{"Animals", 0}, {"Farm", 1}});
    if (name == "CirclingForm")
        return std::make_unique<CirclingForm>(m);
    if (name == "TimerForm")
        return std::make_unique<TimerForm>(m);
    if (name == "AsciiForm")
        return std::make_unique<AsciiForm>(m, 15, 12);
    if (name == "BuildForm")
        return std::make_unique<BuildForm>(m, nullptr);
    if (name == "Randomform")
        return std::make_unique<Randomform>(m);
    if (name == "GridRandom")
        return std::make_unique<GridRandom>();
    // This case opens puzzle 0 of the module's book through the fixture's program and builds the
    // form on that program's own module, not on m.
    if (name == "PrinterForm") {
        // Printing needs a puzzle on the desk: the program's own, with its book open.
        mod.f.start();
        mod.f.module().settings.ShowStatsOnLoad = false;
        mod.f.dialogs.fileAnswers << m.BookPath;
        mod.f.dialogs.puzzleAnswers << 0;
        mod.f.mainform().PuzzleOpen_Click(1);
        return std::make_unique<PrinterForm>(mod.f.module());
    }
    if (name == "ShowIt")
        return std::make_unique<ShowIt>();
    if (name == "RandomBuild")
        return std::make_unique<RandomBuild>(m);
    // qFatal ends the whole test run, so a misspelt name in the data table fails loudly instead of
    // quietly producing no dialog.
    qFatal("no dialog %s", qPrintable(name));
}

// What does not fit: each control whose text needs more room than it has, or which reaches
// past the window or the control it sits in.
QStringList clipped(QDialog *dialog)
{
    QStringList out;
    const QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(dialog) || w->isWindow())
            continue;
        // Controls with no object name are reported by class name, so that every entry in the
        // failure text points somewhere.
        const QString name =
            w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        const QSize room = textRoom(w);
        if (room.width() > w->width() || room.height() > w->height())
            out << QStringLiteral("%1 needs %2x%3 in %4x%5")
                       .arg(name)
                       .arg(room.width())
                       .arg(room.height())
                       .arg(w->width())
                       .arg(w->height());
        // Only controls with text room take part in the parent check; geometry() and the parent's
        // rect() are both in the parent's coordinates, so the containment test compares like with
        // like.
        if (!room.isEmpty() && !w->parentWidget()->rect().contains(w->geometry()))
            out << QStringLiteral("%1 reaches out of its parent").arg(name);
    }
    return out;
}

// Scales the current application font's point size; for example, 8 pt at 1.5 gives 12 pt.
QFont scaledFont(double scale)
{
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

} // namespace

class TestLargeFont : public QObject
{
    Q_OBJECT

    QFont m_font;

private Q_SLOTS:
    void initTestCase() { m_font = QApplication::font(); }
    void cleanup() { QApplication::setFont(m_font); }

    // Every dialog shows all of its texts at the usual font and at larger ones.
    void textsFit_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<double>("scale");
        // 23 dialogs times 3 scales make 69 rows, each named by the dialog and its scale, such as
        // "Stats 1.25".
        const QStringList dialogs = {"Stats",         "OpenForm books", "OpenForm pictures",
                                     "OKForm",        "YesNoForm",      "AboutForm",
                                     "DirectoryForm", "Fonts",          "Paths",
                                     "Soundform",     "InputForm",      "InputForm2",
                                     "ChoosePuzzle",  "ClosePuzzle",    "CirclingForm",
                                     "TimerForm",     "AsciiForm",      "BuildForm",
                                     "Randomform",    "GridRandom",     "PrinterForm",
                                     "RandomBuild",   "ShowIt"};
        for (const QString &dialog : dialogs) {
            for (double scale : {1.0, 1.25, 1.5})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(dialog).arg(scale)))
                    << dialog << scale;
        }
    }
    void textsFit()
    {
        QFETCH(QString, dialog);
        QFETCH(double, scale);
        // The font is set before the Module and the dialog are built, so each widget takes the
        // scaled font when it is made.
        QApplication::setFont(scaledFont(scale));
        Module mod;
        // A folder deep enough that its path is wider than the Open dialog's column.
        const QString deep = mod.f.path("a-folder-with-a-long-name/another-folder-with-a-long-"
                                        "name/and-a-third-folder-with-a-long-name/books");
        QVERIFY(QDir().mkpath(deep));
        std::unique_ptr<QDialog> d = makeDialog(dialog, mod, deep);
        d->show();
        // Waiting for the window to be exposed and then handling pending events lets the layout
        // settle before any size is measured.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCoreApplication::processEvents();
        const QStringList bad = clipped(d.get());
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join("; ")));
        d->close();
    }

    // At the font it was designed for, Puzzle Stats keeps its designed geometry; at larger
    // fonts it only grows, and its rows keep their order and do not overlap.
    void statsKeepsItsDesign()
    {
        Module mod;
        Stats stats(mod.m);
        stats.fill(statsRecord("Animals of the Farm"));
        const Stats::Layout &l = stats.layout();
        // At the designed font the window's size is the twip design minus the frame allowance,
        // converted to pixels, so the frame is excluded.
        QCOMPARE(stats.size(), QSize(twips::toPixels(l.form.width() - kFrameWidthTwips),
                                     twips::toPixels(l.form.height() - kFrameHeightTwips)));
        QCOMPARE(stats.OKButton->geometry(),
                 twips::toPixels(l.ok.x(), l.ok.y(), l.ok.width(), l.ok.height()));
        // HiddenValue and Caption4 share the twip row at 1620, so the caption and its value stay
        // aligned.
        QCOMPARE(stats.HiddenValue->geometry(), twips::toPixels(3360, 1620, 1680, 255));
        QCOMPARE(stats.findChild<QLabel *>("Caption4")->geometry(),
                 twips::toPixels(360, 1620, 2880, 255));

        const QSize designed = stats.size();
        for (double scale : {1.25, 1.5}) {
            QApplication::setFont(scaledFont(scale));
            Stats large(mod.m);
            large.fill(statsRecord("Animals of the Farm"));
            // The width may stay the same, but the height must grow, because the taller font
            // lowers every row.
            QVERIFY(large.width() >= designed.width());
            QVERIFY(large.height() > designed.height());
            const QList<QLabel *> values = {large.WidthValue, large.HeightValue, large.WordsValue,
                                            large.HiddenValue, large.SolvedValue};
            // QRect::bottom is y plus height minus 1, so >= lets two rows touch but never overlap.
            for (int i = 1; i < values.size(); ++i)
                QVERIFY(values[i]->y() >= values[i - 1]->geometry().bottom());
            QVERIFY(large.ClueLabel->y() > large.SolvedValue->geometry().bottom());
            QVERIFY(large.DescriptionLabel->y() > large.ClueLabel->geometry().bottom());
            QVERIFY(large.OKButton->y() > large.DescriptionLabel->geometry().bottom());
            QVERIFY(large.OKButton->geometry().bottom() < large.height());
            // Filled again (the next puzzle), the window is laid out the same.
            const QSize once = large.size();
            const QRect ok = large.OKButton->geometry();
            // Filling a second time must not grow the window again from its already enlarged size.
            large.fill(statsRecord("Animals of the Farm"));
            QCOMPARE(large.size(), once);
            QCOMPARE(large.OKButton->geometry(), ok);
        }
    }

    // The growth of a window placed by hand, on a small one: two rows of caption and value in
    // a frame and a centred button below. The long caption pushes its value right and the
    // frame and window wider; the taller font pushes the second row, the button and the
    // window's bottom down; the button stays centred.
    void growToText_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("fits") << "Short:" << 12;
        QTest::newRow("longer text") << "A caption much longer than its place:" << 12;
        QTest::newRow("taller font") << "Short:" << 30;
        QTest::newRow("both") << "A caption much longer than its place:" << 30;
    }
    void growToText()
    {
        QFETCH(QString, caption);
        QFETCH(int, pixelSize);
        QWidget window;
        QFont font = window.font();
        font.setPixelSize(pixelSize);
        window.setFont(font);
        window.setFixedSize(300, 180);
        auto *frame = new QFrame(&window);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(10, 10, 280, 70);
        auto *caption1 = new QLabel(caption, &window);
        caption1->setGeometry(20, 20, 120, 20);
        auto *value1 = new QLabel("15", &window);
        value1->setGeometry(150, 20, 40, 20);
        auto *caption2 = new QLabel("Short:", &window);
        caption2->setGeometry(20, 50, 120, 20);
        auto *value2 = new QLabel("12", &window);
        value2->setGeometry(150, 50, 40, 20);
        auto *ok = new QPushButton("OK", &window);
        ok->setGeometry(90, 100, 120, 60);

        const QFontMetrics fm(font);
        // For example, if the long caption measures 200 px, wider is 80: the window becomes 380
        // wide and both values move right to x 230. A caption that fits gives 0.
        const int wider = std::max(0, fm.horizontalAdvance(caption) - 120);
        // Each of the two rows grows by taller, so everything below the second row, and the
        // window's bottom, moves down by twice that.
        const int taller = std::max(0, fm.height() - 20);
        const QSize growth = vx::growToText(&window);

        QCOMPARE(growth, QSize(wider, 2 * taller));
        QCOMPARE(window.size(), QSize(300 + wider, 180 + 2 * taller));
        // The window stays fixed-size after growing, with its minimum and maximum both equal to
        // the new size.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(caption1->geometry(), QRect(20, 20, 120 + wider, 20 + taller));
        QCOMPARE(value1->geometry(), QRect(150 + wider, 20, 40, 20 + taller));
        QCOMPARE(caption2->geometry(), QRect(20, 50 + taller, 120, 20 + taller));
        QCOMPARE(value2->geometry(), QRect(150 + wider, 50 + taller, 40, 20 + taller));
        QCOMPARE(frame->geometry(), QRect(10, 10, 280 + wider, 70 + 2 * taller));
        QCOMPARE(ok->y(), 100 + 2 * taller);
        // The left margin equals the right margin within one pixel; right() is x plus width minus
        // 1, hence the extra 1.
        QVERIFY(std::abs(ok->x() - (window.width() - ok->geometry().right() - 1)) <= 1);
    }
};

QTEST_MAIN(TestLargeFont)
#include "tst_largefont.moc"
