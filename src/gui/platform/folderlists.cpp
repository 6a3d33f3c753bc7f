/*
 * Fills the drive box and folder list of the file choosers. The box's or list's signals are
 * blocked during each change, so no handler runs for the refill. A folder list has the chain of
 * folders from the root, indented two spaces a level, then the subfolders one level deeper.
 */
#include "folderlists.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

namespace vx
{

bool CanListFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && QDir(path).isReadable();
}

void FillDriveBox(QComboBox *box)
{
    QStringList roots;
    for (const QFileInfo &drive : QDir::drives())
        roots << QDir::cleanPath(drive.absoluteFilePath());
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid())
            roots << QDir::cleanPath(volume.rootPath());
    }
    // Drive roots and volume roots can name the same place, so duplicates are dropped before the
    // sorted fill.
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());
    const QSignalBlocker block(box);
    box->clear();
    for (const QString &root : roots)
        box->addItem(root, root);
}

void SelectDriveOf(QComboBox *box, const QString &folder)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < box->count(); ++i) {
        const QString root = box->itemData(i).toString();
        const QString prefix = root.endsWith(u'/') ? root : root + u'/';
        // The slash-ended prefix keeps root "/media/a" from claiming "/media/ab". For folder
        // "/home/x", roots "/" and "/home" both match and the longer "/home" wins. With no match,
        // best stays -1 and the selection is cleared.
        if ((folder == root || folder.startsWith(prefix)) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker block(box);
    box->setCurrentIndex(best);
}

void FillFolderList(QListWidget *list, const QString &folder)
{
    QStringList chain;
    QDir up(folder);
    // The folder is recorded before climbing, and cdUp fails at the root, which ends the loop. So
    // "/a/b" gives "/", "/a", "/a/b".
    do {
        chain.prepend(up.absolutePath());
    } while (up.cdUp());
    const QSignalBlocker block(list);
    list->clear();
    const QStyle *style = QApplication::style();
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style->standardIcon(QStyle::SP_DirIcon);
    for (int i = 0; i < chain.size(); ++i) {
        // The root keeps its full path as its name; deeper entries show only their last component.
        const QString name = i == 0 ? chain[i] : QFileInfo(chain[i]).fileName();
        auto *item = new QListWidgetItem(open, QString(2 * i, u' ') + name, list);
        item->setData(Qt::UserRole, chain[i]);
    }
    list->setCurrentRow(static_cast<int>(chain.size()) - 1);
    const QStringList subfolders =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &sub : subfolders) {
        auto *item = new QListWidgetItem(closed, QString(2 * chain.size(), u' ') + sub, list);
        item->setData(Qt::UserRole, QDir(folder).filePath(sub));
    }
}

} // namespace vx
