#include "startup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "asset_check.h"
#include "draw.h"
#include "frame.h"
#include "globals.h"
#include "platform/platform.h"
#include "sound.h"

namespace {

void open_font(Slot<TTF_Font>& slot, int points)
{
    slot.store(TTF_OpenFont("evanescent.ttf", points), "evanescent.ttf");
}

void render_into(Slot<SDL_Surface>& slot, TTF_Font* font, const char* message)
{
    slot.store(TTF_RenderText_Solid(font, message, textColor), message);
}

void flip_splash(int with_text)
{
    shown::Frame frame;
    frame.screen = shown::Screen::splash;
    frame.value = with_text;
    shown::flip(screen, frame);
}

// Ends on any button press, not on a release. Every press taken in the pass
// shows the picture with "Loading..." once.
void show_splash()
{
    bool done = false;
    render_into(text, evanescent, "Loading...");
    load_into(story_image, "competition.png");
    while (!done) {
        DrawIMG(story_image, screen, 0, 0);
        flip_splash(0);
        SDL_Event event;
        while (platform::poll_event(&event)) {
            if (event.type == SDL_JOYBUTTONDOWN) {
                DrawIMG(story_image, screen, 0, 0);
                DrawIMG(text, screen, 90, 90);
                flip_splash(1);
                done = true;
            }
        }
    }
}

// Everything the menus and a first game draw, so that the menus load nothing.
void load_remaining_pictures()
{
    load_into(pause_image, "pause.png");
    load_into(option1_image, "option1.png");
    load_into(option2_image, "option2.png");
    load_into(option3_image, "option3.png");
    load_into(menu, "menu_background.png");
    load_into(ship_option1_image, "ship_option1.png");
    load_into(ship_option2_image, "ship_option2.png");
    load_into(ship_option3_image, "ship_option3.png");
    load_into(level_select1, "level_select1.png");
    load_into(level_select2, "level_select2.png");
    load_into(level_select3, "level_select3.png");
    load_into(level_select4, "level_select4.png");
    load_into(level_select5, "level_select5.png");
    load_into(level_select6, "level_select6.png");
    load_into(level_select7, "level_select7.png");
    load_into(ship_image, "ship1.bmp");
    load_into(item_image, "item1.bmp");
    load_into(block, "block1.bmp");
    load_into(background, "background1.png");
}

// Every screen that draws these slots stores its own picture first, so the
// placeholders never reach the display.
void render_placeholders()
{
    render_into(text2, evanescent, "temporary1");
    render_into(combo_display, evanescent, "temporary2");
    render_into(temp_surface1, evanescent, "temporary3");
    render_into(temp_surface2, evanescent, "temporary4");
}

void leave_from_window() { leave_sequence(); }

}  // namespace

int start_up()
{
    platform::current().before_init();
    // Every subsystem, the sound last and on its own: a failure of either
    // call stops the game alike, and the platform can say which it was.
    if (SDL_Init(SDL_INIT_EVERYTHING & ~SDL_INIT_AUDIO) == -1) {
        platform::current().init_failed();
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == -1) {
        platform::current().sound_failed();
        SDL_Quit();
        return 1;
    }
    platform::current().before_video_mode();

    screen = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen) {
        // Without a screen there is nothing to draw on: stop as cleanly as
        // when SDL itself cannot start.
        platform::current().display_failed(SDL_GetError());
        SDL_Quit();
        return 1;
    }
    platform::current().display_ready(screen);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_JoystickOpen(0);
    TTF_Init();

    // Only a plain file is handed to the font library; what the system said
    // when it is there but cannot be opened names the real fault (too many
    // open files), where a missing font only says where the game looked.
    // The file is tried again, with the sizes that did open still open, when
    // one of them fails.
    std::string why;
    if (asset_readable("evanescent.ttf", &why)) {
        open_font(evanescent, 40);
        open_font(evanescent_large, 60);
        open_font(evanescent_small, 28);
    }
    if (!evanescent || !evanescent_large || !evanescent_small) {
        // Every text of the game needs the font.
        const bool readable = why.empty() && asset_readable("evanescent.ttf", &why);
        const bool say_why = !readable && why != std::strerror(ENOENT);
        platform::current().cannot_open("the font", "evanescent.ttf", say_why ? why.c_str() : nullptr);
        evanescent.release();
        evanescent_large.release();
        evanescent_small.release();
        TTF_Quit();
        SDL_Quit();
        return 1;
    }

    if (!open_mixer())
        platform::current().no_sound_device();
    load_effects();
    sound_state = 1;
    std::atexit(SDL_Quit);
    platform::set_quit_handler(leave_from_window);

    show_splash();
    load_remaining_pictures();
    render_placeholders();
    return 0;
}

// In the table's order: fonts before the font library closes, sounds and
// music before the mixer.
void clean_up()
{
#define GAPRUNNER_RELEASE_SLOT(type, name) name.release();
    ASSET_SLOTS(GAPRUNNER_RELEASE_SLOT)
#undef GAPRUNNER_RELEASE_SLOT

    TTF_Quit();
    Mix_CloseAudio();
}

void leave_sequence()
{
    clean_up();
    platform::current().run_launcher();
}
