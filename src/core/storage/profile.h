#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The profile file kv20.ini in the program directory: sections of "key=value" lines, names
// matched without regard to case. Every accessor opens the file, reads or writes one key
// and closes it again; nothing is cached.
namespace vx
{

class Profile
{
public:
    // Called when the file is missing; playErrorSound is false only for ReadBool.
    using MissingHandler =
        std::function<void(bool playErrorSound, const QString &text, const QString &title)>;

    explicit Profile(QString appDir);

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

    static QString missingText(const QString &appDir);

    // The two halves of the accessors that work on the file's text, not the file:
    // the value a read finds (false when the key is missing or the text cannot be parsed),
    // and the text after a write (nothing when it cannot be parsed).
    static bool valueIn(const QByteArray &text, const char *section, const char *key,
                        QByteArray *value);
    static std::optional<QByteArray> withValue(const QByteArray &text, const char *section,
                                               const char *key, const QByteArray &value);

private:
    // The file when it is there; otherwise the "INI file missing" report and an empty text.
    QString existingFile(bool playErrorSound) const;
    bool read(const QString &file, const char *section, const char *key, QByteArray *value) const;

    QString m_appDir;
    MissingHandler m_missing;
};

} // namespace vx
