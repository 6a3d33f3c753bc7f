// The option dialogs and the about box.

#include "settings/aboutform.h"
#include "shell/mainform.h"
#include "shell/mainmodule.h"

namespace vx
{

void Mainform::PuzzleFont_Click() {}
void Mainform::Setpaths_Click() {}
void Mainform::Sound_Click() {}
void Mainform::About_Click()
{
    // Gathering the system facts can take a moment; the form restores the pointer.
    MainModule::setHourglass();
    AboutForm form(m, this);
    form.exec();
}

} // namespace vx
