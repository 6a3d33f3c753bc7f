#include "printcommand.h"

#include <QGuiApplication>
#include <QHashSeed>
#include <QTextStream>

#include <cstdio>

// The print module's entry point, which vexbook looks up by name when it loads the module
// for print (runPrintModule). argv is vexbook's own, "print" in argv[1].
extern "C" Q_DECL_EXPORT int vexbook_print_main(int argc, char **argv)
{
    // Painting pages needs Qt Gui for its fonts, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on its own set-up (a runtime folder it had to pick, fonts it fell back on)
    // are no errors of ours: standard error carries only our one line.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // Fonts are embedded in the order of Qt's hash tables: with a fixed seed the same book
    // prints to the same bytes run after run.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(2);
    const int code = vx::cli::runPrint(args, out, err);
    out.flush();
    err.flush();
    return code;
}
