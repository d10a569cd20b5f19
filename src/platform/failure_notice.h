// A line that says why the desktop game cannot start: on stderr, and on
// Windows in a message box as well, since a program of the desktop there
// has no console to show stderr (platform/posix/failure_notice.cpp,
// platform/windows/failure_notice.cpp).
#pragma once

#include <string>

namespace platform {

// `line` ends in a newline.
void tell_player(const std::string& line);

}  // namespace platform
