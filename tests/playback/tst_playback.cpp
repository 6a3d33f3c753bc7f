// The event sounds as a listener hears them: played through a sound server whose output is
// a null sink (see withpulse.sh), recorded from its monitor with parec, and compared with
// the files.

#include "core/storage/settings.h"
#include "gui/platform/systemservices.h"
#include "gui/state/mainmodule.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QtEndian>

using namespace vx;

namespace
{

constexpr int kRate = 22050; // the shipped sounds' rate; the recording is made at it too

// 16-bit mono samples.
using Samples = QList<qint16>;

Samples wavSamples(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wav = f.readAll();
    Samples out;
    for (qsizetype at = 44; at + 1 < wav.size(); at += 2)
        out << qFromLittleEndian<qint16>(wav.constData() + at);
    return out;
}

int peak(const Samples &s)
{
    int most = 0;
    for (qint16 v : s)
        most = std::max(most, std::abs(int(v)));
    return most;
}

// What is heard of a sound: the milliseconds from the first sample louder than `threshold`
// to the last; 0 when none is. A sound cut short loses its end; any player's sound may also
// lose a few milliseconds at its start while the server's sink wakes up.
double heardMs(const Samples &s, int threshold)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (std::abs(int(s[i])) > threshold) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return first < 0 ? 0 : (last - first + 1) * 1000.0 / kRate;
}

// Records the null sink's monitor while `play` runs and for `afterMs` after it.
class Recorder
{
public:
    Recorder()
    {
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=vxnull.monitor"), QStringLiteral("--raw"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                       QStringLiteral("--rate=%1").arg(kRate),
                       QStringLiteral("--latency-msec=10")});
    }
    bool started() { return m_parec.waitForStarted(5000); }
    // Waits until the recording runs (bytes arrive), so nothing played later is missed.
    bool running()
    {
        for (int waited = 0; waited < 5000; waited += 20) {
            QTest::qWait(20);
            m_data += m_parec.readAllStandardOutput();
            if (m_data.size() > kRate / 5) // a fifth of a second of silence
                return true;
        }
        return false;
    }
    Samples stop(int afterMs)
    {
        QTest::qWait(afterMs);
        m_parec.terminate();
        m_parec.waitForFinished(5000);
        m_data += m_parec.readAllStandardOutput();
        Samples out;
        for (qsizetype at = 0; at + 1 < m_data.size(); at += 2)
            out << qFromLittleEndian<qint16>(m_data.constData() + at);
        return out;
    }

private:
    QProcess m_parec;
    QByteArray m_data;
};

} // namespace

class TestPlayback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"),
                 "run under tests/playback/withpulse.sh");
    }

    void soundsPlayToTheirEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("synchronous");
        QTest::newRow("welcome") << "WELCOME.WAV" << false;
        QTest::newRow("closing, waited for") << "THANKYOU.WAV" << true;
        QTest::newRow("puzzle done") << "PUZZLEDN.WAV" << false;
        QTest::newRow("build done") << "BUILDDON.WAV" << false;
        QTest::newRow("letter click") << "LOWBEEP.WAV" << false;
    }
    void soundsPlayToTheirEnd()
    {
        QFETCH(QString, name);
        QFETCH(bool, synchronous);
        const QString file = test::binPath(name);
        const Samples original = wavSamples(file);
        QVERIFY(!original.isEmpty());
        const int threshold = peak(original) / 50;
        const double expected = heardMs(original, threshold);

        EffectSoundPlayer player;
        Recorder recorder;
        QVERIFY(recorder.started());
        QVERIFY(recorder.running());
        QElapsedTimer clock;
        clock.start();
        player.play(file, synchronous);
        // The closing sound is over when the call returns, so the program may end then.
        if (synchronous)
            QVERIFY2(clock.elapsed() >= expected, qPrintable(QString::number(clock.elapsed())));
        const double got = heardMs(recorder.stop(static_cast<int>(expected) + 600), threshold);
        qInfo("%s: %.0f ms heard of %.0f ms", qPrintable(name), got, expected);
        QVERIFY2(std::abs(got - expected) <= 15,
                 qPrintable(QStringLiteral("%1 ms heard of %2 ms").arg(got).arg(expected)));
    }

    // The sound switch: off, no event is heard, the closing sound included; on, the same
    // events are.
    void theSwitchSilencesEveryEvent_data()
    {
        QTest::addColumn<bool>("soundOn");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void theSwitchSilencesEveryEvent()
    {
        QFETCH(bool, soundOn);
        test::GuiFixture f;
        EffectSoundPlayer player;
        MainModule::Services services = f.services();
        services.sound = &player;
        MainModule m(f.appDir(), services);
        m.settings.SoundOn = soundOn;
        m.settings.WaveDir = test::binDir();
        m.settings.EventWave.fill(QStringLiteral("LOWBEEP.WAV"));
        m.settings.EventWave[1] = QStringLiteral("THANKYOU.WAV");

        Recorder recorder;
        QVERIFY(recorder.started());
        QVERIFY(recorder.running());
        for (int event = 1; event <= kSoundEvents; ++event) {
            m.PlayEventSound(event);
            QTest::qWait(200); // each click heard whole before the next cuts it
        }
        const double total = heardMs(recorder.stop(600), 50);
        if (soundOn)
            QVERIFY2(total > 1500, qPrintable(QString::number(total)));
        else
            QCOMPARE(total, 0.0);
    }
};

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"
