/*
 * Drives the random-puzzle parameter dialog inside a started program and checks what it loads,
 * refuses and writes. Each test builds a DialogFixture. Its optional callback writes files and
 * profile entries into the program folder before the program starts, so the dialog finds them when
 * it loads. The tests then type into boxes or press buttons and keys. They compare the widgets,
 * the module settings, the profile bytes, the folder listing and the messages, sounds and help
 * requests recorded by the fixture's fakes. Answers for file choosers and yes/no questions are
 * queued before the click that asks for them.
 */
#include "bookfixture.h"
#include "core/storage/bookfile.h"
#include "core/storage/picturearchive.h"
#include "filerights.h"
#include "gui/building/randomform.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "guifixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace vx;

namespace
{

// A started program and a parameter dialog on top of it, shown as the commands show it.
struct DialogFixture {
    // The started program with its recording fakes for dialogs, sound and help, and the folder the
    // tests write into.
    test::GuiFixture f;
    // Points into the fixture's module, so it is valid only once start() has run and only while f
    // lives.
    MainModule *m = nullptr;
    // Owned here, so the dialog is destroyed before the fixture and its module.
    std::unique_ptr<Randomform> form;

    // The callback runs before start(). Files and profile entries it writes are therefore in place
    // when the program and the dialog read them.
    explicit DialogFixture(const std::function<void(test::GuiFixture &)> &before = {})
    {
        if (before)
            before(f);
        f.start();
        m = &f.module();
        // Every event gets a sound of its own, so the sounds played tell the events apart.
        for (int event = 1; event <= kSoundEvents; ++event)
            m->settings.EventWave[size_t(event - 1)] = QStringLiteral("event%1.wav").arg(event);
        // Raised before the dialog is built, so loadTakesTheBookFolderAndTheSettings can check
        // that building the dialog lowers it again.
        m->AbortFlag = true;
        form = std::make_unique<Randomform>(*m);
        // pictureHelpAndCancelButtons expects exactly this context in the request sent by the Help
        // button.
        form->setHelpContext(1005);
        form->show();
        form->activateWindow();
        // Only a warning: the tests still run if the window manager refuses activation, though
        // focus-based checks may then fail.
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the dialog did not become active");
    }

    QString profileText() const { return QString::fromLatin1(test::readAll(m->profile.path())); }
    QStringList messages() const { return f.dialogs.messages(); }
    // Counts the plays of event 8's sound file. The constructor gave every event a distinct file
    // name, so no other event's sound can be counted by mistake.
    int errorSounds() const
    {
        int n = 0;
        for (const auto &p : f.sound.played)
            n += p.file == m->eventSoundFile(8) ? 1 : 0;
        return n;
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    test::writeAll(path, bytes);
}

// A bitmap of random pixels: a real picture that no compression can make small.
void writeNoisyBitmap(const QString &path, int side)
{
    // The alpha byte is forced to 0xFF so every pixel is opaque. Random colour values leave a BMP
    // of 160 by 160 pixels too large for the dialog's picture limit.
    QImage image(side, side, QImage::Format_RGB32);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random->generate() | 0xFF000000u);
    }
    // QVERIFY inside a void helper only returns from this helper, not from the calling test.
    QVERIFY(image.save(path, "BMP"));
}

} // namespace

class TestRandomform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadTakesTheBookFolderAndTheSettings()
    {
        // Zeta.PBK and alpha.Pbk check that the extension matches in any case. notes.txt and the
        // folder named folder.pbk must be left out of the book list.
        DialogFixture d([](test::GuiFixture &f) {
            for (const char *name : {"Zeta.PBK", "alpha.Pbk", "notes.txt"})
                writeFile(f.path(QLatin1String(name)), "x");
            QDir(f.appDir()).mkdir(QStringLiteral("folder.pbk"));
            // Written before start(), so the program loads these values and the dialog has to
            // repair them.
            Profile profile(f.appDir());
            // A damaged profile: sizes no grid can have.
            profile.WriteInt("Build", "Puzzle Width", 40);
            profile.WriteInt("Build", "Puzzle Height", 3);
            profile.WriteInt("Build", "Puzzle Type", 2);
            profile.WriteInt("Build", "Word Density", 1);
            profile.WriteInt("Build", "Puzzle Complexity", 2);
        });
        // The expected order ignores case, alpha before sample before Zeta. sample.pbk is supplied
        // by the fixture.
        const QStringList books = {"alpha.Pbk", "sample.pbk", "Zeta.PBK"};
        QStringList listed;
        for (int i = 0; i < d.form->bookCombo->count(); ++i)
            listed << d.form->bookCombo->itemText(i);
        QCOMPARE(listed, books);
        QCOMPARE(d.form->bookList->count(), 3);
        // With no remembered book, the first entry of the sorted list becomes the selection.
        QCOMPARE(d.form->bookCombo->currentText(), QStringLiteral("alpha.Pbk"));
        // The damaged width 40 is clamped to the upper limit 25, and height 3 to the lower limit
        // 8. These are the same limits that sizeBoxesKeepToTheGridLimits checks.
        QCOMPARE(d.form->widthEdit->text(), QStringLiteral("25"));
        QCOMPARE(d.form->heightEdit->text(), QStringLiteral("8"));
        QCOMPARE(d.form->widthBar->value(), 25);
        QCOMPARE(d.form->heightBar->value(), 8);
        // The stored type 2, density 1 and complexity 2 are expected to select these three
        // options. bookNamesBecomePaths checks the same type mapping in the other direction.
        QVERIFY(d.form->numberPuzzleOption->isChecked());
        QVERIFY(d.form->highDensityOption->isChecked());
        QVERIFY(d.form->mediumComplexityOption->isChecked());
        QCOMPARE(d.m->AbortFlag.load(), false);
        // The dialog counts as an open modal form while shown; pictureHelpAndCancelButtons checks
        // that cancelling clears this.
        QVERIFY(ModalForm::anyOpen());
    }

    void sizeBoxesKeepToTheGridLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Out-of-range and empty entries are clamped when focus leaves the box. An empty box
        // becomes the lower limit 8, and 17 lies inside 8 to 25 and is kept.
        QTest::newRow("above 25") << "30"
                                  << "25";
        QTest::newRow("below 8") << "3"
                                 << "8";
        QTest::newRow("empty") << ""
                               << "8";
        QTest::newRow("inside") << "17"
                                << "17";
    }
    void sizeBoxesKeepToTheGridLimits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DialogFixture d;
        // The pairs hold widget pointers, so copying them in the loop still acts on the dialog's
        // own box and bar.
        for (auto [box, bar] : {std::pair{d.form->widthEdit, d.form->widthBar},
                                std::pair{d.form->heightEdit, d.form->heightBar}}) {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, typed);
            d.form->titleEdit->setFocus(); // leaving the box
            QCOMPARE(box->text(), shown);
            // The bar follows the clamped text, so box and bar agree after the box loses focus.
            QCOMPARE(bar->value(), shown.toInt());
        }
        // The scroll bars write into their boxes.
        d.form->heightBar->setValue(21);
        QCOMPARE(d.form->heightEdit->text(), QStringLiteral("21"));
    }

    void enterPressesOk_data()
    {
        QTest::addColumn<QString>("field");
        // Values are widget object names: Combo1 is the book combo, whose Return goes to its inner
        // line edit, and Text2 and Text4 are found by findChild.
        QTest::newRow("book list") << "Combo1";
        QTest::newRow("title") << "Text2";
        QTest::newRow("width, over the limit") << "Text4";
    }
    void enterPressesOk()
    {
        QFETCH(QString, field);
        DialogFixture d;
        // A bare name; after OK the combo must show the full path of the existing sample.pbk.
        d.form->bookCombo->setEditText(QStringLiteral("sample"));
        // Enter does not leave the box, yet OK keeps the size within the limits.
        d.form->widthEdit->setText(QStringLiteral("99"));
        QWidget *target = field == QLatin1String("Combo1")
                              ? static_cast<QWidget *>(d.form->bookCombo->lineEdit())
                              : d.form->findChild<QLineEdit *>(field);
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(d.form->result(), int(QDialog::Accepted));
        QVERIFY(!d.form->isVisible());
        QCOMPARE(d.form->bookCombo->currentText(), d.f.path(QStringLiteral("sample.pbk")));
        // OK clamps the 99 that Enter left in the box down to 25, both in the settings and in the
        // profile.
        QCOMPARE(d.m->settings.GridWidth, qint16(25));
        QCOMPARE(d.m->profile.ReadInt("Build", "Puzzle Width", 0), qint16(25));
    }

    void pictureHelpAndCancelButtons()
    {
        DialogFixture d;
        // Answers are taken in order. The empty string acts as a cancelled chooser on the second
        // click.
        d.f.dialogs.fileAnswers << d.f.path(QStringLiteral("pic.bmp")) << QString();
        d.form->browseButton->click();
        // Only one chooser has been opened by this point, and it asked for a picture.
        QCOMPARE(d.f.dialogs.fileModes, QList<FileKind>{FileKind::Picture});
        QCOMPARE(d.form->pictureEdit->text(), d.f.path(QStringLiteral("pic.bmp")));
        QVERIFY(!d.form->browseButton->isChecked());
        d.form->browseButton->click(); // cancelled chooser: the picture stays
        QCOMPARE(d.form->pictureEdit->text(), d.f.path(QStringLiteral("pic.bmp")));

        d.form->helpButton->click();
        QCOMPARE(d.f.help.requests, (QList<QPair<int, int>>{{HelpHost::Context, 1005}}));

        // Captured before Cancel, so the comparison below proves Cancel wrote nothing to the
        // profile.
        const QByteArray profile = test::readAll(d.m->profile.path());
        d.form->cancelButton->click();
        QCOMPARE(d.form->result(), int(QDialog::Rejected));
        QVERIFY(!ModalForm::anyOpen());
        QCOMPARE(test::readAll(d.m->profile.path()), profile);
    }

    // Every refusal of OK: its message, the focus in the field at fault, nothing written.
    void okRefusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("picture");
        // Answer::Closed queues no yes/no answer at all, so any question asked sees a closed
        // dialog.
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("message"); // "@" stands for the program folder
        QTest::addColumn<QString>("focus");
        QTest::newRow("no book name") << ""
                                      << "" << Answer::Closed
                                      << "Build a New Puzzle: Choose or type "
                                         "the name of a puzzle book!"
                                      << "Combo1";
        // Declining or closing the create-book question is expected to give no message and no
        // sound, only focus back on the book combo.
        QTest::newRow("create declined") << "NEWBOOK"
                                         << "" << Answer::No << ""
                                         << "Combo1";
        QTest::newRow("create closed") << "NEWBOOK"
                                       << "" << Answer::Closed << ""
                                       << "Combo1";
        QTest::newRow("folder missing")
            << "@/no such folder/x"
            << "" << Answer::Yes
            << "File Error: An error has occured while creating a puzzle book!\nThe book has not "
               "been created.  Make sure there is available\nhard disk space!"
            << "Combo1";
        QTest::newRow("read-only book")
            << "readonly"
            << "" << Answer::Closed
            << "Build a New Puzzle: The puzzle book @/readonly.pbk cannot be written to!\nChoose "
               "another book, or make this one writable."
            << "Combo1";
        // A bare picture name is resolved against the program folder, as the expected message
        // shows.
        QTest::newRow("picture missing")
            << "sample"
            << "nopic.bmp" << Answer::Closed
            << "Build a New Puzzle: The picture file @/nopic.bmp\ndoes not exist!"
            << "Text1";
        QTest::newRow("not a picture")
            << "sample"
            << "@/letter.bmp" << Answer::Closed
            << "Build a New Puzzle: The file @/letter.bmp is not a picture!\nChoose a bitmap "
               "(.bmp), an icon (.ico) or a metafile (.wmf)."
            << "Text1";
        // noise.bmp is the random bitmap written in the fixture callback, large enough to be
        // refused.
        QTest::newRow("picture too large")
            << "sample"
            << "noise.bmp" << Answer::Closed
            << "Build a New Puzzle: The picture chosen is too large!  Choose a smaller bitmap!"
            << "Text1";
    }
    void okRefusalsWriteNothing()
    {
        QFETCH(QString, book);
        QFETCH(QString, picture);
        QFETCH(Answer, answer);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Only this row needs the file-rights guard; for other rows the optional stays empty.
        const bool readOnly = QTest::currentDataTag() == QByteArray("read-only book");
        // As root (CI) the read-only book is read-only only while the override is given up.
        std::optional<test::ObeyFileRights> rights;
        if (readOnly) {
            // The guard lives until the test returns, so the restriction holds for the whole OK
            // attempt.
            rights.emplace();
            QVERIFY(rights->holds());
        }
        // Every row gets the same prepared files: a text file posing as letter.bmp, the noisy
        // bitmap, and a copy of sample.pbk readable by its owner only.
        DialogFixture d([&](test::GuiFixture &f) {
            writeFile(f.path(QStringLiteral("letter.bmp")), "Dear Sir, this is not a picture.");
            writeNoisyBitmap(f.path(QStringLiteral("noise.bmp")), 160);
            QFile::copy(f.path(QStringLiteral("sample.pbk")),
                        f.path(QStringLiteral("readonly.pbk")));
            QFile::setPermissions(f.path(QStringLiteral("readonly.pbk")), QFile::ReadOwner);
        });
        const QString app = d.f.appDir();
        // Snapshots taken before OK: profile bytes, folder listing, the sample book and the build
        // settings must all come through unchanged.
        const QByteArray profileBefore = test::readAll(d.m->profile.path());
        const QStringList filesBefore = QDir(app).entryList(QDir::AllEntries | QDir::Hidden);
        const QByteArray sampleBefore = test::readAll(d.f.path(QStringLiteral("sample.pbk")));
        const auto settingsBefore =
            std::tuple(d.m->settings.GridWidth, d.m->settings.GridHeight,
                       d.m->settings.BuildPuzzleType, d.m->settings.BuildDensity);

        // '@' in the row data is replaced with the program folder so rows can name absolute paths.
        d.form->bookCombo->setEditText(QString(book).replace(u'@', app));
        d.form->pictureEdit->setText(QString(picture).replace(u'@', app));
        // Valid size and type values, so OK can fail only on the book or picture under test.
        d.form->widthEdit->setText(QStringLiteral("20"));
        d.form->numberPuzzleOption->setChecked(true);
        // Queued only for rows that give an answer; Closed rows leave the queue empty.
        if (answer != Answer::Closed)
            d.f.dialogs.yesNoAnswers << answer;
        // Focus is moved away from every checked field, so the focus check below can only pass if
        // OK moved it.
        d.form->titleEdit->setFocus();
        d.form->okButton->click();

        // Rows with an empty message expect no message box and, on the next line, no error sound.
        QCOMPARE(d.messages(), message.isEmpty()
                                   ? QStringList()
                                   : QStringList{QString(message).replace(u'@', app)});
        QCOMPARE(d.errorSounds(), message.isEmpty() ? 0 : 1);
        QWidget *expected = d.form->findChild<QWidget *>(focus);
        QWidget *focused = d.form->focusWidget();
        // The parent check accepts the combo when focus sits in its inner line edit.
        QVERIFY2(focused == expected || focused->parentWidget() == expected,
                 qPrintable(focused->objectName()));
        QVERIFY(d.form->isVisible());
        // result() is checked against Accepted only, since a dialog that was never closed has no
        // Rejected result either.
        QVERIFY(d.form->result() != QDialog::Accepted);
        QCOMPARE(test::readAll(d.m->profile.path()), profileBefore);
        QCOMPARE(QDir(app).entryList(QDir::AllEntries | QDir::Hidden), filesBefore);
        QCOMPARE(test::readAll(d.f.path(QStringLiteral("sample.pbk"))), sampleBefore);
        QVERIFY(settingsBefore == std::tuple(d.m->settings.GridWidth, d.m->settings.GridHeight,
                                             d.m->settings.BuildPuzzleType,
                                             d.m->settings.BuildDensity));
    }

    // What a typed name stands for; "@" is the program folder (the book folder).
    void bookNamesBecomePaths_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("asked");
        // The typed text is upper-cased, trimmed, and given the .PBK extension in place of any
        // other. An existing file matched in any case keeps its name on disk and raises no
        // question.
        QTest::newRow("bare name") << "MYBOOK"
                                   << "@/MYBOOK.PBK" << true;
        QTest::newRow("other extension") << "MY.TXT"
                                         << "@/MY.PBK" << true;
        QTest::newRow("lower case") << "  my.txt "
                                    << "@/MY.PBK" << true;
        QTest::newRow("existing, other case") << "SAMPLE"
                                              << "@/sample.pbk" << false;
        // Only the name after the last separator is upper-cased and given the extension. Folder
        // parts keep their case, and a dot in a folder name is not taken as an extension.
        QTest::newRow("folder") << "@/Sub Folder/notes"
                                << "@/Sub Folder/NOTES.PBK" << true;
        QTest::newRow("folder with a dot") << "@/my.books/x"
                                           << "@/my.books/X.PBK" << true;
        // Backslashes are turned into forward slashes before the path is split.
        QTest::newRow("backslashes") << "@/my.books\\Year.1997\\y.dat"
                                     << "@/my.books/Year.1997/Y.PBK" << true;
    }
    void bookNamesBecomePaths()
    {
        QFETCH(QString, typed);
        QFETCH(QString, path);
        QFETCH(bool, asked);
        DialogFixture d([](test::GuiFixture &f) {
            QDir(f.appDir()).mkpath(QStringLiteral("Sub Folder"));
            QDir(f.appDir()).mkpath(QStringLiteral("my.books/Year.1997"));
        });
        const QString app = d.f.appDir();
        path.replace(u'@', app);
        // Queued for every row. Rows with asked false must leave it unused, which the dialog count
        // below confirms.
        d.f.dialogs.yesNoAnswers << Answer::Yes;
        d.form->bookCombo->setEditText(typed.replace(u'@', app));
        d.form->widthEdit->setText(QStringLiteral("14"));
        d.form->heightEdit->setText(QStringLiteral("10"));
        d.form->numberPuzzleOption->setChecked(true);
        // Chosen so the profile checks below expect Puzzle Type 2 and Word Density 3.
        d.form->lowDensityOption->setChecked(true);
        d.form->okButton->click();

        QCOMPARE(d.form->result(), int(QDialog::Accepted));
        QCOMPARE(d.form->bookCombo->currentText(), path);
        QCOMPARE(d.form->bookPath(), path);
        QCOMPARE(d.f.dialogs.shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(d.f.dialogs.shown[0].text, QStringLiteral("The puzzle book ") + path +
                                                    QStringLiteral(" does not exist!\nDo you "
                                                                   "wish to create a new book?"));
            QCOMPARE(d.f.dialogs.shown[0].title, QStringLiteral("Puzzle Book Not Found"));
            // A newly created book holds only a book header.
            QCOMPARE(test::readAll(path), BookHeader());
        }
        // The build values go to the profile even when no new book was made.
        QCOMPARE(d.m->profile.ReadInt("Build", "Puzzle Width", 0), qint16(14));
        QCOMPARE(d.m->profile.ReadInt("Build", "Puzzle Height", 0), qint16(10));
        QCOMPARE(d.m->profile.ReadInt("Build", "Puzzle Type", 0), qint16(2));
        QCOMPARE(d.m->profile.ReadInt("Build", "Word Density", 0), qint16(3));
    }

    void pictureIsPackedForTheBuild()
    {
        DialogFixture d([](test::GuiFixture &f) {
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(Qt::red);
            // A small solid picture, written before start(), so its packed size stays small.
            image.save(f.path(QStringLiteral("Flag.bmp")), "BMP");
            // An archive left behind by an earlier run must not end up in this puzzle.
            writeFile(f.path(QStringLiteral("~tmp.tmp")), "stale");
        });
        d.form->bookCombo->setEditText(QStringLiteral("sample"));
        // The lower-case name only matches Flag.bmp if the lookup in the program folder ignores
        // case.
        d.form->pictureEdit->setText(QStringLiteral("flag.BMP")); // a bare name, found in any case
        d.form->okButton->click();
        QCOMPARE(d.messages(), QStringList());
        QCOMPARE(d.form->result(), int(QDialog::Accepted));
        // The packed picture goes to the module's temporary picture file. Unpacking it must give
        // back the bitmap's exact bytes.
        Result<UnpackedPicture> unpacked = UnpackPictureData(test::readAll(d.m->tempPicturePath()));
        QVERIFY(unpacked.ok());
        QCOMPARE(unpacked->data, test::readAll(d.f.path(QStringLiteral("Flag.bmp"))));

        // A second program with no picture chosen. A leftover temporary picture file must be
        // deleted by OK, not carried into the build.
        DialogFixture none;
        writeFile(none.m->tempPicturePath(), "stale");
        none.form->bookCombo->setEditText(QStringLiteral("sample"));
        none.form->okButton->click();
        QCOMPARE(none.form->result(), int(QDialog::Accepted));
        QVERIFY(!QFile::exists(none.m->tempPicturePath()));
    }
};

// Creates the QApplication these widget tests need and runs every private slot, once for each data
// row.
QTEST_MAIN(TestRandomform)
#include "tst_randomform.moc"
