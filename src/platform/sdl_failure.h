// The line that says the sound cannot start, for the programs' messages:
// SDL's error alone does not say it was the sound.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace platform {

// "cannot start the sound: ERROR", naming the audio driver when
// SDL_AUDIODRIVER chose it. Called right after the sound failed to start.
inline std::string sound_failure()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    std::string what = "cannot start the sound";
    if (driver && *driver)
        what += std::string(" with the audio driver \"") + driver + "\" (SDL_AUDIODRIVER)";
    return what + ": " + SDL_GetError();
}

}  // namespace platform
