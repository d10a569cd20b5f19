// The program-wide variables: the state that outlives a game (the asset
// slots, mode, sound_state, high_score) and the state that the pieces of one
// game share. One instance each, named as the game's design names them, and
// listed once in state_table.h.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>

#include "slot.h"
#include "state_table.h"

#define GAPRUNNER_DECLARE_VALUE(type, name, lowest, highest, highest_in_story) extern type name;
GAME_VALUES(GAPRUNNER_DECLARE_VALUE)
#undef GAPRUNNER_DECLARE_VALUE

extern const int item_length;  // an item effect's length in whole seconds

// Every on-screen number and message is formatted here.
extern char buffer[80];
extern const SDL_Color textColor;

// The display surface, owned by SDL.
extern SDL_Surface* screen;

#define GAPRUNNER_DECLARE_SLOT(type, name) extern Slot<type> name;
ASSET_SLOTS(GAPRUNNER_DECLARE_SLOT)
#undef GAPRUNNER_DECLARE_SLOT

// Calls visit(range, value) for every program-wide value, in the table's
// order, with its range from game_value_ranges.
template <class Visit>
void for_each_game_value(Visit&& visit)
{
    const GameValueRange* range = game_value_ranges;
#define GAPRUNNER_VISIT_VALUE(type, name, lowest, highest, highest_in_story) visit(*range++, name);
    GAME_VALUES(GAPRUNNER_VISIT_VALUE)
#undef GAPRUNNER_VISIT_VALUE
}
