#include "draw.h"

#include <SDL_image.h>

#include "globals.h"

SDL_Surface* load_image(const char* filename)
{
    SDL_Surface* loaded = IMG_Load(filename);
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

// The background moves twice as fast as the columns; what passes 960 is
// dropped, not carried over, so the window never leaves the first 1280 px.
void scroll_background()
{
    bgX = bgX + 2 * speed;
    if (bgX + 320 > 1280)
        bgX = 0;
}

// Fonts before the font library, sounds and music before the mixer.
void clean_up()
{
    Slot<SDL_Surface>* pictures[] = {
        &pause_image, &option1_image, &option2_image, &option3_image, &menu,
        &ship_option1_image, &ship_option2_image, &ship_option3_image,
        &level_select1, &level_select2, &level_select3, &level_select4,
        &level_select5, &level_select6, &level_select7,
        &story_image, &ship_image, &item_image, &block, &background,
        &text, &text2, &combo_display, &temp_surface1, &temp_surface2,
    };
    for (Slot<SDL_Surface>* slot : pictures)
        slot->release();

    win_sound.release();
    get_item_sound.release();
    use_item_sound.release();
    death_sound.release();
    music.release();

    evanescent.release();
    evanescent_large.release();
    evanescent_small.release();

    TTF_Quit();
    Mix_CloseAudio();
}
