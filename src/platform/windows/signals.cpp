#include "platform/signals.h"

#include <windows.h>

#include <csignal>

namespace platform {

namespace {

void (*stop_taken)(int) = nullptr;

// Windows calls it on a thread of its own. Ctrl+C and Ctrl+Break are noted
// and the program goes on to its next flip, where it stops; for the
// console's closing, the log-off or the shut-down, the system ends the
// process when this returns, so it waits here for the main thread to end
// it (the system allows some seconds).
BOOL WINAPI take_console_event(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        stop_taken(SIGINT);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        stop_taken(SIGTERM);
        Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

// No signal ends a Windows program for a write: a failed write returns its
// error.
void report_failed_writes(bool) {}

void catch_stop_requests(void (*taken)(int))
{
    stop_taken = taken;
    SetConsoleCtrlHandler(take_console_event, TRUE);
}

void stop_as_requested(int)
{
    // What Ctrl+C's default handler gives: STATUS_CONTROL_C_EXIT.
    ExitProcess(0xC000013A);
}

}  // namespace platform
