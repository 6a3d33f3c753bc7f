#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

// The drive and folder lists of the file and folder choosers. Drives are the file-system
// roots and mounted volumes; a folder list shows the way down from the root to a folder,
// then its subfolders, each entry carrying its full path in Qt::UserRole.
namespace vx
{

// Whether a folder can be listed; unreadable folders and drives are refused before the
// lists move to them.
bool CanListFolder(const QString &path);

// Fills a drive box with the roots, their paths in Qt::UserRole.
void FillDriveBox(QComboBox *box);
// Selects the drive holding the folder (the volume with the longest root that holds it),
// without emitting the box's signals.
void SelectDriveOf(QComboBox *box, const QString &folder);

// Fills the folder list for a folder and makes the folder itself the current entry.
void FillFolderList(QListWidget *list, const QString &folder);

} // namespace vx
