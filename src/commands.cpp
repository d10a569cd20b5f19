#include "commands.h"

#include "draw.h"
#include "frame.h"
#include "globals.h"
#include "platform/platform.h"
#include "sound.h"

namespace {

// Which flag each direction button sets and clears; -1: not a direction.
int direction_of(int button)
{
    switch (button) {
    case button::up: return up_0;
    case button::up_left: return up_1;
    case button::up_right: return up_7;
    case button::down: return down_4;
    case button::down_right: return down_5;
    case button::down_left: return down_3;
    default: return -1;
    }
}

void end_item_effect(GameState& g)
{
    item_use = 0;
    g.item_timer.stop();
    speed = original_speed;
    ship_speed = original_speed;
}

}  // namespace

// The effect ends at the first step that begins with 3000 to 3999 ms on the
// item timer: the test is an equality on whole seconds.
void expire_item_effect(GameState& g)
{
    if (item_use == 1 && g.item_timer.get_ticks() / 1000 == item_length)
        end_item_effect(g);
}

// Every pending event, in order of arrival; a command runs when its event is
// taken, so the rest of the step already sees its effect.
StepResult handle_input(GameState& g)
{
    SDL_Event event;
    while (platform::poll_event(&event)) {
        if (event.type == SDL_JOYBUTTONDOWN) {
            const int button = event.jbutton.button;
            const int dir = direction_of(button);
            if (dir >= 0) {
                g.dirs[dir] = true;
            } else if (button == button::start) {
                if (pause_game(g) == PauseOutcome::abandoned)
                    return StepResult::game_over;
            } else if (button == button::Y) {
                use_item(g);
            } else if (button == button::volume_up) {
                sound_on();
            } else if (button == button::volume_down) {
                sound_off();
            }
        } else if (event.type == SDL_JOYBUTTONUP) {
            const int dir = direction_of(event.jbutton.button);
            if (dir >= 0)
                g.dirs[dir] = false;
        }
    }
    return StepResult::go_on;
}

// The ship keeps its vertical speed: only the course slows down.
void use_item(GameState& g)
{
    if (!(item_use == 0 && speed > 1 && items > 0))
        return;
    play_effect(use_item_sound);
    item_use = 1;
    g.item_timer.start();
    items = items - 1;
    original_speed = speed;
    speed = speed / 2;
}

// Pausing ends a running effect for good: the item is not given back. The
// frame and combo timers run on. Releases taken here are dropped, so a
// direction released during the pause stays set.
PauseOutcome pause_game(GameState& g)
{
    if (item_use != 0)
        end_item_effect(g);
    pause_music_for_pause_screen();

    bool done = false;
    while (!done) {
        SDL_Event event;
        while (platform::poll_event(&event)) {
            if (event.type != SDL_JOYBUTTONDOWN)
                continue;
            if (event.jbutton.button == button::start) {
                done = true;  // and the pass goes on taking events
            } else if (event.jbutton.button == button::select) {
                stop_music();
                return PauseOutcome::abandoned;  // what is still queued stays queued
            }
        }
        DrawIMG(pause_image, screen, 0, 0);
        shown::Frame frame;
        frame.screen = shown::Screen::pause;
        shown::flip(screen, frame);
    }
    resume_music_after_pause_screen();
    return PauseOutcome::resumed;
}
