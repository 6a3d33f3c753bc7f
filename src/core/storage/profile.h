#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The profile file kv20.ini in the program directory: sections of "key=value" lines, names
// matched without regard to case. The file is read once and held in memory; every accessor
// looks whether it is still there (a missing file is reported on every call), a write
// changes one key and writes the file at once, and a file changed by someone else since it
// was read is read again.
namespace vx
{

class Profile
{
public:
    // Called when the file is missing; playErrorSound is false only for ReadBool.
    using MissingHandler =
        std::function<void(bool playErrorSound, const QString &text, const QString &title)>;

    explicit Profile(QString appDir);
    ~Profile();
    Profile(const Profile &) = delete;
    Profile &operator=(const Profile &) = delete;
    Profile(Profile &&) noexcept;
    Profile &operator=(Profile &&) noexcept;

    const QString &appDir() const { return m_appDir; }
    // The file in the program directory, found without regard to case; when there is none,
    // the name a new file gets.
    QString path() const;
    bool exists() const;

    void setMissingHandler(MissingHandler handler) { m_missing = std::move(handler); }

    // Reads: a missing key gives the default. A missing file gives the "INI file missing"
    // message and false, 0 or empty text.
    bool ReadBool(const char *section, const char *key, bool defaultValue) const;
    // A value that is not a whole number in the 16-bit range gives the default and clears
    // *valid when given.
    qint16 ReadInt(const char *section, const char *key, qint16 defaultValue,
                   bool *valid = nullptr) const;
    QByteArray ReadString(const char *section, const char *key,
                          const QByteArray &defaultValue) const;

    // Writes report success; a missing file gives the message and writes nothing.
    bool WriteBool(const char *section, const char *key, bool value) const;
    bool WriteInt(const char *section, const char *key, int value) const;
    bool WriteString(const char *section, const char *key, const QByteArray &value) const;

    // Creates an empty file (the start of WriteDefaultSettings).
    bool create() const;

    // A settings file holds a few dozen short lines. One larger than this is not one: parsed
    // for every key, a file of megabytes kept the program from starting for many seconds.
    static constexpr qint64 kMaxSize = 256 * 1024;

    // Reads the file into memory unless that was done already. Empty when the file was read
    // or is missing; otherwise why it cannot serve (a FIFO would hang the program, a link to
    // a device never ends, a huge file costs minutes): reads then give the defaults and
    // writes leave the file alone, until someone replaces it.
    QString load() const;

    static QString missingText(const QString &appDir);
    // The message for a file that load() refused.
    static QString unusableText(const QString &file, const QString &reason);

    // The two halves of the accessors that work on the file's text, not the file:
    // the value a read finds (false when the key is missing or the text cannot be parsed),
    // and the text after a write (nothing when it cannot be parsed).
    static bool valueIn(const QByteArray &text, const char *section, const char *key,
                        QByteArray *value);
    static std::optional<QByteArray> withValue(const QByteArray &text, const char *section,
                                               const char *key, const QByteArray &value);

private:
    struct Cache;

    // The file when it is there; otherwise the "INI file missing" report and an empty text.
    QString existingFile(bool playErrorSound) const;
    // The file's contents as last read or written; null when it cannot be used.
    const Cache *cached(const QString &file) const;
    bool read(const QString &file, const char *section, const char *key, QByteArray *value) const;

    QString m_appDir;
    MissingHandler m_missing;
    mutable std::unique_ptr<Cache> m_cache;
};

} // namespace vx
