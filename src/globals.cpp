/*
 * Defines what globals.h declares by expanding the same two tables, so a new table entry needs no
 * edit here.
 */
#include "globals.h"

#define GAPRUNNER_DEFINE_VALUE(type, name, lowest, highest, highest_in_story) type name = 0;
GAME_VALUES(GAPRUNNER_DEFINE_VALUE)
#undef GAPRUNNER_DEFINE_VALUE

const int item_length = 3;

char buffer[80];
const SDL_Color textColor = {200, 200, 200, 0};

SDL_Surface* screen = nullptr;

#define GAPRUNNER_DEFINE_SLOT(type, name) Slot<type> name;
ASSET_SLOTS(GAPRUNNER_DEFINE_SLOT)
#undef GAPRUNNER_DEFINE_SLOT
