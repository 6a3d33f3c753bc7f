#include "systemservices.h"

#include <limits>
#include <optional>

#include <QAudioDevice>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include "core/storage/filenames.h"

namespace vx
{

namespace
{

// What a player needs of a WAV file: its format and where its sound lies.
struct WavParts {
    QByteArray format; // the body of the "fmt " chunk
    qint64 dataAt = 0;
    qint64 dataBytes = 0; // as much as the file really holds, whatever its header claims
    quint32 byteRate() const
    {
        return format.size() >= 12 ? qFromLittleEndian<quint32>(format.constData() + 8) : 0;
    }
};

// Walks the chunks of a RIFF WAVE file up to its sound.
std::optional<WavParts> readWavParts(QIODevice &in)
{
    const QByteArray head = in.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavParts parts;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(8);
        if (chunk.size() < 8)
            break;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            parts.format = in.read(size);
            if (size & 1)
                in.read(1);
        } else if (chunk.startsWith("data")) {
            if (parts.format.size() < 16)
                return std::nullopt;
            parts.dataAt = in.pos();
            parts.dataBytes = std::min<qint64>(size, in.size() - in.pos());
            return parts;
        } else if (!in.seek(in.pos() + size + (size & 1))) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace

EffectSoundPlayer::EffectSoundPlayer() = default;
EffectSoundPlayer::~EffectSoundPlayer() = default;

QString EffectSoundPlayer::locate(const QString &file)
{
    const QFileInfo info(file);
    const QString found = FindFileNoCase(info.path(), info.fileName());
    return found.isEmpty() ? QString() : info.dir().filePath(found);
}

double EffectSoundPlayer::wavSeconds(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const std::optional<WavParts> parts = readWavParts(f);
    if (!parts || parts->byteRate() == 0)
        return 0;
    return double(parts->dataBytes) / parts->byteRate();
}

QByteArray EffectSoundPlayer::withSilenceAfter(const QByteArray &wav, int ms)
{
    QBuffer in;
    in.setData(wav);
    in.open(QIODevice::ReadOnly);
    const std::optional<WavParts> parts = readWavParts(in);
    if (!parts || parts->byteRate() == 0)
        return {};
    const quint16 blockAlign =
        std::max<quint16>(1, qFromLittleEndian<quint16>(parts->format.constData() + 12));
    const quint16 bits = qFromLittleEndian<quint16>(parts->format.constData() + 14);
    const qint64 silence = qint64(parts->byteRate()) * ms / 1000 / blockAlign * blockAlign;
    // Eight-bit samples are unsigned: their silence is the middle value.
    const char quiet = bits == 8 ? char(0x80) : char(0);
    const qint64 dataBytes = parts->dataBytes + silence;
    if (dataBytes > std::numeric_limits<quint32>::max() - 64)
        return {};

    QByteArray out;
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    const qsizetype formatBytes = parts->format.size() + (parts->format.size() & 1);
    out.append("RIFF");
    u32(quint32(4 + 8 + formatBytes + 8 + dataBytes + (dataBytes & 1)));
    out.append("WAVEfmt ");
    u32(quint32(parts->format.size()));
    out.append(parts->format);
    if (parts->format.size() & 1)
        out.append('\0');
    out.append("data");
    u32(quint32(dataBytes));
    out.append(wav.mid(parts->dataAt, parts->dataBytes));
    out.append(QByteArray(silence, quiet));
    if (dataBytes & 1)
        out.append('\0');
    return out;
}

QString EffectSoundPlayer::paddedCopy(const QString &path)
{
    const QFileInfo info(path);
    Copy &copy = m_copyOf[info.absoluteFilePath()];
    if (!copy.path.isEmpty() && copy.modified == info.lastModified() && copy.size == info.size())
        return copy.path;
    if (!m_copies) {
        m_copies = std::make_unique<QTemporaryDir>();
        if (!m_copies->isValid())
            return {};
    }
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly))
        return {};
    const QByteArray padded = withSilenceAfter(original.readAll(), kTailMs);
    if (padded.isEmpty())
        return {};
    // A new name for every copy: the sound effects keep what they loaded by its name.
    const QString target = m_copies->filePath(QStringLiteral("%1.wav").arg(m_written++));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(padded) != padded.size())
        return {};
    copy = {info.lastModified(), info.size(), target};
    return target;
}

void EffectSoundPlayer::play(const QString &file, bool synchronous)
{
    const QString path = locate(file);
    const double seconds = path.isEmpty() ? 0 : wavSeconds(path);
    // Missing files, files that are not WAV files and machines without sound give silence.
    if (seconds <= 0 || QMediaDevices::audioOutputs().isEmpty())
        return;
    const QString padded = paddedCopy(path);
    // A new sound cuts off one still playing.
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(padded.isEmpty() ? path : padded));
    m_effect->play();
    if (!synchronous)
        return;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(m_effect.get(), &QSoundEffect::playingChanged, &loop, [&] {
        if (!m_effect->isPlaying() && m_effect->status() != QSoundEffect::Loading)
            loop.quit();
    });
    // However long the file says it is, nobody waits more than a few seconds at the end.
    guard.start(static_cast<int>(std::min(seconds, 5.0) * 1000) + kTailMs + 500);
    loop.exec();
}

} // namespace vx
