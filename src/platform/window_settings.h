// The environment SDL reads for a window that shows the game: the desktop's
// and the replay's window.
#pragma once

namespace platform {

// Window settings for sdl12-compat: 3x scale with crisp pixels, the game's
// own pacing rather than the monitor's, controllers in game-controller
// mode, unless the user's environment already chooses. Call before SDL_Init.
// The desktop game then sets the window's scale itself (DesktopPlatform).
void choose_window_settings();

// An SDL2 library's version; 0.0.0 for none.
struct Sdl2Version {
    int major = 0, minor = 0, patch = 0;
};

// The video drivers to ask SDL2 for, in order (SDL_VIDEODRIVER), or none
// (nullptr) for an SDL2 too old to take a list, which then chooses itself.
const char* video_driver_list(Sdl2Version sdl2, bool wayland_session);

}  // namespace platform
