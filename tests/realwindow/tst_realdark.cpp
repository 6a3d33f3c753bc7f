// The program on a dark desktop with a larger font, in a real X window under a window manager:
// the toolbar's pictures stand out from the dark toolbar, and Puzzle Stats and the Open dialog
// show their whole texts. The screenshots are for a person to look at as well.

#include "bookfixture.h"
#include "core/storage/bookfile.h"
#include "gui/dialogs/dialoglayout.h"
#include "gui/shell/mainform.h"
#include "gui/shell/openform.h"
#include "gui/shell/program.h"
#include "gui/solve/stats.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace vx;

namespace
{

QPalette darkPalette()
{
    QPalette p(QColor(62, 62, 66), QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(235, 235, 235));
    p.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return p;
}

int luma(QRgb c)
{
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

// How many pixels of a widget, as the screen shows it, stand out clearly from `background`.
int standingOut(QWidget *w, const QColor &background)
{
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    const QImage shown =
        w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            n += std::abs(luma(shown.pixel(x, y)) - luma(background.rgb())) >= 64;
    return n;
}

// The labels of a window whose text needs more room than they have.
QStringList cut(QWidget *window)
{
    QStringList out;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        const QSize room = textRoom(label);
        if (label->isVisible() &&
            (room.width() > label->width() || room.height() > label->height()))
            out << label->objectName() + ": " + label->text();
    }
    return out;
}

} // namespace

class TestRealDark : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(darkPalette());
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * 1.25);
        QApplication::setFont(font);
    }

    void darkDesktop()
    {
        test::GuiFixture f;
        f.start();
        Mainform &w = f.mainform();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // With a puzzle open, the puzzle's commands are enabled on the toolbar too.
        f.module().settings.ShowStatsOnLoad = false;
        QVERIFY(f.openPuzzle(f.path("sample.pbk"), 0));
        QTest::qWait(500);
        test::shootScreen("dark-toolbar.png");

        // Every button that can be pressed shows its picture against the dark toolbar.
        const auto *toolbar = w.findChild<QToolBar *>("Toolbar1");
        QVERIFY(toolbar);
        int checked = 0;
        for (QToolButton *button : toolbar->findChildren<QToolButton *>()) {
            if (!button->objectName().startsWith("toolbar:") || !button->isEnabled())
                continue;
            const int shown = standingOut(button, darkPalette().color(QPalette::Window));
            QVERIFY2(shown >= 30, qPrintable(button->objectName() + " " + QString::number(shown)));
            ++checked;
        }
        QVERIFY(checked >= 12);

        // Puzzle Stats of a puzzle with a hidden word, at the larger font.
        PuzzleRecord r;
        r.Width = 15;
        r.Height = 12;
        r.WordCount = 40;
        setField(r.Title, "Animals of the Farm");
        setField(r.HiddenWord, "SUNFLOWER");
        setField(r.HiddenClue, "It follows the sun");
        setField(r.Description, "Farm animals, big and small.");
        QStringList statsCut{"not shown"};
        test::whenModal("vx::Stats", [&](QWidget *d) {
            QTest::qWait(400);
            test::shootScreen("dark-stats.png");
            statsCut = cut(d);
            static_cast<Stats *>(d)->OKButton->click();
        });
        ShowStatsWindow(f.module(), r);
        QVERIFY2(statsCut.isEmpty(), qPrintable(statsCut.join("; ")));

        // The Open dialog in a deep folder: the path breaks over lines instead of being cut.
        const QString deep = f.path("a-folder-with-a-long-name/another-folder-with-a-long-"
                                    "name/and-a-third-folder-with-a-long-name/books");
        QVERIFY(QDir().mkpath(deep));
        f.module().settings.BookDir = deep;
        f.module().FileDialogMode = 1;
        OpenForm open(f.module(), &w);
        open.show();
        QVERIFY(QTest::qWaitForWindowExposed(&open));
        QTest::qWait(400);
        test::shootScreen("dark-open.png");
        QCOMPARE(open.folderLabel->text(), deep);
        const QStringList openCut = cut(&open);
        QVERIFY2(openCut.isEmpty(), qPrintable(openCut.join("; ")));
        open.reject();
    }
};

QTEST_MAIN(TestRealDark)
#include "tst_realdark.moc"
