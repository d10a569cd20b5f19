// Surfaces in wasm memory for the web build (web_blit.cpp).
#pragma once

#include <SDL.h>

namespace platform {

// A 32-bit RGBA surface (the built-in SDL's layout: red, green, blue,
// alpha in memory order), all clear, that lives in wasm memory only: no
// canvas of its own, as the blits never read one. SDL_FreeSurface frees it.
// Empty when memory runs out.
SDL_Surface* make_wasm_surface(int width, int height);

}  // namespace platform
