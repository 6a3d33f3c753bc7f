// Makes the data that ships beside the program: the dictionary from the system's English
// word list, the sample book's picture and the default event sounds.

#include "core/building/dictionary.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

int fail(const QString &message)
{
    QTextStream(stderr) << "vxmkdata: " << message << '\n';
    return 1;
}

// The words of the list of common words, in lower case; entries with anything but the
// letters a to z (possessives, accents) are left out.
QSet<QByteArray> readCommonWords(QFile &in)
{
    QSet<QByteArray> words;
    while (!in.atEnd()) {
        const QByteArray word = in.readLine().trimmed();
        if (!word.isEmpty() &&
            std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            words.insert(word);
    }
    return words;
}

// The word list's first line is a count; then one stem per line, "stem/FLAGS", where the
// flags are the same English suffix letters the dictionary uses. A stem is kept only when
// the list of common words holds it in lower case, which leaves out proper names,
// abbreviations and fragments. Of its flags only those are kept whose form the common list
// holds too: the suffix rules are simpler than the word list's own (TOY with S gives
// TOIES), the apostrophe forms never make a puzzle word, and prefix letters only repeat the
// stem. A stem left without flags stands alone, unless it is a Roman numeral (XXXIV is in
// the common list, but no puzzle word). So every word a draw can give is common.
int makeDictionary(const QString &source, const QString &commonSource, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(source + QStringLiteral(": ") + in.errorString());
    QFile commonFile(commonSource);
    if (!commonFile.open(QIODevice::ReadOnly))
        return fail(commonSource + QStringLiteral(": ") + commonFile.errorString());
    const QSet<QByteArray> common = readCommonWords(commonFile);
    static const QRegularExpression stem(QStringLiteral("^([a-z]*[aeiouy][a-z]*)(/[A-Za-z]*)?$"));
    static const QRegularExpression roman(
        QStringLiteral("^m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})$"));
    QByteArray out = "VEXILLOGRANDIANA DICTIONARY\r\n"; // the first line is never drawn
    int kept = 0;
    bool first = true;
    while (!in.atEnd()) {
        QByteArray line = in.readLine().trimmed();
        if (first) {
            first = false;
            continue;
        }
        // Morphological fields after a tab or space are not ours.
        const qsizetype cut = line.indexOf('\t') >= 0 ? line.indexOf('\t') : line.indexOf(' ');
        if (cut >= 0)
            line.truncate(cut);
        if (!stem.match(QString::fromLatin1(line)).hasMatch())
            continue;
        const qsizetype slash = line.indexOf('/');
        const QByteArray word = slash < 0 ? line : line.left(slash);
        if (!common.contains(word))
            continue;
        QByteArray flags;
        const QByteArray upper = word.toUpper();
        for (char flag : line.mid(slash < 0 ? line.size() : slash + 1)) {
            const QByteArray form = vx::ApplySuffix(upper, flag);
            if (form != upper && !flags.contains(flag) && common.contains(form.toLower()))
                flags.append(flag);
        }
        if (flags.isEmpty() && roman.match(QString::fromLatin1(word)).hasMatch())
            continue;
        out += word + (flags.isEmpty() ? QByteArray() : "/" + flags) + "\r\n";
        ++kept;
    }
    auto dictionary = vx::Dictionary::fromBytes(out);
    if (!dictionary.ok())
        return fail(dictionary.error().detail);
    for (int length = 4; length <= 12; ++length) {
        if (!dictionary->canYield(length))
            return fail(QStringLiteral("no word of %1 letters can be drawn").arg(length));
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        return fail(target + QStringLiteral(": ") + file.errorString());
    QTextStream(stdout) << "dictiona.ry: " << kept << " stems\n";
    return 0;
}

// A 24-bit bitmap of a waving flag on a pole: the program's own picture for the sample book.
int makePicture(const QString &target)
{
    constexpr int w = 96, h = 96;
    constexpr int rowBytes = (w * 3 + 3) / 4 * 4;
    QByteArray bmp;
    auto put32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](quint16 v) {
        bmp.append(static_cast<char>(v & 0xFF));
        bmp.append(static_cast<char>(v >> 8));
    };
    bmp.append("BM");
    put32(54 + rowBytes * h);
    put32(0);
    put32(54);
    put32(40);
    put32(w);
    put32(h);
    put16(1);
    put16(24);
    put32(0);
    put32(rowBytes * h);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int row = h - 1; row >= 0; --row) { // bottom row first
        QByteArray line;
        for (int x = 0; x < w; ++x) {
            int r = 200, g = 228, b = 246; // sky
            if (row > 80)
                r = 96, g = 168, b = 72; // grass
            if (x >= 14 && x <= 17 && row >= 8)
                r = 110, g = 80, b = 50; // pole
            const double wave = 4.0 * std::sin((x - 18) / 9.0);
            const double top = 12 + wave, bottom = 52 + wave;
            if (x > 17 && x < 84 && row >= top && row < bottom) {
                const int band = static_cast<int>((row - top) / ((bottom - top) / 3));
                const int shade = static_cast<int>(20 * std::cos((x - 18) / 9.0));
                const int colours[3][3] = {{200, 30, 45}, {250, 250, 245}, {30, 70, 160}};
                const int *c = colours[std::clamp(band, 0, 2)];
                r = std::clamp(c[0] + shade, 0, 254);
                g = std::clamp(c[1] + shade, 0, 254);
                b = std::clamp(c[2] + shade, 0, 254);
            }
            line.append(static_cast<char>(b));
            line.append(static_cast<char>(g));
            line.append(static_cast<char>(r));
        }
        line.append(QByteArray(rowBytes - line.size(), '\0'));
        bmp += line;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bmp) != bmp.size() || !file.commit())
        return fail(target + QStringLiteral(": ") + file.errorString());
    return 0;
}

// ---- the default event sounds ------------------------------------------------------------

constexpr int kSampleRate = 22050;

// One struck note: a sine with a little of its second and third harmonics for a bell-like
// colour, a raised-cosine attack, an exponential decay and a raised-cosine release that
// brings it to exactly zero at its end, so no note starts or stops with a click.
struct Note {
    double start;             // seconds
    double hz;                // pitch
    double length;            // seconds, release included
    double level;             // peak level before mixing, 0..1
    double decay;             // seconds for the level to fall to 1/e
    double brightness = 0.25; // share of the overtones
};

void addNote(std::vector<double> &mix, const Note &n)
{
    constexpr double pi = 3.14159265358979323846;
    const double attack = 0.008, release = std::min(0.06, n.length / 3);
    const auto first = static_cast<size_t>(n.start * kSampleRate);
    const auto count = static_cast<size_t>(n.length * kSampleRate);
    if (mix.size() < first + count)
        mix.resize(first + count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        double envelope = n.level * std::exp(-t / n.decay);
        if (t < attack)
            envelope *= 0.5 - 0.5 * std::cos(pi * t / attack);
        const double left = n.length - t;
        if (left < release)
            envelope *= 0.5 - 0.5 * std::cos(pi * std::max(0.0, left) / release);
        const double w = 2 * pi * n.hz * t;
        const double tone = (1 - n.brightness) * std::sin(w) +
                            n.brightness * (0.7 * std::sin(2 * w) + 0.3 * std::sin(3 * w));
        mix[first + i] += envelope * tone;
    }
}

// Mixes the notes, scales the loudest moment to `peak` of full scale and wraps the samples
// as a 16-bit mono PCM WAV file.
QByteArray wavFile(const std::vector<Note> &notes, double peak)
{
    std::vector<double> mix;
    for (const Note &n : notes)
        addNote(mix, n);
    double loudest = 0;
    for (double v : mix)
        loudest = std::max(loudest, std::abs(v));
    const double scale = loudest > 0 ? peak * 32767 / loudest : 0;

    QByteArray out;
    auto put32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](quint16 v) {
        out.append(static_cast<char>(v & 0xFF));
        out.append(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<quint32>(mix.size() * 2);
    out.append("RIFF");
    put32(36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kSampleRate);
    put32(kSampleRate * 2); // bytes a second
    put16(2);               // bytes a sample
    put16(16);              // bits a sample
    out.append("data");
    put32(dataBytes);
    for (double v : mix)
        put16(static_cast<quint16>(static_cast<qint16>(std::lround(v * scale))));
    return out;
}

// The five sounds a new configuration names: short and friendly, so that the letter click
// in particular never gets in the way of quick play.
int makeSounds(const QString &folder)
{
    const double C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880.0, C6 = 1046.5, D5 = 587.33,
                 E6 = 1318.5;
    const struct {
        const char *name;
        std::vector<Note> notes;
        double peak;
    } sounds[] = {
        // Program start: a rising chime of three notes that ring into each other.
        {"WELCOME.WAV",
         {{0.00, C5, 0.70, 1.0, 0.35}, {0.16, E5, 0.70, 1.0, 0.35}, {0.32, G5, 0.90, 1.0, 0.40}},
         0.55},
        // Program end: the same colour falling, fifth to root.
        {"THANKYOU.WAV", {{0.00, G5, 0.55, 1.0, 0.30}, {0.22, C5, 0.80, 1.0, 0.40}}, 0.55},
        // Puzzle solved: a quick, bright arpeggio up to the octave and its third.
        {"PUZZLEDN.WAV",
         {{0.00, C5, 0.45, 0.9, 0.25, 0.35},
          {0.09, E5, 0.45, 0.9, 0.25, 0.35},
          {0.18, G5, 0.45, 0.9, 0.25, 0.35},
          {0.27, C6, 0.50, 0.9, 0.25, 0.35},
          {0.36, E6, 0.85, 1.0, 0.35, 0.30}},
         0.55},
        // Puzzle stored: a plain two-note "done", up a fifth.
        {"BUILDDON.WAV", {{0.00, D5, 0.30, 1.0, 0.20}, {0.14, A5, 0.55, 1.0, 0.28}}, 0.5},
        // A letter pressed: a soft, short low tick that can repeat quickly without tiring.
        {"LOWBEEP.WAV", {{0.00, 262.0, 0.09, 1.0, 0.05, 0.10}}, 0.3},
    };
    for (const auto &sound : sounds) {
        const QByteArray wav = wavFile(sound.notes, sound.peak);
        const QString target = folder + u'/' + QLatin1String(sound.name);
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.commit())
            return fail(target + QStringLiteral(": ") + file.errorString());
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args[1] == QLatin1String("dictionary"))
        return makeDictionary(args[2], args[3], args[4]);
    if (args.size() == 3 && args[1] == QLatin1String("picture"))
        return makePicture(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("sounds"))
        return makeSounds(args[2]);
    return fail(QStringLiteral(
        "usage: vxmkdata dictionary WORDLIST COMMONWORDS OUT | picture OUT.bmp | sounds FOLDER"));
}
