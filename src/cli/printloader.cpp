/*
 * Hands the print command to a separately loaded library so that the main program never needs Qt
 * Gui itself. It looks in the program's own folder, then at a path relative to it built from
 * VX_PRINT_FROM_BIN, and opens each existing candidate in turn with dlopen. The first one that
 * exports vexbook_print_main receives argc and argv unchanged. If none does, one line on standard
 * error gives the last reason, and the run fails.
 */
#include "vexbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace vx::cli
{
namespace
{

constexpr const char *kModule = "vexbook-print.so";

// The folder of the running program, links resolved, without a QCoreApplication: the
// module makes its own application object.
QString programFolder(const char *argv0)
{
    char self[PATH_MAX];
    // readlink writes no terminating zero, so n alone bounds the path. If the link cannot be read,
    // argv[0] is used instead, and a relative one resolves against the current folder.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const QString path = n > 0 ? QString::fromLocal8Bit(self, n) : QString::fromLocal8Bit(argv0);
    return QFileInfo(path).absolutePath();
}

} // namespace

int runPrintModule(int argc, char **argv)
{
    const QDir folder(programFolder(argv[0]));
    const QString places[] = {
        folder.filePath(QLatin1String(kModule)),
        QDir::cleanPath(
            folder.filePath(QStringLiteral(VX_PRINT_FROM_BIN "/") + QLatin1String(kModule))),
    };
    QString why = QStringLiteral("its module %1 is not installed").arg(QLatin1String(kModule));
    for (const QString &place : places) {
        if (!QFile::exists(place))
            continue;
        void *module = ::dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL);
        const auto entry =
            module ? reinterpret_cast<int (*)(int, char **)>(::dlsym(module, "vexbook_print_main"))
                   : nullptr;
        if (entry)
            return entry(argc, argv);
        // Reports whichever of dlopen or dlsym failed. A later candidate overwrites the reason, so
        // only the last one reaches the user.
        why = QString::fromLocal8Bit(::dlerror());
    }
    std::fprintf(stderr, "vexbook: print cannot start: %s\n", qPrintable(why));
    return ExitFailed;
}

} // namespace vx::cli
