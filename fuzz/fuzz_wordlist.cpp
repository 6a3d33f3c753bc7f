// libFuzzer target: any bytes as a word file or a text file, decoded from its encoding and
// cut into the words of a puzzle, and each line judged as a typed word. Every word kept must
// be one a grid can hold.

#include "core/building/wordlist.h"
#include "core/storage/codepage.h"

#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the grid: sides 8 to 25, as the builders allow.
    const int width = 8 + data[0] % 18;
    const int height = 8 + (data[0] / 18) % 18;
    const QByteArray file(reinterpret_cast<const char *>(data + 1),
                          static_cast<qsizetype>(size - 1));
    const Result<QByteArray> text = decodeTextFile(file);
    if (!text.ok())
        return 0;
    const QList<QByteArray> words = ParseTextWords(text.value(), width, height);
    QSet<QByteArray> seen;
    for (const QByteArray &w : words) {
        if (w.size() < 3 || (w.size() >= width && w.size() >= height) || seen.contains(w) ||
            ansiUpper(w) != w)
            std::abort();
        // Upper case may leave the word characters (y-diaeresis becomes code 159), but never
        // gives what a record cannot store in a word.
        for (char c : w) {
            const auto b = static_cast<unsigned char>(c);
            if (b <= 32 || b == 127 || b == 255 || c == '|')
                std::abort();
        }
        seen.insert(w);
    }
    QList<QByteArray> accepted;
    for (QByteArray line : text->split('\n')) {
        if (CheckTypedWord(line, accepted, width, height) == TypedWordVerdict::Accept)
            accepted << line;
        if (accepted.size() > 300)
            break;
    }
    return 0;
}
