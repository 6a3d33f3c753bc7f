/*
 * Parses the command line and runs the start routine. start() claims a lock file in the program
 * folder, passes a book to an instance that already holds the lock, seeds the random generator,
 * creates or loads the profile and repairs the book and sound folders, then shows the splash and
 * builds the main window. Program owns the module, the lock and the handover, and mainform() and
 * splash() stay null until start() has run.
 */
#include "program.h"

#include "core/storage/profile.h"
#include "core/storage/settings.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/splashwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

namespace vx
{

// Index 0 is skipped as the program's own name. Arguments are read in order, and the first bad one
// ends parsing with error set and the fields read so far kept.
StartArguments parseStartArguments(const QStringList &arguments)
{
    StartArguments out;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // The next argument is taken as the folder even if it starts with a dash.
        if (a == QLatin1String("--appdir")) {
            if (i + 1 >= arguments.size()) {
                out.error = QCoreApplication::translate("vx::Program", "--appdir needs a folder");
                return out;
            }
            out.appDir = arguments[++i];
        } else if (a.startsWith(QLatin1String("--appdir="))) {
            // Drops the 9 characters of "--appdir=", so "--appdir=/srv/vx" gives "/srv/vx".
            out.appDir = a.mid(9);
        } else if (a.startsWith(QLatin1String("-")) && a.size() > 1) {
            out.error = QCoreApplication::translate("vx::Program", "unknown option %1").arg(a);
            return out;
        } else if (out.book.isEmpty()) {
            QString path = a;
            if (a.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ||
                a.contains(QLatin1String("://"))) {
                QUrl url(a);
                const bool local = url.isLocalFile() && (url.host().isEmpty() ||
                                                         url.host() == QLatin1String("localhost"));
                if (!local) {
                    out.error =
                        QCoreApplication::translate("vx::Program", "%1 is not a local file").arg(a);
                    return out;
                }
                url.setHost(QString());
                path = url.toLocalFile();
            }
            // A relative name is made absolute against the current working folder.
            out.book = QFileInfo(path).absoluteFilePath();
        } else {
            out.error =
                QCoreApplication::translate("vx::Program", "only one puzzle book can be opened");
            return out;
        }
    }
    return out;
}

Program::Program(const QString &appDir, MainModule::Services services)
    : Program(ProgramDir::oneFolder(appDir), services)
{
}

Program::Program(const ProgramDir &dir, MainModule::Services services)
    : m_appDir(dir.path)
    , m_notice(dir.notice)
    , m_lock(QDir(dir.path).filePath(QStringLiteral("vexillograndiana.lock")))
    , m_module(std::make_unique<MainModule>(dir, services))
{
    // The default refusal box has no icon and only an OK button.
    plainMessage = [](const QString &text) {
        QMessageBox box(QMessageBox::NoIcon, MainModule::kTitle, text, QMessageBox::Ok);
        box.exec();
    };
}

// A QPointer turns null once its window is destroyed (the splash deletes itself on close), so
// these deletes are then no-ops.
Program::~Program()
{
    delete m_splash.data();
    delete m_mainform.data();
}

bool Program::start(const QString &book)
{
    MainModule &m = *m_module;
    // A 16-bit Windows with 32-bit extensions (Win32s) cannot run the program; none of the
    // platforms it builds on is one, so there is nothing to refuse here. The program's title
    // is not made the application's display name: window systems would append it to every
    // caption.

    m_lock.setStaleLockTime(0);
    // tryLock(0) does not wait. When another instance holds the lock, a given book is passed to it
    // and this start ends quietly; the refusal is shown only when there is no book or the handover
    // fails.
    if (!m_lock.tryLock(0)) {
        if (!book.isEmpty() && BookHandover::send(m_appDir, book))
            return false;
        plainMessage(QCoreApplication::translate("vx::Program",
                                                 "You are already running Vexillograndiana!"));
        return false;
    }
    // The handover starts listening only after this instance holds the lock.
    m_handover = std::make_unique<BookHandover>(m);
    m_handover->listen(m_appDir);

    m.random.seed(static_cast<quint64>(m.clock().now().toMSecsSinceEpoch()));

    // Books are the user's; the sounds are those the program ships with.
    const PathDefaults paths{m.AppDir, m.sharedDir};
    // A first start writes the default profile with the screen size in twips, passed through
    // clamp16; without a screen 1024 x 768 pixels is assumed.
    if (!m.profile.exists()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize(1024, 768);
        WriteDefaultSettings(m.profile, twips::clamp16(twips::fromPixels(size.width())),
                             twips::clamp16(twips::fromPixels(size.height())), paths);
    }
    m.settings = LoadSettings(m.profile, nullptr, paths);
    // An unusable profile is reported, but the start goes on.
    if (const QString why = m.profile.load(); !why.isEmpty())
        m.reportError(Profile::unusableText(m.profile.path(), why),
                      QCoreApplication::translate("vx::Program", "INI file unusable"));

    // One lambda serves BookDir and WaveDir through a pointer to member. Trailing spaces are cut
    // first, so a value of only spaces counts as empty. An empty or unlistable folder is replaced
    // by the default and written back to the profile.
    auto fallBack = [&](QString Settings::*field, const QString &fallback) {
        QString &dir = m.settings.*field;
        while (dir.endsWith(u' '))
            dir.chop(1);
        if (dir.isEmpty()) {
            dir = fallback;
            StoreSetting(m.profile, m.settings, field);
        }
        // A folder that cannot be listed (gone, unreadable) falls back to the default.
        const QFileInfo info(dir);
        if (!info.isDir() || !info.isReadable() || !QDir(dir).isReadable()) {
            dir = fallback;
            StoreSetting(m.profile, m.settings, field);
        }
    };
    fallBack(&Settings::BookDir, paths.books);
    fallBack(&Settings::WaveDir, paths.sounds);
    if (!m_notice.isEmpty())
        m.reportError(m_notice, QCoreApplication::translate("vx::Program", "Settings Folder"));

    // Every slot starts with no record (-1), and the command-line book waits in PendingBookPath
    // for the main window.
    for (PuzzleSlot &slot : m.Slots)
        slot.SlotRecord = -1;
    m.PendingBookPath = book;

    auto *splash = new Opening(m);
    m_splash = splash;
    splash->show();
    // repaint paints the splash at once, before the main window is built and loaded, so it is
    // visible during the load.
    splash->repaint();
    m_mainform = new Mainform(m);
    m_mainform->MDIForm_Load(splash, splash->SplashStart);
    // Books handed over by later starts are delivered only now that the main window exists.
    m_handover->deliverTo(m_mainform);
    return true;
}

} // namespace vx
