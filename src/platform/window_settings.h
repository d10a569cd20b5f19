// The environment SDL reads for a window that shows the game: the desktop's
// and the replay's window.
#pragma once

namespace platform {

// Window settings for sdl12-compat: 3x scale with crisp pixels, the game's
// own pacing rather than the monitor's, controllers in game-controller
// mode, unless the user's environment already chooses. Call before SDL_Init.
// The desktop game then sets the window's scale itself (DesktopPlatform).
void choose_window_settings();

}  // namespace platform
