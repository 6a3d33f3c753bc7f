#pragma once

class QWidget;

namespace vx
{

// Closes the window, as its close box would, when the desktop session (or anyone) asks the
// program to terminate, so that the normal shutdown runs and the window state is saved.
void closeOnTerminationRequest(QWidget *window);

} // namespace vx
