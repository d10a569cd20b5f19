// A game: the set-up, then one game step per displayed frame until the game
// ends; every end returns here and from here to the main menu.
#pragma once

#include "objects.h"

void play_game();
StepResult game_step(GameState& g);
// The last life is lost: the story's game over, or the arcade's results.
void end_game();
