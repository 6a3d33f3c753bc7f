#pragma once

#include <QString>
#include <QStringList>

#include <array>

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
extern const std::array<const char *, kSoundEvents> kSoundKeys;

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

// Loads every setting in the order of the file's table. Integer keys whose value is not a
// 16-bit whole number fall back to their defaults; their names are added to `invalidKeys`.
Settings LoadSettings(const Profile &profile, QStringList *invalidKeys = nullptr,
                      const PathDefaults &paths = {});

// Creates the profile file and writes the defaults of a new installation, in order. The
// screen size (in twips) becomes the saved window size.
bool WriteDefaultSettings(const Profile &profile, int screenWidthTwips, int screenHeightTwips,
                          const PathDefaults &paths = {});

} // namespace vx
