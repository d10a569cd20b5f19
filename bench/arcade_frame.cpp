// bench_arcade_frame: everything an arcade frame must draw, in straight-line
// SDL calls and with no game logic: the background window, the ship, the
// item, four columns of six blocks, five stock icons, five lives, the score
// and speed texts rendered anew (the previous ones freed), and the flip.
//
//   bench_arcade_frame FRAMES    (in the data directory)
#include <SDL_ttf.h>

#include <cstdio>

#include "reference.h"

int main(int argc, char** argv)
{
    const long frames = reference::frame_count(argc, argv, "bench_arcade_frame");
    SDL_Surface* screen = reference::open_display();
    TTF_Init();
    TTF_Font* font = TTF_OpenFont("evanescent.ttf", 40);
    TTF_Font* small_font = TTF_OpenFont("evanescent.ttf", 28);
    if (!font || !small_font) {
        std::fprintf(stderr, "cannot open evanescent.ttf (run in the data directory)\n");
        return 1;
    }
    const SDL_Color color = {200, 200, 200, 0};
    SDL_Surface* background = reference::load_keyed("background1.png");
    SDL_Surface* ship = reference::load_keyed("ship1.bmp");
    SDL_Surface* item = reference::load_keyed("item1.bmp");
    SDL_Surface* block = reference::load_keyed("block1.bmp");

    SDL_Surface* score_text = nullptr;
    SDL_Surface* speed_text = nullptr;
    char buffer[80];
    int bgX = 0;
    int scroll = 0;  // the columns' offset within their 120 px spacing
    for (long f = 0; f < frames; ++f) {
        bgX = bgX + 4 > 960 ? 0 : bgX + 4;
        scroll = (scroll + 2) % 120;

        reference::blit_background(background, screen, bgX);
        reference::blit(ship, screen, 200, 108);
        reference::blit(item, screen, 300 - scroll, 100);
        // Four columns, gaps in slots 3 and 6.
        for (int c = 0; c < 4; ++c) {
            const int x = 40 + 120 * c - scroll;
            reference::blit(block, screen, x, 0);
            reference::blit(block, screen, x, 30);
            reference::blit(block, screen, x, 90);
            reference::blit(block, screen, x, 120);
            reference::blit(block, screen, x, 180);
            reference::blit(block, screen, x, 210);
        }
        for (int i = 5; i >= 1; --i)
            reference::blit(item, screen, 64 * i - 64, 216);
        for (int i = 5; i >= 1; --i)
            reference::blit(ship, screen, 32 * i - 32, 0);

        SDL_FreeSurface(score_text);
        std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(10000 + f));
        score_text = TTF_RenderText_Solid(font, buffer, color);
        reference::blit(score_text, screen, 0, 0);
        SDL_FreeSurface(speed_text);
        std::snprintf(buffer, sizeof buffer, "speed: %d", 1 + static_cast<int>(f / 1000 % 5));
        speed_text = TTF_RenderText_Solid(small_font, buffer, color);
        reference::blit(speed_text, screen, 200, 0);

        SDL_Flip(screen);
    }

    SDL_FreeSurface(score_text);
    SDL_FreeSurface(speed_text);
    SDL_FreeSurface(block);
    SDL_FreeSurface(item);
    SDL_FreeSurface(ship);
    SDL_FreeSurface(background);
    TTF_CloseFont(small_font);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
