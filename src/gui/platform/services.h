#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The seams between the program and the outside world. The windows use these interfaces
// only; the real implementations show windows, play sounds and read the clock, and tests
// put doubles in their place (tests/support).
namespace vx
{

// The picture beside a message: a notice, a warning (a refusal, something the user should
// put right), or a failure (an operation that could not be done).
enum class MessageIcon { Information, Warning, Critical };

// How the user answered the question dialog: the button pressed (or its letter typed), or
// Closed when the window went another way (Escape, the close box). Dialogs that only accept
// or cancel report through exec()'s result instead.
enum class Answer { Yes, No, Closed };

// What the file chooser lists; the values are its modes (FileDialogMode).
enum class FileKind { Book = 1, Sound = 2, Text = 3, Picture = 4 };

// Modal questions and messages. Each call shows its window and returns when it is closed.
class DialogHost
{
public:
    virtual ~DialogHost() = default;
    // The message dialog; an empty text shows nothing.
    virtual void ShowMessage(const QString &text, const QString &title, MessageIcon icon) = 0;
    // The question dialog: Yes, No, or Closed when closed another way.
    virtual Answer AskYesNo(const QString &text, const QString &title) = 0;
    // The one-line input dialog of the build commands: the typed text on OK, nothing when
    // cancelled.
    virtual std::optional<QString> InputText(const QString &prompt, const QString &title,
                                             const QString &initial) = 0;
    // The hidden-word input dialog (one try): the typed text, nothing when cancelled.
    virtual std::optional<QString> InputHiddenWord(const QString &prompt, const QString &title,
                                                   const QString &tryLine) = 0;
    // The file chooser for one kind of file: the full path of an existing file, nothing when
    // the user cancelled.
    virtual std::optional<QString> ChooseFile(FileKind kind) = 0;
    // The puzzle chooser for the loaded book: the chosen record's index, nothing when the
    // user cancelled or there was nothing to choose from.
    virtual std::optional<int> ChoosePuzzle() = 0;
};

// Plays a sound file. Synchronous playing returns when the sound has ended (or could not
// play); it never hangs.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &file, bool synchronous) = 0;
};

// Time of day and date, and a monotonic clock for timing puzzles: it keeps running however
// the time of day is set, and stands still while the machine sleeps.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds from an arbitrary start; never goes back.
    virtual qint64 monotonicMs() const = 0;
    // Seconds since midnight of the wall clock.
    double secondsSinceMidnight() const
    {
        const QTime t = now().time();
        return t.msecsSinceStartOfDay() / 1000.0;
    }
};

// The help manual. Commands as the menus pass them.
class HelpHost
{
public:
    enum Command { Contents = 3, Context = 1, Search = 261, Quit = 2 };
    virtual ~HelpHost() = default;
    virtual void showHelp(Command command, int context = 0) = 0;
};

} // namespace vx
