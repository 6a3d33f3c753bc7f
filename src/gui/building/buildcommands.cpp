// The build commands of the main window.

#include "building/asciiform.h"
#include "building/dictionary.h"
#include "building/generator.h"
#include "building/randombuild.h"
#include "building/randomform.h"
#include "building/wordlist.h"
#include "shell/mainform.h"
#include "shell/mainmodule.h"
#include "storage/bookfile.h"
#include "storage/codepage.h"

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

const QString kBuildTitle = QStringLiteral("Build a Puzzle");
const QString kTypingTitle = QStringLiteral("Use a Supplied Wordlist");

// The picture archive belongs to the command that made it and goes when the command ends,
// whichever way it ends (built, aborted, failed or cancelled after the dialog packed it).
class TemporaryPicture
{
public:
    explicit TemporaryPicture(MainModule &m)
        : m_path(m.tempPicturePath())
    {
    }
    ~TemporaryPicture() { QFile::remove(m_path); }
    TemporaryPicture(const TemporaryPicture &) = delete;
    TemporaryPicture &operator=(const TemporaryPicture &) = delete;

private:
    QString m_path;
};

bool refuseWhileSolving(MainModule &m, const QString &text, const QString &title)
{
    if (m.OpenPuzzleCount() < 1)
        return false;
    m.reportError(text, title);
    return true;
}

// Shows the parameter dialog; null when it was cancelled. The word-list builds give their own
// number of words, so the density has no say there.
std::unique_ptr<Randomform> askParameters(Mainform &mainform, MainModule &m, const QString &caption,
                                          int helpContext, bool wordList)
{
    m.DialogAnswer.clear();
    MainModule::setHourglass();
    auto form = std::make_unique<Randomform>(m, &mainform);
    if (wordList)
        form->Frame2->setEnabled(false);
    form->setWindowTitle(caption);
    form->setHelpContext(helpContext);
    form->exec();
    mainform.Toolbar1()->repaint();
    MainModule::setDefaultPointer();
    if (m.DialogAnswer.toUpper() != QLatin1String("OK"))
        return nullptr;
    return form;
}

// One line naming the list words a build left out, cut after a few.
QString droppedLine(const QList<QByteArray> &dropped)
{
    constexpr qsizetype kNamed = 5;
    QStringList names;
    for (qsizetype i = 0; i < dropped.size() && i < kNamed; ++i)
        names << fromAnsi(dropped[i]);
    QString line = (dropped.size() == 1 ? QStringLiteral("This word could not be placed: ")
                                        : QStringLiteral("These words could not be placed: ")) +
                   names.join(QStringLiteral(", "));
    if (dropped.size() > kNamed)
        line += QStringLiteral(" and %1 more").arg(dropped.size() - kNamed);
    return line;
}

void reportOutcome(MainModule &m, const Result<PlacedPuzzle> &outcome, const QString &book)
{
    if (outcome.ok()) {
        m.PlayEventSound(6);
        MainModule::setDefaultPointer();
        QString text =
            QStringLiteral("Done!  The puzzle has been saved in the puzzle book\n") + book;
        if (!outcome->dropped.isEmpty())
            text += QLatin1Char('\n') + droppedLine(outcome->dropped);
        m.ShowMessage(text, kBuildTitle);
        return;
    }
    const Error &e = outcome.error();
    switch (e.code) {
    case ErrorCode::Aborted:
        return; // the progress window has told the user
    case ErrorCode::DictionaryMissing:
        m.reportError(Dictionary::missingText(), Dictionary::missingTitle());
        return;
    case ErrorCode::DictionaryUnusable:
        m.reportError(QStringLiteral("The dictionary file cannot supply the words this puzzle "
                                     "needs!\nIt must hold words of every length from 4 to 12 "
                                     "letters.\nThe puzzle has not been built."),
                      QStringLiteral("Dictionary Error"));
        return;
    case ErrorCode::PlacementFailed:
        m.reportError(QStringLiteral("The grid is too full to place another word, so the puzzle "
                                     "has not been built!\nChoose a larger grid or a lower word "
                                     "density."),
                      kBuildTitle);
        return;
    case ErrorCode::TooLarge:
        m.reportError(QStringLiteral("The puzzle is too large to store in a puzzle book, so it "
                                     "has not been built!\nThe picture is too large for this "
                                     "many words.\nChoose a smaller picture or fewer words."),
                      kBuildTitle);
        return;
    case ErrorCode::InvalidInput:
        m.reportError(QStringLiteral("The puzzle has not been built!\nThe error reported is: ") +
                          e.detail.toUpper(),
                      kBuildTitle);
        return;
    case ErrorCode::WriteFailed:
        m.reportError(QStringLiteral("A error has occured saving the puzzle to disk!\nMake sure "
                                     "you have enough free hard disk space!"),
                      QStringLiteral("Disk Error"));
        return;
    default:
        m.reportError(QStringLiteral("A error has occured saving the puzzle to disk!\nThe error "
                                     "reported is: ") +
                          e.detail.toUpper(),
                      QStringLiteral("Disk Error"));
        return;
    }
}

// Builds the puzzle the dialog describes, from `words` (empty: the generator makes its own)
// with the progress window up, and tells the user how it went. The list is emptied when the
// puzzle was stored.
void buildPuzzle(MainModule &m, Randomform &form, QList<QByteArray> &words)
{
    if (words.size() > kMaxWordEntries) {
        m.reportError(QStringLiteral("A puzzle holds at most %1 words, and this list has %2!\n"
                                     "Remove some words and build the puzzle again.")
                          .arg(kMaxWordEntries)
                          .arg(words.size()),
                      QStringLiteral("Too Many Words"));
        return;
    }
    RandomBuild progress(m, m.mainform);

    GenerateRequest request;
    request.words = words;
    request.letters = form.letterPuzzle();
    request.density = words.isEmpty() ? form.cellsPerWord() : kListDensity;
    request.width = form.gridWidth();
    request.height = form.gridHeight();
    request.complexity = form.complexity();
    request.dictionaryPath = m.dictionaryPath();
    ChangeSetting(m.profile, m.settings, &Settings::GridWidth, static_cast<qint16>(request.width));
    ChangeSetting(m.profile, m.settings, &Settings::GridHeight,
                  static_cast<qint16>(request.height));
    ChangeSetting(m.profile, m.settings, &Settings::BuildComplexity,
                  static_cast<qint16>(request.complexity));

    const QString book = form.bookPath();
    const QString archive = m.tempPicturePath();
    const Result<PlacedPuzzle> outcome =
        progress.run(request, book, toAnsi(form.Text2->text()), toAnsi(form.Text3->text()),
                     FileExists(archive) ? archive : QString());
    reportOutcome(m, outcome, book);
    if (outcome.ok())
        words.clear();
}

} // namespace

void Mainform::RandomPuzzle_Click()
{
    if (refuseWhileSolving(m,
                           QStringLiteral("You cannot build a puzzle while you are solving one!  "
                                          "Close all puzzles from the desktop!"),
                           QStringLiteral("Build with dictionary")))
        return;
    const TemporaryPicture picture(m);
    const std::unique_ptr<Randomform> form =
        askParameters(*this, m, QStringLiteral("Build a Puzzle - Using a Dictionary"), 1005, false);
    if (!form)
        return;
    QList<QByteArray> none;
    buildPuzzle(m, *form, none);
}

void Mainform::PuzzleWordList_Click()
{
    if (refuseWhileSolving(m,
                           QStringLiteral("You cannot build a puzzle while you are solving one!  "
                                          "Close all puzzles from the desktop!"),
                           QStringLiteral("Build with wordlist")))
        return;
    const TemporaryPicture picture(m);
    const std::unique_ptr<Randomform> form =
        askParameters(*this, m, QStringLiteral("Build a Puzzle - Typing a Wordlist"), 1004, true);
    if (!form)
        return;
    const int width = form->gridWidth();
    const int height = form->gridHeight();

    QList<QByteArray> words;
    for (;;) {
        m.DialogAnswer.clear();
        const QString typed = m.InputText(
            QStringLiteral("Type in words to put in the puzzle.  Press ENTER alone to stop.  "
                           "This is word #") +
                QString::number(words.size() + 1),
            kBuildTitle);
        if (m.DialogAnswer != QLatin1String("OK"))
            return;
        if (typed.isEmpty())
            break;
        QByteArray word = toAnsi(typed);
        switch (CheckTypedWord(word, words, width, height)) {
        case TypedWordVerdict::TooShort:
            m.reportError(QStringLiteral("Words MUST be at least three characters long!"),
                          kTypingTitle);
            break;
        case TypedWordVerdict::TooLarge:
            m.reportError(QStringLiteral("This word is too large to fit in the puzzle dimensions!"),
                          kTypingTitle);
            break;
        case TypedWordVerdict::Duplicate:
            m.reportError(QStringLiteral("That word is already in the word list!  You cannot "
                                         "duplicate wordlist words."),
                          QStringLiteral("Duplicate Word"));
            break;
        case TypedWordVerdict::Accept:
            // "|" ends a word entry in the book, so a word holding it cannot be stored.
            if (word.contains(kEntryTerminator))
                m.reportError(QStringLiteral("Words cannot hold the character \"|\"!"),
                              kTypingTitle);
            else if (words.size() >= kMaxWordEntries)
                m.reportError(QStringLiteral("A puzzle holds at most %1 words!  Press ENTER "
                                             "alone to build the puzzle with the words typed.")
                                  .arg(kMaxWordEntries),
                              QStringLiteral("Too Many Words"));
            else
                words.append(word);
            break;
        }
    }

    // Without words the generator would make up its own, which is not what was asked for.
    if (words.isEmpty()) {
        m.reportError(QStringLiteral("No words were typed, so no puzzle has been built."),
                      kBuildTitle);
        return;
    }
    if (words.size() > CrowdedWordCount(width, height) &&
        m.AskYesNo(QStringLiteral("%1 words are a lot to put in a %2x%3 grid!  Continue?")
                       .arg(words.size())
                       .arg(width)
                       .arg(height),
                   kBuildTitle) != QLatin1String("Y"))
        return;
    buildPuzzle(m, *form, words);
}

void Mainform::BuildTextFile_Click()
{
    if (refuseWhileSolving(m,
                           QStringLiteral("You cannot build a puzzle while you are solving one!\n"
                                          "Close all puzzles from the desktop!"),
                           QStringLiteral("Build with wordlist")))
        return;
    const TemporaryPicture picture(m);
    const std::unique_ptr<Randomform> form = askParameters(
        *this, m, QStringLiteral("Build a Puzzle - Using an ASCII text file"), 1002, true);
    if (!form)
        return;
    AsciiForm ascii(m, form->gridWidth(), form->gridHeight(), this);
    ascii.setHelpContext(1002);
    if (ascii.exec() != QDialog::Accepted)
        return;
    QList<QByteArray> words = ascii.words();
    buildPuzzle(m, *form, words);
}

} // namespace vx
