// Arcade mode: its first-step set-up, the speed stages, and the results
// screen with the best score.
#pragma once

#include "objects.h"

void arcade_progression(GameState& g);
void results_screen();
