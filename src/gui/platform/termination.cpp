/*
 * Turns SIGTERM and SIGHUP into a call on the event loop: the handler only writes one byte into a
 * socket pair, and a notifier on the other end reads it and runs the action.
 */
#include "termination.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vx
{

namespace
{
int g_pipe[2] = {-1, -1}; // written by the signal handler, read on the event loop

void onSignal(int)
{
    // write() is allowed inside a signal handler; the action runs later, outside it.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}
} // namespace

void onTerminationRequest(QObject *context, std::function<void()> action)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [action = std::move(action)] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(g_pipe[0], &byte, 1);
        action();
    });
    struct sigaction handler {
    };
    handler.sa_handler = onSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &handler, nullptr);
    sigaction(SIGHUP, &handler, nullptr);
}

} // namespace vx
