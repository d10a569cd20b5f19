#include "objects.h"

#include "globals.h"
#include "random.h"

ship::ship() : height(24), width(32) {}

void ship::explode() { items = 0; }

item::item() : y(next_random() % 216), height(24), width(24) {}

void item::get()
{
    items += 1;
    height = 24;
    width = 24;
    y = next_random() % 216;
}

column::column() : width(40) {}

void GameState::clear_directions()
{
    for (bool& d : dirs)
        d = false;
}

static void set_gap(gap& g, int slot)
{
    g.slot = slot;
    g.top = 30 * slot - 30;
    g.bottom = g.top + 30;
}

// The two gaps are never in neighbouring slots; the same slot twice is fine.
void roll_gap_pair(column_position& c)
{
    set_gap(c.first, next_random() % 7 + 1);
    do {
        set_gap(c.second, next_random() % 7 + 1);
    } while (c.second.slot == c.first.slot - 1 || c.second.slot == c.first.slot + 1);
}

// The spread's number is drawn before the offset's, and both before y.
void place_item(GameState& g, int spread)
{
    const column& last = g.cols[3].wall;
    const int step = next_random() % spread;
    const int offset = next_random() % (40 - g.pickup.width);
    g.pickup.x = last.x + last.width + 120 * step + offset + 40;
    g.pickup.y = next_random() % 216;
}

void recycle_columns(GameState& g)
{
    if (g.cols[0].wall.x + g.cols[0].wall.width < 1) {
        columns += 1;
        g.cols[0] = g.cols[1];
        g.cols[1] = g.cols[2];
        g.cols[2] = g.cols[3];
        // Column 4 keeps its own record, moved a column spacing along.
        g.cols[3].wall.x += 120;
        roll_gap_pair(g.cols[3]);
    }
}

void respawn_item(GameState& g)
{
    if (g.pickup.x + g.pickup.width < 1)
        place_item(g, item_freq);
}

// The seed is the frame timer's reading before it starts, always 0, so every
// game opens with the same course.
void setup_course(GameState& g)
{
    g.frame_timer = Timer();
    seed_random(static_cast<unsigned>(g.frame_timer.get_ticks()));
    g.frame_timer.start();

    g.player = ship();
    g.player.x = 200;
    g.player.y = (240 - g.player.height) / 2;

    level = 0;
    columns = 0;
    item_use = 0;

    g.cols[0].wall = column();
    g.cols[0].wall.x = 240;
    roll_gap_pair(g.cols[0]);
    for (int k = 1; k < 4; ++k) {
        g.cols[k].wall = column();
        g.cols[k].wall.x = g.cols[k - 1].wall.x + 120;
        roll_gap_pair(g.cols[k]);
    }

    g.pickup = item();
    place_item(g, 6);

    gapState = 0;
    bgX = 0;
    g.clear_directions();
    item_use = 0;

    g.item_timer = Timer();
    g.combo_timer = Timer();
}
