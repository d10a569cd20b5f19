#include "arcade.h"

#include "globals.h"
#include "new_game.h"
#include "sound.h"

namespace {

// A stage fires when the level matches and `columns` equals its threshold
// exactly; every firing stage clears `columns`, so at most one fires a step.
struct Stage {
    int level;
    int threshold;
    int new_speed;
    int new_item_freq;
};

const Stage stages[] = {
    {1, 30, 2, 20}, {2, 30, 3, 5},  {3, 40, 3, 20}, {4, 40, 4, 5},
    {5, 50, 4, 20}, {6, 50, 5, 5},  {7, 30, 5, 20}, {8, 60, 6, 5},
};

// From level 9 on the speed stays and the items spread out every 30 columns.
const int last_level = 9;
const int last_level_threshold = 30;

// An arcade game clears the score and the combo, and starts with five lives.
const NewGame arcade_start = {true, 5};

// The theme's music was loaded by the theme selection.
void arcade_setup(GameState& g)
{
    reset_for_new_game(g, arcade_start);
    start_music();
}

// A stage reached during an item effect leaves the halved speed running and
// hands the new speed to the effect's end.
void enter_stage(const Stage& stage)
{
    if (item_use == 0) {
        speed = stage.new_speed;
        ship_speed = speed;
    } else {
        original_speed = stage.new_speed;
    }
    item_freq = stage.new_item_freq;
    columns = 0;
    level = stage.level + 1;
}

}  // namespace

void arcade_progression(GameState& g)
{
    if (level == 0 && mode == 1)
        arcade_setup(g);
    for (const Stage& stage : stages) {
        if (mode == 1 && level == stage.level && columns == stage.threshold)
            enter_stage(stage);
    }
    if (mode == 1 && level == last_level && columns == last_level_threshold) {
        item_freq += 1;
        columns = 0;
    }
}
