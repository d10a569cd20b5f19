#include "draw.h"

#include <SDL_image.h>

#include "asset_check.h"

SDL_Surface* load_image(const char* filename)
{
    SDL_Surface* loaded = asset_usable(filename) ? IMG_Load(filename) : nullptr;
    if (!loaded)
        return nullptr;
    // The display format has no alpha: a PNG's alpha channel goes here.
    SDL_Surface* optimized = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (!optimized)
        return nullptr;
    // Every picture is keyed, full-screen ones and BMPs included.
    const Uint32 colorkey = SDL_MapRGB(optimized->format, 0, 0xFF, 0xFF);
    SDL_SetColorKey(optimized, SDL_SRCCOLORKEY | SDL_RLEACCEL, colorkey);
    return optimized;
}

// The rectangles are SDL's own (16-bit fields), and the blit clips: what
// falls outside the target or the source picture is not drawn.
void DrawIMG(SDL_Surface* img, SDL_Surface* target, int x, int y)
{
    if (!img)
        return;
    SDL_Rect dest = {};
    dest.x = static_cast<Sint16>(x);
    dest.y = static_cast<Sint16>(y);
    SDL_BlitSurface(img, nullptr, target, &dest);
}

void DrawIMG(SDL_Surface* img, SDL_Surface* target, int x, int y, int w, int h, int x2, int y2)
{
    if (!img)
        return;
    SDL_Rect dest = {};
    dest.x = static_cast<Sint16>(x);
    dest.y = static_cast<Sint16>(y);
    SDL_Rect src;
    src.x = static_cast<Sint16>(x2);
    src.y = static_cast<Sint16>(y2);
    src.w = static_cast<Uint16>(w);
    src.h = static_cast<Uint16>(h);
    SDL_BlitSurface(img, &src, target, &dest);
}
