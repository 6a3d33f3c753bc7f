// The option dialogs and the about box.

#include "settings/aboutform.h"
#include "settings/fonts.h"
#include "settings/paths.h"
#include "settings/soundform.h"
#include "shell/mainform.h"
#include "shell/mainmodule.h"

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
