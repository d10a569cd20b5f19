// How a program is asked to stop, and what a write that fails does to it:
// POSIX signals (platform/posix/signals.cpp), or Windows' console events
// (platform/windows/signals.cpp).
#pragma once

namespace platform {

// A write to a closed pipe or past the file-size limit fails with an error
// that the program reports, instead of a signal that ends it without a
// word. The file-size limit alone when `pipe` is false.
void report_failed_writes(bool pipe);

// `taken` is called with SIGINT or SIGTERM when the user or the system asks
// the program to stop: the signals on POSIX (those the caller did not
// ignore), Ctrl+C, Ctrl+Break and the console's closing on Windows. It may
// run at any moment, on any thread: it only notes the request.
void catch_stop_requests(void (*taken)(int));

// Ends the program as the stop request `number` would have ended it at
// once, so that the caller sees a killed command: the signal again with
// its default action; on Windows the exit status of Ctrl+C. Called from
// the signal's own handler, where the signal waits until the handler
// returns, it returns and the program ends then.
void stop_as_requested(int number);

}  // namespace platform
