// Whether the window settings name SDL2's video drivers themselves: on
// POSIX, where SDL2 would otherwise fall back to a driver that shows
// nothing (platform/posix/display_drivers.cpp); not on Windows, whose one
// driver always shows (platform/windows/display_drivers.cpp).
#pragma once

namespace platform {

bool display_drivers_by_name();

}  // namespace platform
