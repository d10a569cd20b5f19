// Screenshots of the 320x240 frame as PNG files.
#pragma once

#include <SDL.h>

namespace platform {

bool save_png(SDL_Surface* surface, const char* path);

// Saves into the current directory as gaprunner-NNN.png, with the first
// number not taken yet from *number on.
bool save_numbered_screenshot(SDL_Surface* surface, int* number);

}  // namespace platform
