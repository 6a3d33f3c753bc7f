#pragma once

#include "gui/shell/bookhandover.h"
#include "gui/state/mainmodule.h"

#include <QLockFile>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx
{

class Mainform;

// What the command line asks for: `vexillograndiana [--appdir DIR] [BOOK.pbk]`. The book
// may also come as a file:// URL, as file managers hand it over.
struct StartArguments {
    QString appDir; // empty: the program's own folder
    QString book;   // an absolute path
    QString error;  // a usage error, shown instead of starting
};
StartArguments parseStartArguments(const QStringList &arguments);

// The start routine and what it creates: the module, the splash and the main window.
class Program
{
public:
    Program(const ProgramDir &dir, MainModule::Services services);
    // Everything in the one folder `appDir`.
    Program(const QString &appDir, MainModule::Services services);
    ~Program();

    // Shows the plain refusal box of a second instance; replaced in tests.
    std::function<void(const QString &)> plainMessage;

    // Runs the start routine. False when the program must end at once: a second start
    // hands its book to the instance that runs, or is refused when it has none.
    bool start(const QString &book = {});

    MainModule &module() { return *m_module; }
    Mainform *mainform() const { return m_mainform; }
    // The splash window while it is up.
    QWidget *splash() const { return m_splash; }

private:
    QString m_appDir;
    QString m_notice; // a problem with the folders, told once the settings are loaded
    QLockFile m_lock;
    std::unique_ptr<MainModule> m_module;
    std::unique_ptr<BookHandover> m_handover;
    QPointer<Mainform> m_mainform;
    QPointer<QWidget> m_splash;
};

} // namespace vx
