#include "printcommand.h"
#include "vexbook.h"

#include "storage/shippeddata.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Painting pages needs Qt Gui for its fonts, but never a display.
    std::unique_ptr<QCoreApplication> app;
    if (vx::cli::needsGui(args)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes on its own set-up (a runtime folder it had to pick, fonts it fell back
        // on) are no errors of ours: standard error carries only our one line.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    args = QCoreApplication::arguments();
    args.removeFirst();
    const int code =
        vx::cli::run(args, vx::shippedDataDir(QCoreApplication::applicationDirPath()), out, err);
    out.flush();
    err.flush();
    return code;
}
