#pragma once

#include "core/building/randomsource.h"
#include "core/solve/puzzlesession.h"
#include "core/storage/bookfile.h"
#include "core/storage/profile.h"
#include "core/storage/programdir.h"
#include "core/storage/settings.h"
#include "gui/platform/services.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

class QTemporaryDir;
class QWidget;

namespace vx
{

class Clock2;
class Desktop;
class PuzzleForm;

inline constexpr int kSlotCount = 11;      // the open-puzzle table holds slots 0 to 10
inline constexpr int kMaxOpenPuzzles = 10; // only slots 0 to 9 are ever filled

// One slot of the open-puzzle table: the puzzle being solved there, and its window.
struct PuzzleSlot {
    int SlotRecord = -1; // index in the book of the puzzle open here; -1: the slot is free
    // The puzzle as it is being solved: record, words and found flags, selection, count.
    std::shared_ptr<PuzzleSession> SlotSession;
    QPointer<PuzzleForm> SlotWindow;
    QImage SlotPicture; // the puzzle's picture, when it has one

    bool used() const { return SlotRecord != -1; }
};

// Everything that outlives one event: the settings, the loaded book, the open-puzzle table,
// the values dialogs hand back, and the services the windows reach the world through. One
// object owned by the application and handed to each window.
class MainModule : public QObject
{
    Q_OBJECT

public:
    struct Services {
        DialogHost *dialogs = nullptr;
        SoundPlayer *sound = nullptr;
        Clock *clock = nullptr;
        HelpHost *help = nullptr;
    };

    MainModule(const ProgramDir &dir, Services services, QObject *parent = nullptr);
    // Everything in the one folder `appDir`.
    MainModule(const QString &appDir, Services services, QObject *parent = nullptr);
    ~MainModule() override;

    static inline const QString kTitle = QStringLiteral("Vexillograndiana! v2.01");

    // ---- the program directory and its settings
    const QString AppDir;    // the user's books and the sample book
    const QString sharedDir; // the shipped dictionary, sounds and help, only read
    // kv20.ini, in the config folder; without one, in the temporary folder of this run, so
    // that the program runs on defaults.
    Profile profile;
    Settings settings;
    QString helpFile() const;
    QString dictionaryPath() const;
    // "~tmp.tmp", the picture archive of a build, in a private temporary folder of this run
    // (never the program directory); empty when no such folder can be made.
    QString tempPicturePath() const;

    // ---- the loaded book
    QString BookPath;
    BookScan book; // RecordStart and TitleList of the last scan
    int CurrentRecord = 0;
    int CurrentSlot = 0;
    std::array<PuzzleSlot, kSlotCount> Slots;
    QString PendingBookPath;      // a book named on the command line, for the next Open
    bool BookRefusalTold = false; // the user heard that the loaded book cannot be written

    // ---- values the dialogs hand back
    bool CompletionPause = false;
    bool RedrawingCircles = false;
    bool RestoringDesktop = false;
    int FileDialogMode = 1;
    QString ExtractedName;

    // ---- building
    std::atomic<bool> AbortFlag{false}; // Escape was pressed during a build
    QString EditBookPath;
    int EditPuzzleNumber = -1;

    // ---- the timer
    // Seconds since midnight as puzzles are timed: the wall clock's when first asked, from
    // then on carried by the monotonic clock, so setting the system clock or sleeping does
    // not use up a puzzle's time.
    double TimerSeconds() const;
    float ClockLastAngle = 0; // start angle of the sector last drawn on the clock; 0: none
    QPointer<Clock2> ClockWindow;

    RandomSource random;
    // The main window, once there is one; none before start-up has made it, and in tests of
    // a window on its own.
    Desktop *desktop = nullptr;
    // The main window as the parent of dialogs and windows of their own; none without one.
    QWidget *mainWindow() const;
    // The parent of a dialog: the dialog already up, so that the new one stays above it, or
    // else the main window.
    QWidget *dialogParent() const;

    // ---- shared routines
    void ShowMessage(const QString &text, const QString &title,
                     MessageIcon icon = MessageIcon::Information);
    Answer AskYesNo(const QString &text, const QString &title);
    // The input dialog of the build commands: the typed text on OK, nothing when cancelled.
    std::optional<QString> InputText(const QString &prompt, const QString &title,
                                     const QString &initial = {});
    // Plays the sound of event 1 to 8, unless sounds are off or the event has none.
    void PlayEventSound(int event);
    // The "Errors" sound, then the message: how every refusal and error is reported. It
    // shows the warning picture, or the failure picture under a title that names an error
    // ("Disk Error", "Printer Error"): the titles of operations that could not be done.
    void reportError(const QString &text, const QString &title);

    int FindFreeSlot() const;
    int OpenPuzzleCount() const;

    // The hourglass pointer for long work, and the normal pointer again.
    static void setHourglass();
    static void setDefaultPointer();

    DialogHost &dialogs() const { return *m_services.dialogs; }
    SoundPlayer &sound() const { return *m_services.sound; }
    const Clock &clock() const { return *m_services.clock; }
    HelpHost &help() const { return *m_services.help; }

    // The file an event's sound plays from, empty when there is none (exposed for tests).
    QString eventSoundFile(int event) const;

private:
    // A private temporary folder of this run, made when first asked; empty when none can be.
    QString runFolder() const;

    Services m_services;
    mutable std::unique_ptr<QTemporaryDir> m_tempDir;
    mutable std::optional<std::pair<double, qint64>> m_timerAnchor;
};

} // namespace vx
