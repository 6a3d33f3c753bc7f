#include "mainmodule.h"

#include "core/solve/countdown.h"
#include "core/storage/filenames.h"
#include "gui/state/desktop.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace vx
{

MainModule::MainModule(const ProgramDir &dir, Services services, QObject *parent)
    : QObject(parent)
    , AppDir(dir.path)
    , sharedDir(dir.sharedDir)
    , profile(dir.configDir)
    , m_services(services)
{
    if (dir.configDir.isEmpty()) {
        // Settings written in a temporary folder are gone at the end of the run; with no such
        // folder at all they go beside the books, from where the next start moves them.
        const QString folder = runFolder();
        profile = Profile(folder.isEmpty() ? AppDir : folder);
    }
    // The profile accessors report a missing file through the program's own message.
    profile.setMissingHandler([this](bool sound, const QString &text, const QString &title) {
        if (sound)
            reportError(text, title);
        else
            ShowMessage(text, title);
    });
}

MainModule::MainModule(const QString &appDir, Services services, QObject *parent)
    : MainModule(ProgramDir::oneFolder(appDir), services, parent)
{
}

MainModule::~MainModule() = default;

double MainModule::TimerSeconds() const
{
    if (!m_timerAnchor)
        m_timerAnchor.emplace(clock().secondsSinceMidnight(), clock().monotonicMs());
    return MonotonicSecondsSinceMidnight(m_timerAnchor->first, m_timerAnchor->second,
                                         clock().monotonicMs());
}

QString MainModule::helpFile() const
{
    return QDir(sharedDir).filePath(QStringLiteral("help/index.html"));
}

QString MainModule::dictionaryPath() const
{
    const QString found = FindFileNoCase(sharedDir, QStringLiteral("dictiona.ry"));
    return QDir(sharedDir).filePath(found.isEmpty() ? QStringLiteral("dictiona.ry") : found);
}

QString MainModule::runFolder() const
{
    if (!m_tempDir)
        m_tempDir = std::make_unique<QTemporaryDir>();
    return m_tempDir->isValid() ? m_tempDir->path() : QString();
}

QString MainModule::tempPicturePath() const
{
    // Without a temporary folder no archive can be made: packing a picture then fails and
    // says so.
    const QString folder = runFolder();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("~tmp.tmp"));
}

void MainModule::ShowMessage(const QString &text, const QString &title, MessageIcon icon)
{
    if (text.isEmpty())
        return;
    dialogs().ShowMessage(text, title, icon);
}

Answer MainModule::AskYesNo(const QString &text, const QString &title)
{
    return dialogs().AskYesNo(text, title);
}

std::optional<QString> MainModule::InputText(const QString &prompt, const QString &title,
                                             const QString &initial)
{
    return dialogs().InputText(prompt, title, initial);
}

QString MainModule::eventSoundFile(int event) const
{
    if (event < 1 || event > kSoundEvents)
        return {};
    QString name = settings.EventWave[static_cast<size_t>(event - 1)];
    while (name.endsWith(u' '))
        name.chop(1);
    if (name.isEmpty())
        return {};
    // A name that holds a folder separator is a path; "\" counts as one, as in old settings.
    if (name.contains(u'/') || name.contains(u'\\'))
        return QString(name).replace(u'\\', u'/');
    QString dir = settings.WaveDir;
    while (dir.endsWith(u' '))
        dir.chop(1);
    return dir + u'/' + name;
}

void MainModule::PlayEventSound(int event)
{
    if (!settings.SoundOn)
        return;
    const QString file = eventSoundFile(event);
    if (file.isEmpty())
        return;
    // The closing sound plays to its end before the program goes on to end.
    sound().play(file, event == 2);
}

void MainModule::reportError(const QString &text, const QString &title)
{
    PlayEventSound(8);
    // The titles of failed operations end in "Error"; a translation names its own ending.
    const bool failed =
        title.endsWith(QLatin1String(" Error")) ||
        title.endsWith(tr("Error", "the last word of the title of every error message"),
                       Qt::CaseInsensitive);
    ShowMessage(text, title, failed ? MessageIcon::Critical : MessageIcon::Warning);
}

int MainModule::FindFreeSlot() const
{
    for (int slot = 0; slot < kMaxOpenPuzzles; ++slot) {
        if (!Slots[static_cast<size_t>(slot)].used())
            return slot;
    }
    return -1;
}

QWidget *MainModule::mainWindow() const
{
    return desktop ? desktop->frame() : nullptr;
}

QWidget *MainModule::dialogParent() const
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return mainWindow();
}

int MainModule::OpenPuzzleCount() const
{
    int count = 0;
    for (int slot = 0; slot < kMaxOpenPuzzles; ++slot)
        count += Slots[static_cast<size_t>(slot)].used() ? 1 : 0;
    return count;
}

void MainModule::setHourglass()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MainModule::setDefaultPointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace vx
