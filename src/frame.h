// Drawing one game frame, with its head-up display and combo banner.
#pragma once

#include "objects.h"

void draw_frame(GameState& g);
