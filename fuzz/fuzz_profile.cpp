// libFuzzer target: any bytes as the profile file kv20.ini: every key the program reads is
// looked up, and a key written into the text must read back as written.

#include "core/storage/codepage.h"
#include "core/storage/profile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    static const char *const keys[][2] = {{"Paths", "PBKPath"},      {"Options", "Circling Method"},
                                          {"Sound", "On/Off"},       {"Timer", "Timer Amount"},
                                          {"Desktop", "Form State"}, {"Build", "Puzzle Width"}};
    QByteArray value;
    for (const auto &key : keys)
        (void)Profile::valueIn(text, key[0], key[1], &value);

    // A plain value (no line break, nothing for the trimming to take) survives a write.
    const QByteArray written = "C:\\BOOKS\\" + text.left(40).toHex();
    const std::optional<QByteArray> after = Profile::withValue(text, "Paths", "PBKPath", written);
    if (after) {
        QByteArray read;
        if (!Profile::valueIn(*after, "Paths", "PBKPath", &read) || read != written)
            std::abort();
    }
    return 0;
}
