// The buttons of a game step: the direction flags and the commands (pause,
// spend an item, sound on and off), and the end of an item's effect.
#pragma once

#include "objects.h"

enum class PauseOutcome { resumed, abandoned };

void expire_item_effect(GameState& g);
StepResult handle_input(GameState& g);
void use_item(GameState& g);
PauseOutcome pause_game(GameState& g);
