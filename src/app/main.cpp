// vexillograndiana: the window program.

#include "core/storage/programdir.h"
#include "core/storage/shippeddata.h"
#include "gui/platform/helpwindow.h"
#include "gui/platform/systemservices.h"
#include "gui/platform/termination.h"
#include "gui/platform/toolbaricons.h"
#include "gui/platform/translations.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/shell/windowdialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexillograndiana"));
    QApplication::setOrganizationName(QStringLiteral("Vexillograndiana"));
    // Ties the windows to the menu entry, so desktops show its icon and name for them.
    QApplication::setDesktopFileName(QStringLiteral("vexillograndiana"));
    vx::installTranslations(app, QLocale::system().uiLanguages());
    // An installed copy shows the icon of its menu entry; a build tree draws its own.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("vexillograndiana"), QIcon(vx::programPicture(64))));

    const vx::StartArguments args = vx::parseStartArguments(QApplication::arguments());
    if (!args.error.isEmpty()) {
        QMessageBox::critical(
            nullptr, QCoreApplication::translate("vx::Main", "Vexillograndiana!"),
            QCoreApplication::translate("vx::Main",
                                        "%1\n\nusage: vexillograndiana [--appdir DIR] [BOOK.pbk]")
                .arg(args.error));
        return 2;
    }
    const QString executableDir = QApplication::applicationDirPath();
    const vx::ProgramDir dir =
        vx::resolveAppDir(args.appDir, executableDir, vx::installedDataDir(executableDir));
    if (!dir.error.isEmpty()) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("vx::Main", "Vexillograndiana!"),
                              dir.error);
        return 1;
    }

    vx::SystemClock clock;
    vx::EffectSoundPlayer sound;
    vx::WindowDialogs dialogs;
    vx::HelpWindowHost help(QDir(dir.sharedDir).filePath(QStringLiteral("help")));
    vx::Program program(dir, {&dialogs, &sound, &clock, &help});
    dialogs.setModule(&program.module());
    // A desktop logging out (or a `kill`) ends the program as Exit does: no question is
    // asked, whatever dialog is open, and no book is written. That holds from the start: a
    // request while the start-up's dialogs are up (the puzzle chooser) ends their loops, and
    // the program ends once the start has unwound.
    bool terminated = false;
    vx::onTerminationRequest(&app, [&program, &terminated] {
        terminated = true;
        if (vx::Mainform *mainform = program.mainform())
            mainform->PuzzleEnd_Click();
        else
            QApplication::exit(0);
    });
    if (!program.start(args.book) || terminated)
        return 0;
    QObject::connect(program.mainform(), &vx::Mainform::shutDown, &app, &QApplication::quit);
    return app.exec();
}
