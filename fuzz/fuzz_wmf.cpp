// libFuzzer target: any bytes as a Windows metafile picture, painted by the program's own
// renderer on a small image.

#include "paint/wmfrenderer.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text records need fonts, and fonts need an application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QImage image = vx::WmfRenderer::render(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), 256);
    if (!image.isNull() && (image.width() > 256 || image.height() > 256))
        std::abort();
    return 0;
}
