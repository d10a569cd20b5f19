// The reset that both modes make in a new game's first step.
#pragma once

#include "objects.h"

// What the modes' resets differ in.
struct NewGame {
    bool clears_score;  // the arcade clears the score and the combo, the story keeps them
    int life;           // lives to start with
};

// Stops the combo banner and any item effect, empties the stock and puts
// the counters, speeds and level at a first level's values.
void reset_for_new_game(GameState& g, const NewGame& how);
