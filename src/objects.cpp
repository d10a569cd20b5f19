#include "objects.h"

#include "globals.h"
#include "random.h"
#include "sound.h"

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

// The stages of one game step, in the order the step takes them (the
// respawn and the recycling are above, beside the placement).

// Up is applied before down, so both held cancel out. Inside a gap the ship
// keeps its height.
void move_ship(GameState& g)
{
    if (gapState != 0)
        return;
    if (g.dirs[up_0] || g.dirs[up_1] || g.dirs[up_7])
        g.player.y -= ship_speed;
    if (g.dirs[down_4] || g.dirs[down_5] || g.dirs[down_3])
        g.player.y += ship_speed;
}

static bool within_reach(const ship& s, const column& c)
{
    return s.x + s.width >= c.x - speed - 1 && s.x < c.x + 40;
}

static bool inside_gap(const ship& s, const gap& g)
{
    return g.top <= s.y && s.y + s.height <= g.bottom;
}

// The first column within reach whose gap holds the whole ship lets it pass
// and carries it on; otherwise every column pushes the ship back against its
// left edge, whatever the ship's height, each test seeing the previous push.
void pass_or_push(GameState& g)
{
    ship& s = g.player;
    for (const column_position& c : g.cols) {
        if (within_reach(s, c.wall) && (inside_gap(s, c.first) || inside_gap(s, c.second))) {
            gapState = 1;
            s.x += 2 * speed;
            return;
        }
    }
    if (gapState == 1)
        combo += 1;
    gapState = 0;
    for (const column_position& c : g.cols) {
        if (s.x + s.width > c.wall.x && s.x < c.wall.x + 40)
            s.x = c.wall.x - s.width;
    }
}

void scroll_course(GameState& g)
{
    g.pickup.x -= speed;
    for (column_position& c : g.cols)
        c.wall.x -= speed;
}

void clamp_vertical(GameState& g)
{
    if (g.player.y < 0)
        g.player.y = 0;
    if (g.player.y + g.player.height > 240)
        g.player.y = 240 - g.player.height;
}

void clamp_right(GameState& g)
{
    if (g.player.x + g.player.width > 320)
        g.player.x = 320 - g.player.width;
}

// Vertically the edges must overlap; horizontally touching edges count.
void pick_up_item(GameState& g)
{
    const ship& s = g.player;
    item& it = g.pickup;
    if (s.y < it.y + it.height && s.y + s.height > it.y && s.x + s.width >= it.x &&
        s.x <= it.x + it.width) {
        play_effect(get_item_sound);
        it.get();
        place_item(g, item_freq);
        score += 50u * static_cast<std::uint32_t>(speed);
    }
}

// The background moves twice as fast as the columns; what passes 960 is
// dropped, not carried over, so the window never leaves the first 1280 px.
void scroll_background()
{
    bgX = bgX + 2 * speed;
    if (bgX + 320 > 1280)
        bgX = 0;
}
