// The option dialogs: puzzle font, paths, sounds and the folder chooser.

#include "bookfixture.h"
#include "core/storage/settings.h"
#include "gui/dialogs/modalform.h"
#include "gui/dialogs/progresswindow.h"
#include "gui/settings/directoryform.h"
#include "gui/settings/fonts.h"
#include "gui/settings/paths.h"
#include "gui/settings/soundform.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"
#include "guifixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace vx;

namespace
{

// Reads a value from the module's profile; the fallback "(missing)" lets a check tell a key that
// was never written from one written as an empty string, as the checks on "Program Unload" and
// "Font Flag" need.
QString stored(MainModule &m, const char *section, const char *key)
{
    return ReadText(m.profile, section, key, QStringLiteral("(missing)"));
}

// Creates an empty file, or empties an existing one, so that a dialog's check for the file finds
// it; the QFile closes the file when it goes out of scope.
void touch(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Surrounding blanks and one closing separator of either kind are dropped, but a lone "/" is
    // kept, since dropping it would leave nothing; a blank entry gives the fallback that normalise
    // takes as its second argument.
    void pathsNormalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("closing separator") << "  /srv/Puzzles/ "
                                           << "/srv/Puzzles";
        QTest::newRow("windows style") << "c:\\puzzles\\"
                                       << "c:\\puzzles";
        QTest::newRow("root") << "/"
                              << "/";
        QTest::newRow("empty") << "   "
                               << "APPDIR";
    }
    void pathsNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(Paths::normalise(typed, QStringLiteral("APPDIR")), kept);
    }

    void pathsOk()
    {
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        const QString books = f.path("Books"), sounds = f.path("Sounds");
        QDir().mkpath(books);
        QDir().mkpath(sounds);
        // Both values are captured before the dialog exists, so the refused OK below can be shown
        // to leave memory and the profile file alike unchanged.
        const QString oldBooks = m.settings.BookDir;
        const QString fileBooks = stored(m, "Paths", "PBKPath");
        Paths dialog(m);
        // The books the folder is for are named after their file type.
        QCOMPARE(dialog.bookFolderCaption->text(),
                 QStringLiteral("Path for Vexillograndiana! Puzzle Books (*.pbk):"));
        QCOMPARE(dialog.bookFolderEdit->text(), oldBooks);
        // The dialog counts as open from its construction, before any exec.
        QVERIFY(ModalForm::anyOpen());

        // A missing folder keeps the dialog open and changes nothing.
        dialog.bookFolderEdit->setText(books + u'/');
        // The book folder exists and only carries a closing '/', so the single message names the
        // sound folder "Nowhere", which was never created.
        dialog.soundFolderEdit->setText(f.path("Nowhere"));
        dialog.onOk();
        QCOMPARE(f.dialogs.messages(),
                 QStringList{QStringLiteral("Set Paths: The path %1 does not exist!  Try again!")
                                 .arg(f.path("Nowhere"))});
        QCOMPARE(f.dialogs.shown.last().icon, MessageIcon::Warning);
        // A result of 0 is neither Accepted nor Rejected: the refused OK leaves the dialog
        // running.
        QCOMPARE(dialog.result(), 0);
        QVERIFY(ModalForm::anyOpen());
        QCOMPARE(m.settings.BookDir, oldBooks);
        QCOMPARE(stored(m, "Paths", "PBKPath"), fileBooks);

        // Enter in a box is OK; both folders there: kept in memory and in the file.
        dialog.soundFolderEdit->setText(sounds);
        // Return in the sound box acts as OK. The book folder typed with a closing '/' is stored
        // without it, so the check compares against the bare `books`.
        QTest::keyClick(dialog.soundFolderEdit, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!ModalForm::anyOpen());
        QCOMPARE(m.settings.BookDir, books);
        QCOMPARE(m.settings.WaveDir, sounds);
        QCOMPARE(stored(m, "Paths", "PBKPath"), books);
        QCOMPARE(stored(m, "Paths", "WAVPath"), sounds);
    }

    void pathsBrowse()
    {
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        const QString target = f.path("Chosen");
        QDir().mkpath(target);
        Paths dialog(m);
        // The chooser opens at this box's folder, so onBrowse(1) below is the sound folder's
        // Browse and the chooser must show appDir.
        dialog.soundFolderEdit->setText(f.appDir());
        // The callback is handed the chooser window and drives it: it checks the title and
        // starting folder, opens the new subfolder and confirms.
        test::whenModal("vx::DirectoryForm", [&](QWidget *w) {
            auto *chooser = static_cast<DirectoryForm *>(w);
            QCOMPARE(chooser->windowTitle(), "Choose a directory");
            // Compared through fromNativeSeparators so the check holds on a platform whose label
            // shows backslashes.
            QCOMPARE(QDir::fromNativeSeparators(chooser->folderLabel->text()), f.appDir());
            // The new folder is among the subfolders; Enter on it opens it.
            const auto found =
                chooser->folderList->findItems(QStringLiteral("Chosen"), Qt::MatchEndsWith);
            // Matched on the text's ending, so the entry counts however its text begins; exactly
            // one entry may match.
            QCOMPARE(found.size(), 1);
            chooser->folderList->setCurrentItem(found.first());
            QTest::keyClick(chooser->folderList, Qt::Key_Return);
            QCOMPARE(QDir::fromNativeSeparators(chooser->folderLabel->text()), target);
            chooser->onOk();
        });
        dialog.onBrowse(1);
        QCOMPARE(dialog.soundFolderEdit->text(), target);
        QVERIFY(ModalForm::anyOpen()); // the paths dialog is still up

        // A sentinel that stays "not closed" unless the callback runs; after Cancel the chooser's
        // chosen folder must be empty.
        QString cancelledWith = QStringLiteral("not closed");
        test::whenModal("vx::DirectoryForm", [&](QWidget *w) {
            auto *chooser = static_cast<DirectoryForm *>(w);
            chooser->onCancel();
            cancelledWith = chooser->chosenFolder();
        });
        dialog.onBrowse(1);
        // The cancelled chooser leaves the box at the folder chosen before.
        QCOMPARE(dialog.soundFolderEdit->text(), target);
        QVERIFY(cancelledWith.isEmpty());
    }

    void soundNames_data()
    {
        // The name is trimmed and upper-cased and gets ".WAV" in place of everything from its
        // first dot: "my.sound.mid" gives "MY.WAV". Folder parts keep their case and their dots
        // ("/home/a.b/ding" gives "/home/a.b/DING.WAV"), and a blank entry gives an empty name.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("bare") << " chime "
                              << "CHIME.WAV";
        QTest::newRow("other extension") << "chime.mid"
                                         << "CHIME.WAV";
        QTest::newRow("first dot") << "my.sound.mid"
                                   << "MY.WAV";
        QTest::newRow("already") << "Bell.wav"
                                 << "BELL.WAV";
        QTest::newRow("folder keeps its case") << "/srv/Sounds/x.wav"
                                               << "/srv/Sounds/X.WAV";
        QTest::newRow("dotted folder") << "/home/a.b/ding"
                                       << "/home/a.b/DING.WAV";
        QTest::newRow("backslash path") << "C:\\SND\\X.WAV"
                                        << "C:\\SND\\X.WAV";
        QTest::newRow("empty") << "  "
                               << "";
    }
    void soundNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(Soundform::normaliseName(typed), kept);
    }

    void soundOk()
    {
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        const QString waves = f.path("Waves");
        QDir().mkpath(waves);
        touch(waves + QStringLiteral("/chime.wav")); // found whatever the case
        // A file outside the sound folder, reached later through a full path.
        touch(f.path("elsewhere.wav"));
        m.settings.WaveDir = waves;
        Soundform dialog(m);
        QCOMPARE(dialog.soundFolderLabel->text(), waves);
        QCOMPARE(dialog.soundFileEdits[0]->text(), "WELCOME.WAV");
        QVERIFY(dialog.soundOnCheck->isChecked());

        // All boxes are emptied first, so only the three filled below take part and an empty box
        // is never reported as a missing file.
        for (QLineEdit *box : dialog.soundFileEdits)
            box->clear();
        dialog.soundFileEdits[0]->setText(QStringLiteral("chime"));
        dialog.soundFileEdits[2]->setText(QStringLiteral("nope"));
        dialog.soundFileEdits[6]->setText(QStringLiteral("chime.mid"));
        dialog.onOk();
        // "chime" and "chime.mid" both become CHIME.WAV, which exists as chime.wav, so NOPE.WAV is
        // the only file reported.
        QCOMPARE(f.dialogs.messages(),
                 QStringList{"Define Sounds: The file NOPE.WAV does not exist!  Try again!"});
        QCOMPARE(dialog.result(), 0);
        // The refused OK leaves the stored event names as they were.
        QCOMPARE(m.settings.EventWave[0], "WELCOME.WAV");

        // A full path is looked for where it says; a cleared box silences its event.
        dialog.soundFileEdits[2]->setText(f.path("elsewhere"));
        // Switching sound off disables the event boxes, as the next check shows on box 3.
        dialog.soundOnCheck->setChecked(false);
        QVERIFY(!dialog.soundFileEdits[3]->isEnabled());
        dialog.onOk();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m.settings.EventWave[0], "CHIME.WAV");
        // The full path keeps its folder's case and upper-cases only the name, and it is looked
        // for where it points, not in the sound folder.
        QCOMPARE(m.settings.EventWave[2], f.path("ELSEWHERE.WAV"));
        QCOMPARE(stored(m, "Sound", "Program Load"), "CHIME.WAV");
        QCOMPARE(stored(m, "Sound", "Letter Click"), "CHIME.WAV");
        // A cleared box is written as an empty value, not left out: the check would read
        // "(missing)" if the key were absent.
        QCOMPARE(stored(m, "Sound", "Program Unload"), "");
        QVERIFY(!m.settings.SoundOn);
        // The sound switch is stored as the text "False".
        QCOMPARE(stored(m, "Sound", "On/Off"), "False");
    }

    // The event captions stay readable, on or off, on a light and on a dark desktop; off, they
    // are dimmer than on.
    void soundCaptionsOnDarkDesktop_data()
    {
        // One light and one dark desktop palette, each with its window and text colour.
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << QColor(239, 239, 239) << QColor(Qt::black);
        QTest::newRow("dark") << QColor(53, 53, 53) << QColor(235, 235, 235);
    }
    void soundCaptionsOnDarkDesktop()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        // Both the button and the window colour are set to the window colour; the palette is
        // installed before the fixture starts so the dialog is built under it.
        QPalette palette(window, window);
        palette.setColor(QPalette::WindowText, text);
        QApplication::setPalette(palette);
        test::GuiFixture f;
        f.start();
        Soundform dialog(f.module());
        // Returns how far the grey level of event caption 3's text lies from the window's: for the
        // dark row the window greys to 53, so text greying to 235 gives 182.
        auto contrast = [&](bool on) {
            dialog.soundOnCheck->setChecked(on);
            // Called after setChecked so the captions take the new state before their colour is
            // read.
            dialog.onSoundOnToggled();
            const QColor shown = dialog.eventCaptions[3]->palette().color(QPalette::WindowText);
            return std::abs(qGray(shown.rgb()) - qGray(window.rgb()));
        };
        const int off = contrast(false);
        const int on = contrast(true);
        // The default palette is restored before the checks, since a failing QVERIFY returns at
        // once and would leave the test palette set for the later tests.
        QApplication::setPalette(QPalette());
        // Off, the caption stays at least 60 grey levels from the background; on, it must stand
        // more than 40 levels further off than that.
        QVERIFY2(off >= 60, qPrintable(QString::number(off)));
        QVERIFY(on > off + 40);
    }

    void soundBrowse()
    {
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        m.settings.WaveDir = QStringLiteral("/srv/Waves");
        Soundform dialog(m);
        // A file of the sound folder is kept by its name, any other by its path.
        f.dialogs.fileAnswers << "/SRV/waves/ding.wav"
                              << "/srv/other/dong.wav";
        // The first answer differs from WaveDir "/srv/Waves" only in case yet counts as inside it
        // and is kept as the bare name, as chosen; the second lies elsewhere and keeps its whole
        // path.
        dialog.onBrowse(4);
        dialog.onBrowse(5);
        // Both queued answers were asked for as sound files.
        QCOMPARE(f.dialogs.fileModes, (QList<FileKind>{FileKind::Sound, FileKind::Sound}));
        QCOMPARE(dialog.soundFileEdits[4]->text(), "ding.wav");
        QCOMPARE(dialog.soundFileEdits[5]->text(), "/srv/other/dong.wav");
        // No third answer is queued, so the chooser gives nothing back.
        dialog.onBrowse(6); // cancelled: the box keeps its name
        QCOMPARE(dialog.soundFileEdits[6]->text(), "LOWBEEP.WAV");
        QVERIFY(ModalForm::anyOpen());
        dialog.onHelp();
        QCOMPARE(f.help.requests.last(), qMakePair(1, 1042));
        // Rejecting keeps the stored name for event 4 empty although its box shows "ding.wav":
        // browsing fills only the box.
        dialog.reject();
        QCOMPARE(m.settings.EventWave[4], "");
    }

    void puzzleFont()
    {
        const QString family = QStringLiteral("DejaVu Serif");
        // The test fails, rather than skipping, when the font is absent.
        QVERIFY2(QFontDatabase::families().contains(family),
                 "the DejaVu fonts are not installed (scripts/setup.sh)");
        test::GuiFixture f;
        // One 3-by-3 puzzle whose positions run row then column: CAT along row 1 from column 1 to
        // 3 and COW down column 1.
        test::writeBook(
            f.path("fonts.pbk"),
            {test::record("CAT\nOXX\nWXX", {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}})});
        f.start();
        MainModule &m = f.module();
        // Stops the statistics window from opening when the puzzle loads.
        m.settings.ShowStatsOnLoad = false;
        // Queued answers for the file chooser and the puzzle picker that PuzzleOpen_Click brings
        // up.
        f.dialogs.fileAnswers << f.path("fonts.pbk");
        f.dialogs.puzzleAnswers << 0;
        f.mainform().PuzzleOpen_Click(1);
        PuzzleForm *form = m.Slots[0].SlotWindow;
        // The marks are captured after CAT is found so the redraw at OK can be compared against
        // them.
        form->session().markFound(0); // CAT
        const auto marks = form->marks();
        // A sound is given to event 2 and the played count noted, so any sound at the redraw would
        // show up as a change in that count.
        m.settings.EventWave[2] = QStringLiteral("FOUND.WAV");
        const qsizetype sounds = f.sound.played.size();

        // A font that is gone gives way to the default at once.
        m.settings.PuzzleFontName = QStringLiteral("Gone Font");
        // Escape on the "please wait" window does not stop the loading, nor count as the
        // abort of a build.
        int fontsCollected = 0;
        int escapes = 0;
        m.AbortFlag = false;
        // With a zero interval the timer fires whenever the event loop runs while the Fonts
        // constructor works; each time it presses Escape on any visible "please wait" window and
        // notes its progress bar's maximum.
        auto *watch = new QTimer(this);
        connect(watch, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<RandomBuild *>(w);
                if (progress && progress->isVisible()) {
                    fontsCollected = progress->progressBar->maximum();
                    QTest::keyClick(progress, Qt::Key_Escape);
                    ++escapes;
                }
            }
        });
        watch->start(0);
        f.dialogs.clear();
        Fonts dialog(m);
        watch->stop();
        // The progress bar's maximum equals the number of installed font families.
        QCOMPARE(fontsCollected, int(QFontDatabase::families().size()));
        QVERIFY(escapes > 0);
        QCOMPARE(m.AbortFlag.load(), false);
        QCOMPARE(f.dialogs.messages(), QStringList());
        // "Gone Font" gave way to the default with no message, and the default was written to
        // memory and the profile during construction.
        QCOMPARE(dialog.fontNameLabel->text(), "MS Sans Serif");
        QCOMPARE(m.settings.PuzzleFontName, "MS Sans Serif");
        QCOMPARE(stored(m, "Fonts", "Puzzle Font"), "MS Sans Serif");
        QVERIFY(dialog.wordListFontCheck->isChecked());
        QStringList names;
        for (int i = 0; i < dialog.fontList->count(); ++i)
            names << dialog.fontList->item(i)->text();
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        // std::sort on QString orders by UTF-16 code unit, so the list must be in that order.
        QCOMPARE(names, sorted);

        // The switch holds in memory only; OK redraws the open puzzle in the chosen font.
        dialog.fontList->setCurrentRow(static_cast<int>(names.indexOf(family)));
        // Choosing an entry restyles the preview straight away.
        QCOMPARE(dialog.previewLabel->font().family(), family);
        dialog.wordListFontCheck->click();
        // The word list check changes the setting as soon as it is clicked, before OK.
        QVERIFY(!m.settings.FontFlag);
        QTest::keyClick(dialog.fontList, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m.settings.PuzzleFontName, family);
        QCOMPARE(stored(m, "Fonts", "Puzzle Font"), family);
        // The font flag is never written to the profile, so the key is still absent.
        QCOMPARE(stored(m, "Options", "Font Flag"), "(missing)");
        QCOMPARE(form->gridBox->font().family(), family);
        // With the word list check cleared, the word list keeps the default font; both sides go
        // through QFont so they compare the same way.
        QCOMPARE(form->wordList->font().family(), QFont(QStringLiteral("MS Sans Serif")).family());
        QCOMPARE(form->marks(), marks);
        QCOMPARE(form->remainingWords(), QStringList{"COW"});
        QCOMPARE(f.sound.played.size(), sounds); // marks drawn again make no sound
        // Sound is still on, so the silence at the redraw does not come from sound being off.
        QVERIFY(m.settings.SoundOn);
        QVERIFY(!ModalForm::anyOpen());
    }

    void puzzleFontNotChosen()
    {
        // The list's current entry without a selection (the focus puts it there) is no choice:
        // Enter keeps the font.
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        m.settings.PuzzleFontName = QStringLiteral("Gone Font");
        Fonts dialog(m);
        QVERIFY(dialog.fontList->selectedItems().isEmpty());
        // NoUpdate makes row 0 current without selecting it, as focus alone would.
        dialog.fontList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        QTest::keyClick(dialog.fontList, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Enter confirms the dialog but keeps the default that replaced "Gone Font".
        QCOMPARE(m.settings.PuzzleFontName, "MS Sans Serif");
        QCOMPARE(stored(m, "Fonts", "Puzzle Font"), "MS Sans Serif");
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
