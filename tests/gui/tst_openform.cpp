/*
 * Qt Test suite that drives the file chooser OpenForm through a MainModule built on a GuiFixture,
 * whose sound, help and dialog services record what the form asks of them. Each test builds a
 * Module, often with a Folder of temporary files, sets FileDialogMode and the settings folders,
 * constructs the form, then types and clicks through QTest. It checks the lists, pattern(),
 * directory(), chosenPath(), result(), the messages shown and the sound played. ModalForm::anyOpen
 * confirms the form counts as open while it lives and stops counting once accepted or destroyed.
 * chooseFile runs the same form modally through WindowDialogs.
 */
#include "core/storage/settings.h"
#include "gui/dialogs/modalform.h"
#include "gui/shell/openform.h"
#include "gui/shell/windowdialogs.h"
#include "gui/state/mainmodule.h"
#include "guifixture.h"
#include "wmfwriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>

using namespace vx;

namespace
{

// ORs in a full alpha byte so the result compares equal to qRgb values, which always carry alpha
// 255; for example 0x00FF0000 becomes 0xFFFF0000, which is qRgb(255, 0, 0).
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// A module on a temporary program directory, with a sound for errors so that the sound can
// be seen.
struct Module {
    // Declared before m because members are built in declaration order, and m's initialiser needs
    // f.appDir() and f.services().
    test::GuiFixture f;
    MainModule m{f.appDir(), f.services()};
    Module()
    {
        // The loaded settings are overridden after loading, so a profile on the machine cannot
        // change the folder or file that playedErrors expects.
        m.settings = LoadSettings(m.profile);
        m.settings.WaveDir = f.appDir();
        m.settings.EventWave[7] = QStringLiteral("ERRORS.WAV");
    }
    bool playedErrors() const
    {
        // True only when exactly one sound was played and it is that file: no sound or a second
        // sound both fail.
        return f.sound.played.size() == 1 &&
               f.sound.played[0].file == f.appDir() + QStringLiteral("/ERRORS.WAV");
    }
};

// A folder of files for the chooser to list.
struct Folder {
    // Removed with its contents when the Folder is destroyed, so each test starts from an empty
    // folder.
    QTemporaryDir dir;
    explicit Folder(const QStringList &files, const QStringList &folders = {})
    {
        // Folders are made first so that a file name such as "sub/inner.pbk" can be written;
        // QFile::open does not create missing parent folders.
        for (const QString &folder : folders)
            QDir(dir.path()).mkpath(folder);
        for (const QString &file : files) {
            QFile f(dir.filePath(file));
            // qFatal aborts the whole run rather than failing one test, since a missing file would
            // make every later comparison meaningless.
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot create %s", qPrintable(file));
            // One byte, so each file is non-empty.
            f.write("x");
        }
    }
    QString path() const { return dir.path(); }
    QString file(const QString &name) const { return dir.filePath(name); }
};

// Collects texts in display order, so comparing against a list also checks the sorting.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Same as the list version, for the type and drive boxes.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QListWidgetItem *itemNamed(QListWidget *list, const QString &text)
{
    // MatchEndsWith lets a bare name match folder entries that carry leading indentation; the
    // first match is taken, and null is returned when there is none.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchEndsWith);
    return found.isEmpty() ? nullptr : found.first();
}

void clickItem(QListWidget *list, const QString &text, bool twice = false)
{
    QListWidgetItem *item = itemNamed(list, text);
    // Fails with the missing name as the message when no entry matches.
    QVERIFY2(item, qPrintable(text));
    // Mouse events go to the viewport in its own coordinates, so the click lands on the item's
    // centre there.
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    // The double click follows a single click, as a user's would, so the form sees both.
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

class TestOpenForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test, so a test that changes the current folder does not affect the next
    // one, and modes that start in the current folder see m_current.
    void init() { QDir::setCurrent(m_current.path()); }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("types");
        // Each row gives the mode number, the expected title, the pattern put in the name box and
        // the entries of the type box; only picture mode has more than one type, with the combined
        // one first.
        QTest::newRow("book") << 1 << "Select a Puzzle Book"
                              << "*.pbk" << QStringList{"Puzzle books (*.pbk)"};
        QTest::newRow("sound") << 2 << "Select a WAV File"
                               << "*.wav" << QStringList{"Wav files (*.wav)"};
        QTest::newRow("text") << 3 << "Select an ASCII Text File"
                              << "*.txt" << QStringList{"Text files (*.txt)"};
        QTest::newRow("picture") << 4 << "Select a Picture File"
                                 << "*.bmp;*.wmf;*.ico"
                                 << QStringList{"All Picture Files (*.bmp;*.wmf;*.ico)",
                                                "Bitmap files (*.bmp)", "Metafiles (*.wmf)",
                                                "Icons (*.ico)"};
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, pattern);
        QFETCH(QStringList, types);
        Module mod;
        mod.m.FileDialogMode = mode;
        QWidget owner;
        owner.setGeometry(0, 0, 300, 200);
        owner.show();
        {
            OpenForm form(mod.m, &owner);
            form.show();
            // The owner sits at the top-left corner, yet the form must be centred on its screen to
            // within two pixels, not over the owner.
            QVERIFY((form.frameGeometry().center() - form.screen()->geometry().center())
                        .manhattanLength() <= 2);
            QCOMPARE(form.windowTitle(), caption);
            QCOMPARE(form.nameEdit->text(), pattern);
            // The whole pattern starts selected, so typing a name replaces it.
            QCOMPARE(form.nameEdit->selectedText(), pattern);
            QCOMPARE(form.pattern(), pattern);
            QCOMPARE(items(form.typeCombo), types);
            QCOMPARE(form.typeCombo->currentIndex(), 0);
            // The preview picture, its check box and caption appear only in picture mode.
            QCOMPARE(form.previewPicture->isVisible(), mode == 4);
            QCOMPARE(form.previewCheck->isVisible(), mode == 4);
            QCOMPARE(form.previewCaption->isVisible(), mode == 4);
            QVERIFY(ModalForm::anyOpen());
            QVERIFY(form.chosenPath().isEmpty());
            QTest::mouseClick(form.helpButton, Qt::LeftButton);
            // Help must send exactly one request, for the contents, with 0 as its second value.
            QCOMPARE(mod.f.help.requests, (QList<QPair<int, int>>{{HelpHost::Contents, 0}}));
            QTest::mouseClick(form.cancelButton, Qt::LeftButton);
            QVERIFY(!form.isVisible());
            QVERIFY(form.chosenPath().isEmpty());
        }
        QVERIFY(!ModalForm::anyOpen());
    }

    // Books start in the book folder, exactly as spelt, sounds in the sound folder; other
    // modes in the current folder.
    // The list holds matching files only, whatever the case of their names.
    void startingFolder()
    {
        // The hidden file, the .txt file and the folder Sub.pbk, whose name matches the pattern,
        // must all stay out of the file list.
        Folder books({"b.pbk", "A.PBK", "c.txt", ".hidden.pbk"}, {"Sub.pbk", "Inner"});
        const QString bookDir = books.path() + "/Sub.pbk";
        // Puts a file with mixed-case extension inside Sub.pbk for the second form below.
        QFile::copy(books.file("b.pbk"), bookDir + "/Mixed.Pbk");
        Module mod;
        // Trailing blanks on the book folder are dropped: the form's directory equals the path
        // without them.
        mod.m.settings.BookDir = books.path() + "  ";
        mod.m.FileDialogMode = 1;
        {
            OpenForm form(mod.m);
            QCOMPARE(form.directory(), books.path());
            QCOMPARE(form.folderLabel->text(), books.path());
            QCOMPARE(items(form.fileList), (QStringList{"A.PBK", "b.pbk"}));
            // The subfolders are listed after the entries for the path, with Sub.pbk last.
            QVERIFY(items(form.folderList).last().endsWith("Sub.pbk"));
            QVERIFY(items(form.folderList)
                        .contains(QString(2 * (books.path().count('/') + 1), ' ') + "Inner"));
            // The selected drive's data is a prefix of the folder, such as "/" on a single-root
            // system.
            QVERIFY(books.path().startsWith(form.driveCombo->currentData().toString()));
        }
        mod.m.settings.BookDir = bookDir;
        {
            OpenForm form(mod.m);
            QCOMPARE(form.directory(), bookDir);
            QCOMPARE(items(form.fileList), QStringList{"Mixed.Pbk"});
        }
        // Sounds start in the sound folder.
        Folder sounds({"CHIME.WAV", "b.pbk"}, {});
        mod.m.settings.WaveDir = sounds.path();
        mod.m.FileDialogMode = 2;
        {
            OpenForm form(mod.m);
            QCOMPARE(form.directory(), sounds.path());
            QCOMPARE(items(form.fileList), QStringList{"CHIME.WAV"});
        }
        // Text mode ignores both settings folders and starts in the current folder, which init set
        // to m_current.
        mod.m.FileDialogMode = 3;
        {
            OpenForm form(mod.m);
            QCOMPARE(form.directory(), m_current.path());
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString missing = "Missing Filename: No filename has been specified.  Choose a "
                                "filename from the filelist.";
        const QString notFound = "File not found: The specified file does not exist!  Choose "
                                 "a file from the filelist!";
        QTest::newRow("empty") << "" << missing;
        QTest::newRow("blank") << "   " << missing;
        // A name with wildcards counts as no file name when OK is pressed, and gives the same
        // message as an empty name.
        QTest::newRow("pattern") << "*.pbk" << missing;
        QTest::newRow("question mark") << "b?.pbk" << missing;
        QTest::newRow("no such file") << "nothere.pbk" << notFound;
        // A folder name is refused as not found, even though the folder exists.
        QTest::newRow("a folder") << "sub" << notFound;
        QTest::newRow("no such path") << "/no/such/folder/b.pbk" << notFound;
    }
    void refusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Folder books({"b.pbk"}, {"sub"});
        Module mod;
        mod.m.settings.BookDir = books.path();
        OpenForm form(mod.m);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.nameEdit->setText(typed);
        // Focus is moved away first, so the check below shows that the form returns focus to the
        // name box after a refusal.
        form.fileList->setFocus();
        QTest::mouseClick(form.okButton, Qt::LeftButton);
        QCOMPARE(mod.f.dialogs.messages(), QStringList{message});
        QVERIFY(mod.playedErrors());
        QVERIFY(form.isVisible());
        // QTRY retries while events run, because focus may move only after the message has been
        // handled.
        QTRY_VERIFY(form.nameEdit->hasFocus());
        QVERIFY(form.chosenPath().isEmpty());
        QVERIFY(ModalForm::anyOpen());
    }

    void answers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // relative to the book folder, or absolute
        QTest::addColumn<bool>("enter");
        QTest::newRow("bare name") << "b.pbk"
                                   << "b.pbk" << false;
        QTest::newRow("bare name, spaces") << "  b.pbk  "
                                           << "b.pbk" << false;
        QTest::newRow("Enter in the name box") << "b.pbk"
                                               << "b.pbk" << true;
        QTest::newRow("path below the folder") << "sub/inner.pbk"
                                               << "sub/inner.pbk" << false;
        // Replaced in the test with the absolute path of far.pbk in a second folder, to check that
        // a name outside the book folder is accepted.
        QTest::newRow("full path elsewhere") << "@elsewhere"
                                             << "@elsewhere" << false;
    }
    void answers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, enter);
        Folder books({"b.pbk", "sub/inner.pbk"}, {"sub"});
        Folder other({"far.pbk"});
        typed.replace("@elsewhere", other.file("far.pbk"));
        expected.replace("@elsewhere", other.file("far.pbk"));
        // Relative expectations are resolved against the book folder, so "b.pbk" becomes
        // books.path() + "/b.pbk"; absolute ones are kept.
        if (!expected.startsWith('/'))
            expected = books.file(expected);
        Module mod;
        mod.m.settings.BookDir = books.path();
        OpenForm form(mod.m);
        form.show();
        form.nameEdit->setText(typed);
        if (enter)
            QTest::keyClick(form.nameEdit, Qt::Key_Return);
        else
            QTest::mouseClick(form.okButton, Qt::LeftButton);
        QVERIFY(mod.f.dialogs.messages().isEmpty());
        // Blanks around the name are trimmed before the path is built, as the second row shows.
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.chosenPath(), expected);
        QVERIFY(!ModalForm::anyOpen());
    }

    void fileListClicks()
    {
        Folder books({"a.pbk", "b.pbk"});
        Module mod;
        mod.m.settings.BookDir = books.path();
        OpenForm form(mod.m);
        form.show();
        // A single click only copies the name into the name box; the double click below accepts
        // the file and closes the form with its full path.
        clickItem(form.fileList, "b.pbk");
        QCOMPARE(form.nameEdit->text(), QStringLiteral("b.pbk"));
        QVERIFY(form.isVisible());
        clickItem(form.fileList, "a.pbk", true);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.chosenPath(), books.file("a.pbk"));
    }

    // The type box and a pattern typed into the name box both filter the list.
    void patterns()
    {
        Folder pics({"a.bmp", "E.BMP", "b.wmf", "c.ico", "d.txt"});
        Module mod;
        mod.m.FileDialogMode = 4;
        // Picture mode starts in the current folder, so it is switched to the pictures after init
        // has run.
        QDir::setCurrent(pics.path());
        OpenForm form(mod.m);
        form.show();
        // Sorting ignores case, putting E.BMP after c.ico although 'E' precedes 'a' in ASCII;
        // d.txt matches none of the picture patterns.
        QCOMPARE(items(form.fileList), (QStringList{"a.bmp", "b.wmf", "c.ico", "E.BMP"}));
        // Choosing a type replaces the pattern and refilters the list.
        form.typeCombo->setCurrentIndex(1);
        QCOMPARE(form.pattern(), QStringLiteral("*.bmp"));
        QCOMPARE(items(form.fileList), (QStringList{"a.bmp", "E.BMP"}));
        form.typeCombo->setCurrentIndex(2);
        QCOMPARE(items(form.fileList), QStringList{"b.wmf"});
        form.typeCombo->setCurrentIndex(3);
        QCOMPARE(items(form.fileList), QStringList{"c.ico"});

        form.nameEdit->setText(" *.t?t ");
        // Enter on a wildcard name filters the list with the trimmed pattern and keeps the form
        // open with no message, unlike pressing OK, which refuses such a name.
        QTest::keyClick(form.nameEdit, Qt::Key_Return);
        QCOMPARE(form.pattern(), QStringLiteral("*.t?t"));
        QCOMPARE(items(form.fileList), QStringList{"d.txt"});
        QVERIFY(form.isVisible());
        QVERIFY(mod.f.dialogs.messages().isEmpty());
    }

    void foldersAndDrives()
    {
        Folder books({"top.pbk", "deeper/low.pbk"}, {"deeper"});
        Module mod;
        mod.m.settings.BookDir = books.path();
        OpenForm form(mod.m);
        form.show();
        // A double click on a folder entry enters it and refreshes both lists and the label.
        clickItem(form.folderList, "deeper", true);
        QCOMPARE(form.directory(), books.path() + "/deeper");
        QCOMPARE(form.folderLabel->text(), books.path() + "/deeper");
        QCOMPARE(items(form.fileList), QStringList{"low.pbk"});
        // Enter on a parent folder goes up, and does not press OK.
        form.folderList->setCurrentItem(
            itemNamed(form.folderList, QFileInfo(books.path()).fileName()));
        QTest::keyClick(form.folderList, Qt::Key_Return);
        QCOMPARE(form.directory(), books.path());
        QVERIFY(form.isVisible());

        // A drive that cannot be read is refused and the list goes back.
        const int good = form.driveCombo->currentIndex();
        QVERIFY(good >= 0);
        // A path that does not exist is added as a drive and chosen, and the handler is then
        // called directly.
        form.driveCombo->addItem("/no-such-drive-vx", "/no-such-drive-vx");
        form.driveCombo->setCurrentIndex(form.driveCombo->count() - 1);
        form.onDriveChosen();
        QCOMPARE(mod.f.dialogs.messages(),
                 QStringList{"Drive Error: The drive /no-such-drive-vx cannot be read!\n"
                             "Choose another drive."});
        QVERIFY(mod.playedErrors());
        // After the refusal the box returns to the drive chosen before, and the folder is
        // unchanged.
        QCOMPARE(form.driveCombo->currentIndex(), good);
        QCOMPARE(form.directory(), books.path());
        QVERIFY(ModalForm::anyOpen());

        // The root is always among the drives, and choosing it moves the lists there.
        const int root = form.driveCombo->findData(QStringLiteral("/"));
        QVERIFY(root >= 0);
        form.driveCombo->setCurrentIndex(root);
        form.onDriveChosen();
        QCOMPARE(form.directory(), QStringLiteral("/"));
        // Choosing a drive restarts the folder list at that drive's own entry.
        QCOMPARE(items(form.folderList).first(), QStringLiteral("/"));
    }

    void preview_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: made by Qt from a red image
        QTest::addColumn<QRgb>("centre");      // 0: no picture
        QTest::newRow("bitmap") << "red.bmp" << QByteArray() << qRgb(255, 0, 0);
        QTest::newRow("icon") << "red.ico" << QByteArray() << qRgb(255, 0, 0);
        QTest::newRow("metafile") << "blue.WMF" << test::blueSquare() << qRgb(0, 0, 255);
        // A metafile cut short must give no picture and no message.
        QTest::newRow("damaged metafile") << "cut.wmf" << test::blueSquare().left(65) << QRgb(0);
        QByteArray noise(4096, '\0');
        // A fixed seed makes the noise the same on every run, so failures repeat.
        QRandomGenerator rng(7);
        for (char &c : noise)
            c = static_cast<char>(rng.bounded(256));
        QTest::newRow("noise as metafile") << "noise.wmf" << noise << QRgb(0);
        QTest::newRow("noise as bitmap") << "noise.bmp" << noise << QRgb(0);
    }
    void preview()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QRgb, centre);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        if (bytes.isEmpty()) {
            QImage red(16, 16, QImage::Format_RGB32);
            red.fill(Qt::red);
            // The image format comes from the upper-cased suffix, so "red.ico" is saved as "ICO".
            QVERIFY(red.save(file, QFileInfo(file).suffix().toUpper().toLatin1()));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        Module mod;
        mod.m.FileDialogMode = 4;
        QDir::setCurrent(dir.path());
        OpenForm form(mod.m);
        form.show();
        clickItem(form.fileList, name);
        QCOMPARE(form.nameEdit->text(), name);
        const QPixmap shown = form.previewPicture->pixmap();
        // A picture is shown exactly when the row expects one; files that cannot be read leave the
        // preview empty without any message.
        QCOMPARE(shown.isNull(), centre == 0);
        if (centre) {
            const QImage image = shown.toImage();
            QCOMPARE(at(image, image.width() / 2, image.height() / 2), centre);
            // Scaled to fit the box, keeping its shape.
            QCOMPARE(image.size(), form.previewPicture->contentsRect().size());
            // Clearing the box removes the picture, and setting it again reloads the selected
            // file.
            form.previewCheck->setChecked(false);
            QVERIFY(form.previewPicture->pixmap().isNull());
            form.previewCheck->setChecked(true);
            QVERIFY(!form.previewPicture->pixmap().isNull());
        }
        QVERIFY(mod.f.dialogs.messages().isEmpty());
    }

    // With the box cleared a click shows nothing.
    void previewOff()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("blue.wmf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(test::blueSquare());
        f.close();
        Module mod;
        mod.m.FileDialogMode = 4;
        QDir::setCurrent(dir.path());
        OpenForm form(mod.m);
        form.show();
        // Cleared before the click, so the file is never drawn.
        form.previewCheck->setChecked(false);
        clickItem(form.fileList, "blue.wmf");
        QVERIFY(form.previewPicture->pixmap().isNull());
    }

    // The real dialog host runs the chooser modally and hands back its answer.
    void chooseFile()
    {
        Folder sounds({"ding.wav", "book.pbk"});
        Module mod;
        mod.m.settings.WaveDir = sounds.path();
        WindowDialogs dialogs;
        dialogs.setModule(&mod.m);
        QString caption;
        // The callback acts on the form once it is running modally, records its title and
        // double-clicks the sound file, which ends the modal run.
        test::whenModal("vx::OpenForm", [&](QWidget *w) {
            auto *form = static_cast<OpenForm *>(w);
            caption = form->windowTitle();
            clickItem(form->fileList, "ding.wav", true);
        });
        // Asking for a sound runs the chooser in sound mode and returns the full path inside the
        // optional.
        QCOMPARE(dialogs.ChooseFile(FileKind::Sound),
                 std::optional<QString>(sounds.file("ding.wav")));
        QCOMPARE(caption, QStringLiteral("Select a WAV File"));
        // ChooseFile leaves the module in the mode it chose.
        QCOMPARE(mod.m.FileDialogMode, 2);
        QVERIFY(!ModalForm::anyOpen());

        test::whenModal("vx::OpenForm", [](QWidget *w) { w->close(); });
        // Closing the form without choosing gives an empty optional.
        QCOMPARE(dialogs.ChooseFile(FileKind::Book), std::optional<QString>());
    }

private:
    // Created once with the test object and kept for the whole run; init makes it the current
    // folder before each test.
    QTemporaryDir m_current;
};

// Builds the application object and runs every private slot in order; the .moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestOpenForm)
#include "tst_openform.moc"
