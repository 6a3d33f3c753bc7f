// vexillograndiana: the window program.

#include "platform/helpwindow.h"
#include "platform/systemservices.h"
#include "platform/termination.h"
#include "platform/toolbaricons.h"
#include "platform/windowdialogs.h"
#include "shell/mainform.h"
#include "shell/program.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexillograndiana"));
    QApplication::setOrganizationName(QStringLiteral("Vexillograndiana"));
    QApplication::setWindowIcon(QIcon(vx::programPicture(64)));

    const vx::StartArguments args = vx::parseStartArguments(QApplication::arguments());
    if (!args.error.isEmpty()) {
        QMessageBox::critical(
            nullptr, QStringLiteral("Vexillograndiana!"),
            args.error + QStringLiteral("\n\nusage: vexillograndiana [--appdir DIR] [BOOK.pbk]"));
        return 2;
    }
    const QString appDir = vx::resolveAppDir(args.appDir, QApplication::applicationDirPath());

    vx::SystemClock clock;
    vx::EffectSoundPlayer sound;
    vx::WindowDialogs dialogs;
    vx::HelpWindowHost help(QDir(appDir).filePath(QStringLiteral("help")));
    vx::Program program(appDir, {&dialogs, &sound, &clock, &help});
    dialogs.setModule(&program.module());
    if (!program.start(args.book))
        return 0;
    QObject::connect(program.mainform(), &vx::Mainform::shutDown, &app, &QApplication::quit);
    vx::closeOnTerminationRequest(program.mainform());
    return app.exec();
}
