// The autopilot's choice of direction, which the long scenarios rely on: a
// ship lines up with the nearer gap of the first column it has not passed,
// and never leaves a gap window it is in.
#include <gtest/gtest.h>

#include "objects.h"
#include "support/autopilot.h"

namespace {

using autopilot::Stick;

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
    int want;
};

// Columns at 40 (gaps 1 and 1) and 160 (gaps 2 and 6), 280 and 400 (gap 7).
const Case cases[] = {
    {"above the nearer gap: down", 100, 0, 1},
    {"at the top of the window: stay", 100, 30, 0},
    {"at the bottom of the window: stay", 100, 36, 0},
    {"one below the window: up", 100, 37, -1},
    {"nearer the second gap: down to it", 100, 120, 1},
    {"past the first column's right edge only", 80, 150, 0},
    {"still over the first column", 79, 60, -1},
};

TEST(Autopilot, SteersForTheNearerGapOfTheNextColumn)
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
        EXPECT_EQ(autopilot::stick_direction(g, Stick::steer, false), c.want);
    }
}

TEST(Autopilot, BlocksBelowEveryGapAndIdlesOnOrder)
{
    GameState g;
    for (column_position& c : g.cols)
        set_gaps(c, 200, 7, 7);
    g.player.x = 100;
    g.player.y = 150;
    EXPECT_EQ(autopilot::stick_direction(g, Stick::block, false), 1);
    EXPECT_EQ(autopilot::stick_direction(g, Stick::idle, false), 0);
    g.player.y = 216;
    EXPECT_EQ(autopilot::stick_direction(g, Stick::block, false), 0);
}

}  // namespace
