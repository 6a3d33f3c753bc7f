// The commands of the grid editor: build a puzzle by hand, edit a stored puzzle, delete one.

#include "editcommands.h"

#include "core/building/storedpuzzle.h"
#include "core/storage/picturearchive.h"
#include "gui/building/buildform.h"
#include "gui/building/buildgrid.h"
#include "gui/state/bookrefusals.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include <QCoreApplication>
#include <QFile>

#include <optional>

namespace vx
{

namespace
{

enum class StoredCommand { Edit, Delete };

void clearEditState(MainModule &m)
{
    m.EditBookPath.clear();
    m.EditPuzzleNumber = -1;
}

// Lets the user choose a book and one of its puzzles, for Edit and Delete, and reads that
// puzzle as the chooser listed it. On success EditBookPath and EditPuzzleNumber name it.
std::optional<StoredPuzzle> chooseStoredPuzzle(MainModule &m, StoredCommand command)
{
    clearEditState(m);
    const bool edit = command == StoredCommand::Edit;
    const QString title = edit ? QCoreApplication::translate("vx::EditCommands", "Edit Puzzle")
                               : QCoreApplication::translate("vx::EditCommands", "Delete Puzzle");
    if (m.OpenPuzzleCount() > 0) {
        m.reportError(edit ? QCoreApplication::translate("vx::EditCommands",
                                                         "You cannot edit a puzzle while you are "
                                                         "solving one!\nClose all puzzles from "
                                                         "the desktop!")
                           : QCoreApplication::translate("vx::EditCommands",
                                                         "You cannot delete a puzzle while you "
                                                         "are solving one!\nClose all puzzles "
                                                         "from the desktop!"),
                      title);
        return std::nullopt;
    }
    m.FileDialogMode = 1;
    const std::optional<QString> chosenPath = m.dialogs().ChooseFile(FileKind::Book);
    if (!chosenPath || RefuseBookFile(m, *chosenPath))
        return std::nullopt;
    const QString &path = *chosenPath;

    MainModule::setHourglass();
    // The chooser lists the book at BookPath into the module's listing; a book loaded
    // without open puzzles gets both back afterwards.
    const QString loadedPath = m.BookPath;
    const BookScan loadedBook = m.book;
    m.BookPath = path;
    const std::optional<int> chosen = m.dialogs().ChoosePuzzle();
    const BookScan listed = m.book;
    m.BookPath = loadedPath;
    m.book = loadedBook;
    MainModule::setDefaultPointer();
    if (!chosen)
        return std::nullopt;
    m.EditBookPath = path;
    m.EditPuzzleNumber = *chosen;

    Result<StoredPuzzle> stored = ReadStoredPuzzle(path, listed, m.EditPuzzleNumber);
    if (stored.ok())
        return std::move(stored).value();
    clearEditState(m);
    if (stored.error().code == ErrorCode::StaleIndex)
        m.reportError(QCoreApplication::translate(
                          "vx::EditCommands", "The puzzle book has changed since its puzzles were "
                                              "listed!\nChoose the puzzle again."),
                      title);
    else
        m.reportError(
            QCoreApplication::translate("vx::EditCommands",
                                        "An error has occured during the loading of a puzzle.  "
                                        "Make sure the file is a puzzle book file."),
            QCoreApplication::translate("vx::EditCommands", "File Open Error"));
    return std::nullopt;
}

// The next Forward or Backward of a book still loaded must see it as it now is.
void relistLoadedBook(MainModule &m)
{
    if (m.BookPath.isEmpty())
        return;
    Result<BookScan> scan = ScanBook(m.BookPath);
    if (scan.ok())
        m.book = scan.value();
}

// The parameter dialog, then the editor: a new puzzle, or the stored one given.
void runEditor(Desktop &desktop, MainModule &m, std::optional<StoredPuzzle> edited)
{
    if (edited && edited->record.fixed.hasPicture() &&
        !UnpackPictureData(edited->record.pictureArchive).ok()) {
        // Storing bytes that cannot be read back would only carry the damage along.
        m.reportError(QCoreApplication::translate(
                          "vx::EditCommands", "The picture stored with this puzzle cannot be read "
                                              "back, so it cannot be kept.\nChoose a new picture, "
                                              "or the puzzle will be stored without one."),
                      QCoreApplication::translate("vx::EditCommands", "Editing a Puzzle"));
        edited->record.pictureArchive.clear();
    }
    const StoredPuzzle *puzzle = edited ? &*edited : nullptr;
    const QString archive = m.tempPicturePath();
    MainModule::setHourglass();
    {
        BuildForm form(m, puzzle, desktop.frame());
        if (form.exec() == QDialog::Accepted) {
            BuildGrid grid(m, form, puzzle, desktop.frame());
            grid.exec();
        }
    }
    MainModule::setDefaultPointer();
    // The editor closes right behind its last message; a window manager may then leave no
    // window active, and the menus would not take a key until the user clicked.
    desktop.frame()->activateWindow();
    clearEditState(m);
    QFile::remove(archive);
    if (edited)
        relistLoadedBook(m);
}

} // namespace

void EditCommands::PuzzleBuild_Click()
{
    if (m.OpenPuzzleCount() > 0) {
        m.reportError(
            QCoreApplication::translate("vx::EditCommands",
                                        "You cannot build a puzzle while you are solving one!\n"
                                        "Close all puzzles from the desktop!"),
            QCoreApplication::translate("vx::EditCommands", "Build from scratch"));
        return;
    }
    clearEditState(m);
    runEditor(m_desktop, m, std::nullopt);
}

void EditCommands::EditExisting_Click()
{
    std::optional<StoredPuzzle> stored = chooseStoredPuzzle(m, StoredCommand::Edit);
    if (stored)
        runEditor(m_desktop, m, std::move(stored));
}

void EditCommands::DeletePuzzle_Click()
{
    const QString title = QCoreApplication::translate("vx::EditCommands", "Delete Puzzle");
    const std::optional<StoredPuzzle> stored = chooseStoredPuzzle(m, StoredCommand::Delete);
    if (stored && m.AskYesNo(QCoreApplication::translate(
                                 "vx::EditCommands",
                                 "Are you sure you wish to remove this puzzle from the puzzle "
                                 "book?"),
                             title) == Answer::Yes) {
        const Error e = DeleteStoredPuzzle(*stored);
        if (!e)
            m.ShowMessage(
                QCoreApplication::translate(
                    "vx::EditCommands", "The puzzle has been successfully deleted from the book!"),
                title);
        else if (e.code == ErrorCode::StaleIndex)
            m.reportError(
                QCoreApplication::translate("vx::EditCommands",
                                            "The puzzle book has changed since its puzzles were "
                                            "listed,\nso nothing has been deleted.  Choose the "
                                            "puzzle again."),
                title);
        else if (e.code == ErrorCode::WriteFailed || e.code == ErrorCode::Damaged)
            m.reportError(QCoreApplication::translate(
                              "vx::EditCommands",
                              "The puzzle could not be deleted from the book.\nEither "
                              "the book is corrupted or there is no free\nhard disk "
                              "space to create the new book."),
                          title);
        else
            m.reportError(
                QCoreApplication::translate("vx::EditCommands",
                                            "The puzzle could not be deleted from the book.\n%1")
                    .arg(bookWriteProblem(e)),
                title);
        relistLoadedBook(m);
    }
    clearEditState(m);
}

} // namespace vx
