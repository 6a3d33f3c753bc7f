#pragma once

#include "platform/services.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>

class QSoundEffect;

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
class EffectSoundPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT
public:
    EffectSoundPlayer();
    ~EffectSoundPlayer() override;
    void play(const QString &file, bool synchronous) override;

    // The playing time of a WAV file from its header; 0 when it is not a WAV file.
    static double wavSeconds(const QString &file);
    // The file itself, or a file of the same name in another case in its folder.
    static QString locate(const QString &file);

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace vx
