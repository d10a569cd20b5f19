// bench_floor_flip: the least a desktop game's first frame can cost. Opens
// the window on the X display with SDL 1.2 (sdl12-compat), as the game's
// 320x240 16-bit screen, draws one picture, flips it once and leaves. It
// links only the SDL library: nothing of the game's, no image, sound or font
// library.
//
// With "everything" it starts every SDL subsystem, as the game's
// SDL_Init(SDL_INIT_EVERYTHING) does, in place of video alone. Preloading
// the game's other libraries (LD_PRELOAD) then adds what loading them costs:
// bench/desktop-floor takes the game's first frame apart that way.
//
//   bench_floor_flip [everything]          (DISPLAY set)
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const bool everything = argc >= 2 && std::strcmp(argv[1], "everything") == 0;
    setenv("SDL_VIDEODRIVER", "x11", 0);
    // The game's own display choices: no table of composed characters to
    // read, sdl12-compat's software renderer (OpenGL here would be a
    // software rasteriser, and start far slower), no waiting for the
    // monitor.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL12COMPAT_SYNC_TO_VBLANK", "0", 0);
    if (everything)
        setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
    if (SDL_Init(everything ? SDL_INIT_EVERYTHING : SDL_INIT_VIDEO) == -1)
        return 1;
    SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen)
        return 1;
    Uint16* pixels = static_cast<Uint16*>(screen->pixels);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            pixels[y * (screen->pitch / 2) + x] = static_cast<Uint16>(x * 64 + y);
    SDL_Flip(screen);
    SDL_Quit();
    return 0;
}
