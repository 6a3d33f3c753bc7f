/*
 * Qt Test cases for the Stats dialog, each building its own GuiFixture and MainModule and calling
 * fill before reading anything back. labels and zeroFields check how a PuzzleRecord's byte fields
 * become label texts, with fallbacks for blank fields, a cut for long titles, Windows-1252
 * decoding and markup shown literally. geometry compares the twips layout of a record with and
 * without a hidden-word clue, then checks the widgets sit where that layout says. showStatsWindow
 * checks the modal path through ShowStatsWindow and that the dialog centres on the screen rather
 * than on its owner.
 */
#include "core/storage/settings.h"
#include "gui/dialogs/dialoglayout.h"
#include "gui/dialogs/modalform.h"
#include "gui/platform/twips.h"
#include "gui/solve/stats.h"
#include "gui/state/mainmodule.h"
#include "guifixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace vx;

namespace
{

// Width, Height and WordCount are fixed at 15, 12 and 40, so every labels row can expect the same
// three value texts; only the text fields and the solved count vary.
PuzzleRecord makeRecord(const QByteArray &title, const QByteArray &hidden, const QByteArray &clue,
                        qint16 solved, const QByteArray &description)
{
    PuzzleRecord r;
    r.Width = 15;
    r.Height = 12;
    r.WordCount = 40;
    setField(r.Title, title);
    setField(r.HiddenWord, hidden);
    setField(r.HiddenClue, clue);
    setField(r.Description, description);
    // The data column is int, so labels narrows it to qint16 before it reaches here; every row's
    // count fits.
    r.TimesSolved = solved;
    return r;
}

} // namespace

class TestStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Worked rows: a 31-character title shows 27 characters plus "...", 30 in all, while 30
    // characters pass untouched. A title of only spaces reads as UNTITLED, a solved count of 0 as
    // NONE. Any hidden word gives YES, and a clue of only spaces gives the no-clue sentence
    // instead of the quoted clue.
    void labels_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("hidden");
        QTest::addColumn<QByteArray>("clue");
        QTest::addColumn<int>("solved");
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QString>("titleText");
        QTest::addColumn<QString>("hiddenText");
        QTest::addColumn<QString>("clueText"); // empty: the clue label is hidden and empty
        QTest::addColumn<QString>("solvedText");
        QTest::addColumn<QString>("descriptionText");

        QTest::newRow("plain") << QByteArray("Animals") << QByteArray() << QByteArray() << 0
                               << QByteArray("Farm animals.") << "Animals"
                               << "NO"
                               << ""
                               << "NONE"
                               << "Farm animals.";
        QTest::newRow("blank title and description")
            << QByteArray("   ") << QByteArray() << QByteArray() << 2 << QByteArray() << "UNTITLED"
            << "NO"
            << ""
            << "2"
            << "No puzzle description";
        QTest::newRow("30 characters stay")
            << QByteArray("123456789012345678901234567890") << QByteArray() << QByteArray() << 0
            << QByteArray("d") << "123456789012345678901234567890"
            << "NO"
            << ""
            << "NONE"
            << "d";
        QTest::newRow("31 characters are cut")
            << QByteArray("1234567890123456789012345678901") << QByteArray() << QByteArray() << 0
            << QByteArray("d") << "123456789012345678901234567..."
            << "NO"
            << ""
            << "NONE"
            << "d";
        QTest::newRow("hidden word with clue")
            << QByteArray("Sky") << QByteArray("SUN FLOWER") << QByteArray("It follows the sun")
            << 7 << QByteArray("d") << "Sky"
            << "YES"
            << "The Hidden Word Clue is: 'It follows the sun'"
            << "7"
            << "d";
        QTest::newRow("hidden word without clue")
            << QByteArray("Sky") << QByteArray("SUN") << QByteArray("  ") << 0 << QByteArray("d")
            << "Sky"
            << "YES"
            << "No clue is available for the hidden word"
            << "NONE"
            << "d";
        // The raw bytes are single-byte Windows-1252 text; the expected strings are written in
        // UTF-8 so the comparison sees the decoded characters.
        QTest::newRow("Windows-1252 text")
            << QByteArray("Caf\xe9 \x93noir\x94") << QByteArray() << QByteArray() << 0
            << QByteArray("\x80 5") << QString::fromUtf8("Café “noir”") << "NO"
            << ""
            << "NONE" << QString::fromUtf8("€ 5");
        // The labels must show the markup as literal characters, so the expected texts equal the
        // input bytes.
        QTest::newRow("text that looks like markup")
            << QByteArray("<b>bold</b>") << QByteArray() << QByteArray() << 0
            << QByteArray("<i>x</i>") << "<b>bold</b>"
            << "NO"
            << ""
            << "NONE"
            << "<i>x</i>";
    }
    void labels()
    {
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, hidden);
        QFETCH(QByteArray, clue);
        QFETCH(int, solved);
        QFETCH(QByteArray, description);
        // A fresh fixture per row keeps settings or windows from one row from affecting the next.
        test::GuiFixture f;
        MainModule m(f.appDir(), f.services());
        Stats stats(m);
        stats.fill(makeRecord(title, hidden, clue, static_cast<qint16>(solved), description));
        // The dialog is shown so that isVisible at the clue check reports the label's own
        // visibility; children of a hidden window always read as not visible.
        stats.show();
        QTEST(stats.TitleLabel->text(), "titleText");
        QCOMPARE(stats.WidthValue->text(), QStringLiteral("15"));
        QCOMPARE(stats.HeightValue->text(), QStringLiteral("12"));
        QCOMPARE(stats.WordsValue->text(), QStringLiteral("40"));
        QTEST(stats.HiddenValue->text(), "hiddenText");
        QTEST(stats.ClueLabel->text(), "clueText");
        // The clue label is visible exactly when it holds text, which ties visibility to the
        // clueText column.
        QCOMPARE(stats.ClueLabel->isVisible(), !stats.ClueLabel->text().isEmpty());
        QTEST(stats.SolvedValue->text(), "solvedText");
        QTEST(stats.DescriptionLabel->text(), "descriptionText");
        QCOMPARE(stats.windowTitle(), QStringLiteral("Puzzle Stats"));
    }

    // Fields never assigned hold zero bytes, which read as blank.
    void zeroFields()
    {
        test::GuiFixture f;
        MainModule m(f.appDir(), f.services());
        Stats stats(m);
        stats.fill(PuzzleRecord{});
        QCOMPARE(stats.TitleLabel->text(), QStringLiteral("UNTITLED"));
        QCOMPARE(stats.HiddenValue->text(), QStringLiteral("NO"));
        QCOMPARE(stats.DescriptionLabel->text(), QStringLiteral("No puzzle description"));
    }

    // The clue makes the window 700 taller; the button sits 250 below the description and
    // the window ends 650 below the button, however long the description is.
    void geometry_data()
    {
        QTest::addColumn<QByteArray>("description");
        QTest::newRow("one line") << QByteArray("Short.");
        QTest::newRow("full field") << QByteArray(
            "A long description that fills the field: words and more words, enough of them "
            "to wrap over several lines of the label so that the button and the window "
            "must move down with it. Still more words follow here, until the two hundred "
            "and fifty characters of the field are used.");
    }
    void geometry()
    {
        QFETCH(QByteArray, description);
        test::GuiFixture f;
        MainModule m(f.appDir(), f.services());
        // Both dialogs share one module and differ only in having a hidden word and clue, so every
        // difference between their layouts comes from the clue.
        Stats without(m), with(m);
        without.fill(makeRecord("T", "", "", 0, description));
        with.fill(makeRecord("T", "SUN", "a clue", 0, description));
        const Stats::Layout &a = without.layout();
        const Stats::Layout &b = with.layout();

        // Layout values are in twips: the form and the description both move down by exactly 700,
        // while the description keeps its height.
        QCOMPARE(b.form.height() - a.form.height(), 700);
        QCOMPARE(b.description.top() - a.description.top(), 700);
        QCOMPARE(a.description.height(), b.description.height());
        QVERIFY(b.clue.top() + b.clue.height() <= b.description.top());
        for (const Stats *s : {&without, &with}) {
            const Stats::Layout &l = s->layout();
            // For each dialog the OK button starts 250 below the description's bottom, and the
            // form ends 650 below the button's bottom.
            QCOMPARE(l.ok.top(), l.description.top() + l.description.height() + 250);
            QCOMPARE(l.form.height(), l.ok.top() + l.ok.height() + 650);
            // The window is laid out as computed.
            QCOMPARE(s->OKButton->geometry(),
                     twips::toPixels(l.ok.x(), l.ok.y(), l.ok.width(), l.ok.height()));
            QCOMPARE(s->DescriptionLabel->geometry(),
                     twips::toPixels(l.description.x(), l.description.y(), l.description.width(),
                                     l.description.height()));
            // The layout's form height includes the frame, and QWidget height does not, so
            // kFrameHeightTwips is taken off before converting to pixels.
            QCOMPARE(s->height(), twips::toPixels(l.form.height() - kFrameHeightTwips));
        }
        // One text line in twips, from the label's font. The full-field row (over 100 bytes) must
        // wrap to at least three lines; the short row must be exactly one.
        const int lineHeight =
            twips::fromPixels(QFontMetrics(without.DescriptionLabel->font()).height());
        if (description.size() > 100)
            QVERIFY(a.description.height() >= 3 * lineHeight);
        else
            QCOMPARE(a.description.height(), lineHeight);
    }

    // Shown modally and centred, with the dialog flag up and the normal pointer while it is.
    void showStatsWindow()
    {
        test::GuiFixture f;
        MainModule m(f.appDir(), f.services());
        // The hourglass is set before the dialog opens so the callback can see that showing the
        // dialog takes the override cursor away.
        MainModule::setHourglass();
        // Start values opposite to the expected ones, so the checks fail if the callback never
        // runs.
        int openWhileUp = -1;
        bool hourglassWhileUp = true;
        QPoint centre, screenCentre;
        QString title;
        // Runs when a widget of this class comes up modally: it records the state while the dialog
        // is up, then clicks OK so ShowStatsWindow can return.
        test::whenModal("vx::Stats", [&](QWidget *w) {
            auto *stats = static_cast<Stats *>(w);
            openWhileUp = ModalForm::anyOpen();
            hourglassWhileUp = QApplication::overrideCursor() != nullptr;
            centre = stats->frameGeometry().center();
            screenCentre = stats->screen()->geometry().center();
            title = stats->TitleLabel->text();
            QTest::mouseClick(stats->OKButton, Qt::LeftButton);
        });
        ShowStatsWindow(m, makeRecord("Birds", "", "", 1, "d"));
        QCOMPARE(title, QStringLiteral("Birds"));
        QCOMPARE(openWhileUp, 1);
        QVERIFY(!hourglassWhileUp);
        // Centres may differ by up to 2 pixels from rounding the frame size.
        QVERIFY((centre - screenCentre).manhattanLength() <= 2);
        // Once OK has closed it, no modal form is counted as open.
        QVERIFY(!ModalForm::anyOpen());

        // Centred on the screen, not on a window it belongs to.
        QWidget owner;
        // A small owner in the screen's corner: centring on it would put the dialog far from the
        // screen centre, so the check below tells the two apart.
        owner.setGeometry(0, 0, 300, 200);
        owner.show();
        Stats stats(m, &owner);
        stats.fill(makeRecord("Birds", "", "", 1, "d"));
        stats.show();
        QVERIFY((stats.frameGeometry().center() - stats.screen()->geometry().center())
                    .manhattanLength() <= 2);
    }
};

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
