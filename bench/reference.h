// What the two reference frames share: the display the game opens, and
// pictures loaded as the game loads them (display format, cyan key, RLE),
// so that a reference frame blits exactly what a game frame blits.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace reference {

// Frames to draw, from the command line.
inline long frame_count(int argc, char** argv, const char* name)
{
    const long frames = argc == 2 ? std::atol(argv[1]) : -1;
    if (frames < 1) {
        std::fprintf(stderr, "usage: %s FRAMES   (run in the data directory)\n", name);
        std::exit(2);
    }
    return frames;
}

inline SDL_Surface* open_display()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) == -1)
        std::exit(1);
    SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen)
        std::exit(1);
    return screen;
}

inline SDL_Surface* load_keyed(const char* file)
{
    SDL_Surface* loaded = IMG_Load(file);
    if (!loaded) {
        std::fprintf(stderr, "cannot load %s (run in the data directory)\n", file);
        std::exit(1);
    }
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    SDL_SetColorKey(converted, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                    SDL_MapRGB(converted->format, 0, 0xFF, 0xFF));
    return converted;
}

inline void blit(SDL_Surface* picture, SDL_Surface* screen, int x, int y)
{
    SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture, nullptr, screen, &at);
}

// The visible 320x240 window of the scrolling background at offset bgX.
inline void blit_background(SDL_Surface* background, SDL_Surface* screen, int bgX)
{
    SDL_Rect from = {static_cast<Sint16>(bgX), 0, 320, 240};
    SDL_Rect at = {0, 0, 0, 0};
    SDL_BlitSurface(background, &from, screen, &at);
}

}  // namespace reference
