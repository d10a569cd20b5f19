// bench_bare_frame: the least any game frame can cost. Each frame blits the
// 320x240 window of the scrolling background and flips; nothing else.
//
//   bench_bare_frame FRAMES      (in the data directory)
#include "reference.h"

int main(int argc, char** argv)
{
    const long frames = reference::frame_count(argc, argv, "bench_bare_frame");
    SDL_Surface* screen = reference::open_display();
    SDL_Surface* background = reference::load_keyed("background1.png");

    int bgX = 0;
    for (long f = 0; f < frames; ++f) {
        bgX = bgX + 4 > 960 ? 0 : bgX + 4;
        reference::blit_background(background, screen, bgX);
        SDL_Flip(screen);
    }

    SDL_FreeSurface(background);
    SDL_Quit();
    return 0;
}
