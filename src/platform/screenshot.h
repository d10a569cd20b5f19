// Screenshots of the 320x240 frame as PNG files.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// False when the file cannot be written whole, with *error (when given)
// saying why; nothing is left under the name then.
bool save_png(SDL_Surface* surface, const char* path, std::string* error = nullptr);

// Saves into the current directory as gaprunner-NNN.png, with the first
// number not taken yet from *number on. A screenshot that cannot be saved
// is reported on one line of standard error; the game goes on.
bool save_numbered_screenshot(SDL_Surface* surface, int* number);

}  // namespace platform
