#include "menus.h"

#include "draw.h"
#include "frame.h"
#include "globals.h"
#include "platform/platform.h"
#include "themes.h"

namespace {

Slot<SDL_Surface>* const option_images[] = {&option1_image, &option2_image, &option3_image};
Slot<SDL_Surface>* const ship_screens[] = {&ship_option1_image, &ship_option2_image,
                                           &ship_option3_image};
Slot<SDL_Surface>* const theme_screens[] = {&level_select1, &level_select2, &level_select3,
                                            &level_select4, &level_select5, &level_select6,
                                            &level_select7};

const char* const ship_files[] = {"ship1.bmp", "ship2.bmp", "ship3.bmp"};

// One selection screen: how many entries, how it draws the selected one,
// and what confirming an entry does. The action returns false when the
// program is leaving, and then nothing more is drawn.
struct SelectionScreen {
    shown::Screen kind;
    int entries;
    void (*draw)(int selection);
    bool (*action)(int selection);
};

// One event per pass: further pending events wait for the following passes.
// A pass that confirms still draws and flips once before the loop ends.
int run_selection(const SelectionScreen& s)
{
    int selection = 1;
    int confirm = 0;
    int done = 0;
    for (;;) {
        SDL_Event event;
        if (platform::poll_event(&event) && event.type == SDL_JOYBUTTONDOWN) {
            switch (event.jbutton.button) {
            case button::down: selection += 1; break;
            case button::Y: confirm = 1; break;
            case button::up: selection -= 1; break;
            default: break;
            }
        }
        if (confirm == 1) {
            done = 1;
            confirm = 0;
            if (!s.action(selection))
                return selection;
        }
        if (selection <= 0)
            selection = s.entries;
        if (selection > s.entries)
            selection = 1;
        s.draw(selection);
        shown::Frame frame;
        frame.screen = s.kind;
        frame.value = selection;
        shown::flip(screen, frame);
        if (done)
            return selection;
    }
}

void draw_main_menu(int selection)
{
    DrawIMG(menu, screen, 0, 0);
    DrawIMG(*option_images[selection - 1], screen, 132, 142);
}

bool main_menu_action(int selection)
{
    if (selection == 1)
        mode = 0;
    else if (selection == 2)
        mode = 1;
    return selection != 3;
}

void draw_ship_screen(int selection) { DrawIMG(*ship_screens[selection - 1], screen, 0, 0); }

bool ship_action(int selection)
{
    load_into(ship_image, ship_files[selection - 1]);
    return true;
}

void draw_theme_screen(int selection) { DrawIMG(*theme_screens[selection - 1], screen, 0, 0); }

// The music is loaded, not started: the game starts it in its first step.
bool theme_action(int selection)
{
    load_theme(selection);
    load_theme_music(selection);
    return true;
}

void draw_picture(const Slot<SDL_Surface>& picture, const Overlay* overlays, int overlay_count)
{
    shown::Frame frame;
    frame.screen = shown::Screen::picture;
    frame.file = picture.shown();
    DrawIMG(picture, screen, 0, 0);
    for (int i = 0; i < overlay_count; ++i) {
        DrawIMG(*overlays[i].slot, screen, overlays[i].x, overlays[i].y);
        if (overlays[i].slot->get())
            frame.texts[frame.text_count++] = overlays[i].slot->source();
    }
    shown::flip(screen, frame);
}

// Takes every pending event; true if one of them was a press of button 15.
bool drain_for_confirm()
{
    bool confirmed = false;
    SDL_Event event;
    while (platform::poll_event(&event)) {
        if (event.type == SDL_JOYBUTTONDOWN && event.jbutton.button == button::Y)
            confirmed = true;
    }
    return confirmed;
}

}  // namespace

MenuChoice run_main_menu()
{
    const int selection =
        run_selection({shown::Screen::menu, 3, draw_main_menu, main_menu_action});
    if (selection == 1)
        return MenuChoice::story;
    if (selection == 2)
        return MenuChoice::arcade;
    return MenuChoice::leave;
}

void run_ship_selection()
{
    run_selection({shown::Screen::ships, 3, draw_ship_screen, ship_action});
}

void run_theme_selection()
{
    run_selection({shown::Screen::themes, theme_count, draw_theme_screen, theme_action});
}

// The picture is drawn at least once in both orders; poll first draws it once
// more after the press.
void run_picture_screen(const Slot<SDL_Surface>& picture, PictureOrder order,
                        const Overlay* overlays, int overlay_count)
{
    bool done = false;
    while (!done) {
        if (order == PictureOrder::draw_first) {
            draw_picture(picture, overlays, overlay_count);
            done = drain_for_confirm();
        } else {
            done = drain_for_confirm();
            draw_picture(picture, overlays, overlay_count);
        }
    }
}
