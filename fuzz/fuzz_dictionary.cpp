// libFuzzer target: any bytes as the dictionary: every length it says it can give must come
// out, made of word characters only.

#include "core/building/dictionary.h"
#include "core/building/randomsource.h"
#include "core/building/wordlist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Result<Dictionary> loaded = Dictionary::fromBytes(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!loaded.ok())
        return 0;
    Dictionary &dictionary = loaded.value();
    RandomSource random(size);
    // Lengths it cannot give are left out: proving that costs thousands of draws, which the
    // tests do once.
    for (int length = 4; length <= 12; ++length) {
        if (!dictionary.canYield(length))
            continue;
        const Result<QByteArray> word = dictionary.DictionaryWord(length, random);
        if (!word.ok() || word->size() != length)
            std::abort();
        for (char c : word.value()) {
            if (!IsWordChar(c))
                std::abort();
        }
    }
    return 0;
}
