#pragma once

#include <functional>

class QObject;

namespace vx
{

// Runs `action` on the event loop when the desktop session (or anyone) asks the program to
// terminate (SIGTERM, SIGHUP), for as long as `context` lives. The program ends there as its
// Exit command does: at once, whatever dialog is open, without a question.
void onTerminationRequest(QObject *context, std::function<void()> action);

} // namespace vx
