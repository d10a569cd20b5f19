// What the browser's built-in SDL 1.2 lacks or does otherwise than the
// SDL the game is made for, filled in for the web build. Functions defined
// here take the place of the built-in ones of the same name.
//
// The built-in SDL keeps every surface as 32-bit RGBA on a canvas, with a
// copy in wasm memory; the blits work on that copy (web_blit.cpp), and
// transparency is the alpha channel. The game's display is 16-bit: its
// pictures lose the low bits of each colour when they are converted to the
// display format, and its colour key is an exact colour. Here the
// conversion reduces the colours the same way and the key clears the alpha
// of the pixels of its colour.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "platform/web/web_blit.h"
#include "platform/web/web_text.h"

namespace {

// A channel of 8 bits reduced to `bits`, then widened again as the native
// SDL shows the 16-bit display: the kept value scaled to 0-255, rounded down.
Uint8 reduce(Uint8 value, int bits)
{
    const int kept = value >> (8 - bits);
    const int top = (1 << bits) - 1;
    return static_cast<Uint8>(kept * 255 / top);
}

// Every pixel of a 32-bit surface in wasm memory, by channel: red, green,
// blue, alpha.
template <typename Each>
void each_pixel_in_memory(SDL_Surface* s, Each each)
{
    for (int y = 0; y < s->h; ++y) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x, p += 4)
            each(p);
    }
}

// The same for a surface whose canvas holds its picture: the lock copies
// the canvas into wasm memory, the unlock copies it back.
template <typename Each>
void each_pixel(SDL_Surface* s, Each each)
{
    SDL_LockSurface(s);
    each_pixel_in_memory(s, each);
    SDL_UnlockSurface(s);
}

}  // namespace

extern "C" {

// The display format: the display's 5-6-5 colours, no alpha.
SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface)
{
    SDL_Surface* copy = SDL_ConvertSurface(surface, surface->format, SDL_SWSURFACE);
    if (!copy)
        return nullptr;
    each_pixel(copy, [](Uint8* p) {
        p[0] = reduce(p[0], 5);
        p[1] = reduce(p[1], 6);
        p[2] = reduce(p[2], 5);
        p[3] = 0xFF;
    });
    return copy;
}

// The key's pixels become clear; the rest stay opaque. Without the flag
// the picture has no key: every pixel opaque.
int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key)
{
    if (!surface)
        return -1;
    Uint8 r, g, b;
    SDL_GetRGB(key, surface->format, &r, &g, &b);
    const bool keyed = (flag & SDL_SRCCOLORKEY) != 0;
    each_pixel(surface, [&](Uint8* p) {
        p[3] = keyed && p[0] == r && p[1] == g && p[2] == b ? 0 : 0xFF;
    });
    return 0;
}

// The fonts: only the size counts, the file must be there.
struct _TTF_Font {
    int points;
};

int TTF_Init() { return 0; }

void TTF_Quit() {}

TTF_Font* TTF_OpenFont(const char* file, int points)
{
    std::FILE* f = std::fopen(file, "rb");
    if (!f)
        return nullptr;
    std::fclose(f);
    return new TTF_Font{points};
}

void TTF_CloseFont(TTF_Font* font) { delete font; }

// The text in its colour, reduced as the display reduces it, on a clear
// ground; nothing for an empty text, as SDL_ttf.
SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color color)
{
    if (!font || !text || !*text)
        return nullptr;
    const platform::PixelText rendered = platform::render_pixel_text(font->points, text);
    // A surface in wasm memory only: two texts a frame in an arcade game,
    // each of which would otherwise make a canvas and a context.
    SDL_Surface* s = platform::make_wasm_surface(rendered.width, rendered.height);
    if (!s)
        return nullptr;
    const Uint8 r = reduce(color.r, 5), g = reduce(color.g, 6), b = reduce(color.b, 5);
    size_t i = 0;
    each_pixel_in_memory(s, [&](Uint8* p) {
        const bool ink = rendered.ink[i++] != 0;
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = ink ? 0xFF : 0;
    });
    return s;
}

}  // extern "C"
