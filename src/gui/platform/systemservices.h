#pragma once

#include "gui/platform/services.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>

#include <memory>

class QSoundEffect;
class QTemporaryDir;

namespace vx
{

// The wall clock, and the system's monotonic clock.
class SystemClock : public Clock
{
public:
    SystemClock() { m_started.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return m_started.elapsed(); }

private:
    QElapsedTimer m_started;
};

// Plays WAV files with QSoundEffect. With no audio output nothing is played; a synchronous
// sound waits in a local event loop, guarded by a timer of the sound's length, so it never
// hangs (without an audio server a sound effect reports "playing" forever).
//
// A sound effect stops its output stream as soon as it has handed over the last samples,
// and the samples still waiting in the audio server's buffer are dropped with it: the last
// tenth of a second or so of every sound, and a short click altogether. So each file is
// played from a copy with silence after it (kTailMs), made once per file in a private
// folder; what the stream drops is then only that silence.
class EffectSoundPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT
public:
    // More than any audio server here keeps buffered.
    static constexpr int kTailMs = 400;

    EffectSoundPlayer();
    ~EffectSoundPlayer() override;
    void play(const QString &file, bool synchronous) override;

    // The playing time of a WAV file from its header; 0 when it is not a WAV file.
    static double wavSeconds(const QString &file);
    // The file itself, or a file of the same name in another case in its folder.
    static QString locate(const QString &file);
    // The WAV file `wav` with `ms` milliseconds of silence added to its sound, as the one
    // format and sound chunk a player needs; empty when it is not a playable WAV file.
    static QByteArray withSilenceAfter(const QByteArray &wav, int ms);

private:
    // The padded copy of a file, made when the file is new or has changed; empty when no
    // copy could be made.
    QString paddedCopy(const QString &path);

    std::unique_ptr<QSoundEffect> m_effect;
    std::unique_ptr<QTemporaryDir> m_copies;
    struct Copy {
        QDateTime modified;
        qint64 size = -1;
        QString path;
    };
    QHash<QString, Copy> m_copyOf;
    int m_written = 0;
};

} // namespace vx
