// The bot's choice of direction, which the long scenarios and the written
// scripts rely on: a ship lines up with the nearer gap of the first column
// it has not passed (or of the one after, when it is passing through a
// gap and is told to look past it), never leaves a gap window it is in,
// and, told to crash, heads for the blocks farthest from both gaps.
#include <gtest/gtest.h>

#include "bot/pilot.h"
#include "globals.h"
#include "objects.h"

namespace {

using bot::Aim;
using bot::Items;
using bot::Stick;

void set_gaps(column_position& c, int x, int first_slot, int second_slot)
{
    c.wall.x = x;
    c.first.slot = first_slot;
    c.first.top = 30 * first_slot - 30;
    c.first.bottom = c.first.top + 30;
    c.second.slot = second_slot;
    c.second.top = 30 * second_slot - 30;
    c.second.bottom = c.second.top + 30;
}

struct Case {
    const char* what;
    int ship_x, ship_y;
    Aim aim;
    int in_gap;  // gapState
    int want;
};

const Aim gaps{};
const Aim past_gap{Stick::steer, Items::pass, true};
const Aim crash{Stick::crash, Items::pass, false};

// Columns at 40 (gaps 1 and 1) and 160 (gaps 2 and 6), 280 and 400 (gap 7).
const Case cases[] = {
    {"above the nearer gap: down", 100, 0, gaps, 0, 1},
    {"at the top of the window: stay", 100, 30, gaps, 0, 0},
    {"at the bottom of the window: stay", 100, 36, gaps, 0, 0},
    {"one below the window: up", 100, 37, gaps, 0, -1},
    {"nearer the second gap: down to it", 100, 120, gaps, 0, 1},
    {"past the first column's right edge only", 80, 150, gaps, 0, 0},
    {"still over the first column", 79, 60, gaps, 0, -1},
    {"in the first column's gap: stay", 60, 0, gaps, 1, 0},
    {"in the first column's gap, looking past it: down", 60, 0, past_gap, 1, 1},
    {"out of any gap, looking past: the first column", 10, 10, past_gap, 0, -1},
    {"crash: up to slot 4, the farthest from gaps 2 and 6", 100, 100, crash, 0, -1},
    {"crash: within slot 4's middle band", 100, 93, crash, 0, 0},
    {"crash: down to slot 4", 100, 60, crash, 0, 1},
};

TEST(Bot, SteersForTheNearerGapOfTheNextColumnOrCrashesOnOrder)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState g;
        set_gaps(g.cols[0], 40, 1, 1);
        set_gaps(g.cols[1], 160, 2, 6);
        set_gaps(g.cols[2], 280, 7, 7);
        set_gaps(g.cols[3], 400, 7, 7);
        g.player.x = c.ship_x;
        g.player.y = c.ship_y;
        const int saved = gapState;
        gapState = c.in_gap;
        EXPECT_EQ(bot::direction(g, c.aim), c.want);
        gapState = saved;
    }
}

TEST(Bot, BlocksBelowEveryGapAndIdlesOnOrder)
{
    GameState g;
    for (column_position& c : g.cols)
        set_gaps(c, 200, 7, 7);
    g.player.x = 100;
    g.player.y = 150;
    EXPECT_EQ(bot::direction(g, {Stick::block}), 1);
    EXPECT_EQ(bot::direction(g, {Stick::idle}), 0);
    g.player.y = 216;
    EXPECT_EQ(bot::direction(g, {Stick::block}), 0);
}

}  // namespace
