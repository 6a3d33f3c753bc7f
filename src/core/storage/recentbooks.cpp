/*
 * Keeps the books opened last in the profile's [Recent Books] section. read gathers the non-empty,
 * distinct values of the kCount keys; add and remove start from that list, change it in memory and
 * rewrite every key through write. Paths pass to and from the profile in the local 8-bit encoding.
 */
#include "recentbooks.h"

#include "profile.h"

#include <QDir>
#include <QFileInfo>

namespace vx::recentbooks
{
namespace
{

constexpr char kSection[] = "Recent Books";

QByteArray keyOf(int index)
{
    return QByteArrayLiteral("Book") + QByteArray::number(index + 1);
}

QString normalized(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Every key is written, with an empty value for each slot past the end of the list, so a shorter
// list leaves no old entry behind.
void write(const Profile &profile, const QStringList &books)
{
    if (!profile.exists())
        return;
    for (int i = 0; i < kCount; ++i)
        profile.WriteString(kSection, keyOf(i).constData(),
                            i < books.size() ? books[i].toLocal8Bit() : QByteArray());
}

} // namespace

QStringList read(const Profile &profile)
{
    QStringList books;
    if (!profile.exists())
        return books;
    for (int i = 0; i < kCount; ++i) {
        const QString path =
            QString::fromLocal8Bit(profile.ReadString(kSection, keyOf(i).constData(), {}));
        if (!path.isEmpty() && !books.contains(path))
            books << path;
    }
    return books;
}

QStringList add(const Profile &profile, const QString &path)
{
    QStringList books = read(profile);
    const QString entry = normalized(path);
    // A path too long to read back whole leaves the list as it was, and nothing is written.
    if (entry.toLocal8Bit().size() > kMaxPathBytes)
        return books;
    books.removeAll(entry);
    books.prepend(entry);
    while (books.size() > kCount)
        books.removeLast();
    write(profile, books);
    return books;
}

QStringList remove(const Profile &profile, const QString &path)
{
    QStringList books = read(profile);
    // Both the path as given and its normalized form go, so an entry stored either way is found.
    if (books.removeAll(path) + books.removeAll(normalized(path)) > 0)
        write(profile, books);
    return books;
}

} // namespace vx::recentbooks
