#include "profile.h"

#include "codepage.h"
#include "filenames.h"
#include "safefile.h"

#include <QDir>
#include <QFile>

#include <SimpleIni.h>

#include <limits>
#include <string>

namespace vx
{
namespace
{

constexpr int kReadBuffer = 128; // values are read through a buffer of this many characters
const QString kFileName = QStringLiteral("kv20.ini");

using Ini = CSimpleIniA; // case-insensitive sections and keys, bytes kept as they are

bool loadIni(const QByteArray &bytes, Ini &ini)
{
    return ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size())) >= 0;
}

bool readFile(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

} // namespace

Profile::Profile(QString appDir)
    : m_appDir(std::move(appDir))
{
}

QString Profile::path() const
{
    const QString found = FindFileNoCase(m_appDir, kFileName);
    return QDir(m_appDir).filePath(found.isEmpty() ? kFileName : found);
}

bool Profile::exists() const
{
    return QFile::exists(path());
}

QString Profile::missingText(const QString &appDir)
{
    return QStringLiteral("The file KV20.INI could not be found in the ") + appDir +
           QStringLiteral(" directory.\nA default file will be created.");
}

QString Profile::existingFile(bool playErrorSound) const
{
    const QString file = path();
    if (QFile::exists(file))
        return file;
    if (m_missing)
        m_missing(playErrorSound, missingText(m_appDir), QStringLiteral("INI file missing"));
    return {};
}

bool Profile::read(const QString &file, const char *section, const char *key,
                   QByteArray *value) const
{
    QByteArray bytes;
    return readFile(file, &bytes) && valueIn(bytes, section, key, value);
}

bool Profile::valueIn(const QByteArray &text, const char *section, const char *key,
                      QByteArray *value)
{
    Ini ini;
    if (!loadIni(text, ini))
        return false;
    const char *found = ini.GetValue(section, key, nullptr);
    if (!found)
        return false;
    *value = trimField(QByteArray(found).left(kReadBuffer - 1));
    return true;
}

bool Profile::ReadBool(const char *section, const char *key, bool defaultValue) const
{
    const QString file = existingFile(false);
    if (file.isEmpty())
        return false;
    QByteArray value;
    if (!read(file, section, key, &value))
        return defaultValue;
    return value.toUpper() == "TRUE";
}

qint16 Profile::ReadInt(const char *section, const char *key, qint16 defaultValue,
                        bool *valid) const
{
    if (valid)
        *valid = true;
    const QString file = existingFile(true);
    if (file.isEmpty())
        return 0;
    QByteArray value;
    if (!read(file, section, key, &value))
        return defaultValue;
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    if (!ok || number < std::numeric_limits<qint16>::min() ||
        number > std::numeric_limits<qint16>::max()) {
        if (valid)
            *valid = false;
        return defaultValue;
    }
    return static_cast<qint16>(number);
}

QByteArray Profile::ReadString(const char *section, const char *key,
                               const QByteArray &defaultValue) const
{
    const QString file = existingFile(true);
    if (file.isEmpty())
        return {};
    QByteArray value;
    if (!read(file, section, key, &value))
        return trimField(defaultValue.left(kReadBuffer - 1));
    return value;
}

bool Profile::WriteString(const char *section, const char *key, const QByteArray &value) const
{
    const QString file = existingFile(true);
    if (file.isEmpty())
        return false;
    QByteArray bytes;
    if (!readFile(file, &bytes))
        return false;
    const std::optional<QByteArray> text = withValue(bytes, section, key, value);
    return text && !WriteFileAtomically(file, *text);
}

std::optional<QByteArray> Profile::withValue(const QByteArray &text, const char *section,
                                             const char *key, const QByteArray &value)
{
    Ini ini;
    ini.SetSpaces(false);
    if (!loadIni(text, ini))
        return std::nullopt;
    // A line break in a value would start a new line of the file.
    QByteArray clean = value;
    clean.replace('\r', ' ').replace('\n', ' ');
    if (ini.SetValue(section, key, clean.constData()) < 0)
        return std::nullopt;
    std::string saved;
    if (ini.Save(saved) < 0)
        return std::nullopt;
    return QByteArray(saved.data(), static_cast<qsizetype>(saved.size()));
}

bool Profile::WriteBool(const char *section, const char *key, bool value) const
{
    return WriteString(section, key,
                       value ? QByteArrayLiteral("True") : QByteArrayLiteral("False"));
}

bool Profile::WriteInt(const char *section, const char *key, int value) const
{
    const int clamped = std::clamp<int>(value, std::numeric_limits<qint16>::min(),
                                        std::numeric_limits<qint16>::max());
    return WriteString(section, key, QByteArray::number(clamped));
}

bool Profile::create() const
{
    QFile file(QDir(m_appDir).filePath(kFileName));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

} // namespace vx
