// Arcade mode: its first-step set-up and the speed stages. Its results
// screen is in results.h.
#pragma once

#include "objects.h"

void arcade_progression(GameState& g);
