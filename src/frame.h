// Drawing one game frame, with its head-up display and combo banner; and
// what every flipped frame shows, the game's own account of it, which goes
// to whoever watches the frames (the scripted runs' trace, the bot) just
// before the platform flips the screen.
#pragma once

#include <SDL.h>

#include "objects.h"

namespace shown {

// Every pointer refers to storage that outlives the flip (slot names, the
// game state).
enum class Screen { splash, menu, ships, themes, picture, pause, game };

struct Frame {
    Screen screen = Screen::game;
    int value = 0;                  // splash: text drawn (0/1); menus: entry drawn
    const char* file = nullptr;     // picture screen: source of the picture, or none
    const char* texts[2] = {};      // picture screen: overlay texts in drawing order
    int text_count = 0;
    const GameState* game = nullptr;  // game frames
    const char* hud[2] = {};        // game frames: texts drawn at the top
    int hud_count = 0;
    const char* banner = nullptr;   // game frames: the combo banner, when drawn
};

// Told of every frame just before the platform flips it.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void frame_shown(const Frame& frame) = 0;
};

// Installed by a program that watches the game (the replay, the bot); null
// for none, as in the game itself.
void set_observer(Observer* observer);

// Hands `frame` to the observer, then has the platform flip `screen`: every
// screen of the game shows its frames here.
void flip(SDL_Surface* screen, const Frame& frame);

}  // namespace shown

void draw_frame(GameState& g);
