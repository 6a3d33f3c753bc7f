// The option dialogs and the about box.

#include "gui/settings/aboutform.h"
#include "gui/settings/fonts.h"
#include "gui/settings/paths.h"
#include "gui/settings/soundform.h"
#include "gui/shell/mainform.h"
#include "gui/shell/mainmodule.h"

namespace vx
{

void Mainform::PuzzleFont_Click()
{
    Fonts form(m, this);
    form.exec();
}

void Mainform::Setpaths_Click()
{
    MainModule::setHourglass();
    Paths form(m, this);
    form.exec();
}

void Mainform::Sound_Click()
{
    MainModule::setHourglass();
    Soundform form(m, this);
    form.exec();
}

void Mainform::About_Click()
{
    // Gathering the system facts can take a moment; the form restores the pointer.
    MainModule::setHourglass();
    AboutForm form(m, this);
    form.exec();
}

} // namespace vx
