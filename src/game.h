// A game: the set-up, then one game step per displayed frame until the game
// ends; every end returns here and from here to the main menu.
#pragma once

#include "objects.h"

enum class StepResult { go_on, game_over };

void play_game();
void setup_game(GameState& g);
StepResult game_step(GameState& g);

// The stages of the step that the course itself owns.
void move_ship(GameState& g);
void pass_or_push(GameState& g);
void scroll_course(GameState& g);
void clamp_vertical(GameState& g);
void clamp_right(GameState& g);
void pick_up_item(GameState& g);
