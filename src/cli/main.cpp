#include "vexbook.h"

#include "storage/shippeddata.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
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
