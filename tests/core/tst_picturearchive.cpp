/*
 * Tests packing one picture into a zip archive and unpacking it again, both on disk (PackPicture
 * and UnpackPicture, which return qint16 codes) and in memory (PackPictureData and
 * UnpackPictureData, which return a Result). makeZip builds archives by hand with libzip, so
 * entries with parent-folder, absolute, drive or link names, several files, damaged bytes or a
 * huge unpacked size can be fed in. Each such archive must be refused with a set error code, and
 * nothing may be written to the destination. The slots share one temporary folder, m_dir, for
 * pictures and archive files, so file names are reused from slot to slot.
 */
#include "bookfixture.h"
#include "core/storage/bookfile.h"
#include "core/storage/picturearchive.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <sys/stat.h>

using namespace vx;

namespace
{

// A hand-made archive, for the archives a hostile or damaged book can carry.
QByteArray makeZip(const QList<std::pair<QByteArray, QByteArray>> &files, bool link = false)
{
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written into a growable memory source. zip_source_keep keeps that source
    // alive after zip_close frees the archive, so its finished bytes can still be read back.
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *za = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    zip_source_keep(out);
    for (const auto &[name, data] : files) {
        // With freep at 0, the buffer source borrows the QByteArray's bytes without taking
        // ownership. They must stay alive until zip_close writes the archive, which the files list
        // passed in ensures.
        zip_source_t *in = zip_source_buffer(za, data.constData(), data.size(), 0);
        const zip_int64_t index = zip_file_add(za, name.constData(), in, ZIP_FL_ENC_UTF_8);
        // With link set, every entry is marked as a Unix symbolic link with mode 0777; the Unix
        // mode sits in the top 16 bits of the external attributes.
        if (link)
            zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    // Closing writes the central directory into out; only after this does the buffer hold a
    // complete archive.
    zip_close(za);
    zip_stat_t st;
    // The stat size is the final archive length, used to size the byte array so the whole archive
    // is read in one call.
    zip_source_stat(out, &st);
    zip_source_open(out);
    QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
    zip_source_read(out, bytes.data(), st.size);
    zip_source_close(out);
    zip_source_free(out);
    return bytes;
}

// A 24-bit bitmap that is mostly white: stored raw, it is full of 0xFF runs.
QByteArray whiteBitmap()
{
    // Only the leading "BM" resembles a bitmap header; the rest is filler, which is enough to
    // compare bytes after a round trip.
    QByteArray bmp("BM");
    bmp += QByteArray(52, '\x01');
    bmp += QByteArray(64 * 64 * 3, '\xff');
    bmp += QByteArray("\x10\x20\x30", 3);
    return bmp;
}

} // namespace

class TestPictureArchive : public QObject
{
    Q_OBJECT

private:
    // Shared by every slot, so names such as out.zip or the hand-written archives carry over
    // between slots.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void packAndUnpack()
    {
        const QString picture = m_dir.filePath(QStringLiteral("flag.bmp"));
        const QString archive = m_dir.filePath(QStringLiteral("~tmp.tmp"));
        test::writeAll(picture, whiteBitmap());
        // The archive goes to a name without a .zip extension; the packed bytes must still start
        // with the zip local-header signature.
        QCOMPARE(PackPicture(picture, archive), qint16(PictureOk));
        const QByteArray packed = test::readAll(archive);
        QVERIFY(!breaksSeparator(packed));
        QVERIFY(packed.startsWith("PK"));

        QTemporaryDir dest;
        QString extracted;
        // Unpacking writes the file under dest and reports the stored base name through the out
        // parameter.
        QCOMPARE(UnpackPicture(archive, dest.path(), &extracted), qint16(PictureOk));
        QCOMPARE(extracted, QStringLiteral("flag.bmp"));
        QCOMPARE(test::readAll(dest.filePath(extracted)), whiteBitmap());

        // The same picture always packs to the same bytes.
        QCOMPARE(PackPictureData(whiteBitmap(), picture).value(), packed);
    }

    void packRefusals()
    {
        const QString archive = m_dir.filePath(QStringLiteral("out.zip"));
        // A missing file and a folder in the picture's place both give PictureMissing, and no
        // archive is left behind.
        QCOMPARE(PackPicture(m_dir.filePath(QStringLiteral("none.bmp")), archive),
                 qint16(PictureMissing));
        QCOMPARE(PackPicture(m_dir.path(), archive), qint16(PictureMissing));
        QVERIFY(!QFile::exists(archive));
        // x.bmp does not exist yet, so the missing picture is reported before the bad destination
        // folder is.
        QCOMPARE(PackPicture(m_dir.filePath(QStringLiteral("x.bmp")),
                             m_dir.filePath(QStringLiteral("no/such/folder.zip"))),
                 qint16(PictureMissing));
        const QString picture = m_dir.filePath(QStringLiteral("ok.bmp"));
        test::writeAll(picture, "BM");
        // With the picture present, the same bad destination gives PictureWriteFailed instead,
        // which shows the picture is checked first.
        QCOMPARE(PackPicture(picture, m_dir.filePath(QStringLiteral("no/such/folder.zip"))),
                 qint16(PictureWriteFailed));
    }

    void hostileArchives_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<int>("code");
        // Names that reach outside the destination, more than one file, or a link give
        // InvalidInput; archives that cannot be read or hold no file give PictureFailed.
        const int unsafe = int(ErrorCode::InvalidInput);
        const int failed = int(ErrorCode::PictureFailed);
        QTest::newRow("parent folder") << makeZip({{"../evil.bmp", "x"}}) << unsafe;
        QTest::newRow("absolute") << makeZip({{"/etc/evil", "x"}}) << unsafe;
        QTest::newRow("backslash") << makeZip({{"..\\evil.bmp", "x"}}) << unsafe;
        QTest::newRow("drive") << makeZip({{"C:evil.bmp", "x"}}) << unsafe;
        QTest::newRow("dot dot") << makeZip({{"..", "x"}}) << unsafe;
        // Even two plain names are refused: more than one file is not accepted.
        QTest::newRow("two files") << makeZip({{"a.bmp", "x"}, {"b.bmp", "y"}}) << unsafe;
        QTest::newRow("two files in folders")
            << makeZip({{"PICS/", ""}, {"PICS/A.BMP", "x"}, {"PICS/B.BMP", "y"}}) << unsafe;
        QTest::newRow("absolute in a folder") << makeZip({{"/PICS/FLAG.BMP", "x"}}) << unsafe;
        QTest::newRow("parent in a folder") << makeZip({{"PICS/../../FLAG.BMP", "x"}}) << unsafe;
        // A folder entry on its own holds no file, so this is a failure rather than an unsafe
        // name.
        QTest::newRow("only a folder") << makeZip({{"PICS/", ""}}) << failed;
        // Marked as a link by makeZip, the entry is refused even though its name is plain.
        QTest::newRow("link") << makeZip({{"kv20.ini", "/etc/passwd"}}, true) << unsafe;
        QTest::newRow("empty archive") << makeZip({}) << failed;
        QTest::newRow("not an archive") << QByteArray("certainly not a zip file") << failed;
        QByteArray truncated = makeZip({{"a.bmp", QByteArray(5000, 'a')}});
        // Removing 40 bytes from offset 30 cuts out the entry's name and the start of its data,
        // just past the 30-byte fixed local header.
        truncated.remove(30, 40);
        QTest::newRow("damaged") << truncated << failed;
        // 17 MB of zeros pack into a few kilobytes.
        QTest::newRow("too large unpacked")
            << makeZip({{"bomb.bmp", QByteArray(17 * 1024 * 1024, '\0')}})
            << int(ErrorCode::TooLarge);
    }
    void picturesInFolders_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::newRow("in a folder") << makeZip({{"PICS/FLAG.BMP", "BMdata"}});
        QTest::newRow("folder entry beside it")
            << makeZip({{"PICS/", ""}, {"PICS/FLAG.BMP", "BMdata"}});
        // Backslashes count as folder separators too, so the base name is still FLAG.BMP.
        QTest::newRow("backslash folders") << makeZip({{"MY PICS\\OLD\\FLAG.BMP", "BMdata"}});
    }
    void picturesInFolders()
    {
        // Ordinary archives keep their file under a folder name: read in memory, the
        // picture is its base name and its bytes.
        QFETCH(QByteArray, archive);
        Result<UnpackedPicture> picture = UnpackPictureData(archive);
        QVERIFY2(picture.ok(), qPrintable(picture.error().detail));
        QCOMPARE(picture->name, QStringLiteral("FLAG.BMP"));
        QCOMPARE(picture->data, QByteArray("BMdata"));

        // Unpacked to disk, only a plain name is written.
        QTemporaryDir dest;
        const QString file = m_dir.filePath(QStringLiteral("folders.zip"));
        test::writeAll(file, archive);
        // Any folder part in the stored name makes UnpackPicture refuse with PictureUnsafeName,
        // even though UnpackPictureData accepted the same archive.
        QCOMPARE(UnpackPicture(file, dest.path(), nullptr), qint16(PictureUnsafeName));
        QVERIFY(QDir(dest.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void hostileArchives()
    {
        QFETCH(QByteArray, archive);
        QFETCH(int, code);
        Result<UnpackedPicture> picture = UnpackPictureData(archive);
        QVERIFY(!picture.ok());
        QCOMPARE(int(picture.error().code), code);

        // Unpacking to disk writes nothing anywhere.
        QTemporaryDir dest;
        const QString file = m_dir.filePath(QStringLiteral("hostile.zip"));
        test::writeAll(file, archive);
        // The out parameter is given a value first, so the test can see that a failed unpack
        // leaves it untouched.
        QString extracted = QStringLiteral("unchanged");
        QVERIFY(UnpackPicture(file, dest.path(), &extracted) != PictureOk);
        QCOMPARE(extracted, QStringLiteral("unchanged"));
        QVERIFY(QDir(dest.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        // A parent-folder entry must not have reached the folder above m_dir either.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("../evil.bmp"))));
    }
};

QTEST_GUILESS_MAIN(TestPictureArchive)
#include "tst_picturearchive.moc"
