/*
 * Resets shared globals and two timers; the ship, walls and pickup in g stay put.
 */
#include "new_game.h"

#include "globals.h"

void reset_for_new_game(GameState& g, const NewGame& how)
{
    combo_state = 0;
    g.combo_timer.stop();
    if (how.clears_score) {
        combo = 0;
        score = 0;
    }
    columns = 0;
    items = 0;
    item_use = 0;
    g.item_timer.stop();
    life = how.life;
    item_freq = 5;
    speed = 2;
    // Copies the speed just set, so both start at 2.
    ship_speed = speed;
    level = 1;
}
