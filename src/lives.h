// Losing a life, and cashing the combo of gaps passed into the score.
#pragma once

#include <cstdint>

#include "objects.h"

// The score after cashing a combo of `combo` gaps at scroll speed `speed`.
std::uint32_t cash_in(std::uint32_t score_before, int combo, int speed);

// game_over when it was the last life; the game's end is then the game
// step's to show (end_game in game.h).
StepResult lose_life(GameState& g);
