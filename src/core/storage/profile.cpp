#include "profile.h"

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

bool loadIni(const QString &path, Ini &ini)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size())) >= 0;
}

QByteArray trimSpaces(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

Profile::Profile(QString appDir)
    : m_appDir(std::move(appDir))
{
}

QString Profile::path() const
{
    const QDir dir(m_appDir);
    const QStringList names = dir.entryList({kFileName}, QDir::Files | QDir::Hidden, QDir::Name);
    // entryList matches without regard to case; take an exact match first.
    if (names.contains(kFileName))
        return dir.filePath(kFileName);
    return dir.filePath(names.isEmpty() ? kFileName : names.first());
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

bool Profile::checkExists(bool playErrorSound) const
{
    if (exists())
        return true;
    if (m_missing)
        m_missing(playErrorSound, missingText(m_appDir), QStringLiteral("INI file missing"));
    return false;
}

bool Profile::read(const char *section, const char *key, QByteArray *value) const
{
    Ini ini;
    if (!loadIni(path(), ini))
        return false;
    const char *found = ini.GetValue(section, key, nullptr);
    if (!found)
        return false;
    *value = trimSpaces(QByteArray(found).left(kReadBuffer - 1));
    return true;
}

bool Profile::ReadBool(const char *section, const char *key, bool defaultValue) const
{
    if (!checkExists(false))
        return false;
    QByteArray value;
    if (!read(section, key, &value))
        return defaultValue;
    return value.toUpper() == "TRUE";
}

qint16 Profile::ReadInt(const char *section, const char *key, qint16 defaultValue,
                        bool *valid) const
{
    if (valid)
        *valid = true;
    if (!checkExists(true))
        return 0;
    QByteArray value;
    if (!read(section, key, &value))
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
    if (!checkExists(true))
        return {};
    QByteArray value;
    if (!read(section, key, &value))
        return trimSpaces(defaultValue.left(kReadBuffer - 1));
    return value;
}

bool Profile::WriteString(const char *section, const char *key, const QByteArray &value) const
{
    if (!checkExists(true))
        return false;
    const QString file = path();
    Ini ini;
    ini.SetSpaces(false);
    if (!loadIni(file, ini))
        return false;
    // A line break in a value would start a new line of the file.
    QByteArray clean = value;
    clean.replace('\r', ' ').replace('\n', ' ');
    if (ini.SetValue(section, key, clean.constData()) < 0)
        return false;
    std::string text;
    if (ini.Save(text) < 0)
        return false;
    return !WriteFileAtomically(file, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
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
