/*
 * Sets process-wide signal handling, so that writes can fail with an error and stop requests reach
 * a handler.
 */
#include "platform/signals.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace platform {

void report_failed_writes(bool pipe)
{
    if (pipe)
        std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void catch_stop_requests(void (*taken)(int))
{
    for (int number : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        // A signal ignored from the start stays ignored.
        if (sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            continue;
        action = {};
        action.sa_handler = taken;
        sigemptyset(&action.sa_mask);
        sigaction(number, &action, nullptr);
    }
}

void stop_as_requested(int number)
{
    // With the default action back, raise ends the process by that signal.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace platform
