/*
 * Writes the line to stderr and flushes it first, since the message box waits for the player.
 */
#include "platform/failure_notice.h"

#include <windows.h>

#include <cstdio>

#include "platform/wide_path.h"

namespace platform {

void tell_player(const std::string& line)
{
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    MessageBoxW(nullptr, wide_path(line.c_str()).c_str(), L"gaprunner", MB_OK | MB_ICONERROR);
}

}  // namespace platform
