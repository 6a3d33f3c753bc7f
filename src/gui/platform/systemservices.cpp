#include "systemservices.h"

#include "storage/filenames.h"

#include <QAudioDevice>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

namespace vx
{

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
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return 0;
    quint32 byteRate = 0;
    // Walk the chunks for the format's byte rate and the data's length.
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            break;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = f.read(size);
            if (fmt.size() >= 12)
                byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
        } else if (chunk.startsWith("data")) {
            // A header may claim more sound than the file holds.
            const qint64 present = std::min<qint64>(size, f.size() - f.pos());
            return byteRate ? double(present) / byteRate : 0;
        } else if (!f.seek(f.pos() + size + (size & 1))) {
            break;
        }
    }
    return 0;
}

void EffectSoundPlayer::play(const QString &file, bool synchronous)
{
    const QString path = locate(file);
    const double seconds = path.isEmpty() ? 0 : wavSeconds(path);
    // Missing files, files that are not WAV files and machines without sound give silence.
    if (seconds <= 0 || QMediaDevices::audioOutputs().isEmpty())
        return;
    // A new sound cuts off one still playing.
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(path));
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
    guard.start(static_cast<int>(std::min(seconds, 5.0) * 1000) + 500);
    loop.exec();
}

} // namespace vx
