#include "vexbook.h"

#include "core/storage/shippeddata.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

int main(int argc, char *argv[])
{
    // print paints pages, which needs Qt Gui: its module brings it along, so every other
    // command starts without loading it.
    if (argc > 1 && std::strcmp(argv[1], "print") == 0)
        return vx::cli::runPrintModule(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const int code =
        vx::cli::run(args, vx::shippedDataDir(QCoreApplication::applicationDirPath()), out, err);
    out.flush();
    err.flush();
    return code;
}
