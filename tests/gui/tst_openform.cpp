#include "guifixture.h"
#include "platform/windowdialogs.h"
#include "platform/wmfrenderer.h"
#include "shell/mainmodule.h"
#include "shell/openform.h"
#include "storage/settings.h"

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
#include <QtEndian>

#include <optional>

using namespace vx;

namespace
{

// ---- a small metafile writer ------------------------------------------------------------

void put16(QByteArray &b, int v)
{
    char c[2];
    qToLittleEndian<quint16>(static_cast<quint16>(v), c);
    b.append(c, 2);
}
void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian<quint32>(v, c);
    b.append(c, 4);
}
QByteArray colourRef(int r, int g, int b)
{
    QByteArray out;
    for (int v : {r, g, b, 0})
        out.append(static_cast<char>(v));
    return out;
}
QByteArray words(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        put16(b, v);
    return b;
}

// Records are appended as raw parameter bytes; `bytes()` adds the headers and the end record.
struct Wmf {
    QByteArray records;
    int objects = 8;

    Wmf &rec(quint16 function, const QByteArray &params)
    {
        QByteArray p = params;
        if (p.size() % 2)
            p.append('\0');
        put32(records, static_cast<quint32>(3 + p.size() / 2));
        put16(records, function);
        records += p;
        return *this;
    }
    Wmf &rec(quint16 function, std::initializer_list<int> params)
    {
        return rec(function, words(params));
    }
    Wmf &window(int x, int y, int w, int h) { return rec(0x020B, {y, x}).rec(0x020C, {h, w}); }
    Wmf &solidBrush(int r, int g, int b)
    {
        return rec(0x02FC, words({0}) + colourRef(r, g, b) + words({0}));
    }
    Wmf &select(int index) { return rec(0x012D, {index}); }
    Wmf &rectangle(int l, int t, int r, int b) { return rec(0x041B, {b, r, t, l}); }

    QByteArray bytes(std::optional<QRect> placeable = std::nullopt, int inch = 96) const
    {
        QByteArray out;
        if (placeable) {
            put32(out, 0x9AC6CDD7);
            put16(out, 0);
            put16(out, placeable->left());
            put16(out, placeable->top());
            put16(out, placeable->left() + placeable->width());
            put16(out, placeable->top() + placeable->height());
            put16(out, inch);
            put32(out, 0);
            put16(out, 0);
        }
        put16(out, 1);
        put16(out, 9);
        put16(out, 0x0300);
        put32(out, static_cast<quint32>((18 + records.size() + 6) / 2));
        put16(out, objects);
        put32(out, 0);
        put16(out, 0);
        out += records;
        put32(out, 3);
        put16(out, 0);
        return out;
    }
};

// A 24-bit DIB of 2 x 2 pixels stored bottom-up: red, green on top; blue, white below.
QByteArray dib2x2()
{
    QByteArray d;
    put32(d, 40);
    put32(d, 2);
    put32(d, 2);
    put16(d, 1);
    put16(d, 24);
    for (int i = 0; i < 6; ++i)
        put32(d, 0);
    // rows are padded to four bytes; the bottom row comes first, blue-green-red per pixel
    d += QByteArray("\xFF\x00\x00"
                    "\xFF\xFF\xFF"
                    "\x00\x00",
                    8);
    d += QByteArray("\x00\x00\xFF"
                    "\x00\xFF\x00"
                    "\x00\x00",
                    8);
    return d;
}

QByteArray stretchDib(int x, int y, int w, int h, const QByteArray &dib)
{
    QByteArray p;
    put32(p, 0x00CC0020);
    p += words({0, 2, 2, 0, 0, h, w, y, x});
    return p + dib;
}

// A picture of a blue square filling the middle of a 100 x 100 frame.
QByteArray blueSquare()
{
    Wmf w;
    w.window(0, 0, 100, 100).solidBrush(0, 0, 255).select(0).rectangle(10, 10, 90, 90);
    return w.bytes(QRect(0, 0, 100, 100));
}

QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// A module on a temporary program directory, with a sound for errors so that the sound can
// be seen.
struct Module {
    test::GuiFixture f;
    MainModule m{f.appDir(), f.services()};
    Module()
    {
        m.settings = LoadSettings(m.profile);
        m.settings.WaveDir = f.appDir();
        m.settings.EventWave[7] = QStringLiteral("ERRORS.WAV");
    }
    bool playedErrors() const
    {
        return f.sound.played.size() == 1 &&
               f.sound.played[0].file == f.appDir() + QStringLiteral("/ERRORS.WAV");
    }
};

// A folder of files for the chooser to list.
struct Folder {
    QTemporaryDir dir;
    explicit Folder(const QStringList &files, const QStringList &folders = {})
    {
        for (const QString &folder : folders)
            QDir(dir.path()).mkpath(folder);
        for (const QString &file : files) {
            QFile f(dir.filePath(file));
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot create %s", qPrintable(file));
            f.write("x");
        }
    }
    QString path() const { return dir.path(); }
    QString file(const QString &name) const { return dir.filePath(name); }
};

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QListWidgetItem *itemNamed(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchEndsWith);
    return found.isEmpty() ? nullptr : found.first();
}

void clickItem(QListWidget *list, const QString &text, bool twice = false)
{
    QListWidgetItem *item = itemNamed(list, text);
    QVERIFY2(item, qPrintable(text));
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

class TestOpenForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QDir::setCurrent(m_current.path()); }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("types");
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
        mod.m.DialogAnswer = "left over";
        QWidget owner;
        owner.setGeometry(0, 0, 300, 200);
        owner.show();
        {
            OpenForm form(mod.m, &owner);
            form.show();
            QVERIFY((form.frameGeometry().center() - form.screen()->geometry().center())
                        .manhattanLength() <= 2);
            QCOMPARE(form.windowTitle(), caption);
            QCOMPARE(form.Text1->text(), pattern);
            QCOMPARE(form.Text1->selectedText(), pattern);
            QCOMPARE(form.pattern(), pattern);
            QCOMPARE(items(form.Combo1), types);
            QCOMPARE(form.Combo1->currentIndex(), 0);
            QCOMPARE(form.Picture1->isVisible(), mode == 4);
            QCOMPARE(form.Check1->isVisible(), mode == 4);
            QCOMPARE(form.PreviewLabel->isVisible(), mode == 4);
            QCOMPARE(mod.m.DialogOpen, 1);
            QVERIFY(mod.m.DialogAnswer.isEmpty());
            QTest::mouseClick(form.HelpButton, Qt::LeftButton);
            QCOMPARE(mod.f.help.requests, (QList<QPair<int, int>>{{HelpHost::Contents, 0}}));
            QTest::mouseClick(form.CancelButton, Qt::LeftButton);
            QVERIFY(!form.isVisible());
        }
        QCOMPARE(mod.m.DialogOpen, 0);
        QVERIFY(mod.m.DialogAnswer.isEmpty());
    }

    // Books start in the book folder, exactly as spelt, sounds in the sound folder; other
    // modes in the current folder.
    // The list holds matching files only, whatever the case of their names.
    void startingFolder()
    {
        Folder books({"b.pbk", "A.PBK", "c.txt", ".hidden.pbk"}, {"Sub.pbk", "Inner"});
        const QString bookDir = books.path() + "/Sub.pbk";
        QFile::copy(books.file("b.pbk"), bookDir + "/Mixed.Pbk");
        Module mod;
        mod.m.settings.BookDir = books.path() + "  ";
        mod.m.FileDialogMode = 1;
        {
            OpenForm form(mod.m);
            QCOMPARE(form.directory(), books.path());
            QCOMPARE(form.DirLabel->text(), books.path());
            QCOMPARE(items(form.File1), (QStringList{"A.PBK", "b.pbk"}));
            QVERIFY(items(form.Dir1).last().endsWith("Sub.pbk"));
            QVERIFY(items(form.Dir1).contains(QString(2 * (books.path().count('/') + 1), ' ') +
                                              "Inner"));
            QVERIFY(books.path().startsWith(form.Drive1->currentData().toString()));
        }
        mod.m.settings.BookDir = bookDir;
        {
            OpenForm form(mod.m);
            QCOMPARE(form.directory(), bookDir);
            QCOMPARE(items(form.File1), QStringList{"Mixed.Pbk"});
        }
        // Sounds start in the sound folder.
        Folder sounds({"CHIME.WAV", "b.pbk"}, {});
        mod.m.settings.WaveDir = sounds.path();
        mod.m.FileDialogMode = 2;
        {
            OpenForm form(mod.m);
            QCOMPARE(form.directory(), sounds.path());
            QCOMPARE(items(form.File1), QStringList{"CHIME.WAV"});
        }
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
        QTest::newRow("pattern") << "*.pbk" << missing;
        QTest::newRow("question mark") << "b?.pbk" << missing;
        QTest::newRow("no such file") << "nothere.pbk" << notFound;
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
        form.Text1->setText(typed);
        form.File1->setFocus();
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        QCOMPARE(mod.f.dialogs.messages(), QStringList{message});
        QVERIFY(mod.playedErrors());
        QVERIFY(form.isVisible());
        QTRY_VERIFY(form.Text1->hasFocus());
        QVERIFY(mod.m.DialogAnswer.isEmpty());
        QCOMPARE(mod.m.DialogOpen, 1);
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
        if (!expected.startsWith('/'))
            expected = books.file(expected);
        Module mod;
        mod.m.settings.BookDir = books.path();
        OpenForm form(mod.m);
        form.show();
        form.Text1->setText(typed);
        if (enter)
            QTest::keyClick(form.Text1, Qt::Key_Return);
        else
            QTest::mouseClick(form.OKButton, Qt::LeftButton);
        QVERIFY(mod.f.dialogs.messages().isEmpty());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(mod.m.DialogAnswer, expected);
        QCOMPARE(mod.m.DialogOpen, 0);
    }

    void fileListClicks()
    {
        Folder books({"a.pbk", "b.pbk"});
        Module mod;
        mod.m.settings.BookDir = books.path();
        OpenForm form(mod.m);
        form.show();
        clickItem(form.File1, "b.pbk");
        QCOMPARE(form.Text1->text(), QStringLiteral("b.pbk"));
        QVERIFY(form.isVisible());
        clickItem(form.File1, "a.pbk", true);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(mod.m.DialogAnswer, books.file("a.pbk"));
    }

    // The type box and a pattern typed into the name box both filter the list.
    void patterns()
    {
        Folder pics({"a.bmp", "E.BMP", "b.wmf", "c.ico", "d.txt"});
        Module mod;
        mod.m.FileDialogMode = 4;
        QDir::setCurrent(pics.path());
        OpenForm form(mod.m);
        form.show();
        QCOMPARE(items(form.File1), (QStringList{"a.bmp", "b.wmf", "c.ico", "E.BMP"}));
        form.Combo1->setCurrentIndex(1);
        QCOMPARE(form.pattern(), QStringLiteral("*.bmp"));
        QCOMPARE(items(form.File1), (QStringList{"a.bmp", "E.BMP"}));
        form.Combo1->setCurrentIndex(2);
        QCOMPARE(items(form.File1), QStringList{"b.wmf"});
        form.Combo1->setCurrentIndex(3);
        QCOMPARE(items(form.File1), QStringList{"c.ico"});

        form.Text1->setText(" *.t?t ");
        QTest::keyClick(form.Text1, Qt::Key_Return);
        QCOMPARE(form.pattern(), QStringLiteral("*.t?t"));
        QCOMPARE(items(form.File1), QStringList{"d.txt"});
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
        clickItem(form.Dir1, "deeper", true);
        QCOMPARE(form.directory(), books.path() + "/deeper");
        QCOMPARE(form.DirLabel->text(), books.path() + "/deeper");
        QCOMPARE(items(form.File1), QStringList{"low.pbk"});
        // Enter on a parent folder goes up, and does not press OK.
        form.Dir1->setCurrentItem(itemNamed(form.Dir1, QFileInfo(books.path()).fileName()));
        QTest::keyClick(form.Dir1, Qt::Key_Return);
        QCOMPARE(form.directory(), books.path());
        QVERIFY(form.isVisible());

        // A drive that cannot be read is refused and the list goes back.
        const int good = form.Drive1->currentIndex();
        QVERIFY(good >= 0);
        form.Drive1->addItem("/no-such-drive-vx", "/no-such-drive-vx");
        form.Drive1->setCurrentIndex(form.Drive1->count() - 1);
        form.Drive1_Change();
        QCOMPARE(mod.f.dialogs.messages(),
                 QStringList{"Drive Error: The drive /no-such-drive-vx cannot be read!\n"
                             "Choose another drive."});
        QVERIFY(mod.playedErrors());
        QCOMPARE(form.Drive1->currentIndex(), good);
        QCOMPARE(form.directory(), books.path());
        QCOMPARE(mod.m.DialogOpen, 1);

        // The root is always among the drives, and choosing it moves the lists there.
        const int root = form.Drive1->findData(QStringLiteral("/"));
        QVERIFY(root >= 0);
        form.Drive1->setCurrentIndex(root);
        form.Drive1_Change();
        QCOMPARE(form.directory(), QStringLiteral("/"));
        QCOMPARE(items(form.Dir1).first(), QStringLiteral("/"));
    }

    void preview_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: made by Qt from a red image
        QTest::addColumn<QRgb>("centre");      // 0: no picture
        QTest::newRow("bitmap") << "red.bmp" << QByteArray() << qRgb(255, 0, 0);
        QTest::newRow("icon") << "red.ico" << QByteArray() << qRgb(255, 0, 0);
        QTest::newRow("metafile") << "blue.WMF" << blueSquare() << qRgb(0, 0, 255);
        QTest::newRow("damaged metafile") << "cut.wmf" << blueSquare().left(65) << QRgb(0);
        QByteArray noise(4096, '\0');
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
        clickItem(form.File1, name);
        QCOMPARE(form.Text1->text(), name);
        const QPixmap shown = form.Picture1->pixmap();
        QCOMPARE(shown.isNull(), centre == 0);
        if (centre) {
            const QImage image = shown.toImage();
            QCOMPARE(at(image, image.width() / 2, image.height() / 2), centre);
            // Scaled to fit the box, keeping its shape.
            QCOMPARE(image.size(), form.Picture1->contentsRect().size());
            form.Check1->setChecked(false);
            QVERIFY(form.Picture1->pixmap().isNull());
            form.Check1->setChecked(true);
            QVERIFY(!form.Picture1->pixmap().isNull());
        }
        QVERIFY(mod.f.dialogs.messages().isEmpty());
    }

    // With the box cleared a click shows nothing.
    void previewOff()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("blue.wmf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(blueSquare());
        f.close();
        Module mod;
        mod.m.FileDialogMode = 4;
        QDir::setCurrent(dir.path());
        OpenForm form(mod.m);
        form.show();
        form.Check1->setChecked(false);
        clickItem(form.File1, "blue.wmf");
        QVERIFY(form.Picture1->pixmap().isNull());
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
        test::whenModal("vx::OpenForm", [&](QWidget *w) {
            auto *form = static_cast<OpenForm *>(w);
            caption = form->windowTitle();
            clickItem(form->File1, "ding.wav", true);
        });
        QCOMPARE(dialogs.ChooseFile(2), sounds.file("ding.wav"));
        QCOMPARE(caption, QStringLiteral("Select a WAV File"));
        QCOMPARE(mod.m.FileDialogMode, 2);
        QCOMPARE(mod.m.DialogOpen, 0);

        test::whenModal("vx::OpenForm", [](QWidget *w) { w->close(); });
        QCOMPARE(dialogs.ChooseFile(1), QString());
    }

    // ---- the metafile renderer on its own ---------------------------------------------------

    void wmfPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<QRgb>>("colours"); // 0: left transparent

        QTest::newRow("placeable rectangle")
            << blueSquare() << QSize(100, 100) << QList<QPoint>{{50, 50}, {3, 3}, {96, 50}}
            << QList<QRgb>{qRgb(0, 0, 255), 0, 0};
        {
            // 1440 units per inch are twips: 1440 x 720 units make 96 x 48 pixels.
            Wmf w;
            w.solidBrush(255, 0, 0).select(0).rectangle(0, 0, 720, 720);
            QTest::newRow("placeable in twips")
                << w.bytes(QRect(0, 0, 1440, 720), 1440) << QSize(96, 48)
                << QList<QPoint>{{20, 24}, {70, 24}} << QList<QRgb>{qRgb(255, 0, 0), 0};
        }
        {
            Wmf w;
            w.window(100, 100, 200, 100).solidBrush(0, 255, 0).select(0);
            w.rec(0x0418, {200, 300, 100, 100}); // ellipse over the whole window
            QTest::newRow("window only, ellipse")
                << w.bytes() << QSize(200, 100) << QList<QPoint>{{100, 50}, {2, 2}}
                << QList<QRgb>{qRgb(0, 255, 0), 0};
        }
        {
            Wmf w;
            w.window(0, 0, 30000, 15000).solidBrush(0, 0, 0).select(0);
            w.rectangle(0, 0, 15000, 15000);
            QTest::newRow("large window scaled down")
                << w.bytes() << QSize(2048, 1024) << QList<QPoint>{{500, 500}, {1500, 500}}
                << QList<QRgb>{qRgb(0, 0, 0), 0};
        }
        {
            // y counts upwards: the rectangle at the bottom of the logical window is drawn
            // at the top of the picture.
            Wmf w;
            w.window(0, 100, 100, -100).solidBrush(255, 0, 0).select(0);
            w.rectangle(0, 100, 100, 50);
            QTest::newRow("flipped window")
                << w.bytes() << QSize(100, 100) << QList<QPoint>{{50, 25}, {50, 75}}
                << QList<QRgb>{qRgb(255, 0, 0), 0};
        }
        {
            // The second brush is deleted and a new one takes its place in the table.
            Wmf w;
            w.window(0, 0, 100, 100)
                .solidBrush(255, 0, 0)
                .solidBrush(0, 255, 0)
                .rec(0x01F0, {1})
                .solidBrush(0, 0, 255)
                .select(1);
            w.rec(0x0324, words({4, 0, 0, 100, 0, 100, 100, 0, 100})); // polygon
            QTest::newRow("object table") << w.bytes() << QSize(100, 100) << QList<QPoint>{{50, 50}}
                                          << QList<QRgb>{qRgb(0, 0, 255)};
        }
        {
            Wmf w;
            w.window(0, 0, 100, 100).rec(0x0F43, stretchDib(0, 0, 100, 100, dib2x2()));
            QTest::newRow("24-bit bitmap, bottom-up")
                << w.bytes() << QSize(100, 100)
                << QList<QPoint>{{25, 25}, {75, 25}, {25, 75}, {75, 75}}
                << QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                               qRgb(255, 255, 255)};
        }
        {
            // 1-bit, 8 x 1: pixels alternate between the two table colours.
            QByteArray dib;
            put32(dib, 40);
            put32(dib, 8);
            put32(dib, 1);
            put16(dib, 1);
            put16(dib, 1);
            for (int i = 0; i < 6; ++i)
                put32(dib, 0);
            dib += QByteArray("\x00\x00\x00\x00"
                              "\x00\x00\xFF\x00",
                              8);                     // black, red
            dib += QByteArray("\x55\x00\x00\x00", 4); // 01010101
            QByteArray p;
            put32(p, 0x00CC0020);
            p += words({1, 8, 0, 0, 10, 80, 0, 0}); // DIBSTRETCHBLT: src 8x1 to 80x10
            Wmf w;
            w.window(0, 0, 80, 10).rec(0x0B41, p + dib);
            QTest::newRow("1-bit bitmap")
                << w.bytes() << QSize(80, 10) << QList<QPoint>{{5, 5}, {15, 5}, {75, 5}}
                << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0)};
        }
        {
            // Records the renderer does not draw are passed over.
            Wmf w;
            w.window(0, 0, 100, 100)
                .rec(0x0626, {1, 2, 3, 4})
                .rec(0x7777, {})
                .solidBrush(0, 0, 255);
            w.select(0).rectangle(0, 0, 100, 100);
            QTest::newRow("unknown records")
                << w.bytes() << QSize(100, 100) << QList<QPoint>{{50, 50}}
                << QList<QRgb>{qRgb(0, 0, 255)};
        }
    }
    void wmfPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<QRgb>, colours);
        const QImage image = WmfRenderer::render(bytes);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        for (int i = 0; i < points.size(); ++i) {
            const QRgb px = image.pixel(points[i]);
            if (colours[i] == 0)
                QVERIFY2(qAlpha(px) == 0, qPrintable(QString::number(i)));
            else
                QCOMPARE(px | 0xFF000000u, colours[i]);
        }
    }

    void wmfText()
    {
        Wmf w;
        w.window(0, 0, 200, 50).rec(0x0209, colourRef(0, 0, 0)).rec(0x0102, {1});
        w.rec(0x0521, words({5}) + QByteArray("Hello\0", 6) + words({10, 10}));
        const QImage image = WmfRenderer::render(w.bytes());
        QVERIFY(!image.isNull());
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        QVERIFY(inked > 10);
    }

    void wmfDamage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = blueSquare();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("placeable key only") << good.left(4);
        QTest::newRow("header cut") << good.left(30);
        QTest::newRow("record cut") << good.left(good.size() - 10);
        QTest::newRow("end record missing") << good.left(good.size() - 6);
        QTest::newRow("bad header size") << QByteArray(good).replace(24, 2, words({8}));
        {
            Wmf w;
            w.window(0, 0, 10, 10);
            QByteArray b = w.bytes();
            b.insert(18 + 20, QByteArray("\x00\x00\x00\x00\x13\x02", 6)); // a record of size 0
            QTest::newRow("record of no length") << b;
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10);
            QByteArray b = w.bytes();
            b.insert(18 + 20, QByteArray("\xFF\xFF\xFF\x7F\x13\x02", 6)); // huge record
            QTest::newRow("record longer than the file") << b;
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x0324, {30000, 1, 1});
            QTest::newRow("polygon count beyond its record") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x0324, {-5, 1, 1});
            QTest::newRow("negative polygon count") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x0538, {3, 2, 2});
            QTest::newRow("polypolygon counts beyond its record") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x0521, words({200}) + "Hi");
            QTest::newRow("text longer than its record") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x02FA, {0});
            QTest::newRow("pen record cut") << w.bytes();
        }
        {
            Wmf w;
            w.rec(0x041B, {10, 10, 0, 0});
            QTest::newRow("no window to size the picture") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 0, 10);
            QTest::newRow("window of no width") << w.bytes();
        }
    }
    void wmfDamage()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(WmfRenderer::render(bytes).isNull());
    }

    // Damaged bitmaps in an otherwise sound metafile are left out; the rest of it is drawn.
    void wmfDamagedBitmaps_data()
    {
        QTest::addColumn<QByteArray>("dib");
        QByteArray huge = dib2x2();
        huge.replace(4, 8, QByteArray("\x10\x27\x00\x00\x10\x27\x00\x00", 8)); // 10000 x 10000
        QTest::newRow("10000 pixels square") << huge;
        QTest::newRow("bits cut") << dib2x2().left(50);
        QByteArray colours = dib2x2();
        colours.replace(14, 2, words({8}));
        colours.replace(32, 4, QByteArray("\x00\x10\x00\x00", 4)); // 4096 colours
        QTest::newRow("too many colours") << colours;
        QByteArray header = dib2x2();
        header.replace(0, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
        QTest::newRow("header size beyond the record") << header;
        QByteArray rle = dib2x2();
        rle.replace(16, 4, QByteArray("\x01\x00\x00\x00", 4));
        QTest::newRow("compressed") << rle;
    }
    void wmfDamagedBitmaps()
    {
        QFETCH(QByteArray, dib);
        Wmf w;
        w.window(0, 0, 100, 100).rec(0x0F43, stretchDib(0, 0, 100, 100, dib));
        w.solidBrush(0, 0, 255).select(0).rectangle(40, 40, 60, 60);
        const QImage image = WmfRenderer::render(w.bytes());
        QVERIFY(!image.isNull());
        QCOMPARE(image.pixel(10, 10), 0u);
        QCOMPARE(image.pixel(50, 50) | 0xFF000000u, qRgb(0, 0, 255));
    }

    // Random records behind a valid header: whatever comes out, the renderer must return.
    void wmfNoise()
    {
        QRandomGenerator rng(2024);
        for (int round = 0; round < 300; ++round) {
            Wmf w;
            w.window(0, 0, 64, 64);
            static constexpr quint16 functions[] = {
                0x001E, 0x0127, 0x0102, 0x0103, 0x0201, 0x0209, 0x020B, 0x020C,
                0x0410, 0x0213, 0x0214, 0x041B, 0x061C, 0x0418, 0x0324, 0x0325,
                0x0538, 0x02FA, 0x02FC, 0x02FB, 0x012D, 0x01F0, 0x0521, 0x0A32,
                0x0F43, 0x0B41, 0x0940, 0x0817, 0x081A, 0x0830, 0x041F};
            for (int r = 0; r < 12; ++r) {
                QByteArray params(static_cast<int>(rng.bounded(0, 80)), '\0');
                for (char &c : params)
                    c = static_cast<char>(rng.bounded(256));
                w.rec(functions[rng.bounded(static_cast<int>(std::size(functions)))], params);
            }
            QByteArray bytes = w.bytes();
            if (round % 3 == 0)
                bytes.truncate(static_cast<int>(rng.bounded(bytes.size())));
            const QImage image = WmfRenderer::render(bytes, 256);
            QVERIFY(image.isNull() || (image.width() <= 256 && image.height() <= 256));
        }
    }

private:
    QTemporaryDir m_current;
};

QTEST_MAIN(TestOpenForm)
#include "tst_openform.moc"
