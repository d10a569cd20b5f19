// A picture of the generated data read back as plain RGB pixels, the way
// SDL_image loads it for the game, for the asset tests' pixel checks.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>

// Calls `pixel(r, g, b)` for every pixel of the picture at `path`, row by
// row; false when it cannot be loaded.
inline bool for_each_data_pixel(const std::string& path, int* w, int* h,
                                const std::function<void(Uint8, Uint8, Uint8)>& pixel)
{
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s)
        return false;
    SDL_LockSurface(s);
    *w = s->w;
    *h = s->h;
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* q = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bpp;
            Uint32 v = 0;
            for (int k = 0; k < bpp; ++k)
                v |= static_cast<Uint32>(q[k]) << (8 * k);  // little-endian host
            Uint8 r, g, b;
            SDL_GetRGB(v, s->format, &r, &g, &b);
            pixel(r, g, b);
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}
