// The build commands of the main window.

#include "buildcommands.h"

#include "core/building/dictionary.h"
#include "core/building/generator.h"
#include "core/building/wordlist.h"
#include "core/storage/bookfile.h"
#include "core/storage/codepage.h"
#include "gui/building/asciiform.h"
#include "gui/building/randomform.h"
#include "gui/dialogs/progresswindow.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>
#include <QToolBar>

#include <memory>

namespace vx
{

namespace
{

constexpr int kListDensity = 8; // the word lists give their own count; this is only passed on

QString buildTitle()
{
    return QCoreApplication::translate("vx::BuildCommands", "Build a Puzzle");
}

QString typingTitle()
{
    return QCoreApplication::translate("vx::BuildCommands", "Use a Supplied Wordlist");
}

// The picture archive belongs to the command that made it and goes when the command ends,
// whichever way it ends (built, aborted, failed or cancelled after the dialog packed it).
class TemporaryPicture
{
public:
    // The path is read once, here, so the file removed is the one that path named at the start of
    // the command.
    explicit TemporaryPicture(MainModule &m)
        : m_path(m.tempPicturePath())
    {
    }
    ~TemporaryPicture() { QFile::remove(m_path); }
    // Copying is deleted so that only one object removes the file.
    TemporaryPicture(const TemporaryPicture &) = delete;
    TemporaryPicture &operator=(const TemporaryPicture &) = delete;

private:
    QString m_path;
};

bool refuseWhileSolving(MainModule &m, const QString &text, const QString &title)
{
    // Reports and returns true when one or more puzzles are open, so the caller returns at once;
    // with none open the build may go on.
    if (m.OpenPuzzleCount() < 1)
        return false;
    m.reportError(text, title);
    return true;
}

// Shows the parameter dialog; null when it was cancelled. The word-list builds give their own
// number of words, so the density has no say there.
std::unique_ptr<Randomform> askParameters(Desktop &desktop, MainModule &m, const QString &caption,
                                          int helpContext, bool wordList)
{
    // The hourglass shows while the form is made and is reset after exec returns, whichever way
    // the dialog closed.
    MainModule::setHourglass();
    auto form = std::make_unique<Randomform>(m, desktop.frame());
    // Disabling the group keeps the density out of reach for list builds, where buildPuzzle passes
    // kListDensity instead.
    if (wordList)
        form->densityGroup->setEnabled(false);
    form->setWindowTitle(caption);
    form->setHelpContext(helpContext);
    const int result = form->exec();
    desktop.repaintToolbar();
    MainModule::setDefaultPointer();
    if (result != QDialog::Accepted)
        return nullptr;
    // The accepted form goes to the caller, which reads the grid size, book, title and description
    // from it afterwards.
    return form;
}

// One line naming the list words a build left out, cut after a few.
QString droppedLine(const QList<QByteArray> &dropped)
{
    // For example, with 7 dropped words the first five are named and " and 2 more" is added; the
    // singular wording is used only for exactly one word.
    constexpr qsizetype kNamed = 5;
    QStringList names;
    for (qsizetype i = 0; i < dropped.size() && i < kNamed; ++i)
        names << fromAnsi(dropped[i]);
    QString line =
        (dropped.size() == 1
             ? QCoreApplication::translate("vx::BuildCommands", "This word could not be placed: ")
             : QCoreApplication::translate("vx::BuildCommands",
                                           "These words could not be placed: ")) +
        names.join(QStringLiteral(", "));
    if (dropped.size() > kNamed)
        line += QCoreApplication::translate("vx::BuildCommands", " and %1 more")
                    .arg(dropped.size() - kNamed);
    return line;
}

void reportOutcome(MainModule &m, const Result<PlacedPuzzle> &outcome, const QString &book)
{
    if (outcome.ok()) {
        m.PlayEventSound(6);
        MainModule::setDefaultPointer();
        QString text =
            QCoreApplication::translate("vx::BuildCommands",
                                        "Done!  The puzzle has been saved in the puzzle book\n%1")
                .arg(book);
        // Words the generator could not place do not fail the build; they are named under the
        // success text.
        if (!outcome->dropped.isEmpty())
            text += QLatin1Char('\n') + droppedLine(outcome->dropped);
        m.ShowMessage(text, buildTitle());
        return;
    }
    const Error &e = outcome.error();
    // Each failure code gets its own message and title; any code not listed falls to the default
    // disk-error text with the detail in capitals.
    switch (e.code) {
    case ErrorCode::Aborted:
        return; // the progress window has told the user
    case ErrorCode::DictionaryMissing:
        m.reportError(Dictionary::missingText(), Dictionary::missingTitle());
        return;
    case ErrorCode::DictionaryUnusable:
        m.reportError(
            QCoreApplication::translate("vx::BuildCommands",
                                        "The dictionary file cannot supply the words this puzzle "
                                        "needs!\nIt must hold words of every length from 4 to 12 "
                                        "letters.\nThe puzzle has not been built."),
            QCoreApplication::translate("vx::BuildCommands", "Dictionary Error"));
        return;
    case ErrorCode::PlacementFailed:
        m.reportError(
            QCoreApplication::translate("vx::BuildCommands",
                                        "The grid is too full to place another word, so the puzzle "
                                        "has not been built!\nChoose a larger grid or a lower word "
                                        "density."),
            buildTitle());
        return;
    case ErrorCode::TooLarge:
        m.reportError(
            QCoreApplication::translate("vx::BuildCommands",
                                        "The puzzle is too large to store in a puzzle book, so it "
                                        "has not been built!\nThe picture is too large for this "
                                        "many words.\nChoose a smaller picture or fewer words."),
            buildTitle());
        return;
    case ErrorCode::InvalidInput:
        m.reportError(
            QCoreApplication::translate("vx::BuildCommands",
                                        "The puzzle has not been built!\nThe error reported is: %1")
                .arg(e.detail.toUpper()),
            buildTitle());
        return;
    case ErrorCode::WriteFailed:
        m.reportError(
            QCoreApplication::translate("vx::BuildCommands",
                                        "A error has occured saving the puzzle to disk!\nMake sure "
                                        "you have enough free hard disk space!"),
            QCoreApplication::translate("vx::BuildCommands", "Disk Error"));
        return;
    default:
        m.reportError(
            QCoreApplication::translate("vx::BuildCommands",
                                        "A error has occured saving the puzzle to disk!\nThe error "
                                        "reported is: %1")
                .arg(e.detail.toUpper()),
            QCoreApplication::translate("vx::BuildCommands", "Disk Error"));
        return;
    }
}

// Builds the puzzle the dialog describes, from `words` (empty: the generator makes its own)
// with the progress window up, and tells the user how it went. The list is emptied when the
// puzzle was stored.
void buildPuzzle(MainModule &m, Randomform &form, QList<QByteArray> &words)
{
    // The check runs before the progress window exists, so an over-long list never opens it; the
    // dictionary build passes an empty list and cannot trip it.
    if (words.size() > kMaxWordEntries) {
        m.reportError(
            QCoreApplication::translate("vx::BuildCommands",
                                        "A puzzle holds at most %1 words, and this list has %2!\n"
                                        "Remove some words and build the puzzle again.")
                .arg(kMaxWordEntries)
                .arg(words.size()),
            QCoreApplication::translate("vx::BuildCommands", "Too Many Words"));
        return;
    }
    RandomBuild progress(m, m.mainWindow());

    GenerateRequest request;
    // The words are assigned into the request, so the caller's list is left as it is until the
    // outcome is known.
    request.words = words;
    request.letters = form.letterPuzzle();
    // An empty list marks a dictionary build, which takes the dialog's cells-per-word; any list
    // passes kListDensity.
    request.density = words.isEmpty() ? form.cellsPerWord() : kListDensity;
    request.width = form.gridWidth();
    request.height = form.gridHeight();
    request.complexity = form.complexity();
    request.dictionaryPath = m.dictionaryPath();
    // The grid size and complexity go into the profile before the build runs, so they are saved
    // even when the build fails or is aborted.
    ChangeSetting(m.profile, m.settings, &Settings::GridWidth, static_cast<qint16>(request.width));
    ChangeSetting(m.profile, m.settings, &Settings::GridHeight,
                  static_cast<qint16>(request.height));
    ChangeSetting(m.profile, m.settings, &Settings::BuildComplexity,
                  static_cast<qint16>(request.complexity));

    const QString book = form.bookPath();
    const QString archive = m.tempPicturePath();
    const Result<PlacedPuzzle> outcome = progress.run(request, book, toAnsi(form.titleEdit->text()),
                                                      toAnsi(form.descriptionEdit->text()),
                                                      FileExists(archive) ? archive : QString());
    reportOutcome(m, outcome, book);
    // The caller's list is emptied only when the outcome is ok.
    if (outcome.ok())
        words.clear();
}

} // namespace

void BuildCommands::RandomPuzzle_Click()
{
    if (refuseWhileSolving(
            m,
            QCoreApplication::translate("vx::BuildCommands",
                                        "You cannot build a puzzle while you are solving one!  "
                                        "Close all puzzles from the desktop!"),
            QCoreApplication::translate("vx::BuildCommands", "Build with dictionary")))
        return;
    // The archive object is made before the dialog, so any archive the dialog packs is removed
    // however the command ends.
    const TemporaryPicture picture(m);
    const std::unique_ptr<Randomform> form = askParameters(
        m_desktop, m,
        QCoreApplication::translate("vx::BuildCommands", "Build a Puzzle - Using a Dictionary"),
        1005, false);
    if (!form)
        return;
    // An empty list leaves the choice of words to the generator.
    QList<QByteArray> none;
    buildPuzzle(m, *form, none);
}

void BuildCommands::PuzzleWordList_Click()
{
    if (refuseWhileSolving(
            m,
            QCoreApplication::translate("vx::BuildCommands",
                                        "You cannot build a puzzle while you are solving one!  "
                                        "Close all puzzles from the desktop!"),
            QCoreApplication::translate("vx::BuildCommands", "Build with wordlist")))
        return;
    const TemporaryPicture picture(m);
    const std::unique_ptr<Randomform> form = askParameters(
        m_desktop, m,
        QCoreApplication::translate("vx::BuildCommands", "Build a Puzzle - Typing a Wordlist"),
        1004, true);
    if (!form)
        return;
    // The grid size is read once and used both for each typed word's fit check and for the
    // crowding question.
    const int width = form->gridWidth();
    const int height = form->gridHeight();

    QList<QByteArray> words;
    // The loop ends only on an empty entry; cancelling the input box returns from the command with
    // nothing built.
    for (;;) {
        const std::optional<QString> answer = m.InputText(
            QCoreApplication::translate("vx::BuildCommands",
                                        "Type in words to put in the puzzle.  Press ENTER alone "
                                        "to stop.  This is word #%1")
                .arg(words.size() + 1),
            buildTitle());
        if (!answer)
            return;
        const QString &typed = *answer;
        if (typed.isEmpty())
            break;
        QByteArray word = toAnsi(typed);
        // A refused word is reported and not added, so the next prompt asks again for the same
        // word number.
        switch (CheckTypedWord(word, words, width, height)) {
        case TypedWordVerdict::TooShort:
            m.reportError(QCoreApplication::translate(
                              "vx::BuildCommands", "Words MUST be at least three characters long!"),
                          typingTitle());
            break;
        case TypedWordVerdict::TooLarge:
            m.reportError(
                QCoreApplication::translate(
                    "vx::BuildCommands", "This word is too large to fit in the puzzle dimensions!"),
                typingTitle());
            break;
        case TypedWordVerdict::Duplicate:
            m.reportError(
                QCoreApplication::translate("vx::BuildCommands",
                                            "That word is already in the word list!  You cannot "
                                            "duplicate wordlist words."),
                QCoreApplication::translate("vx::BuildCommands", "Duplicate Word"));
            break;
        case TypedWordVerdict::Accept:
            // "|" ends a word entry in the book, so a word holding it cannot be stored.
            if (word.contains(kEntryTerminator))
                m.reportError(QCoreApplication::translate("vx::BuildCommands",
                                                          "Words cannot hold the character \"|\"!"),
                              typingTitle());
            else if (words.size() >= kMaxWordEntries)
                m.reportError(
                    QCoreApplication::translate("vx::BuildCommands",
                                                "A puzzle holds at most %1 words!  Press ENTER "
                                                "alone to build the puzzle with the words typed.")
                        .arg(kMaxWordEntries),
                    QCoreApplication::translate("vx::BuildCommands", "Too Many Words"));
            else
                words.append(word);
            break;
        }
    }

    // Without words the generator would make up its own, which is not what was asked for.
    if (words.isEmpty()) {
        m.reportError(QCoreApplication::translate(
                          "vx::BuildCommands", "No words were typed, so no puzzle has been built."),
                      buildTitle());
        return;
    }
    // Above the crowded count for this grid the build needs a Yes; any other answer ends the
    // command with nothing built.
    if (words.size() > CrowdedWordCount(width, height) &&
        m.AskYesNo(QCoreApplication::translate(
                       "vx::BuildCommands", "%1 words are a lot to put in a %2x%3 grid!  Continue?")
                       .arg(words.size())
                       .arg(width)
                       .arg(height),
                   buildTitle()) != Answer::Yes)
        return;
    buildPuzzle(m, *form, words);
}

void BuildCommands::BuildTextFile_Click()
{
    if (refuseWhileSolving(
            m,
            QCoreApplication::translate("vx::BuildCommands",
                                        "You cannot build a puzzle while you are solving one!\n"
                                        "Close all puzzles from the desktop!"),
            QCoreApplication::translate("vx::BuildCommands", "Build with wordlist")))
        return;
    const TemporaryPicture picture(m);
    const std::unique_ptr<Randomform> form =
        askParameters(m_desktop, m,
                      QCoreApplication::translate("vx::BuildCommands",
                                                  "Build a Puzzle - Using an ASCII text file"),
                      1002, true);
    if (!form)
        return;
    // The text dialog gets the grid size chosen in the parameter dialog, so its parse keeps only
    // words that fit that grid.
    AsciiForm ascii(m, form->gridWidth(), form->gridHeight(), m_desktop.frame());
    ascii.setHelpContext(1002);
    if (ascii.exec() != QDialog::Accepted)
        return;
    // The words are copied out, since buildPuzzle may clear the list it is given.
    QList<QByteArray> words = ascii.words();
    buildPuzzle(m, *form, words);
}

} // namespace vx
