#pragma once

#include "gui/platform/services.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Doubles for the program's seams, for flow tests without anyone clicking.
namespace vx::test
{

// Scripted input answers: a text typed and OK'd, or nullopt for Cancel.
using TypedAnswers = QList<std::optional<QString>>;
// Each text typed and OK'd in turn.
TypedAnswers typedAll(const QStringList &texts);

// Answers dialogs from a script and records every message and question.
class ScriptedDialogs : public DialogHost
{
public:
    struct Shown {
        QString kind; // "message", "question", "input", "hidden", "file", "puzzle"
        QString text;
        QString title;
        MessageIcon icon = MessageIcon::Information; // of a message
    };
    QList<Shown> shown;

    // Taken in order; an empty list answers Closed, as a window closed without a button.
    QList<Answer> yesNoAnswers;
    // Typed and OK'd, nullopt cancels; an empty list cancels.
    TypedAnswers inputAnswers;
    QStringList inputInitials; // what each input box held when it came up
    // Typed guesses, nullopt cancels; an empty list cancels.
    TypedAnswers hiddenAnswers;
    QStringList fileAnswers;              // paths for the file chooser; empty: cancel
    QList<int> puzzleAnswers;             // record indexes for the puzzle chooser
    QList<FileKind> fileModes;            // the kinds the file chooser was asked for
    std::function<void()> onMessage;      // runs when a message is shown (after recording it)
    std::function<void()> onChoosePuzzle; // runs when the puzzle chooser loads (it scans)

    void ShowMessage(const QString &text, const QString &title, MessageIcon icon) override;
    Answer AskYesNo(const QString &text, const QString &title) override;
    std::optional<QString> InputText(const QString &prompt, const QString &title,
                                     const QString &initial) override;
    std::optional<QString> InputHiddenWord(const QString &prompt, const QString &title,
                                           const QString &tryLine) override;
    std::optional<QString> ChooseFile(FileKind kind) override;
    std::optional<int> ChoosePuzzle() override;

    // The messages only (kind "message"), as "title: text".
    QStringList messages() const;
    void clear() { shown.clear(); }
};

// Records which sound files were played, and how.
class RecordingSound : public SoundPlayer
{
public:
    struct Played {
        QString file;
        bool synchronous;
    };
    QList<Played> played;
    void play(const QString &file, bool synchronous) override
    {
        played.append({file, synchronous});
    }
};

// A clock that stands still until a test moves it. `advance` moves the time of day and the
// monotonic clock together; setting `time` alone is someone changing the system clock.
class FakeClock : public Clock
{
public:
    QDateTime time = QDateTime(QDate(1997, 1, 5), QTime(15, 7, 0));
    qint64 monotonic = 0;
    QDateTime now() const override { return time; }
    qint64 monotonicMs() const override { return monotonic; }
    void advance(double seconds)
    {
        const auto ms = static_cast<qint64>(seconds * 1000);
        time = time.addMSecs(ms);
        monotonic += ms;
    }
};

// Records help requests.
class RecordingHelp : public HelpHost
{
public:
    QList<QPair<int, int>> requests; // command, context
    void showHelp(Command command, int context = 0) override
    {
        requests.append({command, context});
    }
};

} // namespace vx::test
