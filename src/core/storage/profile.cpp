/*
 * Reads and writes the kv20.ini settings file in the application folder through SimpleIni, keeping
 * one parsed copy in a cache tied to the file's path and stamp. The Read methods go through
 * existingFile, then read, then cached, then valueOf, and the file is parsed again only when its
 * device, inode, size or modification time changes. The Write methods change the cached ini, save
 * its whole text and write it with WriteFileAtomically, then stamp the file again. A file that is
 * too large, is not a regular file or does not parse is cached as refused, and load reports why.
 */
#include "profile.h"

#include "codepage.h"
#include "filenames.h"
#include "plainfile.h"
#include "safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SimpleIni.h>

#include <limits>
#include <string>

#include <sys/stat.h>

namespace vx
{
namespace
{

// Values are cut to kReadBuffer - 1 characters, 127 here, before they are trimmed.
constexpr int kReadBuffer = 128; // values are read through a buffer of this many characters
// This spelling is the one used when the file is created.
const QString kFileName = QStringLiteral("kv20.ini");

using Ini = CSimpleIniA; // case-insensitive sections and keys, bytes kept as they are

bool loadIni(const QByteArray &bytes, Ini &ini)
{
    return ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size())) >= 0;
}

bool valueOf(const Ini &ini, const char *section, const char *key, QByteArray *value)
{
    const char *found = ini.GetValue(section, key, nullptr);
    if (!found)
        return false;
    *value = trimField(QByteArray(found).left(kReadBuffer - 1));
    return true;
}

// Sets one key and gives the whole text of the file after it.
std::optional<QByteArray> setValue(Ini &ini, const char *section, const char *key,
                                   const QByteArray &value)
{
    // A line break in a value would start a new line of the file.
    QByteArray clean = value;
    // "a\nb" is stored as "a b".
    clean.replace('\r', ' ').replace('\n', ' ');
    // SetValue adds or replaces the key; Save then renders the whole ini, so the caller gets the
    // complete file text to write at once.
    if (ini.SetValue(section, key, clean.constData()) < 0)
        return std::nullopt;
    std::string saved;
    if (ini.Save(saved) < 0)
        return std::nullopt;
    return QByteArray(saved.data(), static_cast<qsizetype>(saved.size()));
}

// What a file looked like when it was read: another inode, size or time means someone
// else wrote it since.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    decltype(stat::st_mtim) modified{};
    // Separates a file that was stat'ed from one that could not be; two invalid stamps compare
    // equal.
    bool valid = false;

    bool operator==(const Stamp &o) const
    {
        return valid == o.valid && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

Stamp stampOf(const QString &path)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, true};
}

} // namespace

// One parse of one file together with the stamp it had; a refusal is cached as well, so its reason
// stands until the file changes.
struct Profile::Cache {
    QString file;
    Stamp stamp;
    QString refused; // why the file cannot be used; empty when `ini` holds it
    Ini ini;
};

Profile::Profile(QString appDir)
    : m_appDir(std::move(appDir))
{
}

Profile::~Profile() = default;
Profile::Profile(Profile &&) noexcept = default;
Profile &Profile::operator=(Profile &&) noexcept = default;

// The exact spelling is tried first, then any case variant; when there is neither, the path names
// kv20.ini so that it can be created.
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
    return QCoreApplication::translate("vx::Profile",
                                       "The file KV20.INI could not be found in the %1 "
                                       "directory.\nA default file will be created.")
        .arg(appDir);
}

QString Profile::unusableText(const QString &file, const QString &reason)
{
    return QCoreApplication::translate("vx::Profile",
                                       "The file KV20.INI in the %1 directory cannot be "
                                       "used:\n%2.\nThe program goes on with its default "
                                       "settings\nand leaves the file as it is.")
        .arg(QFileInfo(file).absolutePath(), reason);
}

const Profile::Cache *Profile::cached(const QString &file) const
{
    const Stamp now = stampOf(file);
    // The same path with an unchanged stamp reuses the last outcome, a refusal included, without
    // reading the file.
    if (m_cache && m_cache->file == file && m_cache->stamp == now)
        return m_cache->refused.isEmpty() ? m_cache.get() : nullptr;

    m_cache = std::make_unique<Cache>();
    Cache &c = *m_cache;
    c.file = file;
    c.stamp = now;
    // With spaces turned off, SimpleIni saves "key=value" with no blanks around the equals sign.
    c.ini.SetSpaces(false);
    const QString tooLarge =
        QCoreApplication::translate("vx::Profile", "it is larger than %1 KB").arg(kMaxSize / 1024);
    // A size known from the stamp refuses the file before it is opened; readPlainFile applies the
    // limit again in case the file grows or misreports its size.
    if (now.valid && now.size > kMaxSize) {
        // Not even opened.
        c.refused = tooLarge;
        return nullptr;
    }
    const Result<QByteArray> bytes = readPlainFile(file, kMaxSize);
    if (!bytes.ok()) {
        const Error &e = bytes.error();
        // Reasons arrive as "FILE: reason"; the prefix is cut and the phrase is made to follow
        // "cannot be used:", so "a folder, not a file" becomes "it is a folder, not a file".
        QString why = e.detail.startsWith(file + QStringLiteral(": "))
                          ? e.detail.mid(file.size() + 2)
                          : e.detail;
        if (e.code == ErrorCode::TooLarge)
            why = tooLarge;
        else if (why.startsWith(QLatin1String("a ")) || why.startsWith(QLatin1String("not ")))
            why.prepend(QStringLiteral("it is "));
        c.refused = why;
        return nullptr;
    }
    if (!loadIni(bytes.value(), c.ini)) {
        c.refused =
            QCoreApplication::translate("vx::Profile", "it cannot be read as a settings file");
        return nullptr;
    }
    return m_cache.get();
}

QString Profile::load() const
{
    const QString file = path();
    // Empty both when the file is absent and when it is usable; otherwise cached has left the
    // reason in m_cache->refused.
    if (!QFile::exists(file) || cached(file))
        return {};
    return m_cache->refused;
}

QString Profile::existingFile(bool playErrorSound) const
{
    const QString file = path();
    if (QFile::exists(file))
        return file;
    // Without an m_missing handler, a missing file passes silently.
    if (m_missing)
        m_missing(playErrorSound, missingText(m_appDir),
                  QCoreApplication::translate("vx::Profile", "INI file missing"));
    return {};
}

bool Profile::read(const QString &file, const char *section, const char *key,
                   QByteArray *value) const
{
    const Cache *c = cached(file);
    return c && valueOf(c->ini, section, key, value);
}

// Parses the given text on each call, without the cache and without reading any file.
bool Profile::valueIn(const QByteArray &text, const char *section, const char *key,
                      QByteArray *value)
{
    Ini ini;
    return loadIni(text, ini) && valueOf(ini, section, key, value);
}

bool Profile::ReadBool(const char *section, const char *key, bool defaultValue) const
{
    const QString file = existingFile(false);
    // A missing file gives false, not defaultValue; a missing key or a refused file gives
    // defaultValue.
    if (file.isEmpty())
        return false;
    QByteArray value;
    if (!read(file, section, key, &value))
        return defaultValue;
    // Case is ignored, so "true" and "TRUE" give true, while "1" or "yes" give false.
    return value.toUpper() == "TRUE";
}

qint16 Profile::ReadInt(const char *section, const char *key, qint16 defaultValue,
                        bool *valid) const
{
    // valid stays true when the file or the key is missing; only a value that is not a number, or
    // that lies outside -32768..32767, clears it.
    if (valid)
        *valid = true;
    const QString file = existingFile(true);
    // A missing file gives 0, not the default.
    if (file.isEmpty())
        return 0;
    QByteArray value;
    if (!read(file, section, key, &value))
        return defaultValue;
    bool ok = false;
    // "40000" parses but is larger than 32767, so the default comes back and *valid is false.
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
    // A refused file gives no cache, and WriteString leaves it unwritten.
    if (file.isEmpty() || !cached(file))
        return false;
    // The cached ini changes in place before the write, so after a failed write it no longer
    // matches the disk; that is why the cache is reset.
    const std::optional<QByteArray> text = setValue(m_cache->ini, section, key, value);
    if (!text || WriteFileAtomically(file, *text)) {
        // The file did not take the change: what it holds is read again next time.
        m_cache.reset();
        return false;
    }
    // Stamping again after a successful write keeps the next read from parsing the file that was
    // just written.
    m_cache->stamp = stampOf(file);
    return true;
}

// Works on the given text, not on the file: the text is parsed, the key is set and the new full
// text is returned, or nothing when the text does not parse.
std::optional<QByteArray> Profile::withValue(const QByteArray &text, const char *section,
                                             const char *key, const QByteArray &value)
{
    Ini ini;
    ini.SetSpaces(false);
    if (!loadIni(text, ini))
        return std::nullopt;
    return setValue(ini, section, key, value);
}

bool Profile::WriteBool(const char *section, const char *key, bool value) const
{
    return WriteString(section, key,
                       value ? QByteArrayLiteral("True") : QByteArrayLiteral("False"));
}

bool Profile::WriteInt(const char *section, const char *key, int value) const
{
    // Clamping keeps written numbers readable by ReadInt: 40000 is stored as 32767.
    const int clamped = std::clamp<int>(value, std::numeric_limits<qint16>::min(),
                                        std::numeric_limits<qint16>::max());
    return WriteString(section, key, QByteArray::number(clamped));
}

bool Profile::create() const
{
    // Dropped so the next read parses the new file.
    m_cache.reset();
    // Never opened when something else has the name: opening a FIFO waits for a reader.
    QFile file(QDir(m_appDir).filePath(kFileName));
    // Uses the kv20.ini spelling itself, not a case variant that path() would find. Truncate
    // empties an existing file, the QFile closes on return, and the result is true when
    // openPlainFile reports no error.
    return !openPlainFile(file, QIODevice::WriteOnly | QIODevice::Truncate);
}

} // namespace vx
