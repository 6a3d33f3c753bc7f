#pragma once

#include "shell/mainmodule.h"

#include <QLockFile>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx
{

class Mainform;

// What the command line asks for: `vexillograndiana [--appdir DIR] [BOOK.pbk]`.
struct StartArguments {
    QString appDir; // empty: the program's own folder
    QString book;
    QString error; // a usage error, shown instead of starting
};
StartArguments parseStartArguments(const QStringList &arguments);

// The program directory: the given folder, or the executable's. When that folder cannot be
// written (an installed copy), a per-user folder is used instead, filled with the shipped
// data on first start.
QString resolveAppDir(const QString &requested, const QString &executableDir);

// The start routine and what it creates: the module, the splash and the main window.
class Program
{
public:
    Program(const QString &appDir, MainModule::Services services);
    ~Program();

    // Shows the plain refusal box of a second instance; replaced in tests.
    std::function<void(const QString &)> plainMessage;

    // Runs the start routine. False when the program must end at once.
    bool start(const QString &book = {});

    MainModule &module() { return *m_module; }
    Mainform *mainform() const { return m_mainform; }
    // The splash window while it is up.
    QWidget *splash() const { return m_splash; }

private:
    QString m_appDir;
    QLockFile m_lock;
    std::unique_ptr<MainModule> m_module;
    QPointer<Mainform> m_mainform;
    QPointer<QWidget> m_splash;
};

} // namespace vx
