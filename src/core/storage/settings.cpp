/*
 * Reads and writes the profile's settings as driven by the kSettingKeys table, whose entries give
 * each key's section, type, defaults and Settings member. LoadSettings and WriteDefaultSettings
 * walk the whole table in order, while StoreSetting and ChangeSetting find one entry by its field
 * and write one key. A SettingField reaches the member through a pointer to member or through a
 * SoundEvent index into EventWave, and its alternative must match the entry's type.
 */
#include "settings.h"

#include "codepage.h"
#include "core/solve/zoom.h"
#include "profile.h"

#include <QDir>

namespace vx
{

namespace
{

using T = SettingType;
using D = SettingDefault;
using S = Settings;

// Used while the table is initialised; event must be 0 to 7, since kSoundKeys is indexed without a
// check.
constexpr const char *soundKey(int event)
{
    return kSoundKeys[static_cast<size_t>(event)];
}

} // namespace

// Load defaults and file defaults differ in places: a new file does not open the open
// dialog at start, builds the most complex puzzles and has sounds for a finished and a built
// puzzle, while a file that lacks those keys gets the opposite. The [Desktop] keys hold no
// setting: the main window reads and writes them itself, and they are listed for their place
// in a new file. "Default Printer" of [Printing] belongs to the print dialog alone. "Zoom" is
// ours: a new file leaves it out, so the windows start at their designed size.
const std::array<SettingKey, 38> kSettingKeys = {{
    {"Paths", "PBKPath", T::Text, &S::BookDir, nullptr, nullptr, D::BookFolder},
    {"Paths", "WAVPath", T::Text, &S::WaveDir, nullptr, nullptr, D::SoundFolder},
    {"Options", "Circling Method", T::Number, &S::CirclingMethod, "2", "2"},
    {"Options", "Get Puzzle At Beg", T::Flag, &S::OpenAtStart, "True", "False", D::Fixed,
     "Get Puzzle at Beg"},
    {"Options", "Show Stats", T::Flag, &S::ShowStatsOnLoad, "True", "True"},
    {"Options", "Drag and Drop", T::Flag, &S::DragDropOn, "False", "False"},
    {"Options", "Show Picture", T::Flag, &S::ShowPictureOn, "True", "True"},
    {"Options", "Font Flag", T::Flag, &S::FontFlag, "True", nullptr},
    {"Options", "Zoom", T::Number, &S::Zoom, "100", nullptr, D::Fixed, nullptr, kZoomMin, kZoomMax},
    {"Fonts", "Puzzle Font", T::Text, &S::PuzzleFontName, "MS Sans Serif", "MS Sans Serif"},
    {"Sound", "On/Off", T::Flag, &S::SoundOn, "True", "True"},
    {"Sound", soundKey(0), T::Text, SoundEvent{0}, "WELCOME.WAV", "WELCOME.WAV"},
    {"Sound", soundKey(1), T::Text, SoundEvent{1}, "THANKYOU.WAV", "THANKYOU.WAV"},
    {"Sound", soundKey(6), T::Text, SoundEvent{6}, "LOWBEEP.WAV", "LOWBEEP.WAV"},
    {"Sound", soundKey(3), T::Text, SoundEvent{3}, "", "PUZZLEDN.WAV"},
    {"Sound", soundKey(5), T::Text, SoundEvent{5}, "", "BUILDDON.WAV"},
    {"Sound", soundKey(2), T::Text, SoundEvent{2}, "", nullptr},
    {"Sound", soundKey(4), T::Text, SoundEvent{4}, "", nullptr},
    {"Sound", soundKey(7), T::Text, SoundEvent{7}, "", nullptr},
    {"Timer", "On/Off", T::Flag, &S::TimerOn, "True", "True"},
    {"Timer", "Timer Amount", T::Number, &S::TimerAmount, "30", "30"},
    {"Timer", "Timer Method", T::Number, &S::TimerMethod, "2", "2"},
    {"Timer", "Clock View", T::Flag, &S::ClockView, "True", "True"},
    {"Build", "Puzzle Width", T::Number, &S::GridWidth, "12", "12"},
    {"Build", "Puzzle Height", T::Number, &S::GridHeight, "12", "12"},
    {"Build", "Puzzle Type", T::Number, &S::BuildPuzzleType, "1", "1"},
    {"Build", "Word Density", T::Number, &S::BuildDensity, "3", "3"},
    {"Build", "Puzzle Complexity", T::Number, &S::BuildComplexity, "3", "1"},
    {"Printing", "Printer Font", T::Text, &S::PrinterFontName, "Arial", "Arial"},
    {"Desktop", "Form State", T::Number, {}, "0", "2"},
    {"Desktop", "Form Width", T::Number, {}, "640", nullptr, D::ScreenWidth},
    {"Desktop", "Form Height", T::Number, {}, "480", nullptr, D::ScreenHeight},
    {"Desktop", "Form Top", T::Number, {}, nullptr, "0"},
    {"Desktop", "Form Left", T::Number, {}, nullptr, "0"},
    {"Desktop", "Toolbar", T::Text, {}, "True", "True"},
    {"Desktop", "Status Bar", T::Text, {}, "True", "True"},
}};

// Only trailing spaces go, after the cut, so leading spaces stay: a 70-character value keeps its
// first 64, and "ab  " comes back as "ab".
QString fixedText(const QString &value)
{
    QString field = value.left(kSettingTextWidth);
    while (field.endsWith(u' '))
        field.chop(1);
    return field;
}

// Only U+0020 counts as a blank, so tabs and other white space stay, unlike QString::trimmed; a
// text of blanks alone gives an empty string.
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
    // The fallback goes to the profile in the code page and comes back through fromAnsi, just like
    // a value that was read.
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
    // An empty folder, which is what a default PathDefaults holds, stands for the profile's own
    // folder.
    return dir.isEmpty() ? profile.appDir() : dir;
}

const SettingKey &keyOf(const SettingField &field)
{
    // A linear search of the table; the field must be one the table names, since no other outcome
    // is handled.
    for (const SettingKey &k : kSettingKeys) {
        if (k.field == field)
            return k;
    }
    Q_UNREACHABLE();
}

// The text setting of `field`, in a Settings or a const Settings.
template <typename S> auto &textField(S &s, const SettingField &field)
{
    // A SoundEvent picks its slot of EventWave; any other field must hold a QString member
    // pointer, or std::get throws std::bad_variant_access.
    if (const auto *event = std::get_if<SoundEvent>(&field))
        return s.EventWave[static_cast<size_t>(event->index)];
    return s.*std::get<QString Settings::*>(field);
}

const char *writtenKey(const SettingKey &k)
{
    // Used only when one setting is stored; loading and new files use the table's key.
    return k.writtenAs ? k.writtenAs : k.key;
}

} // namespace

Settings LoadSettings(const Profile &profile, QStringList *invalidKeys, const PathDefaults &paths)
{
    Settings s;
    s.PuzzleFontSize = 9.75;
    for (const SettingKey &k : kSettingKeys) {
        // Keys with no field in memory are skipped, so their load defaults are never read here.
        if (std::holds_alternative<std::monostate>(k.field))
            continue;
        const QByteArray def = k.loadDefault;
        switch (k.type) {
        case SettingType::Text: {
            QString fallback = QString::fromLatin1(def);
            // The folder keys have no table text; their fallback is the given folder or the
            // profile's own.
            if (k.computed == SettingDefault::BookFolder)
                fallback = orProfileFolder(paths.books, profile);
            else if (k.computed == SettingDefault::SoundFolder)
                fallback = orProfileFolder(paths.sounds, profile);
            // The value read, or the fallback, is cut to the field width before it is held.
            textField(s, k.field) = fixedText(ReadText(profile, k.section, k.key, fallback));
            break;
        }
        case SettingType::Number: {
            bool valid = true;
            // Both a value read and the default go through the clamp; only Zoom's entry narrows
            // the range, so a Zoom above kZoomMax is held as kZoomMax.
            s.*std::get<qint16 Settings::*>(k.field) = std::clamp(
                profile.ReadInt(k.section, k.key, static_cast<qint16>(def.toInt()), &valid),
                k.lowest, k.highest);
            if (!valid && invalidKeys)
                invalidKeys->append(
                    QStringLiteral("[%1] %2").arg(QLatin1String(k.section), QLatin1String(k.key)));
            break;
        }
        case SettingType::Flag:
            // The default is true only for the exact table text "True"; how the file spells a flag
            // is left to ReadBool.
            s.*std::get<bool Settings::*>(k.field) =
                profile.ReadBool(k.section, k.key, def == "True");
            break;
        }
    }
    return s;
}

bool WriteDefaultSettings(const Profile &profile, int screenWidthTwips, int screenHeightTwips,
                          const PathDefaults &paths)
{
    if (!profile.create())
        return false;
    bool ok = true;
    for (const SettingKey &k : kSettingKeys) {
        QByteArray value = k.fileDefault;
        switch (k.computed) {
        case SettingDefault::Fixed:
            // A fixed key without a file default stays out of a new file, as Zoom, Font Flag and
            // three sound keys do.
            if (!k.fileDefault)
                continue;
            break;
        // The folders go in as they are: upper-casing a folder would lose it on a file
        // system that tells case.
        case SettingDefault::BookFolder:
            value = toAnsi(orProfileFolder(paths.books, profile));
            break;
        case SettingDefault::SoundFolder:
            value = toAnsi(orProfileFolder(paths.sounds, profile));
            break;
        case SettingDefault::ScreenWidth:
            value = QByteArray::number(screenWidthTwips);
            break;
        case SettingDefault::ScreenHeight:
            value = QByteArray::number(screenHeightTwips);
            break;
        }
        // Number texts go back to integers, so "12" is written as 12; putting ok last keeps every
        // key written after a failure, and the result is false if any write failed.
        if (k.type == SettingType::Number)
            ok = profile.WriteInt(k.section, k.key, value.toInt()) && ok;
        else
            ok = profile.WriteString(k.section, k.key, value) && ok;
    }
    return ok;
}

bool StoreSetting(const Profile &profile, const Settings &settings, const SettingField &field)
{
    // The entry's type chooses both the writer and the variant alternative read, so a field must
    // match its entry's type.
    const SettingKey &k = keyOf(field);
    switch (k.type) {
    case SettingType::Text:
        return WriteText(profile, k.section, writtenKey(k), textField(settings, field));
    case SettingType::Number:
        return profile.WriteInt(k.section, writtenKey(k),
                                settings.*std::get<qint16 Settings::*>(field));
    case SettingType::Flag:
        return profile.WriteBool(k.section, writtenKey(k),
                                 settings.*std::get<bool Settings::*>(field));
    }
    return false;
}

bool ChangeSetting(const Profile &profile, Settings &settings, bool Settings::*field, bool value)
{
    // Memory changes first and stays changed even when the write fails.
    settings.*field = value;
    return StoreSetting(profile, settings, field);
}

bool ChangeSetting(const Profile &profile, Settings &settings, qint16 Settings::*field,
                   qint16 value)
{
    settings.*field = value;
    return StoreSetting(profile, settings, field);
}

bool ChangeSetting(const Profile &profile, Settings &settings, QString Settings::*field,
                   const QString &value)
{
    // The file gets the full text, not the cut field that StoreSetting would write: a 70-character
    // name is stored whole and held as its first 64.
    settings.*field = fixedText(value);
    const SettingKey &k = keyOf(field);
    return WriteText(profile, k.section, writtenKey(k), value);
}

bool ChangeSetting(const Profile &profile, Settings &settings, SoundEvent event,
                   const QString &value)
{
    // Works as for a text member: the event's slot holds the cut text, while the key gets the
    // value as given.
    textField(settings, event) = fixedText(value);
    const SettingKey &k = keyOf(event);
    return WriteText(profile, k.section, writtenKey(k), value);
}

} // namespace vx
