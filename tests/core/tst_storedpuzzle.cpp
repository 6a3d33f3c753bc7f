#include "bookfixture.h"
#include "building/storedpuzzle.h"
#include "storage/bookfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace vx;

namespace
{

const char *const kRows = "CAT\nXOX\nXXW";

NewRecord puzzle(const QByteArray &title)
{
    return test::record(kRows, {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 3}}, title);
}

// The bytes of record `index` of a book.
QByteArray recordBytes(const QString &path, int index)
{
    Result<BookScan> scan = ScanBook(path);
    if (!scan.ok())
        qFatal("cannot scan %s", qPrintable(path));
    const qint64 start = scan->RecordStart[index];
    return test::readAll(path).mid(start, scan->recordEnd(index) - start);
}

} // namespace

class TestStoredPuzzle : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString book(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void replacedInPlace_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last, read up to the end of the file") << 2;
    }
    void replacedInPlace()
    {
        QFETCH(int, index);
        const QString path = book("replace.pbk");
        const BookScan scan =
            test::writeBook(path, {puzzle("One"), puzzle("Two"), puzzle("Three")});
        const QByteArray before = test::readAll(path);

        Result<StoredPuzzle> stored = ReadStoredPuzzle(path, scan, index);
        QVERIFY2(stored.ok(), qPrintable(stored.error().detail));
        QCOMPARE(stored->record.words.size(), 2);
        QCOMPARE(stored->bytes, recordBytes(path, index));

        NewRecord edited = test::record("DOGS\nXXXX\nXXXX", {{"DOGS", 1, 1, 1, 4}}, "Edited");
        QVERIFY(!ReplaceStoredPuzzle(stored.value(), edited));

        const QByteArray after = test::readAll(path);
        const qint64 start = scan.RecordStart[index];
        const qint64 end = scan.recordEnd(index);
        QCOMPARE(after.left(start), before.left(start));
        QCOMPARE(after.mid(after.size() - (before.size() - end)), before.mid(end));
        QCOMPARE(recordBytes(path, index), EncodeRecord(edited).value());
        QCOMPARE(ScanBook(path)->TitleList[index], QByteArray("Edited"));
    }

    void deletingTheOnlyPuzzleLeavesTheHeader()
    {
        const QString path = book("only.pbk");
        const BookScan scan = test::writeBook(path, {puzzle("Alone")});
        Result<StoredPuzzle> stored = ReadStoredPuzzle(path, scan, 0);
        QVERIFY(stored.ok());
        QVERIFY(!DeleteStoredPuzzle(stored.value()));
        QCOMPARE(test::readAll(path), BookHeader());
    }

    void bookChangedSinceItWasListed()
    {
        const QString path = book("changed.pbk");
        const BookScan listed = test::writeBook(path, {puzzle("One"), puzzle("Two")});

        // Another copy of the program added a puzzle after the chooser read the book.
        QVERIFY(!AppendRecord(path, puzzle("Three")));
        Result<StoredPuzzle> stale = ReadStoredPuzzle(path, listed, 1);
        QVERIFY(!stale.ok());
        QCOMPARE(stale.error().code, ErrorCode::StaleIndex);

        // Read afresh, then the puzzle before it goes: the edit must land on "Two", now
        // puzzle 0.
        Result<StoredPuzzle> two = ReadStoredPuzzle(path, ScanBook(path).value(), 1);
        QVERIFY(two.ok());
        QVERIFY(!DeleteRecord(path, ScanBook(path).value(), 0));
        QCOMPARE(FindStoredPuzzle(two.value())->index, 0);
        QVERIFY(!ReplaceStoredPuzzle(two.value(), puzzle("Two, edited")));
        QCOMPARE(ScanBook(path)->TitleList, QList<QByteArray>({"Two, edited", "Three"}));

        // The puzzle itself was changed meanwhile: nothing is written over it.
        Result<StoredPuzzle> three = ReadStoredPuzzle(path, ScanBook(path).value(), 1);
        QVERIFY(three.ok());
        Result<StoredPuzzle> other = ReadStoredPuzzle(path, ScanBook(path).value(), 1);
        QVERIFY(!ReplaceStoredPuzzle(other.value(), puzzle("Four")));
        const QByteArray now = test::readAll(path);
        const Error refused = ReplaceStoredPuzzle(three.value(), puzzle("Lost"));
        QCOMPARE(refused.code, ErrorCode::StaleIndex);
        QCOMPARE(DeleteStoredPuzzle(three.value()).code, ErrorCode::StaleIndex);
        QCOMPARE(test::readAll(path), now);
    }

    void readOnlyBookIsLeftAlone()
    {
        if (geteuid() == 0)
            QSKIP("file permissions do not hold for the superuser");
        const QString path = book("readonly.pbk");
        const BookScan scan = test::writeBook(path, {puzzle("One")});
        Result<StoredPuzzle> stored = ReadStoredPuzzle(path, scan, 0);
        QVERIFY(stored.ok());
        QFile::setPermissions(path, QFile::ReadOwner);
        const QByteArray before = test::readAll(path);
        QVERIFY(ReplaceStoredPuzzle(stored.value(), puzzle("Two")));
        QVERIFY(DeleteStoredPuzzle(stored.value()));
        QCOMPARE(test::readAll(path), before);
    }
};

QTEST_GUILESS_MAIN(TestStoredPuzzle)
#include "tst_storedpuzzle.moc"
