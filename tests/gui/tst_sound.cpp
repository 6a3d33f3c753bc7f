/*
 * Tests the program's event sounds: which file each event plays and whether the play blocks, how
 * the settings name that file, the format of the shipped WAV files, and the EffectSoundPlayer
 * helpers that measure a wave and append silence to it. Event tests build a MainModule on a
 * GuiFixture whose recording sound collects every play request in order, so no audio is needed.
 * Format tests read the shipped files' bytes straight from the binary folder and check the
 * canonical 44-byte header field by field.
 */
#include "bookfixture.h"
#include "core/storage/settings.h"
#include "gui/platform/systemservices.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace vx;

namespace
{

// Every file-based test reads the shipped sounds from this folder, fixed once when the test binary
// starts.
const QString kBin = test::binDir();

// The plays an event raised: "file|sync" or "file|async", in order.
QStringList playsOf(const test::RecordingSound &sound)
{
    QStringList out;
    for (const auto &p : sound.played)
        out << p.file + (p.synchronous ? QStringLiteral("|sync") : QStringLiteral("|async"));
    return out;
}

// Reads one little-endian signed 16-bit sample at a byte offset; the caller keeps offset + 1
// inside the array.
qint16 sampleAt(const QByteArray &wav, qsizetype offset)
{
    return qFromLittleEndian<qint16>(wav.constData() + offset);
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows its namesake
// fetches.
class TestSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eventSounds_data()
    {
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QString>("waveDir");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("event");
        QTest::addColumn<QStringList>("expected");

        const QString dir = QStringLiteral("/waves");
        // With sound off nothing plays, not even event 2, the only event played synchronously.
        QTest::newRow("off: load") << false << dir << "WELCOME.WAV" << 1 << QStringList();
        QTest::newRow("off: even unload") << false << dir << "THANKYOU.WAV" << 2 << QStringList();
        QTest::newRow("unload waits")
            << true << dir << "THANKYOU.WAV" << 2 << QStringList{"/waves/THANKYOU.WAV|sync"};
        QTest::newRow("bare name")
            << true << dir << "A.WAV" << 3 << QStringList{"/waves/A.WAV|async"};
        // Trailing spaces are trimmed from both the folder and the name, so "/waves   " still
        // gives "/waves/A.WAV".
        QTest::newRow("wave dir padded") << true << "/waves   "
                                         << "A.WAV" << 4 << QStringList{"/waves/A.WAV|async"};
        QTest::newRow("name padded")
            << true << dir << "A.WAV    " << 5 << QStringList{"/waves/A.WAV|async"};
        // A name that carries its own path ignores the sound folder, and backslashes come out as
        // slashes.
        QTest::newRow("backslash path")
            << true << dir << "C:\\SOUNDS\\A.WAV" << 6 << QStringList{"C:/SOUNDS/A.WAV|async"};
        QTest::newRow("slash path") << true << dir << "/usr/share/sounds/a b.wav" << 7
                                    << QStringList{"/usr/share/sounds/a b.wav|async"};
        // The separator is added even to an empty folder, giving "/A.WAV".
        QTest::newRow("empty wave dir") << true << ""
                                        << "A.WAV" << 8 << QStringList{"/A.WAV|async"};
        // A name that is blank after trimming plays nothing.
        QTest::newRow("only spaces") << true << dir << "     " << 1 << QStringList();
        QTest::newRow("empty name") << true << dir << "" << 3 << QStringList();
        // Events 0, 9 and -1 lie outside the table; the test fills every slot with the name, so an
        // empty result cannot come from a missing name.
        QTest::newRow("event 0") << true << dir << "A.WAV" << 0 << QStringList();
        QTest::newRow("event 9") << true << dir << "A.WAV" << 9 << QStringList();
        QTest::newRow("event -1") << true << dir << "A.WAV" << -1 << QStringList();
    }

    // One event's name is set (every event's, for the events outside the table) and the
    // event is raised once.
    void eventSounds()
    {
        QFETCH(bool, soundOn);
        QFETCH(QString, waveDir);
        QFETCH(QString, name);
        QFETCH(int, event);
        QFETCH(QStringList, expected);

        test::GuiFixture f;
        MainModule m(f.appDir(), f.services());
        m.settings.SoundOn = soundOn;
        m.settings.WaveDir = waveDir;
        // Events count from 1, so the slot index is event - 1; any other event would index past
        // the array, hence the fill.
        if (event >= 1 && event <= kSoundEvents)
            m.settings.EventWave[static_cast<size_t>(event - 1)] = name;
        else
            m.settings.EventWave.fill(name);
        m.PlayEventSound(event);
        QCOMPARE(playsOf(f.sound), expected);
    }

    void onlyTheClosingSoundWaits()
    {
        test::GuiFixture f;
        MainModule m(f.appDir(), f.services());
        m.settings.WaveDir = QStringLiteral("/w");
        QStringList expected;
        for (int event = 1; event <= kSoundEvents; ++event) {
            const QString name = QStringLiteral("E%1.WAV").arg(event);
            m.settings.EventWave[static_cast<size_t>(event - 1)] = name;
            // Names E1.WAV, E2.WAV and so on make each play traceable; only event 2 is expected as
            // "|sync".
            expected << QStringLiteral("/w/") + name + (event == 2 ? "|sync" : "|async");
        }
        for (int event = 1; event <= kSoundEvents; ++event)
            m.PlayEventSound(event);
        QCOMPARE(playsOf(f.sound), expected);
    }

    // The profile holds fixed fields of 64 characters: a longer name is cut when read.
    void longNameIsCutWhenLoaded()
    {
        test::GuiFixture f;
        MainModule m(f.appDir(), f.services());
        // 60 S's and ten digits make 70 characters; reading keeps 64, so the expected name ends
        // "1234".
        const QString name = QString(60, u'S') + QStringLiteral("1234567890");
        QCOMPARE(name.size(), 70);
        // The "Word Find" key is the sound that event 3 plays, as the expected play below shows.
        QVERIFY(WriteText(m.profile, "Sound", "Word Find", name));
        QVERIFY(WriteText(m.profile, "Paths", "WAVPath", QStringLiteral("/w")));
        m.settings = LoadSettings(m.profile);
        m.PlayEventSound(3);
        QCOMPARE(playsOf(f.sound),
                 QStringList{QStringLiteral("/w/") + QString(60, u'S') + "1234|async"});
    }

    // The shipped sounds: proper 16-bit mono PCM at 22050 Hz, audible, short, and starting
    // and ending at silence so that they do not click.
    void shippedSounds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("maxSeconds");
        QTest::newRow("welcome") << "WELCOME.WAV" << 1.5;
        QTest::newRow("thank you") << "THANKYOU.WAV" << 1.5;
        QTest::newRow("puzzle done") << "PUZZLEDN.WAV" << 1.5;
        QTest::newRow("build done") << "BUILDDON.WAV" << 1.5;
        QTest::newRow("low beep") << "LOWBEEP.WAV" << 0.15;
    }

    void shippedSounds()
    {
        QFETCH(QString, name);
        QFETCH(double, maxSeconds);
        QFile file(kBin + u'/' + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray wav = file.readAll();
        // Canonical layout: "RIFF" and size at 0, "WAVEfmt " at 8, format fields from 20, "data"
        // at 36 and its size at 40, samples from 44.
        QVERIFY(wav.size() > 44);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The RIFF size counts every byte after the first 8.
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 20), quint16(1)); // PCM
        QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 22), quint16(1)); // mono
        // Offset 24 holds the sample rate and offset 34 the bits per sample.
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 24), quint32(22050));
        QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        const quint32 dataBytes = qFromLittleEndian<quint32>(wav.constData() + 40);
        // The data chunk must run exactly to the end of the file, so no chunk follows it.
        QCOMPARE(qsizetype(dataBytes), wav.size() - 44);

        const double seconds = EffectSoundPlayer::wavSeconds(file.fileName());
        // 22050 Hz times 2 bytes per mono sample is 44100 bytes a second; 33075 data bytes would
        // give 0.75 s.
        QCOMPARE(seconds, dataBytes / 44100.0);
        QVERIFY(seconds > 0.05);
        QVERIFY2(seconds <= maxSeconds, qPrintable(QString::number(seconds)));

        int loudest = 0;
        // Steps over each 16-bit sample; at + 1 < size keeps a stray last byte out.
        for (qsizetype at = 44; at + 1 < wav.size(); at += 2)
            loudest = std::max(loudest, std::abs(int(sampleAt(wav, at))));
        QVERIFY2(loudest > 3000, "audible");
        // A peak of 32767, the largest qint16, or -32768 (whose absolute value is 32768) means the
        // waveform was clipped.
        QVERIFY2(loudest < 32767, "not clipped");
        // First and last samples near zero mean the sound starts and stops without a click.
        QVERIFY(std::abs(sampleAt(wav, 44)) < 200);
        QVERIFY(std::abs(sampleAt(wav, wav.size() - 2)) < 200);
    }

    void notAWave_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        const QByteArray real = test::readAll(kBin + QStringLiteral("/BUILDDON.WAV"));
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("text") << QByteArray("This is not a sound.\r\n");
        // 30 bytes stops inside the format fields; 36 ends just before the data chunk header.
        QTest::newRow("cut in the header") << real.left(30);
        QTest::newRow("cut before data") << real.left(36);
        QByteArray noRate = real.left(44);
        // Offset 28 is the byte rate; a zero there must still give no length.
        qToLittleEndian<quint32>(0, noRate.data() + 28);
        QTest::newRow("no byte rate") << noRate + real.mid(44);
    }

    // Files that cannot be played have no length, and waiting for one returns at once.
    void notAWave()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("X.WAV"));
        // The empty row writes nothing, so the path does not exist.
        if (!bytes.isEmpty())
            test::writeAll(path, bytes);
        QCOMPARE(EffectSoundPlayer::wavSeconds(path), 0.0);
        EffectSoundPlayer player;
        QElapsedTimer clock;
        clock.start();
        // A synchronous play of an unplayable file must not wait for a length it does not have.
        player.play(path, true);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // The copy a sound is played from: the same sound, then silence as the format spells it
    // (the middle value for unsigned 8-bit samples), in whole sample frames; chunks a
    // player does not need are left out and a header that claims too much is believed no
    // further than the file goes.
    void silenceAfterASound_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QByteArray>("sound");
        QTest::addColumn<QByteArray>("extraChunk"); // before the sound
        QTest::addColumn<int>("claimed");           // the data chunk's stated size, -1 true
        QTest::addColumn<char>("silence");
        QTest::newRow("16-bit mono")
            << 1 << 16 << QByteArray("\x10\x20\x30\x40", 4) << QByteArray() << -1 << '\0';
        // For 8-bit mono a frame is 1 byte: 3 bytes plus 2000 silent ones make 2003, an odd size
        // that needs one pad byte.
        QTest::newRow("8-bit mono, odd length")
            << 1 << 8 << QByteArray("\x90\x70\x85") << QByteArray() << -1 << char(0x80);
        // The LIST chunk is 12 bytes (id, size 3, "abc", pad byte); the output puts data right
        // after the format, so the chunk is dropped.
        QTest::newRow("16-bit stereo after a list chunk")
            << 2 << 16 << QByteArray(8, '\x11') << QByteArray("LIST\x03\0\0\0abc\0", 12) << -1
            << '\0';
        // Only 6 sound bytes exist although 1000 are claimed; the copy holds those 6 plus the
        // silence.
        QTest::newRow("header claims more")
            << 1 << 16 << QByteArray(6, '\x22') << QByteArray() << 1000 << '\0';
    }
    void silenceAfterASound()
    {
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(QByteArray, sound);
        QFETCH(QByteArray, extraChunk);
        QFETCH(int, claimed);
        QFETCH(char, silence);
        const int rate = 8000;
        // Bytes per frame: 16-bit stereo is 2 × 16 / 8 = 4.
        const int frame = channels * bits / 8;
        auto u16 = [](int v) {
            QByteArray b(2, '\0');
            qToLittleEndian<quint16>(quint16(v), b.data());
            return b;
        };
        auto u32 = [](qint64 v) {
            QByteArray b(4, '\0');
            qToLittleEndian<quint32>(quint32(v), b.data());
            return b;
        };
        // Format tag, channels, rate, byte rate, block align, bits: 16 bytes in all.
        const QByteArray format =
            u16(1) + u16(channels) + u32(rate) + u32(rate * frame) + u16(frame) + u16(bits);
        QByteArray body = "WAVEfmt " + u32(format.size()) + format + extraChunk + "data" +
                          u32(claimed < 0 ? sound.size() : claimed) + sound;
        const QByteArray wav = "RIFF" + u32(body.size()) + body;

        const QByteArray padded = EffectSoundPlayer::withSilenceAfter(wav, 250);
        // A quarter of a second's bytes: 16-bit stereo gives 8000 × 4 / 4 = 8000 bytes, 2000 whole
        // frames.
        const qint64 added = qint64(rate) * frame / 4; // 250 ms, whole frames
        QCOMPARE(padded.left(4), QByteArray("RIFF"));
        QCOMPARE(qFromLittleEndian<quint32>(padded.constData() + 4), quint32(padded.size() - 8));
        QCOMPARE(padded.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(padded.mid(20, format.size()), format);
        // With a 16-byte format, dataAt is 36, the canonical position.
        const qsizetype dataAt = 20 + format.size();
        QCOMPARE(padded.mid(dataAt, 4), QByteArray("data"));
        const qint64 dataBytes = qFromLittleEndian<quint32>(padded.constData() + dataAt + 4);
        QCOMPARE(dataBytes, sound.size() + added);
        QCOMPARE(padded.mid(dataAt + 8, sound.size()), sound);
        // Every appended byte must be the format's silence value.
        QCOMPARE(padded.mid(dataAt + 8 + sound.size(), added), QByteArray(added, silence));
        // A chunk of odd length is followed by one pad byte.
        QCOMPARE(padded.size(), dataAt + 8 + dataBytes + (dataBytes & 1));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("padded.wav"));
        test::writeAll(path, padded);
        // The length counts the appended silence: data bytes over the byte rate.
        QCOMPARE(EffectSoundPlayer::wavSeconds(path),
                 double(sound.size() + added) / (rate * frame));
        // A header cut at 30 bytes yields an empty copy instead of a guess.
        QVERIFY(EffectSoundPlayer::withSilenceAfter(wav.left(30), 250).isEmpty());
    }

    // With or without a sound card, the closing sound lets the program end: a synchronous
    // play returns within the sound's length and its guard margin.
    void synchronousPlayReturns()
    {
        EffectSoundPlayer player;
        QElapsedTimer clock;
        clock.start();
        player.play(kBin + QStringLiteral("/THANKYOU.WAV"), true);
        // THANKYOU.WAV is at most 1.5 s, so 5 s covers the sound and its guard margin, with or
        // without a sound card.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        clock.restart();
        // An asynchronous play returns at once, whatever the sound's length.
        player.play(kBin + QStringLiteral("/LOWBEEP.WAV"), false);
        QVERIFY(clock.elapsed() < 1000);
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
