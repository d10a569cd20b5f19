// Story mode: the set-up, the level changes with their pictures, the ending,
// and the game over.
#pragma once

#include "objects.h"

StepResult story_progression(GameState& g);
void story_game_over();
