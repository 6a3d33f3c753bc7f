#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <limits>
#include <variant>

namespace vx
{

class Profile;

inline constexpr int kSettingTextWidth = 64; // text settings are fixed fields of this width
inline constexpr int kSoundEvents = 8;

// Every setting the program holds in memory, loaded once at start-up. Dialogs that change a
// setting change it here and write its key at once.
struct Settings {
    QString BookDir;              // [Paths] PBKPath: where book dialogs start
    QString WaveDir;              // [Paths] WAVPath: where sound files are found
    qint16 CirclingMethod = 2;    // 1 each letter, 2 whole word, 3 line through
    bool OpenAtStart = true;      // run Open at start-up
    bool ShowStatsOnLoad = true;  // statistics window when a puzzle loads
    bool DragDropOn = false;      // select words by dragging
    bool ShowPictureOn = true;    // picture panel beside the grid
    bool FontFlag = true;         // the word list uses the puzzle font too
    qint16 Zoom = 100;            // [Options] Zoom: the puzzle windows' size in percent
    QString PuzzleFontName;       // [Fonts] Puzzle Font
    double PuzzleFontSize = 9.75; // never stored
    bool SoundOn = true;
    std::array<QString, kSoundEvents> EventWave; // sound file of events 1 to 8
    bool TimerOn = true;
    qint16 TimerAmount = 30;
    qint16 TimerMethod = 2; // 1 minutes for the puzzle, otherwise seconds per word
    bool ClockView = true;
    QString PrinterFontName;
    qint16 GridWidth = 12;
    qint16 GridHeight = 12;
    qint16 BuildPuzzleType = 1; // 1 letters, 2 numbers
    qint16 BuildDensity = 3;    // 1 high, 2 medium, 3 low
    qint16 BuildComplexity = 3; // 1 high, 2 medium, 3 low
};

// The profile keys of the sound events, by event number less one.
inline constexpr std::array<const char *, kSoundEvents> kSoundKeys = {
    "Program Load", "Program Unload", "Word Find",    "Puzzle Finish",
    "Puzzle Start", "Puzzle Built",   "Letter Click", "Errors"};

// The sound file of one event (0 to 7) in Settings::EventWave.
struct SoundEvent {
    int index = 0;
    friend bool operator==(SoundEvent, SoundEvent) = default;
};

// The setting in memory that a key of the profile loads into and is written from. Keys
// without one (the main window's place, the toolbar) are read and written where they are
// used.
using SettingField = std::variant<std::monostate, QString Settings::*, qint16 Settings::*,
                                  bool Settings::*, SoundEvent>;

enum class SettingType {
    Text,   // as it is, in the Windows-1252 code page; a fixed field of 64 characters in memory
    Number, // a 16-bit whole number in decimal
    Flag,   // "True" or "False"
};

// A default that depends on the installation rather than the table.
enum class SettingDefault {
    Fixed,       // the table's text
    BookFolder,  // PathDefaults::books, or the profile's folder
    SoundFolder, // PathDefaults::sounds, or the profile's folder
    ScreenWidth, // the screen, in twips
    ScreenHeight,
};

// One key of kv20.ini.
struct SettingKey {
    const char *section;
    const char *key;
    SettingType type;
    SettingField field;
    const char *loadDefault; // the value of a missing key
    const char *fileDefault; // what a new file holds; nullptr: the key is not written there
    // Replaces the file default when not Fixed; for the folders, the load default too.
    SettingDefault computed = SettingDefault::Fixed;
    // How the program's own writer spells the key, when it differs from `key` (names match
    // without case, so this shows only where the writer adds the key to a file).
    const char *writtenAs = nullptr;
    // The range of a number: a value outside it is read as the nearest end.
    qint16 lowest = std::numeric_limits<qint16>::min();
    qint16 highest = std::numeric_limits<qint16>::max();
};

// Every key of the profile in the order of a new file; the keys no new file holds follow
// the others of their section.
extern const std::array<SettingKey, 38> kSettingKeys;

// A text setting as the fixed-width field holds it: cut to 64 characters, trailing spaces
// dropped when read back.
QString fixedText(const QString &value);

// A text with the blanks (spaces only) trimmed from both ends, as fields padded with blanks
// are read.
QString trimBlanks(const QString &text);

// Text settings go through the profile in the Windows-1252 code page.
QString ReadText(const Profile &profile, const char *section, const char *key,
                 const QString &defaultValue);
bool WriteText(const Profile &profile, const char *section, const char *key, const QString &value);

// The folders the book and sound paths default to. An empty one is the profile's own folder,
// the program directory that holds everything.
struct PathDefaults {
    QString books;
    QString sounds;
};

// Loads every setting in the table's order. Integer keys whose value is not a 16-bit whole
// number fall back to their defaults; their names are added to `invalidKeys`. A number
// outside its key's range becomes the nearest end of the range.
Settings LoadSettings(const Profile &profile, QStringList *invalidKeys = nullptr,
                      const PathDefaults &paths = {});

// Creates the profile file and writes the defaults of a new installation, in order. The
// screen size (in twips) becomes the saved window size.
bool WriteDefaultSettings(const Profile &profile, int screenWidthTwips, int screenHeightTwips,
                          const PathDefaults &paths = {});

// Writes the key of `field` with the value the setting has in memory.
bool StoreSetting(const Profile &profile, const Settings &settings, const SettingField &field);

// Changes a setting and writes its key. A text is written as given and held as its fixed
// field holds it (fixedText).
bool ChangeSetting(const Profile &profile, Settings &settings, bool Settings::*field, bool value);
bool ChangeSetting(const Profile &profile, Settings &settings, qint16 Settings::*field,
                   qint16 value);
bool ChangeSetting(const Profile &profile, Settings &settings, QString Settings::*field,
                   const QString &value);
bool ChangeSetting(const Profile &profile, Settings &settings, SoundEvent event,
                   const QString &value);

} // namespace vx
