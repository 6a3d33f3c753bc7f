// Makes the data that ships beside the program: the dictionary from the system's English
// word list, and the sample book's picture.

#include "build/dictionary.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace
{

int fail(const QString &message)
{
    QTextStream(stderr) << "vxmkdata: " << message << '\n';
    return 1;
}

// The word list's first line is a count; then one stem per line, "stem/FLAGS", where the
// flags are the same English suffix letters the dictionary uses. Lower-case, letter-only
// stems with a vowel are kept: proper names and abbreviations would make odd puzzle words.
int makeDictionary(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(source + QStringLiteral(": ") + in.errorString());
    static const QRegularExpression stem(QStringLiteral("^([a-z]*[aeiouy][a-z]*)(/[A-Za-z]*)?$"));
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
        out += line + "\r\n";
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("dictionary"))
        return makeDictionary(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("picture"))
        return makePicture(args[2]);
    return fail(QStringLiteral("usage: vxmkdata dictionary WORDLIST OUT | picture OUT.bmp"));
}
