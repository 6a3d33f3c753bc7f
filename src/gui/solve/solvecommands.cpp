// The solving commands of the main window: saving progress, hints, statistics and the
// solving options.

#include "shell/mainform.h"
#include "shell/mainmodule.h"

#include "solve/circlingform.h"

#include <QAction>

namespace vx
{

void Mainform::PuzzleSave_Click() {}
void Mainform::Showaword_Click() {}
void Mainform::ShowEntire_Click() {}
void Mainform::ShowHidden_Click() {}
void Mainform::PuzzleStats_Click() {}
void Mainform::Setthetimer_Click() {}
void Mainform::Circlingmethod_Click()
{
    MainModule::setHourglass();
    CirclingForm form(m, this);
    MainModule::setDefaultPointer();
    form.exec();
}

void Mainform::Showstats_Click()
{
    m.settings.ShowStatsOnLoad = !m.settings.ShowStatsOnLoad;
    action(QStringLiteral("Showstats"))->setChecked(m.settings.ShowStatsOnLoad);
    m.profile.WriteBool("Options", "Show Stats", m.settings.ShowStatsOnLoad);
}

void Mainform::ShowPicture_Click()
{
    m.settings.ShowPictureOn = !m.settings.ShowPictureOn;
    action(QStringLiteral("ShowPicture"))->setChecked(m.settings.ShowPictureOn);
    m.profile.WriteBool("Options", "Show Picture", m.settings.ShowPictureOn);
}

void Mainform::DragandDrop_Click()
{
    m.settings.DragDropOn = !m.settings.DragDropOn;
    action(QStringLiteral("DragandDrop"))->setChecked(m.settings.DragDropOn);
    m.profile.WriteBool("Options", "Drag and Drop", m.settings.DragDropOn);
}

} // namespace vx
