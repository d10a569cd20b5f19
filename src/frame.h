// Drawing one game frame, with its head-up display and combo banner; and
// what every flipped frame shows, which the game hands to the platform with
// the flip, for the scripted runs' trace.
#pragma once

#include "objects.h"

namespace platform {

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

}  // namespace platform

void draw_frame(GameState& g);
