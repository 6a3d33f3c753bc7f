// libFuzzer target: any bytes as a picture archive cut out of a record. Only a plain file name
// of bounded size may come out; and small inputs, packed as a picture, unpack to themselves.

#include "core/storage/bookfile.h"
#include "core/storage/picturearchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Result<UnpackedPicture> picture = UnpackPictureData(bytes);
    if (picture.ok()) {
        const QString &name = picture->name;
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
            name == QLatin1String("..") || picture->data.size() > kMaxPictureSize)
            std::abort();
    }
    if (size <= 256) {
        const Result<QByteArray> packed = PackPictureData(bytes, QStringLiteral("pic.bmp"));
        if (packed.ok()) {
            const Result<UnpackedPicture> back = UnpackPictureData(packed.value());
            if (!back.ok() || back->data != bytes || breaksSeparator(packed.value()))
                std::abort();
        }
    }
    return 0;
}
