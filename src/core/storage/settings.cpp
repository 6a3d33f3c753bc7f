#include "settings.h"

#include "codepage.h"
#include "profile.h"

#include <QDir>

namespace vx
{

const std::array<const char *, kSoundEvents> kSoundKeys = {
    "Program Load", "Program Unload", "Word Find",    "Puzzle Finish",
    "Puzzle Start", "Puzzle Built",   "Letter Click", "Errors"};

QString fixedText(const QString &value)
{
    QString field = value.left(kSettingTextWidth);
    while (field.endsWith(u' '))
        field.chop(1);
    return field;
}

QString trimBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

QString ReadText(const Profile &profile, const char *section, const char *key,
                 const QString &defaultValue)
{
    return fromAnsi(profile.ReadString(section, key, toAnsi(defaultValue)));
}

bool WriteText(const Profile &profile, const char *section, const char *key, const QString &value)
{
    return profile.WriteString(section, key, toAnsi(value));
}

namespace
{

QString orProfileFolder(const QString &dir, const Profile &profile)
{
    return dir.isEmpty() ? profile.appDir() : dir;
}

} // namespace

Settings LoadSettings(const Profile &profile, QStringList *invalidKeys, const PathDefaults &paths)
{
    Settings s;
    auto text = [&](const char *section, const char *key, const QString &def) {
        return fixedText(ReadText(profile, section, key, def));
    };
    auto number = [&](const char *section, const char *key, qint16 def) {
        bool valid = true;
        const qint16 value = profile.ReadInt(section, key, def, &valid);
        if (!valid && invalidKeys)
            invalidKeys->append(
                QStringLiteral("[%1] %2").arg(QLatin1String(section), QLatin1String(key)));
        return value;
    };

    s.PuzzleFontSize = 9.75;
    s.BookDir = text("Paths", "PBKPath", orProfileFolder(paths.books, profile));
    s.WaveDir = text("Paths", "WAVPath", orProfileFolder(paths.sounds, profile));
    s.CirclingMethod = number("Options", "Circling Method", 2);
    s.OpenAtStart = profile.ReadBool("Options", "Get Puzzle At Beg", true);
    s.ShowStatsOnLoad = profile.ReadBool("Options", "Show Stats", true);
    s.DragDropOn = profile.ReadBool("Options", "Drag and Drop", false);
    s.ShowPictureOn = profile.ReadBool("Options", "Show Picture", true);
    s.FontFlag = profile.ReadBool("Options", "Font Flag", true);
    s.PuzzleFontName = text("Fonts", "Puzzle Font", QStringLiteral("MS Sans Serif"));
    s.SoundOn = profile.ReadBool("Sound", "On/Off", true);
    const std::array<QString, kSoundEvents> waveDefaults = {QStringLiteral("WELCOME.WAV"),
                                                            QStringLiteral("THANKYOU.WAV"),
                                                            {},
                                                            {},
                                                            {},
                                                            {},
                                                            QStringLiteral("LOWBEEP.WAV"),
                                                            {}};
    for (int i = 0; i < kSoundEvents; ++i)
        s.EventWave[static_cast<size_t>(i)] =
            text("Sound", kSoundKeys[static_cast<size_t>(i)], waveDefaults[static_cast<size_t>(i)]);
    s.TimerOn = profile.ReadBool("Timer", "On/Off", true);
    s.TimerAmount = number("Timer", "Timer Amount", 30);
    s.TimerMethod = number("Timer", "Timer Method", 2);
    s.ClockView = profile.ReadBool("Timer", "Clock View", true);
    s.PrinterFontName = text("Printing", "Printer Font", QStringLiteral("Arial"));
    s.GridWidth = number("Build", "Puzzle Width", 12);
    s.GridHeight = number("Build", "Puzzle Height", 12);
    s.BuildPuzzleType = number("Build", "Puzzle Type", 1);
    s.BuildDensity = number("Build", "Word Density", 3);
    s.BuildComplexity = number("Build", "Puzzle Complexity", 3);
    return s;
}

bool WriteDefaultSettings(const Profile &profile, int screenWidthTwips, int screenHeightTwips,
                          const PathDefaults &paths)
{
    if (!profile.create())
        return false;
    // The folders go in as they are: upper-casing a folder would lose it on a file system
    // that tells case.
    const QByteArray books = toAnsi(orProfileFolder(paths.books, profile));
    const QByteArray sounds = toAnsi(orProfileFolder(paths.sounds, profile));
    bool ok = true;
    auto str = [&](const char *section, const char *key, const QByteArray &value) {
        ok = profile.WriteString(section, key, value) && ok;
    };
    auto num = [&](const char *section, const char *key, int value) {
        ok = profile.WriteInt(section, key, value) && ok;
    };
    auto flag = [&](const char *section, const char *key, bool value) {
        ok = profile.WriteBool(section, key, value) && ok;
    };
    str("Paths", "PBKPath", books);
    str("Paths", "WAVPath", sounds);
    num("Options", "Circling Method", 2);
    flag("Options", "Get Puzzle At Beg", false);
    flag("Options", "Show Stats", true);
    flag("Options", "Drag and Drop", false);
    flag("Options", "Show Picture", true);
    str("Fonts", "Puzzle Font", "MS Sans Serif");
    flag("Sound", "On/Off", true);
    str("Sound", "Program Load", "WELCOME.WAV");
    str("Sound", "Program Unload", "THANKYOU.WAV");
    str("Sound", "Letter Click", "LOWBEEP.WAV");
    str("Sound", "Puzzle Finish", "PUZZLEDN.WAV");
    str("Sound", "Puzzle Built", "BUILDDON.WAV");
    flag("Timer", "On/Off", true);
    num("Timer", "Timer Amount", 30);
    num("Timer", "Timer Method", 2);
    flag("Timer", "Clock View", true);
    num("Build", "Puzzle Width", 12);
    num("Build", "Puzzle Height", 12);
    num("Build", "Puzzle Type", 1);
    num("Build", "Word Density", 3);
    num("Build", "Puzzle Complexity", 1);
    str("Printing", "Printer Font", "Arial");
    num("Desktop", "Form State", 2);
    num("Desktop", "Form Width", screenWidthTwips);
    num("Desktop", "Form Height", screenHeightTwips);
    num("Desktop", "Form Top", 0);
    num("Desktop", "Form Left", 0);
    str("Desktop", "Toolbar", "True");
    str("Desktop", "Status Bar", "True");
    return ok;
}

} // namespace vx
