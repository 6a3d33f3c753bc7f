// The option dialogs and the about box.

#include "settingscommands.h"

#include "gui/settings/aboutform.h"
#include "gui/settings/fonts.h"
#include "gui/settings/paths.h"
#include "gui/settings/soundform.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

namespace vx
{

void SettingsCommands::PuzzleFont_Click()
{
    Fonts form(m, m_desktop.frame());
    form.exec();
}

void SettingsCommands::Setpaths_Click()
{
    MainModule::setHourglass();
    Paths form(m, m_desktop.frame());
    form.exec();
}

void SettingsCommands::Sound_Click()
{
    MainModule::setHourglass();
    Soundform form(m, m_desktop.frame());
    form.exec();
}

void SettingsCommands::About_Click()
{
    // Gathering the system facts can take a moment; the form restores the pointer.
    MainModule::setHourglass();
    AboutForm form(m_desktop.frame());
    form.exec();
}

} // namespace vx
